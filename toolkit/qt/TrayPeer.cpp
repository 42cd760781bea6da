#include "toolkit/qt/TrayPeer.h"

#include <QCursor>
#include <QThread>

#include "toolkit/qt/Conversions.h"
#include "toolkit/qt/Glyphs.h"

namespace sulip::toolkit::qt {

TrayPeer::TrayPeer(TrayIcon& icon, QObject* parent) : QObject(parent), model_(icon) {
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    icon_ = new QSystemTrayIcon(this);
    QObject::connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
      switch (reason) {
        case QSystemTrayIcon::Trigger: model_.click(); break;
        case QSystemTrayIcon::DoubleClick: model_.doubleClick(); break;
        case QSystemTrayIcon::Context: {
          const QPoint at = QCursor::pos();
          model_.rightClick(at.x(), at.y());
          break;
        }
        default: break;
      }
    });
  }
  connection_ = icon.changed.connect([this] {
    if (QThread::currentThread() == thread()) {
      sync();
    } else {
      QMetaObject::invokeMethod(this, [this] { sync(); }, Qt::QueuedConnection);
    }
  });
  sync();
}

TrayPeer::~TrayPeer() { model_.changed.disconnect(connection_); }

void TrayPeer::sync() {
  if (icon_ == nullptr) return;
  icon_->setIcon(trayImage(model_.iconIndex()));
  icon_->setToolTip(toQString(model_.hint()));
  icon_->setVisible(model_.visible());
}

}  // namespace sulip::toolkit::qt

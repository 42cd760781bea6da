/*
 * Shows a TrayIcon model through a QSystemTrayIcon that is made only once the desktop has a tray.
 * sync copies the model's icon, hint and visibility onto it; it runs at construction, whenever the
 * model signals a change, and whenever the X platform reports that a tray host came or went.
 * Activations of the system icon go back to the model as a click, double click or right click.
 */
#include "toolkit/qt/TrayPeer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

#include "toolkit/qt/Conversions.h"
#include "toolkit/qt/Glyphs.h"

namespace sulip::toolkit::qt {

namespace {

// The X platform tells when a tray host starts or goes. Its native
// interface is a QObject whose class is private to Qt, so only its signal's
// name is known here.
void watchTrayArea(TrayPeer& peer) {
  QObject* native = reinterpret_cast<QObject*>(QGuiApplication::platformNativeInterface());
  // With no native interface, or one without this signal, nothing is watched; checking first keeps
  // connect from warning.
  if (native == nullptr || native->metaObject()->indexOfSignal("systemTrayWindowChanged(QScreen*)") < 0) return;
  // The string form of connect, since the sender's class is not known here.
  QObject::connect(native, SIGNAL(systemTrayWindowChanged(QScreen*)), &peer, SLOT(trayAreaChanged()));
}

}  // namespace

TrayPeer::TrayPeer(TrayIcon& icon, QObject* parent) : QObject(parent), model_(icon) {
  watchTrayArea(*this);
  // Kept so the destructor can disconnect from the model, which outlives the peer.
  connection_ = icon.changed.connect([this] {
    if (QThread::currentThread() == thread()) {
      sync();
    } else {
      // A change signalled from another thread is synced on the peer's own thread.
      QMetaObject::invokeMethod(this, [this] { sync(); }, Qt::QueuedConnection);
    }
  });
  sync();
}

TrayPeer::~TrayPeer() { model_.changed.disconnect(connection_); }

void TrayPeer::trayAreaChanged() { sync(); }

void TrayPeer::sync() {
  if (icon_ == nullptr) {
    // While trayAreaAvailable() says no, nothing is made, and the next sync tries again.
    if (!trayAreaAvailable()) return;
    // Parented to the peer, so it goes with it.
    icon_ = new QSystemTrayIcon(this);
    QObject::connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
      switch (reason) {
        case QSystemTrayIcon::Trigger: model_.click(); break;
        case QSystemTrayIcon::DoubleClick: model_.doubleClick(); break;
        case QSystemTrayIcon::Context: {
          // The activation carries no position, so the cursor's is taken.
          const QPoint at = QCursor::pos();
          model_.rightClick(at.x(), at.y());
          break;
        }
        default: break;
      }
    });
  }
  icon_->setIcon(trayImage(model_.iconIndex()));
  icon_->setToolTip(toQString(model_.hint()));
  icon_->setVisible(model_.visible());
}

}  // namespace sulip::toolkit::qt

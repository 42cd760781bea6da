#include "toolkit/qt/QtInterface.h"

#include <QApplication>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QThread>

#include "toolkit/Application.h"
#include "toolkit/Screen.h"
#include "toolkit/StyleManager.h"
#include "toolkit/qt/Conversions.h"
#include "toolkit/qt/FormPeer.h"
#include "toolkit/qt/MenuPeer.h"
#include "toolkit/qt/Styles.h"
#include "toolkit/qt/TrayPeer.h"

namespace sulip::toolkit::qt {

QtInterface::QtInterface(QApplication& application) : application_(application) {
  previousMetrics_ = installTextMetrics(qtTextMetrics());
  previousTrayAreaCheck_ = installTrayAreaCheck([] { return QSystemTrayIcon::isSystemTrayAvailable(); });
  // A steady caret: a blinking one repaints the focused text twice a
  // second, which wakes the idle program and the X server with it.
  previousCursorFlashTime_ = QApplication::cursorFlashTime();
  QApplication::setCursorFlashTime(0);
  application_.setFont(interfaceFont());
  for (const std::u16string& name : styleNames()) styleManager().registerStyle(name);
  styleChanged_ = styleManager().changed.connect([this] { applyActiveStyle(); });
  applyActiveStyle();
  followForms();
}

QtInterface::~QtInterface() {
  styleManager().changed.disconnect(styleChanged_);
  stopFollowingForms();
  installTextMetrics(previousMetrics_);
  installTrayAreaCheck(std::move(previousTrayAreaCheck_));
  QApplication::setCursorFlashTime(previousCursorFlashTime_);
  // The menu and tray peers are children of owner_, which goes first.
  detachAll();
}

void QtInterface::formChanged(const Form& form) {
  // A worker may show a form; its peer is made and drawn on the GUI
  // thread, where the form is looked up again, as it may be gone.
  if (QThread::currentThread() == owner_.thread()) {
    drawIfShown(&form);
  } else {
    QMetaObject::invokeMethod(&owner_, [this, key = &form] { drawIfShown(key); }, Qt::QueuedConnection);
  }
}

std::unique_ptr<FormPeer> QtInterface::makePeer(Form& form) {
  auto peer = std::make_unique<FormPeer>(form);
  const auto handBack = handBacks_.find(&form);
  if (handBack != handBacks_.end() && handBack->second) peer->keepFocusAway(handBack->second);
  return peer;
}

void QtInterface::keepFocusAway(Form& form, std::function<void()> handBack) {
  follow(form);
  std::function<void()>& kept = handBacks_[&form];
  kept = std::move(handBack);
  if (FormPeer* peer = peerOf(form)) peer->keepFocusAway(kept);
}

void QtInterface::forgotten(const Form& form) { handBacks_.erase(&form); }

std::unique_ptr<MenuPeer> QtInterface::makePeer(PopupMenu& menu) { return std::make_unique<MenuPeer>(menu, &owner_); }

std::unique_ptr<TrayPeer> QtInterface::makePeer(TrayIcon& icon) { return std::make_unique<TrayPeer>(icon, &owner_); }

void QtInterface::applyActiveStyle() {
  const std::u16string& name = styleManager().activeStyleName();
  if (!applyStyle(application_, name)) {
    // The system style: Qt's own look.
    application_.setStyleSheet({});
    application_.setPalette(application_.style()->standardPalette());
  }
}

}  // namespace sulip::toolkit::qt

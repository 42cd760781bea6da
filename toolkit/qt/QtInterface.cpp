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
  for (Form* form : screen().forms()) follow(*form);
  formAdded_ = screen().formAdded.connect([this](Form& form) { follow(form); });
  formRemoved_ = screen().formRemoved.connect([this](Form& form) { forget(form); });
}

QtInterface::~QtInterface() {
  screen().formAdded.disconnect(formAdded_);
  screen().formRemoved.disconnect(formRemoved_);
  styleManager().changed.disconnect(styleChanged_);
  while (!forms_.empty()) forget(*const_cast<Form*>(forms_.begin()->first));
  installTextMetrics(previousMetrics_);
  installTrayAreaCheck(std::move(previousTrayAreaCheck_));
  QApplication::setCursorFlashTime(previousCursorFlashTime_);
}

void QtInterface::follow(Form& form) {
  FormEntry& entry = forms_[&form];
  if (entry.connection != 0) return;
  // The form is noted now and drawn at its first showing, when a derived
  // form has built its controls.
  entry.connection = form.changed.connect([this, &form] {
    // A worker may show a form; its peer is made and drawn on the GUI
    // thread. The form is looked up again there, as it may be gone.
    if (QThread::currentThread() == owner_.thread()) {
      formChanged(form);
    } else {
      const Form* key = &form;
      QMetaObject::invokeMethod(&owner_, [this, key] {
        if (forms_.count(key) != 0) formChanged(*const_cast<Form*>(key));
      }, Qt::QueuedConnection);
    }
  });
  formChanged(form);
}

void QtInterface::formChanged(Form& form) {
  FormEntry& entry = forms_[&form];
  if (entry.peer == nullptr && form.visible()) {
    entry.peer = new FormPeer(form);
    if (entry.handBack) entry.peer->keepFocusAway(entry.handBack);
  }
}

void QtInterface::keepFocusAway(Form& form, std::function<void()> handBack) {
  follow(form);
  FormEntry& entry = forms_[&form];
  entry.handBack = std::move(handBack);
  if (entry.peer != nullptr) entry.peer->keepFocusAway(entry.handBack);
}

void QtInterface::forget(Form& form) {
  const auto found = forms_.find(&form);
  if (found == forms_.end()) return;
  form.changed.disconnect(found->second.connection);
  delete found->second.peer;
  forms_.erase(found);
}

FormPeer* QtInterface::peerOf(const Form& form) const {
  const auto found = forms_.find(&form);
  return found == forms_.end() ? nullptr : found->second.peer;
}

MenuPeer& QtInterface::attach(PopupMenu& menu) {
  return menus_.attach(menu, [&] { return std::make_unique<MenuPeer>(menu, &owner_); });
}

TrayPeer& QtInterface::attach(TrayIcon& icon) {
  return trays_.attach(icon, [&] { return std::make_unique<TrayPeer>(icon, &owner_); });
}

void QtInterface::detach(const PopupMenu& menu) { menus_.detach(menu); }

void QtInterface::detach(const TrayIcon& icon) { trays_.detach(icon); }

MenuPeer* QtInterface::peerOf(const PopupMenu& menu) const { return menus_.peerOf(menu); }

TrayPeer* QtInterface::peerOf(const TrayIcon& icon) const { return trays_.peerOf(icon); }

void QtInterface::applyActiveStyle() {
  const std::u16string& name = styleManager().activeStyleName();
  if (!applyStyle(application_, name)) {
    // The system style: Qt's own look.
    application_.setStyleSheet({});
    application_.setPalette(application_.style()->standardPalette());
  }
}

}  // namespace sulip::toolkit::qt

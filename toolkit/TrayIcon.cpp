/*
 * Holds the tray icon's state and emits changed only when a setter receives a different value. It
 * turns the user's clicks into handler calls or a menu pop-up, but only while the icon is visible
 * and no message box stands. The tray-area check is a replaceable function kept in a
 * function-local static.
 */
#include "toolkit/TrayIcon.h"

#include "toolkit/Dialogs.h"
#include "toolkit/Dispatch.h"
#include "toolkit/Menu.h"

namespace sulip::toolkit {

namespace {

std::function<bool()>& trayAreaCheck() {
  static std::function<bool()> check;
  return check;
}

}  // namespace

bool trayAreaAvailable() {
  const std::function<bool()>& check = trayAreaCheck();
  // With no check installed, the area counts as available.
  return !check || check();
}

std::function<bool()> installTrayAreaCheck(std::function<bool()> check) {
  // The old check is moved out first, so it reaches the caller intact and a test can put it back.
  std::function<bool()> previous = std::move(trayAreaCheck());
  trayAreaCheck() = std::move(check);
  return previous;
}

TrayIcon::TrayIcon(std::string name) : name_(std::move(name)) {}

void TrayIcon::setVisible(bool visible) {
  // An equal value returns early, so listeners to changed hear only real changes; the other
  // setters follow the same rule.
  if (visible == visible_) return;
  visible_ = visible;
  changed.emit();
}

void TrayIcon::setIconIndex(std::int32_t index) {
  if (index == iconIndex_) return;
  iconIndex_ = index;
  changed.emit();
}

void TrayIcon::setHint(std::u16string hint) {
  if (hint == hint_) return;
  hint_ = std::move(hint);
  changed.emit();
}

void TrayIcon::setPopupMenu(PopupMenu* menu) {
  if (menu == popupMenu_) return;
  popupMenu_ = menu;
  changed.emit();
}

void TrayIcon::click() {
  if (!visible_ || messageBoxStands()) return;
  // A UserAction is held for the length of the handler call.
  const UserAction action;
  fire(onClick);
}

void TrayIcon::doubleClick() {
  if (!visible_ || messageBoxStands()) return;
  const UserAction action;
  fire(onDblClick);
}

void TrayIcon::rightClick(std::int32_t x, std::int32_t y) {
  // A right click with no menu set does nothing at all, and the click handlers are not called for
  // it.
  if (!visible_ || popupMenu_ == nullptr || messageBoxStands()) return;
  const UserAction action;
  popupMenu_->popup(x, y);
}

}  // namespace sulip::toolkit

#pragma once
// The notification-area icon (TTrayIcon): visibility, the icon shown (an
// index into its icon list), the hint, its pop-up menu and clicks.

#include <cstdint>
#include <functional>
#include <string>

#include "toolkit/Signal.h"

namespace sulip::toolkit {

class PopupMenu;

class TrayIcon {
 public:
  using ClickHandler = std::function<void()>;

  explicit TrayIcon(std::string name = {});
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  const std::string& name() const { return name_; }
  bool visible() const { return visible_; }
  void setVisible(bool visible);
  std::int32_t iconIndex() const { return iconIndex_; }
  void setIconIndex(std::int32_t index);
  const std::u16string& hint() const { return hint_; }
  void setHint(std::u16string hint);
  // The menu of a right click; not owned; may be null.
  PopupMenu* popupMenu() const { return popupMenu_; }
  void setPopupMenu(PopupMenu* menu);

  ClickHandler onClick;
  ClickHandler onDblClick;

  // From the user (ignored while the icon is hidden or a message box of the
  // program stands). The system reports
  // the first press of a double click as a click of its own, so a double
  // click arrives as click() followed by doubleClick().
  void click();
  void doubleClick();
  // Pops the menu up at the screen point.
  void rightClick(std::int32_t x, std::int32_t y);

  Signal<> changed;

 private:
  std::string name_;
  bool visible_ = false;
  std::int32_t iconIndex_ = 0;
  std::u16string hint_;
  PopupMenu* popupMenu_ = nullptr;
};

// Whether the desktop has a notification area that shows tray icons. The
// interface that draws the icons answers; without one, the icon is the
// model alone (the simulated desktop's), which counts as shown. GUI thread.
bool trayAreaAvailable();
// Installs the answer and returns the one it replaces; empty means yes.
std::function<bool()> installTrayAreaCheck(std::function<bool()> check);

}  // namespace sulip::toolkit

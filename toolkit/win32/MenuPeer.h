#pragma once
// The Win32 peer of a pop-up menu: at each popupRequested it builds a
// system menu from the items (check marks, radio marks, separators,
// submenus, disabled items, shortcuts after a tab), tracks it with
// TrackPopupMenuEx at the point and clicks the chosen item once the menu
// has closed. The menu's own modal loop keeps taking the thread's
// messages, so the keyboard hook keeps running while it is open.

#include <cstdint>
#include <vector>

#include "toolkit/Menu.h"
#include "toolkit/win32/Win32Api.h"

namespace sulip::toolkit::win32 {

class MenuPeer {
 public:
  // `owner` receives the menu's messages (a window of this thread).
  MenuPeer(PopupMenu& menu, HWND owner);
  ~MenuPeer();
  MenuPeer(const MenuPeer&) = delete;
  MenuPeer& operator=(const MenuPeer&) = delete;

  PopupMenu& model() const { return menu_; }
  // The system menu while it is open; null otherwise.
  HMENU shown() const { return shown_; }

  // Builds a system menu from the items; `commands` receives the item of
  // each command identifier (identifier - 1 is the index). The caller
  // destroys the menu.
  static HMENU build(const MenuItem& items, std::vector<MenuItem*>& commands);

 private:
  void popup(Point at);

  PopupMenu& menu_;
  HWND owner_;
  HMENU shown_ = nullptr;
  Signal<Point>::Connection connection_ = 0;
};

}  // namespace sulip::toolkit::win32

#pragma once
// The Win32 peer of a pop-up menu: at each popupRequested it builds a
// system menu from the items (check marks, radio marks, separators,
// submenus, disabled items, shortcuts), tracks it with TrackPopupMenuEx at
// the point and clicks the chosen item once the menu has closed. The
// menu's own modal loop keeps taking the thread's messages, so the
// keyboard hook keeps running while it is open.
//
// The entries are drawn by the peer (owner-drawn), in the style's colours
// and the interface font: the system's menu font may have no Bangla.

#include <cstdint>
#include <memory>
#include <string>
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

  // What an owner-drawn entry shows.
  struct Entry {
    std::u16string text;
    std::u16string shortCut;
    bool checked = false;
    bool radio = false;
    bool separator = false;
    bool submenu = false;
  };

  // Builds a system menu from the items; `commands` receives the item of
  // each command identifier (identifier - 1 is the index), `entries` what
  // each entry shows (alive while the menu is). The caller destroys the
  // menu.
  static HMENU build(const MenuItem& items, std::vector<MenuItem*>& commands,
                     std::vector<std::unique_ptr<Entry>>& entries);

  // The owner window's WM_MEASUREITEM and WM_DRAWITEM for menu entries.
  static void measure(MEASUREITEMSTRUCT& item);
  static void draw(const DRAWITEMSTRUCT& item);

 private:
  void popup(Point at);

  PopupMenu& menu_;
  HWND owner_;
  HMENU shown_ = nullptr;
  Signal<Point>::Connection connection_ = 0;
};

}  // namespace sulip::toolkit::win32

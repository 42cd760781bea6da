#pragma once
// The bar's parts that are no controls of its form, handed to the drawing
// side (Qt or Win32, whichever draws the program): its five menus and its
// tray icon are drawn once attached, and a press on its drag handle moves
// the bar with the pointer until the button is let go, after which the bar
// keeps itself on the work area. Written once for both drawing sides, which
// offer attach, detach and peerOf alike.

#include <array>

#include "toolkit/Menu.h"
#include "toolkit/Signal.h"
#include "ui/SulipDirectHWND.h"

namespace sulip {

template <typename Interface>
class BarPeers {
 public:
  explicit BarPeers(Interface& interface) : interface_(interface) {}

  // Once the start-up is through, before the loop.
  void attach(TSulipDirectHWND& bar) {
    for (toolkit::PopupMenu* menu : menusOf(bar)) interface_.attach(*menu);
    interface_.attach(bar.sulipTray);
    TSulipDirectHWND* self = &bar;
    drag_ = bar.moveRequested.connect([this, self] {
      if (auto* peer = interface_.peerOf(*self)) peer->moveWhileHeld([self] { self->dragFinished(); });
    });
  }

  // After the loop, while the bar still exists.
  void detach(TSulipDirectHWND& bar) {
    bar.moveRequested.disconnect(drag_);
    interface_.detach(bar.sulipTray);
    for (toolkit::PopupMenu* menu : menusOf(bar)) interface_.detach(*menu);
  }

 private:
  static std::array<toolkit::PopupMenu*, 5> menusOf(TSulipDirectHWND& bar) {
    return {&bar.layoutList, &bar.popupTray, &bar.popupExit, &bar.menuSettings, &bar.menuSulip};
  }

  Interface& interface_;
  toolkit::Signal<>::Connection drag_ = 0;
};

}  // namespace sulip

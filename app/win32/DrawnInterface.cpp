#include <array>
#include <memory>

#include "app/win32/Win32Interface.h"
#include "toolkit/win32/FormPeer.h"
#include "toolkit/win32/Win32Interface.h"
#include "ui/SulipDirectHWND.h"

namespace sulip {

namespace {

// The program's windows drawn with the Win32 API. The forms are drawn by
// the interface as they are shown; the menus and the tray icon are no
// controls of a form, so the bar's are handed over here, and a press on
// the bar's drag handle moves the bar until the button is let go.
class DrawnInterface final : public Win32Interface {
 public:
  void attach(TSulipDirectHWND& bar) override {
    for (toolkit::PopupMenu* menu : menusOf(bar)) interface_.attach(*menu);
    interface_.attach(bar.sulipTray);
    TSulipDirectHWND* self = &bar;
    drag_ = bar.moveRequested.connect([this, self] {
      if (toolkit::win32::FormPeer* peer = interface_.peerOf(*self)) {
        peer->moveWhileHeld([self] { self->dragFinished(); });
      }
    });
  }

  void detach(TSulipDirectHWND& bar) override {
    bar.moveRequested.disconnect(drag_);
    interface_.detach(bar.sulipTray);
    for (toolkit::PopupMenu* menu : menusOf(bar)) interface_.detach(*menu);
  }

 private:
  static std::array<toolkit::PopupMenu*, 5> menusOf(TSulipDirectHWND& bar) {
    return {&bar.layoutList, &bar.popupTray, &bar.popupExit, &bar.menuSettings, &bar.menuSulip};
  }

  toolkit::win32::Win32Interface interface_;
  toolkit::Signal<>::Connection drag_ = 0;
};

}  // namespace

std::unique_ptr<Win32Interface> makeWin32Interface() { return std::make_unique<DrawnInterface>(); }

}  // namespace sulip

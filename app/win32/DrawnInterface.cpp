#include <memory>

#include "app/win32/Win32Interface.h"
#include "toolkit/win32/FormPeer.h"
#include "toolkit/win32/Win32Interface.h"
#include "ui/BarPeers.h"

namespace sulip {

namespace {

// The program's windows drawn with the Win32 API. The forms are drawn by
// the interface as they are shown; the bar's menus, tray icon and drag
// handle are handed to it by BarPeers.
class DrawnInterface final : public Win32Interface {
 public:
  void attach(TSulipDirectHWND& bar) override { bar_.attach(bar); }
  void detach(TSulipDirectHWND& bar) override { bar_.detach(bar); }

 private:
  toolkit::win32::Win32Interface interface_;
  BarPeers<toolkit::win32::Win32Interface> bar_{interface_};
};

}  // namespace

std::unique_ptr<Win32Interface> makeWin32Interface() { return std::make_unique<DrawnInterface>(); }

}  // namespace sulip

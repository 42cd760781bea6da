#include <functional>
#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "toolkit/Menu.h"
#include "toolkit/Timer.h"
#include "toolkit/win32/MenuPeer.h"

namespace sulip::toolkit::win32 {
namespace {

// The thread's dialog box (a message box's window), if one is open.
HWND openDialog() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (std::wstring(name) != L"#32770") return TRUE;
        *reinterpret_cast<HWND*>(data) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

void closeOpenDialog() {
  if (const HWND box = openDialog()) PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// Should the toolkit's timer stop, a system timer (which every loop
// serves) still closes what is open, so that the test ends.
struct ModalLoop {
  const char* name;
  std::function<void(Win32Interface&)> open;  // returns once it was closed
  std::function<void()> close;
};

bool closedByFallback = false;
const ModalLoop* current = nullptr;
void CALLBACK fallbackClose(HWND, UINT, UINT_PTR, DWORD) {
  closedByFallback = true;
  current->close();
}

// A message box or an open menu runs the system's own loop; the toolkit's
// timers (the fade, the caret tracker) and the work handed to the GUI
// thread go on meanwhile, also when the box was opened by work the loop
// was running.
TEST_F(InterfaceTest, TheToolkitsTimersAndMessagesRunWhileTheSystemsModalLoopsDo) {
  PopupMenu menu("Menu");
  menu.items().addNew(u"Settings");
  interface_.attach(menu);
  const std::vector<ModalLoop> loops = {
      {"a message box", [](Win32Interface&) { MessageBoxW(nullptr, L"Open", L"Sulip", MB_OK); }, &closeOpenDialog},
      // As the report of a failed save or the update check's answer is.
      {"a box opened by a posted task",
       [this](Win32Interface&) {
         bool answered = false;
         application_.post([&answered] {
           MessageBoxW(nullptr, L"Open", L"Sulip", MB_OK);
           answered = true;
         });
         pumpUntil([&answered] { return answered; }, std::chrono::seconds(10));
       },
       &closeOpenDialog},
      {"an open menu", [&menu](Win32Interface&) { menu.popup(100, 100); }, [] { EndMenu(); }},
  };
  for (const ModalLoop& loop : loops) {
    current = &loop;
    closedByFallback = false;
    int ticks = 0, handedOver = 0;
    Timer timer("Ticking", 50);
    timer.onTimer = [&] {
      ++ticks;
      // Work a worker hands to the GUI thread, as the hook's searches are.
      application_.post([&] { ++handedOver; });
      if (ticks == 5) loop.close();
    };
    timer.setEnabled(true);
    const UINT_PTR fallback = SetTimer(nullptr, 0, 5000, &fallbackClose);
    loop.open(interface_);
    KillTimer(nullptr, fallback);
    timer.setEnabled(false);
    EXPECT_FALSE(closedByFallback) << loop.name << ": closed after " << ticks << " ticks of the toolkit's timer";
    EXPECT_GE(ticks, 5) << loop.name;
    EXPECT_GE(handedOver, 4) << loop.name;
  }
}

}  // namespace
}  // namespace sulip::toolkit::win32

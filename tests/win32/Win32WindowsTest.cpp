#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Win32TestSupport.h"
#include "platform/win32/Win32Desktop.h"

namespace sulip::platform::win32 {
namespace {

using testing::EditWindow;
using testing::pumpUntil;

WindowHandle handleOf(HWND window) { return reinterpret_cast<WindowHandle>(window); }

TEST(Win32WindowsTest, ScreenWorkAreaAndSystem) {
  Win32Windows windows;
  const Size screen = windows.screenSize();
  EXPECT_GT(screen.width, 0);
  EXPECT_GT(screen.height, 0);
  const Rect area = windows.workArea();
  EXPECT_LT(area.left, area.right);
  EXPECT_LT(area.top, area.bottom);
  EXPECT_GE(area.left, 0);
  EXPECT_GE(area.top, 0);
  EXPECT_LE(area.right, screen.width);
  EXPECT_LE(area.bottom, screen.height);
  EXPECT_GE(windows.osVersion().major, 5u);
  EXPECT_NE(windows.desktopWindow(), 0u);
}

// Each display has its work area; a place on none of them gets the nearest
// one's. (Wine shows one display: every place gets the primary's.)
// A named callback: on 32 bits a lambda does not convert to the system's
// calling convention.
BOOL CALLBACK addWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info)) reinterpret_cast<std::vector<RECT>*>(data)->push_back(info.rcWork);
  return TRUE;
}

TEST(Win32WindowsTest, WorkAreaOfTheDisplayThatHoldsAPlace) {
  Win32Windows windows;
  std::vector<RECT> works;
  EnumDisplayMonitors(nullptr, nullptr, addWorkArea, reinterpret_cast<LPARAM>(&works));
  ASSERT_FALSE(works.empty());
  for (const RECT& work : works) {
    const Rect inside{work.left + 10, work.top + 10, work.left + 60, work.top + 40};
    EXPECT_EQ(windows.workAreaAt(inside), (Rect{work.left, work.top, work.right, work.bottom}));
  }
  const Rect farAway{-100000, -100000, -99900, -99900};
  const Rect nearest = windows.workAreaAt(farAway);
  EXPECT_LT(nearest.left, nearest.right);
  if (works.size() == 1) EXPECT_EQ(nearest, windows.workArea());
}

TEST(Win32WindowsTest, ForegroundWindowItsFocusAndCaret) {
  Win32Windows windows;
  EditWindow window;
  EXPECT_EQ(windows.foregroundWindow(), handleOf(window.frame()));
  EXPECT_EQ(windows.className(handleOf(window.edit())), u"Edit");
  EXPECT_EQ(windows.title(handleOf(window.frame())), u"Sulip test");

  const auto info = windows.guiThreadInfo(windows.foregroundWindow());
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->focus, handleOf(window.edit()));
  EXPECT_EQ(info->caretWindow, handleOf(window.edit()));
  EXPECT_FALSE(windows.guiThreadInfo(0).has_value());

  EXPECT_GT(info->caret.bottom, info->caret.top);
  EXPECT_FALSE(windows.caretLocation(handleOf(window.frame())).has_value());
}

TEST(Win32WindowsTest, AccessibilityCaretLiesInTheFocusedEditControl) {
  Win32Windows windows;
  EditWindow window;
  const auto caret = windows.caretLocation(handleOf(window.edit()));
  const auto editRect = windows.windowRect(handleOf(window.edit()));
  ASSERT_TRUE(editRect.has_value());
  // Where the accessibility library has no caret object (Wine), the system
  // caret answers in its place.
  ASSERT_TRUE(caret.has_value()) << "no accessibility caret";
  EXPECT_GE(caret->left, editRect->left);
  EXPECT_LE(caret->right, editRect->right);
  EXPECT_GE(caret->top, editRect->top);
  EXPECT_LE(caret->bottom, editRect->bottom);
}

TEST(Win32WindowsTest, OwnWindowsStylesPositionAndFrame) {
  Win32Windows windows;
  const std::uint32_t style = ws_ex::kToolWindow | ws_ex::kTopmost | ws_ex::kNoActivate;
  const WindowHandle window =
      windows.createWindow(u"SulipWin32TestBar", u"\u09B8\u09C1\u09B2\u09BF\u09AA", style, windows.desktopWindow(),
                           Rect{100, 100, 300, 140});
  ASSERT_NE(window, 0u);
  EXPECT_EQ(windows.title(window), u"\u09B8\u09C1\u09B2\u09BF\u09AA");
  EXPECT_EQ(windows.exStyle(window) & style, style);
  EXPECT_FALSE(windows.isWindowVisible(window));

  windows.setExStyle(window, (windows.exStyle(window) & ~ws_ex::kToolWindow) | ws_ex::kAppWindow);
  EXPECT_EQ(windows.exStyle(window) & (ws_ex::kToolWindow | ws_ex::kAppWindow), ws_ex::kAppWindow);
  EXPECT_TRUE(windows.setWindowPos(window, swp::kTopmost, 120, 130, 250, 50, swp::kNoActivate | swp::kShowWindow));
  EXPECT_TRUE(windows.isWindowVisible(window));
  EXPECT_EQ(windows.windowRect(window), (Rect{120, 130, 370, 180}));
  EXPECT_TRUE(windows.setWindowText(window, u"x"));
  EXPECT_EQ(windows.title(window), u"x");

  // The frame calls reach the system's DWM. Without composition (as under
  // Wine, which answers S_OK and does nothing) a refusal is allowed.
  const std::int32_t set = windows.dwmSetWindowAttribute(window, dwm::kNcRenderingPolicy, dwm::kNcRenderingEnabled);
  if (windows.dwmIsCompositionEnabled()) {
    EXPECT_GE(set, 0);
  }
  const std::int32_t extended = windows.dwmExtendFrameIntoClientArea(window, 1);
  if (windows.dwmIsCompositionEnabled()) {
    EXPECT_GE(extended, 0);
  }

  // A second window of the same class reuses its registration.
  const WindowHandle other = windows.createWindow(u"SulipWin32TestBar", u"", 0, 0, Rect{0, 0, 10, 10});
  EXPECT_NE(other, 0u);
  windows.destroyWindow(other);
  windows.destroyWindow(window);
  EXPECT_EQ(windows.windowRect(window), std::nullopt);
}

// The language memory asks this of the window in front: the program's
// own windows, whoever made them, are none of an application's.
TEST(Win32WindowsTest, TheProgramsOwnWindowsAreTheProcesssWhoeverMadeThem) {
  Win32Windows windows;
  testing::OtherProgram notepad;
  ASSERT_NE(notepad.window(), nullptr) << "notepad did not start";
  const WindowHandle form = windows.createWindow(u"SulipWin32TestForm", u"", 0, 0, Rect{0, 0, 10, 10});
  // A window the program makes itself, as the tray icon's and the event
  // loop's hidden ones are.
  const HWND hidden = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
  const HWND messageOnly = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                           GetModuleHandleW(nullptr), nullptr);
  struct Case {
    const char* name;
    WindowHandle window;
    bool program;
  };
  const std::vector<Case> cases = {
      {"a form's window", form, true},
      {"a hidden window", handleOf(hidden), true},
      {"a message-only window", handleOf(messageOnly), true},
      {"another program's window", handleOf(notepad.window()), false},
      {"the desktop", windows.desktopWindow(), false},
      {"none", 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(windows.belongsToProgram(c.window), c.program) << c.name;

  // A message box of the program's, while it stands.
  std::atomic<int> boxIsTheProgramsOwn{-1};
  std::thread looker([&] {
    for (int i = 0; i < 500; ++i) {
      if (const HWND box = FindWindowW(L"#32770", L"SulipWin32TestBox")) {
        boxIsTheProgramsOwn = windows.belongsToProgram(handleOf(box)) ? 1 : 0;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return;
      }
      Sleep(20);
    }
  });
  MessageBoxW(nullptr, L"", L"SulipWin32TestBox", MB_OK);
  looker.join();
  EXPECT_EQ(boxIsTheProgramsOwn, 1);

  DestroyWindow(messageOnly);
  DestroyWindow(hidden);
  windows.destroyWindow(form);
}

}  // namespace
}  // namespace sulip::platform::win32

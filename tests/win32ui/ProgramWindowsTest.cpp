// The program's own windows on their Win32 peers: what the system does to
// them from outside, and how they answer.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "InterfaceFixture.h"
#include "core/GlobalObjects.h"
#include "toolkit/win32/Styles.h"
#include "ui/AboutWindow.h"
#include "ui/ConverterWindow.h"
#include "ui/LayoutViewer.h"
#include "ui/OnScreenKeyboard.h"
#include "ui/SettingsWindow.h"
#include "ui/TwndSuggest.h"

namespace sulip::toolkit::win32 {
namespace {

class ProgramWindowsTest : public InterfaceTest {
 protected:
  ProgramWindowsTest() { globals_.emplace(); }
  ~ProgramWindowsTest() override {
    if (_wndSulipOnScreenKeyaboard != nullptr) _wndSulipOnScreenKeyaboard->close();
  }

  static HWND hwndOf(const Form& form) { return reinterpret_cast<HWND>(form.handle()); }
  static bool topmost(HWND window) { return (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

  std::optional<GlobalObjects> globals_;
};

TEST_F(ProgramWindowsTest, TheOnScreenKeyboardGoesBackOnTopWhenAnotherProgramMovesItDown) {
  openOnScreenKeyboard();
  ASSERT_NE(_wndSulipOnScreenKeyaboard, nullptr);
  const HWND keyboard = hwndOf(*_wndSulipOnScreenKeyaboard);
  settle(std::chrono::milliseconds(100));
  ASSERT_TRUE(topmost(keyboard));
  struct Case {
    const char* what;
    UINT flags;
  };
  // A change that holds all of SWP_NOSIZE, SWP_NOMOVE and SWP_NOACTIVATE
  // is taken for the keyboard's own keepOnTop and left alone.
  const Case cases[] = {
      {"out of the topmost band", SWP_NOMOVE | SWP_NOSIZE},
      {"out of the band, owners left", SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER},
      {"out of the band and moved", SWP_NOSIZE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetWindowPos(keyboard, HWND_NOTOPMOST, 0, 0, 0, 0, c.flags);
    settle(std::chrono::milliseconds(50));
    EXPECT_TRUE(topmost(keyboard));
  }
}

// The show commands of the minimises and restores on this thread, as the
// computer-based-training hook sees them.
std::vector<int> minMaxCommands;
LRESULT CALLBACK recordMinMax(int code, WPARAM w, LPARAM l) {
  if (code == HCBT_MINMAX) minMaxCommands.push_back(LOWORD(l));
  return CallNextHookEx(nullptr, code, w, l);
}

// The application typed into keeps the keys: the minimise activates no
// other window, such as the one below the keyboard. Wine activates none
// for a window that is not active itself, whatever the command, so the
// command is checked too: SW_MINIMIZE would activate the next window on
// Windows.
TEST_F(ProgramWindowsTest, TheOnScreenKeyboardsMinimiseButtonTakesItDownToItsTaskBarButton) {
  using Window = std::unique_ptr<std::remove_pointer_t<HWND>, decltype(&DestroyWindow)>;
  const auto applicationWindow = [](const wchar_t* title) {
    return Window(CreateWindowExW(0, L"STATIC", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 200, 300, 200,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr),
                  &DestroyWindow);
  };
  const Window typedIntoWindow = applicationWindow(L"Sulip test application");
  const Window other = applicationWindow(L"Sulip test application below");
  const HWND typedInto = typedIntoWindow.get();
  SetForegroundWindow(typedInto);
  openOnScreenKeyboard();
  ASSERT_NE(_wndSulipOnScreenKeyaboard, nullptr);
  const HWND keyboard = hwndOf(*_wndSulipOnScreenKeyaboard);
  // The other application stands right below the keyboard.
  SetWindowPos(other.get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  settle(std::chrono::milliseconds(100));
  ASSERT_EQ(GetForegroundWindow(), typedInto);
  EXPECT_NE(GetWindowLongW(keyboard, GWL_STYLE) & WS_MINIMIZEBOX, 0);
  minMaxCommands.clear();
  const HHOOK hook = SetWindowsHookExW(WH_CBT, recordMinMax, nullptr, GetCurrentThreadId());
  _wndSulipOnScreenKeyaboard->MinButton->click();
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(minMaxCommands, std::vector<int>{SW_SHOWMINNOACTIVE});
  ASSERT_TRUE(pumpUntil([&] { return IsIconic(keyboard) != FALSE; }));
  settle(std::chrono::milliseconds(100));
  EXPECT_TRUE(IsWindowVisible(keyboard)) << "minimised, not closed";
  EXPECT_NE(_wndSulipOnScreenKeyaboard, nullptr);
  EXPECT_EQ(GetForegroundWindow(), typedInto);
}

// Each tool window opens wholly inside the work area of its monitor at the
// display's DPI (at 144 DPI on the test's 1280 x 1024 display the
// keyboard's and the viewer's design places reach past the right edge).
TEST_F(ProgramWindowsTest, EachToolWindowOpensInsideTheWorkAreaOfItsMonitor) {
  struct Window {
    std::string name;
    std::function<void()> open;
    std::function<Form*()> form;
  };
  const Window windows[] = {
      {"on-screen keyboard", openOnScreenKeyboard, [] { return _wndSulipOnScreenKeyaboard; }},
      {"settings", openSettingsWindow, [] { return _wndSettings; }},
      {"about", openAboutWindow, [] { return _wndSulip; }},
      {"encoding converter", openEncodingConverterWindow, [] { return _wndEncodingConverter; }},
      {"layout viewer", openKeyboardLayoutWindow, [] { return _wndKeyboardLayout; }},
  };
  for (const Window& w : windows) {
    SCOPED_TRACE(w.name);
    w.open();
    Form* form = w.form();
    ASSERT_NE(form, nullptr);
    settle(std::chrono::milliseconds(100));
    const HWND window = hwndOf(*form);
    RECT frame{};
    GetWindowRect(window, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT& work = monitor.rcWork;
    EXPECT_EQ(form->scalePercent(), MulDiv(static_cast<int>(dpiOf(window)), 100, 96)) << "laid out at the DPI";
    EXPECT_GE(frame.left, work.left);
    EXPECT_GE(frame.top, work.top);
    EXPECT_LE(frame.right, work.right);
    EXPECT_LE(frame.bottom, work.bottom);
    form->hide();
  }
  _wndSulipOnScreenKeyaboard = nullptr;
  _wndSettings = nullptr;
  _wndSulip = nullptr;
  _wndEncodingConverter = nullptr;
  _wndKeyboardLayout = nullptr;
}

TEST_F(ProgramWindowsTest, AFocusedControlWithoutTextGetsTheSuggestionsAtTheFallbackSpot) {
  // An application whose focused control has no text to hold a caret: a
  // button.
  const HWND application = CreateWindowExW(0, L"STATIC", L"Sulip test application", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                           200, 200, 300, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  const HWND button = CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 30,
                                      application, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetForegroundWindow(application);
  SetFocus(button);
  settle(std::chrono::milliseconds(100));
  TwndSuggest suggestions;
  _wndSuggest = &suggestions;

  // Wine's automation core (8.0) makes no automation object, and without
  // one the query leaves the caret as the accessibility query gave it.
  if (desktop_.uiAutomation().create() < 0) {
    _wndSuggest = nullptr;
    DestroyWindow(application);
    GTEST_SKIP() << "this system makes no UI Automation object";
  }
  CaretPosition position;
  TwndSuggest::getCaretPosUIA(position);
  EXPECT_EQ(position.left, GetSystemMetrics(SM_CXSCREEN) / 2);
  EXPECT_EQ(position.top, GetSystemMetrics(SM_CYSCREEN) - TwndSuggest::kFallbackBottomGap - suggestions.height());
  EXPECT_EQ(position.height, CaretPosition::kAssumedHeight);

  _wndSuggest = nullptr;
  DestroyWindow(application);
}

}  // namespace
}  // namespace sulip::toolkit::win32

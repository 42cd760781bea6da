#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Win32TestSupport.h"
#include "platform/win32/Win32Basics.h"
#include "platform/win32/Win32Shell.h"

namespace sulip::platform::win32 {
namespace {

// Presses a button of the message box with `caption` once it shows.
std::thread pressWhenShown(const wchar_t* caption, int button, std::atomic<bool>& pressed) {
  return std::thread([caption, button, &pressed] {
    for (int i = 0; i < 500 && !pressed; ++i) {
      if (const HWND box = FindWindowW(L"#32770", caption)) {
        pressed = PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0) != 0;
      }
      Sleep(20);
    }
  });
}

// Once the message box with `caption` is shown, runs `look` on it, then
// answers it with OK.
std::thread onceShown(const wchar_t* caption, std::function<void(HWND box)> look) {
  return std::thread([caption, look = std::move(look)] {
    for (int i = 0; i < 500; ++i) {
      const HWND box = FindWindowW(L"#32770", caption);
      if (box != nullptr && IsWindowVisible(box)) {
        look(box);
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return;
      }
      Sleep(20);
    }
  });
}

TEST(Win32MessageBoxesTest, ShowsTheButtonsAskedForAndReturnsTheChoice) {
  struct Case {
    unsigned flags;
    int button;
    int answer;
  };
  const Case cases[] = {
      {mb::kYesNo | mb::kIconQuestion, IDNO, mb::kAnswerNo},
      {mb::kYesNoCancel | mb::kIconWarning, IDYES, mb::kAnswerYes},
      {mb::kOkCancel | mb::kIconError, IDCANCEL, mb::kAnswerCancel},
      {mb::kOk | mb::kIconInformation, IDOK, mb::kAnswerOk},
  };
  Win32MessageBoxes boxes;
  for (const Case& c : cases) {
    std::atomic<bool> pressed{false};
    std::thread presser = pressWhenShown(L"\u09B8\u09C1\u09B2\u09BF\u09AA", c.button, pressed);
    EXPECT_EQ(boxes.show(u"\u0986\u09AE\u09BF", u"\u09B8\u09C1\u09B2\u09BF\u09AA", c.flags), c.answer);
    pressed = true;
    presser.join();
  }
}

// What stood while a box did: the box's owner, whether that window took
// input, and which window was in front.
struct WhileShown {
  HWND box = nullptr;
  HWND owner = nullptr;
  bool ownerEnabled = true;
  HWND front = nullptr;
};

// Looks at the box with `caption` once it has stood for a moment (long
// enough for it to take the front if it does), then answers OK.
std::thread lookThenAnswer(const wchar_t* caption, WhileShown& seen) {
  return onceShown(caption, [&seen](HWND box) {
    Sleep(500);
    seen = {box, GetWindow(box, GW_OWNER), IsWindowEnabled(GetWindow(box, GW_OWNER)) != FALSE, GetForegroundWindow()};
  });
}

TEST(Win32MessageBoxesTest, ABoxShownFromAWindowIsOwnedByIt) {
  const HWND window = CreateWindowExW(0, L"STATIC", L"Settings", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200,
                                      nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  WhileShown seen;
  std::thread looker = lookThenAnswer(L"SulipOwnedBox", seen);
  Win32MessageBoxes().show(u"Please restart Sulip.", u"SulipOwnedBox", mb::kOk,
                           {.owner = reinterpret_cast<WindowHandle>(window)});
  looker.join();
  ASSERT_NE(seen.box, nullptr);
  EXPECT_EQ(seen.owner, window);
  EXPECT_FALSE(seen.ownerEnabled) << "the window waits for the answer";
  EXPECT_TRUE(IsWindowEnabled(window)) << "and takes input again after it";
  DestroyWindow(window);
}

// A box is modal to the whole program, as the class library's are: while it
// stands no other shown window of the program takes input (the bar, from
// which the on-screen keyboard would open over the box), whoever owns the
// box and whether or not it took the keys. Afterwards each takes input as
// before: a window disabled already stays so, and a hidden one (the tray
// icon's, whose messages are no input) is left alone. The box stands above
// the program's windows kept on top, and a window of the program that comes
// up while it stands goes below it.
TEST(Win32MessageBoxesTest, ABoxIsModalToTheWholeProgram) {
  const auto popup = [](const wchar_t* title, DWORD style, DWORD exStyle = 0) {
    return CreateWindowExW(exStyle, L"STATIC", title, WS_POPUP | style, 100, 100, 300, 200, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  };
  const HWND bar = popup(L"Bar", WS_VISIBLE, WS_EX_TOPMOST | WS_EX_NOACTIVATE);
  const HWND settings = popup(L"Settings", WS_VISIBLE);
  const HWND hidden = popup(L"Tray", 0);
  const HWND disabledBefore = popup(L"Disabled", WS_VISIBLE | WS_DISABLED);
  const HWND keyboard = popup(L"Keyboard", 0, WS_EX_TOPMOST | WS_EX_NOACTIVATE);
  struct Case {
    const char* name;
    HWND owner;
    bool background;
  };
  const Case cases[] = {
      {"owned by the settings window", settings, false},
      {"of no window", nullptr, false},
      {"a report from the background", nullptr, true},
  };
  for (const Case& c : cases) {
    struct Enabled {
      bool bar, settings, hidden, disabledBefore;
    } whileShown{}, after{};
    bool boxOnTop = false;
    std::thread looker = onceShown(L"SulipModalBox", [&](HWND box) {
      whileShown = {IsWindowEnabled(bar) != FALSE, IsWindowEnabled(settings) != FALSE,
                    IsWindowEnabled(hidden) != FALSE, IsWindowEnabled(disabledBefore) != FALSE};
      // The on-screen keyboard, say, opened by the program meanwhile.
      SetWindowPos(keyboard, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
      int below = 0;
      for (HWND next = GetWindow(box, GW_HWNDNEXT); next != nullptr; next = GetWindow(next, GW_HWNDNEXT)) {
        below += next == bar || next == keyboard;
      }
      boxOnTop = below == 2;
      SetWindowPos(keyboard, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    });
    Win32MessageBoxes().show(u"Please restart Sulip.", u"SulipModalBox", mb::kOk,
                             {.owner = reinterpret_cast<WindowHandle>(c.owner), .background = c.background});
    looker.join();
    after = {IsWindowEnabled(bar) != FALSE, IsWindowEnabled(settings) != FALSE, IsWindowEnabled(hidden) != FALSE,
             IsWindowEnabled(disabledBefore) != FALSE};
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(whileShown.bar);
    EXPECT_FALSE(whileShown.settings);
    EXPECT_TRUE(whileShown.hidden);
    EXPECT_FALSE(whileShown.disabledBefore);
    EXPECT_TRUE(boxOnTop);
    EXPECT_TRUE(after.bar);
    EXPECT_TRUE(after.settings);
    EXPECT_TRUE(after.hidden);
    EXPECT_FALSE(after.disabledBefore);
  }
  for (const HWND window : {bar, settings, hidden, disabledBefore, keyboard}) DestroyWindow(window);
}

// A report from the background (a failed save right after a commit) leaves
// the keys where they are, with the program the user types in or with the
// program's own window in front (the splash, the bar at start-up); a box
// the user asked for takes them.
TEST(Win32MessageBoxesTest, AReportFromTheBackgroundLeavesTheKeysWithTheProgramInFront) {
  testing::OtherProgram notepad;
  ASSERT_NE(notepad.window(), nullptr) << "notepad did not start";
  const HWND own = CreateWindowExW(0, L"STATIC", L"Own", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr,
                                   nullptr, GetModuleHandleW(nullptr), nullptr);
  struct Case {
    const char* name;
    bool background;
    HWND front;
    bool boxInFront;
  };
  const Case cases[] = {
      {"a report, another program in front", true, notepad.window(), false},
      {"an answer to the user, another program in front", false, notepad.window(), true},
      {"a report, the program's own window in front", true, own, false},
  };
  for (const Case& c : cases) {
    SetForegroundWindow(c.front);
    ASSERT_TRUE(testing::pumpUntil([&] { return GetForegroundWindow() == c.front; })) << c.name;
    WhileShown seen;
    std::thread looker = lookThenAnswer(L"SulipReportBox", seen);
    EXPECT_EQ(Win32MessageBoxes().show(u"The learned words could not be saved.", u"SulipReportBox",
                                       mb::kOk | mb::kIconError, {.background = c.background}),
              mb::kAnswerOk)
        << c.name;
    looker.join();
    ASSERT_NE(seen.box, nullptr) << c.name;
    EXPECT_EQ(seen.front == seen.box, c.boxInFront) << c.name;
    // Another program keeps the keys; the program's own window is disabled
    // while the box stands, and Wine then leaves none in front.
    if (!c.boxInFront && c.front == notepad.window()) {
      EXPECT_EQ(seen.front, c.front) << c.name;
    }
  }
  DestroyWindow(own);

  // A click on the report gives it the keys; answered, it gives them back
  // to the program in front before, not to the system's next window, which
  // is the program's own (the suggestion list, come up meanwhile).
  ASSERT_TRUE(notepad.toFront());
  HWND clicked = nullptr;
  const HWND suggestions = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, L"STATIC", L"Suggest",
                                           WS_POPUP, 400, 400, 200, 100, nullptr, nullptr, GetModuleHandleW(nullptr),
                                           nullptr);
  std::thread clicker = onceShown(L"SulipClickedBox", [&clicked, suggestions](HWND box) {
    Sleep(300);
    RECT rect{};
    GetWindowRect(box, &rect);
    // The box's caption: a press there moves nothing and answers nothing.
    SetCursorPos((rect.left + rect.right) / 2, rect.top + GetSystemMetrics(SM_CYCAPTION) / 2 + 2);
    testing::clickLeftButton();
    for (int j = 0; j < 100 && GetForegroundWindow() != box; ++j) Sleep(20);
    clicked = GetForegroundWindow() == box ? box : nullptr;
    SetWindowPos(suggestions, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  });
  Win32MessageBoxes().show(u"The learned words could not be saved.", u"SulipClickedBox", mb::kOk | mb::kIconError,
                           {.background = true});
  clicker.join();
  EXPECT_NE(clicked, nullptr) << "a click on the report did not give it the keys";
  testing::pumpFor(300);
  EXPECT_EQ(GetForegroundWindow(), notepad.window()) << "the answered report left the keys with its program";
  DestroyWindow(suggestions);

  // A window manager that focuses each new window has Wine ask the report
  // whether it takes the keys, as a click on its caption would, though no
  // button is down: it does not.
  ASSERT_TRUE(notepad.toFront());
  DWORD_PTR asked = 0;
  std::thread asker = onceShown(L"SulipFocusedBox", [&asked](HWND box) {
    SendMessageTimeoutW(box, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(box), MAKELPARAM(HTCAPTION, WM_LBUTTONDOWN),
                        SMTO_BLOCK, 5000, &asked);
  });
  Win32MessageBoxes().show(u"The learned words could not be saved.", u"SulipFocusedBox", mb::kOk | mb::kIconError,
                           {.background = true});
  asker.join();
  EXPECT_EQ(asked, static_cast<DWORD_PTR>(MA_NOACTIVATE));
}

// Runs `task` once from the thread's message loop, whichever loop that is
// (a box's, as a task posted to the program's loop runs inside a box that
// stands).
void runFromTheLoop(std::function<void()> task) {
  static std::function<void()> pending;
  pending = std::move(task);
  struct Timer {
    static void CALLBACK fire(HWND, UINT, UINT_PTR id, DWORD) {
      KillTimer(nullptr, id);
      const std::function<void()> run = std::move(pending);
      run();
    }
  };
  // Late enough for the box to have shown first.
  SetTimer(nullptr, 0, 300, &Timer::fire);
}

// A box among boxes shown each from the loop of the one before.
struct NestedBox {
  HWND owner;
  bool background;
};

std::wstring nestedCaption(std::size_t at) { return L"SulipNestedBox" + std::to_wstring(at); }

void showNested(const std::vector<NestedBox>& boxes, std::size_t at) {
  if (at + 1 < boxes.size()) runFromTheLoop([&boxes, at] { showNested(boxes, at + 1); });
  const std::wstring caption = nestedCaption(at);
  const MessageBoxes::Placement placement{.owner = reinterpret_cast<WindowHandle>(boxes[at].owner),
                                          .background = boxes[at].background};
  Win32MessageBoxes().show(u"The learned words could not be saved.", std::u16string(caption.begin(), caption.end()),
                           mb::kOk | mb::kIconError, placement);
}

// How often a message box of this thread was put elsewhere in the order of
// windows.
std::atomic<int> boxRaisings{0};
LRESULT CALLBACK countBoxRaisings(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && sent->message == WM_WINDOWPOSCHANGING &&
      (reinterpret_cast<const WINDOWPOS*>(sent->lParam)->flags & SWP_NOZORDER) == 0) {
    wchar_t className[8] = {};
    GetClassNameW(sent->hwnd, className, 8);
    if (lstrcmpW(className, L"#32770") == 0) ++boxRaisings;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The program's shown window on top of its others.
HWND topWindowOfTheProgram() {
  for (HWND window = GetTopWindow(nullptr); window != nullptr; window = GetWindow(window, GW_HWNDNEXT)) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window)) return window;
  }
  return nullptr;
}

// A box as it stood while it was the newest of those standing, and what a
// click on its OK button did.
struct NewestBox {
  HWND box = nullptr;
  HWND top = nullptr;
  bool enabled = false;
  int olderEnabled = 0;
  int windowsEnabled = 0;
  HWND atButton = nullptr;
  HWND button = nullptr;
  int raisingsWhileStill = -1;
  bool answered = false;
  HWND frontAfter = nullptr;
};

// Boxes shown each from the loop of the one before, as a report posted
// while a box stands is shown (a failed save while "Please restart Sulip."
// stands, two reports at the start): the newest stands on top of the
// program's windows and takes input, the older ones and the program's
// windows do not, and a click on its OK button answers it; then the one
// before it is the newest, and takes input. Nothing is raised while the
// boxes stand still, and once all are answered every window takes input.
TEST(Win32MessageBoxesTest, TheNewestOfTheBoxesStandingIsOnTopAndAnswersAClick) {
  testing::OtherProgram notepad;
  ASSERT_NE(notepad.window(), nullptr) << "notepad did not start";
  const auto popup = [](const wchar_t* title, DWORD exStyle) {
    return CreateWindowExW(exStyle, L"STATIC", title, WS_POPUP | WS_VISIBLE, 300, 300, 400, 300, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  };
  const HWND bar = popup(L"Bar", WS_EX_TOPMOST | WS_EX_NOACTIVATE);
  const HWND settings = popup(L"Settings", 0);
  struct Case {
    const char* name;
    std::vector<NestedBox> boxes;
    HWND front;
  };
  const Case cases[] = {
      {"a report while a box from the settings window stands", {{settings, false}, {nullptr, true}}, settings},
      {"two reports at the start", {{nullptr, true}, {nullptr, true}}, settings},
      {"two reports, another program in front", {{nullptr, true}, {nullptr, true}}, notepad.window()},
      {"two boxes from the settings window", {{settings, false}, {settings, false}}, settings},
      {"three boxes", {{settings, false}, {nullptr, true}, {nullptr, true}}, settings},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetForegroundWindow(c.front);
    ASSERT_TRUE(testing::pumpUntil([&] { return GetForegroundWindow() == c.front; }));
    std::vector<NewestBox> seen(c.boxes.size());
    std::thread answerer([&] {
      // From the newest to the oldest.
      for (std::size_t at = c.boxes.size(); at-- > 0;) {
        NewestBox& newest = seen[at];
        const std::wstring caption = nestedCaption(at);
        for (int i = 0; i < 500 && newest.box == nullptr; ++i) {
          const HWND box = FindWindowW(L"#32770", caption.c_str());
          if (box != nullptr && IsWindowVisible(box)) newest.box = box;
          Sleep(20);
        }
        if (newest.box == nullptr) return;
        Sleep(500);
        const int raisings = boxRaisings;
        Sleep(500);
        newest.raisingsWhileStill = boxRaisings - raisings;
        newest.top = topWindowOfTheProgram();
        newest.enabled = IsWindowEnabled(newest.box) != FALSE;
        for (std::size_t older = 0; older < at; ++older) {
          newest.olderEnabled += IsWindowEnabled(FindWindowW(L"#32770", nestedCaption(older).c_str())) != FALSE;
        }
        newest.windowsEnabled = (IsWindowEnabled(bar) != FALSE) + (IsWindowEnabled(settings) != FALSE);
        newest.button = GetDlgItem(newest.box, IDOK);
        RECT rect{};
        GetWindowRect(newest.button, &rect);
        const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        newest.atButton = WindowFromPoint(centre);
        SetCursorPos(centre.x, centre.y);
        testing::clickLeftButton();
        for (int i = 0; i < 150 && !newest.answered; ++i) {
          newest.answered = IsWindow(newest.box) == FALSE;
          Sleep(20);
        }
        // A box the click did not answer is answered otherwise, so that
        // the others can be looked at.
        if (!newest.answered) PostMessageW(newest.box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        Sleep(300);
        newest.frontAfter = GetForegroundWindow();
      }
    });
    boxRaisings = 0;
    const HHOOK counting = SetWindowsHookExW(WH_CALLWNDPROC, &countBoxRaisings, nullptr, GetCurrentThreadId());
    showNested(c.boxes, 0);
    UnhookWindowsHookEx(counting);
    answerer.join();
    for (std::size_t at = c.boxes.size(); at-- > 0;) {
      const NewestBox& newest = seen[at];
      SCOPED_TRACE("box " + std::to_string(at));
      ASSERT_NE(newest.box, nullptr) << "the box did not show";
      EXPECT_EQ(newest.top, newest.box) << "another window of the program stood on top of the newest box";
      EXPECT_TRUE(newest.enabled);
      EXPECT_EQ(newest.olderEnabled, 0);
      EXPECT_EQ(newest.windowsEnabled, 0);
      EXPECT_EQ(newest.atButton, newest.button) << "a click at its OK button reaches another window";
      EXPECT_EQ(newest.raisingsWhileStill, 0) << "boxes were raised while they stood still";
      EXPECT_TRUE(newest.answered) << "a click at its OK button did not answer it";
      // The click gave it the keys; as it goes they go back to the box it
      // stood above, when that is one the user asked for. (Where they go
      // from a report is the report tests' concern.)
      if (at > 0 && !c.boxes[at - 1].background) {
        EXPECT_EQ(newest.frontAfter, seen[at - 1].box) << "the older box did not take the keys back";
      }
    }
    EXPECT_TRUE(IsWindowEnabled(bar));
    EXPECT_TRUE(IsWindowEnabled(settings));
  }
  for (const HWND window : {bar, settings}) DestroyWindow(window);
}

TEST(Win32ShellTest, ExecuteRefusesAMissingFile) {
  Win32Shell shell;
  EXPECT_FALSE(shell.execute(u"open", u"C:\\no such folder\\no such file.sulip"));
}

}  // namespace
}  // namespace sulip::platform::win32

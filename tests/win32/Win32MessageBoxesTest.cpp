#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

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
    INPUT press[2] = {};
    press[0].type = press[1].type = INPUT_MOUSE;
    press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, press, sizeof(INPUT));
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

TEST(Win32ShellTest, ExecuteRefusesAMissingFile) {
  Win32Shell shell;
  EXPECT_FALSE(shell.execute(u"open", u"C:\\no such folder\\no such file.sulip"));
}

}  // namespace
}  // namespace sulip::platform::win32

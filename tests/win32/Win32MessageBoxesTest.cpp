#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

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

TEST(Win32ShellTest, ExecuteRefusesAMissingFile) {
  Win32Shell shell;
  EXPECT_FALSE(shell.execute(u"open", u"C:\\no such folder\\no such file.sulip"));
}

}  // namespace
}  // namespace sulip::platform::win32

// A report of the program's own work made while one of its windows has the
// keys: the user is in the program, so the report takes them, Return or
// Escape answers it, and the keys go back to that window's field, which
// takes input again. A report that declined them left that window disabled
// under it with the keys: Return and Escape answered nothing, the letters
// typed went into a field that took no input, and once the report was
// clicked away they reached no window at all.

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <string>
#include <thread>
#include <vector>

#include "../win32/Win32TestSupport.h"
#include "InterfaceFixture.h"
#include "platform/Services.h"
#include "toolkit/Controls.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Form.h"
#include "toolkit/Screen.h"

namespace sulip::toolkit::win32 {
namespace {

HWND hwndOf(const Form& form) { return reinterpret_cast<HWND>(form.handle()); }

// A key pressed and let go on the real keyboard, to whichever window has
// the keys.
void tap(WORD key) {
  INPUT inputs[2]{};
  inputs[0].type = INPUT_KEYBOARD;
  inputs[0].ki.wVk = key;
  inputs[1] = inputs[0];
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, inputs, sizeof(INPUT));
}

void typeLetters(const std::string& letters) {
  for (const char letter : letters) tap(static_cast<WORD>(std::toupper(static_cast<unsigned char>(letter))));
}

TEST_F(InterfaceTest, AReportWhileAWindowOfTheProgramHasTheKeysTakesThemAndGivesThemBack) {
  platform::win32::testing::OtherProgram notepad;
  ASSERT_NE(notepad.window(), nullptr) << "notepad did not start";
  ASSERT_TRUE(notepad.toFront());
  Form converter("Converter", u"TTestConverter");
  converter.setBounds({100, 100, 360, 220});
  Memo& source = converter.add<Memo>("srcTextset");
  source.setBounds({10, 10, 320, 120});
  converter.show();
  settle();
  const HWND window = hwndOf(converter);
  const HWND field = GetWindow(window, GW_CHILD);
  ASSERT_NE(field, nullptr);

  // The user clicks into the field and types.
  RECT rect{};
  GetWindowRect(field, &rect);
  platform::win32::testing::movePointerTo({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
  platform::win32::testing::clickLeftButton();
  ASSERT_TRUE(pumpUntil([&] { return screen().activeForm() == &converter && GetFocus() == field; }))
      << "the click gave the field no keys";
  // Wine brings its key state in line with the X server's once the window
  // has the focus: a key sent before is forgotten.
  settle(std::chrono::milliseconds(200));
  typeLetters("ami");
  std::u16string typed = u"ami";
  ASSERT_TRUE(pumpUntil([&] { return source.lines() == std::vector<std::u16string>{typed}; }));

  const struct Case {
    const char* name;
    WORD key;
    const char* typedAfter;
  } cases[] = {{"Return", VK_RETURN, "g"}, {"Escape", VK_ESCAPE, "hi"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::atomic<bool> tookTheKeys{false}, answeredByTheKey{false}, done{false};
    // The user, who sees the report and answers it from the keyboard; a
    // report the key did not answer is answered for the test to go on.
    std::thread user([&] {
      HWND box = nullptr;
      for (int i = 0; i < 500 && box == nullptr; ++i) {
        box = FindWindowW(L"#32770", L"Sulip");
        if (box != nullptr && !IsWindowVisible(box)) box = nullptr;
        Sleep(20);
      }
      if (box != nullptr) {
        Sleep(300);  // long enough for the box to take the keys, if it does
        tookTheKeys = GetForegroundWindow() == box;
        tap(c.key);
        for (int i = 0; i < 150 && IsWindow(box) && IsWindowVisible(box); ++i) Sleep(20);
        answeredByTheKey = !IsWindow(box) || !IsWindowVisible(box);
        if (!answeredByTheKey) PostMessageW(box, WM_COMMAND, IDOK, 0);
      }
      done = true;
    });
    // A save that failed after a word: a report of the program's own work.
    application_.post([] {
      showMessageBox(u"The words you chose could not be saved.", u"Sulip", platform::mb::kIconWarning);
    });
    EXPECT_TRUE(pumpUntil([&] { return done && !messageBoxStands(); }, std::chrono::seconds(20)));
    user.join();
    EXPECT_TRUE(tookTheKeys) << "the report left the keys with the window under it";
    EXPECT_TRUE(answeredByTheKey) << c.name << " answered no report";
    EXPECT_TRUE(pumpUntil([&] { return GetForegroundWindow() == window && GetFocus() == field; }))
        << "the keys did not go back to the field typed in";
    EXPECT_TRUE(IsWindowEnabled(window));
    settle(std::chrono::milliseconds(200));
    typeLetters(c.typedAfter);
    typed += std::u16string(c.typedAfter, c.typedAfter + std::char_traits<char>::length(c.typedAfter));
    EXPECT_TRUE(pumpUntil([&] { return source.lines() == std::vector<std::u16string>{typed}; }))
        << "the field holds what the letters typed after it should";
  }
  platform::win32::testing::movePointerTo({0, 0});
}

}  // namespace
}  // namespace sulip::toolkit::win32

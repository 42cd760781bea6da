/*
 * Checks the key-sending helpers against the simulated keyboard. These cover the modifier and case
 * queries, the Ctrl, Win and AltGr reads, and the functions that send Backspaces, key taps, text
 * and the AltGr release. The keyboard records each send call, and most tests check both the number
 * of calls and the exact KeyInput list of each, since an edit must leave in a single call.
 * KeyBatch holds inputs back until the outermost batch closes, and a hookHandled of 1 stops text
 * output entirely.
 */
#include "core/base/KeySender.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CoreFixture.h"

namespace sulip::testing {
namespace {

using platform::KeyInput;
using platform::kKeyeventfKeyUp;
using platform::kKeyeventfUnicode;

class KeySender : public CoreFixture {
 protected:
  const std::vector<platform::SimulatedKeyboard::SendInputCall>& calls() { return keyboard().sendInputCalls(); }

  // The expected input for a virtual key: the scan code is whatever the simulated keyboard maps it
  // to, and only the key-up carries a flag.
  KeyInput keyEvent(std::uint16_t vk, bool up) {
    return {.vk = vk, .scan = keyboard().scanCodeOf(vk), .flags = up ? kKeyeventfKeyUp : 0u};
  }
  // Each UTF-16 unit goes out as a down and up pair, with vk 0 and the unit placed in the scan
  // field.
  static std::vector<KeyInput> unicodeEvents(char16_t unit) {
    return {{.vk = 0, .scan = unit, .flags = kKeyeventfUnicode},
            {.vk = 0, .scan = unit, .flags = kKeyeventfUnicode | kKeyeventfKeyUp}};
  }
};

TEST_F(KeySender, ModifierKeysAreExactlyTheListedCodes) {
  const std::set<std::int32_t> modifiers = {0x10, 0x11, 0x12, 0x14, 0x5B, 0x5C, 0x90,
                                            0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xE7};
  // Runs from -1 to 0x100, one past each end of the byte range, so codes outside it must also read
  // as non-modifiers.
  for (std::int32_t vk = -1; vk <= 0x100; ++vk) {
    EXPECT_EQ(isModifierKey(vk), modifiers.contains(vk)) << vk;
  }
}

// Either Shift key counts. A toggled Caps Lock flips the result, so Shift with Caps Lock gives
// lower case.
TEST_F(KeySender, UpperCaseIsShiftXorCapsLock) {
  const struct {
    bool leftShift, rightShift, capsLock, expected;
  } cases[] = {
      {false, false, false, false}, {true, false, false, true}, {false, true, false, true},
      {false, false, true, true},   {true, false, true, false}, {false, true, true, false},
  };
  for (const auto& c : cases) {
    keyboard().setKeyState(vk::kLShift, c.leftShift, false);
    keyboard().setKeyState(vk::kRShift, c.rightShift, false);
    keyboard().setKeyState(vk::kCapital, false, c.capsLock);
    EXPECT_EQ(isUpperCase(), c.expected) << c.leftShift << c.rightShift << c.capsLock;
  }
}

TEST_F(KeySender, CtrlDoesNotCountWhileAltGrIsHeld) {
  const struct {
    std::uint32_t held;
    std::uint8_t altGr;
    bool ctrl, win;
  } cases[] = {
      {0, 0, false, false},           {vk::kLControl, 0, true, false}, {vk::kRControl, 0, true, false},
      {vk::kLControl, 1, false, false}, {vk::kRControl, 1, false, false}, {vk::kLWin, 0, false, true},
      {vk::kRWin, 1, false, true},    {vk::kControl, 0, false, false},
  };
  // Each case holds at most one of the five keys. The generic kControl alone does not count as
  // Ctrl; only the left or right key does, and only while altGrHeld is 0. Win ignores AltGr.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.held << " altGr " << int(c.altGr));
    for (std::uint32_t vk : {vk::kLControl, vk::kRControl, vk::kControl, vk::kLWin, vk::kRWin}) {
      keyboard().setKeyState(vk, vk == c.held, false);
    }
    g().altGrHeld = c.altGr;
    EXPECT_EQ(isCtrlDown(), c.ctrl);
    EXPECT_EQ(isWinDown(), c.win);
    // isAltGrDown follows g().altGrHeld, which this loop sets directly.
    EXPECT_EQ(isAltGrDown(), c.altGr == 1);
  }
}

// Nothing waits on the hook's path: the system drops a hook that keeps it
// waiting too long.
TEST_F(KeySender, BackspacesGoOutInOneCallWithoutPauses) {
  // A count below 1 still erases one character. Each erase is a Backspace down and up followed by
  // a kNoname down and up, so a count of 3 gives 12 inputs.
  const struct {
    std::int32_t count;
    int erased;
  } cases[] = {{-5, 1}, {0, 1}, {1, 1}, {3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    keyboard().clearSendInputCalls();
    desktop.application().setText(u"abcdef");
    sendBackspaces(c.count);
    ASSERT_EQ(calls().size(), 1u);
    std::vector<KeyInput> expected;
    for (int i = 0; i < c.erased; ++i) {
      for (const KeyInput& input : {keyEvent(vk::kBack, false), keyEvent(vk::kBack, true),
                                    keyEvent(vk::kNoname, false), keyEvent(vk::kNoname, true)}) {
        expected.push_back(input);
      }
    }
    EXPECT_EQ(calls()[0].inputs, expected);
    // The simulated application applies the inputs, so "abcdef" with 3 erased becomes "abc".
    EXPECT_EQ(desktop.application().text(), std::u16string(u"abcdef").substr(0, 6 - c.erased));
  }
}

TEST_F(KeySender, TapKeyPressesAndReleasesInOneCallWithoutPause) {
  // The caret starts at 2, and one Left tap moves it to 1. The scan code must come from the
  // keyboard's mapping, not be zero.
  desktop.application().setText(u"ab", 2);
  tapKey(vk::kLeft);
  ASSERT_EQ(calls().size(), 1u);
  EXPECT_EQ(calls()[0].inputs, (std::vector<KeyInput>{keyEvent(vk::kLeft, false), keyEvent(vk::kLeft, true)}));
  EXPECT_NE(calls()[0].inputs[0].scan, 0);
  EXPECT_EQ(desktop.application().caret(), 1u);
}

TEST_F(KeySender, TextGoesOutInOneCall) {
  sendText(std::u16string_view(u"\u0986\u09AE\U0001F600"));
  ASSERT_EQ(calls().size(), 1u);
  std::vector<KeyInput> expected;
  for (const char16_t unit : {0x0986, 0x09AE, 0xD83D, 0xDE00}) {  // the emoticon is two surrogate units
    for (const KeyInput& input : unicodeEvents(unit)) expected.push_back(input);
  }
  EXPECT_EQ(calls()[0].inputs, expected);
  EXPECT_EQ(desktop.application().text(), u"\u0986\u09AE\U0001F600");
}

// An edit's Backspaces and text, sent within a batch, reach the
// application in one call, so that nothing can come between them.
TEST_F(KeySender, ABatchSendsEverythingInOneCallWhenTheOutermostCloses) {
  // The inner batch's close sends nothing. The outer close sends 6 inputs in one call, a Backspace
  // pair, its kNoname pair and one text pair, which turns "ab" with the caret at the end into "a"
  // plus the new unit.
  desktop.application().setText(u"ab", 2);
  {
    KeyBatch edit;
    sendBackspaces(1);
    {
      KeyBatch inner;
      sendText(std::u16string_view(u"\u0995"));
    }
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(desktop.application().text(), u"ab");
  }
  ASSERT_EQ(calls().size(), 1u);
  EXPECT_EQ(calls()[0].inputs.size(), 6u);
  EXPECT_EQ(desktop.application().text(), u"a\u0995");
}

TEST_F(KeySender, Utf8TextEndsAtItsFirstNulAndEmptyTextSendsNothing) {
  const struct {
    std::string utf8;
    std::u16string typed;
  } cases[] = {
      {"", u""},
      {std::string("\xE0\xA6\x95" "a\0b", 6), u"\u0995a"},
      {"\xE0\xA6", u"\uFFFD"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
  };
  // Empty text makes no call, an embedded NUL cuts off the rest, and an invalid sequence becomes
  // one U+FFFD. A character outside the Basic Multilingual Plane arrives whole.
  for (const auto& c : cases) {
    keyboard().clearSendInputCalls();
    desktop.application().setText(u"");
    sendText(std::string_view(c.utf8));
    EXPECT_EQ(desktop.application().text(), c.typed);
    EXPECT_EQ(calls().size(), c.typed.empty() ? 0u : 1u);
  }
}

TEST_F(KeySender, NothingIsTypedWhileTheHookHasTakenTheKey) {
  // While hookHandled is 1, both the UTF-16 and the UTF-8 overloads send nothing.
  hookHandled = 1;
  sendText(std::u16string_view(u"abc"));
  sendText(std::string_view("abc"));
  EXPECT_TRUE(calls().empty());
}

// The right Alt key is an extended key: without the flag the release
// would lift the left one. The key being passed on is typed again behind
// the release, with its own scan code and extended flag.
TEST_F(KeySender, AltGrReleaseAndTheKeyGoOutTogetherWhileHeld) {
  const platform::KeyboardEvent key{.vkCode = vk::kDelete, .scanCode = 0x53, .flags = platform::kLlkhfExtended};
  // With altGrHeld at 0 the call returns false and sends nothing. At 1 it sends the right Alt
  // release and the retyped key in one call, and altGrHeld itself stays 1.
  EXPECT_FALSE(retypeAfterAltGrRelease(key));
  EXPECT_TRUE(calls().empty());
  g().altGrHeld = 1;
  EXPECT_TRUE(retypeAfterAltGrRelease(key));
  const KeyInput release{.vk = static_cast<std::uint16_t>(vk::kRMenu),
                         .scan = keyboard().scanCodeOf(vk::kRMenu),
                         .flags = kKeyeventfKeyUp | platform::kKeyeventfExtendedKey};
  // The retyped key reuses the hook event's scan code, and the event's extended flag becomes the
  // input's extended-key flag.
  const KeyInput again{.vk = static_cast<std::uint16_t>(vk::kDelete), .scan = 0x53,
                       .flags = platform::kKeyeventfExtendedKey};
  ASSERT_EQ(calls().size(), 1u);
  EXPECT_EQ(calls()[0].inputs, (std::vector<KeyInput>{release, again}));
  EXPECT_EQ(g().altGrHeld, 1);
}

}  // namespace
}  // namespace sulip::testing

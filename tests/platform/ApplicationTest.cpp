/*
 * Drives the simulated focused application through a SimulatedDesktop's keyboard and checks the
 * text and caret it ends with. Injected events go through sendInput either as UTF-16 units flagged
 * as Unicode or as virtual keys with their scan code, and they edit the text as an edit box would.
 * Tapped physical keys become characters through a US layout with shift and caps lock, and a hook
 * that returns nonzero keeps a key from the application. Each case builds its own desktop, so no
 * text, caret or held key leaks into the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/VirtualKeys.h"
#include "platform/simulated/SimulatedDesktop.h"

namespace sulip::platform {
namespace {

// One injected key: a UTF-16 unit typed as a Unicode event, or a virtual key.
struct Key {
  // Picks the event form: true puts code in the scan field under the Unicode flag with no virtual
  // key, false sends code as the virtual key along with the keyboard's scan code for it.
  bool unicode;
  std::uint32_t code;
};
Key unit(char16_t u) { return {true, u}; }
Key key(std::uint32_t vk) { return {false, vk}; }

// Types each key as a press and a release, one sendInput call each, as the
// program's injectors do.
void inject(SimulatedKeyboard& keyboard, const std::vector<Key>& keys) {
  for (const Key& k : keys) {
    for (std::uint32_t up : {0u, kKeyeventfKeyUp}) {
      // The code is cast to 16 bits, so one Unicode key carries one UTF-16 unit; a character
      // outside the basic plane needs two unit() keys, as the surrogate cases show.
      const KeyInput input = k.unicode
          ? KeyInput{0, static_cast<std::uint16_t>(k.code), kKeyeventfUnicode | up, 0, 0}
          : KeyInput{static_cast<std::uint16_t>(k.code), keyboard.scanCodeOf(k.code), up, 0, 0};
      keyboard.sendInput(std::span(&input, 1));
    }
  }
}

TEST(FocusedApplication, EditsItsTextAsAnEditBox) {
  const struct Case {
    const char* name;
    std::u16string text;
    // Caret positions count UTF-16 units, not characters: after the emoji, which is two units, the
    // caret is 2, and one Back leaves the lone high surrogate with the caret at 1.
    std::size_t caret;
    std::vector<Key> keys;
    std::u16string expectedText;
    std::size_t expectedCaret;
  } cases[] = {
      {"unicode inserts at the caret", u"ab", 1, {unit(u'X')}, u"aXb", 2},
      {"bangla units", u"", 0, {unit(0x0986), unit(0x09AE)}, u"\u0986\u09AE", 2},
      {"surrogates are two units", u"", 0, {unit(0xD83D), unit(0xDE00)}, u"\U0001F600", 2},
      {"back erases the unit before the caret", u"abc", 2, {key(vk::kBack)}, u"ac", 1},
      {"back at the start does nothing", u"abc", 0, {key(vk::kBack)}, u"abc", 0},
      {"back erases half a surrogate pair", u"\U0001F600", 2, {key(vk::kBack)}, u"\xD83D", 1},
      {"back then filler erases one unit", u"ab", 2, {key(vk::kBack), key(vk::kNoname)}, u"a", 1},
      {"left and right move", u"abc", 3, {key(vk::kLeft), key(vk::kLeft), unit(u'X'), key(vk::kRight),
       unit(u'Y')}, u"aXbYc", 4},
      {"left stops at the start", u"ab", 0, {key(vk::kLeft), unit(u'X')}, u"Xab", 1},
      {"right stops at the end", u"ab", 2, {key(vk::kRight), unit(u'X')}, u"abX", 3},
      {"return and tab insert", u"a", 1, {key(vk::kReturn), key(vk::kTab)}, u"a\r\t", 3},
      {"filler and modifiers do nothing", u"ab", 1,
       {key(vk::kNoname), key(vk::kShift), key(vk::kLShift), key(vk::kRShift), key(vk::kControl),
        key(vk::kLControl), key(vk::kRControl), key(vk::kMenu), key(vk::kLMenu), key(vk::kRMenu),
        key(vk::kCapital), key(vk::kLWin), key(vk::kRWin), key(vk::kNumLock)},
       u"ab", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedDesktop desktop;
    desktop.application().setText(c.text, c.caret);
    inject(desktop.keyboard(), c.keys);
    EXPECT_EQ(desktop.application().text(), c.expectedText);
    EXPECT_EQ(desktop.application().caret(), c.expectedCaret);
  }
}

// Held keys are pressed and never released; the desktop is thrown away after each case, so they
// stay down only for that case's one tap.
TEST(FocusedApplication, TypesPhysicalKeysOfTheUsLayout) {
  const struct Case {
    const char* name;
    std::vector<std::uint32_t> held;
    bool capsLock;
    std::uint32_t vk;
    std::u16string expected;
  } cases[] = {
      {"letter", {}, false, 'A', u"a"},
      {"shifted letter", {vk::kLShift}, false, 'A', u"A"},
      {"right shift counts", {vk::kRShift}, false, 'Q', u"Q"},
      {"caps lock", {}, true, 'A', u"A"},
      {"shift with caps lock", {vk::kLShift}, true, 'A', u"a"},
      {"digit", {}, false, '1', u"1"},
      {"shifted digit", {vk::kLShift}, false, '1', u"!"},
      {"space", {}, false, vk::kSpace, u" "},
      {"period", {}, false, vk::kOemPeriod, u"."},
      {"ctrl makes a shortcut", {vk::kLControl}, false, 'A', u""},
      {"alt makes a shortcut", {vk::kLMenu}, false, 'A', u""},
      {"altgr makes a shortcut", {vk::kRMenu}, false, 'A', u""},
      {"function key", {}, false, vk::kF1, u""},
      {"filler key", {}, false, vk::kNoname, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimulatedDesktop desktop;
    // Sets caps lock before the held keys and the tap; with it on, Shift turns letters back to
    // lower case, as the "shift with caps lock" case checks.
    desktop.keyboard().setKeyState(vk::kCapital, false, c.capsLock);
    for (std::uint32_t vk : c.held) desktop.keyboard().press(vk);
    desktop.keyboard().tap(c.vk);
    EXPECT_EQ(desktop.application().text(), c.expected);
  }
}

// kNumpad0 + 5 is the numpad 5 key. Until NumLock is tapped it types nothing; one tap turns
// NumLock on for the digit and for the decimal point after it.
TEST(FocusedApplication, NumpadDigitsNeedNumLock) {
  SimulatedDesktop desktop;
  desktop.keyboard().tap(vk::kNumpad0 + 5);
  EXPECT_EQ(desktop.application().text(), u"");
  desktop.keyboard().tap(vk::kNumLock);
  desktop.keyboard().tap(vk::kNumpad0 + 5);
  desktop.keyboard().tap(vk::kDecimal);
  EXPECT_EQ(desktop.application().text(), u"5.");
}

TEST(FocusedApplication, ASwallowedKeyNeverReachesIt) {
  SimulatedDesktop desktop;
  // The hook swallows B by returning 1 and lets every other key pass by returning 0.
  desktop.keyboard().installHook([](int, std::uintptr_t, const KeyboardEvent& event) -> std::intptr_t {
    return event.vkCode == 'B' ? 1 : 0;
  });
  desktop.keyboard().tap('A');
  desktop.keyboard().tap('B');
  desktop.keyboard().tap('C');
  EXPECT_EQ(desktop.application().text(), u"ac");
  for (const auto& received : desktop.application().received()) {
    EXPECT_NE(received.event.vkCode, static_cast<std::uint32_t>('B'));
  }
  // Four events reach the application: the press and the release of A and of C.
  EXPECT_EQ(desktop.application().received().size(), 4u);
}

}  // namespace
}  // namespace sulip::platform

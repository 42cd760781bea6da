// The keyboard of the phonetic layout on the simulated desktop: which key
// appends what, which keys commit, move the suggestion row or end the word,
// and what the focused application receives.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PhoneticTestSupport.h"
#include "SessionFixture.h"
#include "core/base/TextConversions.h"
#include "phonetic/PhoneticEngine.h"
#include "platform/VirtualKeys.h"

namespace sulip {
namespace {

using test::u8str;

const std::u16string kAmi = u"\u0986\u09AE\u09BF";

class PhoneticKeys : public test::SessionFixture {
 protected:
  const std::vector<std::string> rows = {u8str(u8"\u0986\u09AE\u09BF"), u8str(u8"\u0986\u09AE\u09C0"),
                                         u8str(u8"\u0993\u09AE\u09BF")};
  std::u16string bangla(const std::string& latin) { return toUtf16(engine().transliterate(latin)); }
  std::string learnt(const std::string& typed) { return g().userCandidates.getCandidate(typed); }
  // Taps with the left Alt key held: a system key-down.
  bool tapWithAlt(std::uint32_t vk) {
    keyboard().press(vk::kLMenu);
    const bool passed = keyboard().tap(vk);
    keyboard().release(vk::kLMenu);
    return passed;
  }
};

TEST_F(PhoneticKeys, AmiAndSpace) {
  type("ami ");
  EXPECT_EQ(text(), kAmi + u" ");
  EXPECT_TRUE(engine().latinWord.empty());
}

TEST_F(PhoneticKeys, EveryKeyShowsTheWholeWordAgain) {
  // Words whose transliteration changes earlier letters as they grow.
  for (const std::string word : {"ksh", "bhalobasha", "rri", "kkhmo", "shontrash", "amader"}) {
    desktop.application().setText(u"");
    for (std::size_t n = 1; n <= word.size(); ++n) {
      type(word.substr(n - 1, 1));
      ASSERT_EQ(text(), bangla(word.substr(0, n))) << word.substr(0, n);
    }
    for (std::size_t n = word.size(); n-- > 0;) {
      tap(vk::kBack);
      ASSERT_EQ(text(), bangla(word.substr(0, n))) << word.substr(0, n);
    }
    tap(vk::kEscape);
  }
}

TEST_F(PhoneticKeys, BackspaceAfterAltGrZDropsTheWholeNonJoiner) {
  type("k");
  tapWithAltGr('Z');
  EXPECT_EQ(engine().latinWord, "k\xE2\x80\x8C");
  tap(vk::kBack);
  EXPECT_EQ(engine().latinWord, "k");
  EXPECT_EQ(text(), u"\u0995");
  type("h");
  EXPECT_EQ(text(), bangla("kh"));
  EXPECT_EQ(text().find(u'\uFFFD'), std::u16string::npos);
}

TEST_F(PhoneticKeys, KeypadDigitTypedByTheApplicationEndsTheWord) {
  g().settings.mapNumpad = false;
  keyboard().setKeyState(vk::kNumLock, false, true);
  type("k");
  EXPECT_TRUE(tap(vk::kNumpad0 + 5));
  type("h");
  EXPECT_EQ(text(), u"\u0995" u"5" u"\u09B9");
}

TEST_F(PhoneticKeys, KeypadDigitThroughTheEngine) {
  keyboard().setKeyState(vk::kNumLock, false, true);
  type("k");
  EXPECT_FALSE(tap(vk::kNumpad0 + 5));
  type("h");
  EXPECT_EQ(engine().latinWord, "k5h");
  EXPECT_EQ(text(), bangla("k5h"));
}

// A key that commits an edit is taken and typed again behind it, so that
// it reaches the application after the edit whenever the system delivers
// injected keys; a commit that changes nothing lets the key pass.
TEST_F(PhoneticKeys, EnterCommitsTheChosenRowWithOrWithoutAlt) {
  offerRows(rows);
  type("ami");
  tap(vk::kDown);  // the second row
  EXPECT_EQ(engine().selectedRow, 1);
  EXPECT_EQ(text(), kAmi);  // a move types nothing in the classic list
  EXPECT_FALSE(tapWithAlt(vk::kReturn));  // Alt+Enter types no line
  EXPECT_EQ(text(), u"\u0986\u09AE\u09C0");
  EXPECT_EQ(learnt("ami"), rows[1]);

  desktop.application().setText(u"");
  type("ami");
  tap(vk::kDown);
  tap(vk::kDown);
  EXPECT_FALSE(tap(vk::kReturn));
  EXPECT_EQ(text(), u"\u0993\u09AE\u09BF\r");
  EXPECT_EQ(learnt("ami"), rows[2]);
  EXPECT_TRUE(engine().latinWord.empty());

  desktop.application().setText(u"");
  type("ami");
  EXPECT_TRUE(tap(vk::kReturn));  // the first row is on screen already
  EXPECT_EQ(text(), kAmi + u"\r");
}

// The keypad's Enter is the Return key with the extended flag: taken and
// typed again behind the commit, it stays the keypad's Enter.
TEST_F(PhoneticKeys, KeypadEnterTypedAgainBehindTheCommitKeepsItsExtendedFlag) {
  offerRows(rows);
  type("ami");
  tap(vk::kDown);
  tap(vk::kDown);
  desktop.application().clearReceived();
  platform::KeyboardEvent keypadEnter{.vkCode = vk::kReturn, .scanCode = 0x1C, .flags = platform::kLlkhfExtended};
  EXPECT_FALSE(keyboard().deliver(platform::kWmKeyDown, keypadEnter));
  keypadEnter.flags |= platform::kLlkhfUp;
  keyboard().deliver(platform::kWmKeyUp, keypadEnter);
  EXPECT_EQ(text(), u"\u0993\u09AE\u09BF\r");
  std::vector<std::uint32_t> returnFlags;  // of the Return key's events that reached the application
  for (const auto& r : desktop.application().received()) {
    if (r.event.vkCode == vk::kReturn) returnFlags.push_back(r.event.flags & ~platform::kLlkhfUp);
  }
  const std::uint32_t typedAgain = platform::kLlkhfInjected | platform::kLlkhfExtended;
  // The key-down typed again, its key-up, and the physical key-up.
  EXPECT_EQ(returnFlags, (std::vector<std::uint32_t>{typedAgain, typedAgain, platform::kLlkhfExtended}));
}

TEST_F(PhoneticKeys, SpaceCommitsAndSwallowsOnlyForTheSecondRow) {
  offerRows(rows);
  type("ami");
  tap(vk::kDown);
  EXPECT_FALSE(tap(vk::kSpace));
  EXPECT_EQ(text(), u"\u0986\u09AE\u09C0");
  EXPECT_EQ(learnt("ami"), rows[1]);

  desktop.application().setText(u"");
  type("ami");
  tap(vk::kDown);
  tap(vk::kDown);
  EXPECT_FALSE(tap(vk::kSpace));  // taken and typed again behind the edit
  EXPECT_EQ(text(), u"\u0993\u09AE\u09BF ");
  EXPECT_EQ(learnt("ami"), rows[2]);

  // The first row only updates the pair learnt before.
  desktop.application().setText(u"");
  type("ami");
  EXPECT_TRUE(tap(vk::kSpace));  // nothing to change: the Space passes
  EXPECT_EQ(text(), kAmi + u" ");
  EXPECT_EQ(learnt("ami"), rows[0]);
  type("tumi ");
  EXPECT_EQ(learnt("tumi"), "tumi");
}

TEST_F(PhoneticKeys, ClassicListRowMoves) {
  offerRows(rows);
  type("ami");
  engine().selectedRow = -1;
  std::vector<std::int32_t> selected;
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(tap(vk::kDown));
    selected.push_back(engine().selectedRow);
    EXPECT_EQ(engine().output, rows[static_cast<std::size_t>(engine().selectedRow)]);
  }
  EXPECT_EQ(selected, (std::vector<std::int32_t>{0, 1, 2, 0}));
  EXPECT_EQ(selections, (std::vector<std::int32_t>{0, 1, 2, 0}));
  EXPECT_EQ(rowsLeft, (std::vector<std::int32_t>{-1, 0, 1, 2}));

  EXPECT_FALSE(tap(vk::kUp));
  EXPECT_EQ(engine().selectedRow, -1);
  EXPECT_EQ(engine().output, "ami");  // the word as typed
  EXPECT_FALSE(engine().autoPicked);
  // Space right after moving to no row commits nothing.
  EXPECT_TRUE(tap(vk::kSpace));
  EXPECT_EQ(text(), kAmi + u" ");
  EXPECT_EQ(learnt("ami"), "ami");

  type("ami");
  engine().selectedRow = 0;
  tap(vk::kUp);
  tap(vk::kUp);
  EXPECT_EQ(engine().selectedRow, 2);
  EXPECT_EQ(engine().output, rows[2]);
  // Shift+Tab moves up, Tab down; with CapsLock on the other way round.
  tap(vk::kTab, true);
  EXPECT_EQ(engine().selectedRow, 1);
  tap(vk::kTab);
  EXPECT_EQ(engine().selectedRow, 2);
  keyboard().setKeyState(vk::kCapital, false, true);
  tap(vk::kTab);
  EXPECT_EQ(engine().selectedRow, 1);
  // Left and Right move the caret and end the word.
  EXPECT_TRUE(tap(vk::kLeft));
  EXPECT_TRUE(engine().latinWord.empty());
}

TEST_F(PhoneticKeys, ModernBarRowMoves) {
  g().modernSuggestionBar = true;
  offerRows(rows);
  type("ami");
  EXPECT_FALSE(tap(vk::kRight));
  EXPECT_EQ(engine().selectedRow, 1);
  EXPECT_FALSE(tap(vk::kLeft));
  EXPECT_EQ(engine().selectedRow, 0);
  EXPECT_TRUE(rowsLeft.empty());  // only the classic list is told
  for (const std::uint32_t key : {vk::kUp, vk::kDown, vk::kTab}) {
    type("ami");
    EXPECT_FALSE(tap(key)) << key;  // closes, swallowed
    EXPECT_TRUE(engine().latinWord.empty()) << key;
  }
  EXPECT_EQ(text(), kAmi + kAmi + kAmi + kAmi);
}

TEST_F(PhoneticKeys, RowKeysEndTheWordWhileTheWindowIsHiddenOrTabIsOff) {
  offerRows(rows);
  windowShown = false;
  type("ami");
  EXPECT_TRUE(tap(vk::kDown));
  EXPECT_TRUE(engine().latinWord.empty());
  windowShown = true;
  g().settings.traverseTab = false;
  type("ami");
  EXPECT_TRUE(tap(vk::kTab));
  EXPECT_TRUE(engine().latinWord.empty());
  EXPECT_EQ(text(), kAmi + kAmi + u"\t");
}

TEST_F(PhoneticKeys, RowMovesStayInsideTheList) {
  type("ami");  // no search body: no rows at all
  EXPECT_FALSE(tap(vk::kDown));
  EXPECT_FALSE(tap(vk::kUp));
  EXPECT_EQ(engine().output, "ami");
  offerRows(rows);
  type("i");
  engine().selectedRow = 7;  // beyond the list, as a search may leave it
  tap(vk::kDown);
  EXPECT_EQ(engine().selectedRow, 0);
  engine().selectedRow = 7;
  tap(vk::kUp);
  EXPECT_EQ(engine().output, "amii");
  engine().selectedRow = 7;
  tapWithAlt(vk::kReturn);  // no row to commit
  EXPECT_EQ(learnt("amii"), "amii");
}

TEST_F(PhoneticKeys, AltGrKeys) {
  struct Case {
    std::uint32_t key;
    bool shift;
    std::string appended;  // to the word, or "" when a literal is typed
    std::u16string typed;  // the literal
  };
  const std::vector<Case> cases = {
      {'A', false, "^", u""},  {'A', true, "A", u""},   {'D', false, "dh", u""},
      {'D', true, "Dh", u""},  {'J', false, "jh", u""}, {'K', false, "kkh", u""},
      {'N', false, "ng", u""}, {'R', false, "Rh", u""}, {'R', true, "Rh", u""},
      {'S', false, "Sh", u""}, {'S', true, "S", u""},   {'B', false, "b", u""},
      {'B', true, "B", u""},   {'G', false, "", u"\u09CD"},
      {'H', false, "", u"\u09CD\u200C"}, {'T', false, "", u"\u09CE"},
      {'T', true, "", u"\u09A0"}, {'Z', true, "", u"\u200D"},
  };
  for (const Case& c : cases) {
    tap(vk::kEscape);
    desktop.application().setText(u"");
    type("o");
    EXPECT_FALSE(tapWithAltGr(c.key, c.shift)) << char(c.key);
    if (c.appended.empty()) {
      EXPECT_EQ(text(), bangla("o") + c.typed) << char(c.key);
      EXPECT_TRUE(engine().latinWord.empty()) << char(c.key);
    } else {
      EXPECT_EQ(engine().latinWord, "o" + c.appended) << char(c.key);
      EXPECT_EQ(text(), bangla("o" + c.appended)) << char(c.key);
    }
  }
  // Shift with AltGr on G and H types nothing and is still swallowed.
  for (const std::uint32_t key : {std::uint32_t{'G'}, std::uint32_t{'H'}}) {
    tap(vk::kEscape);
    desktop.application().setText(u"");
    type("o");
    EXPECT_FALSE(tapWithAltGr(key, true));
    EXPECT_EQ(engine().latinWord, "o");
    EXPECT_EQ(text(), bangla("o"));
  }
}

TEST_F(PhoneticKeys, AltGrWithCtrlReportedDownStillTypes) {
  keyboard().setKeyState(vk::kLControl, true, false);  // as Windows reports AltGr
  keyboard().setKeyState(vk::kControl, true, false);
  tapWithAltGr('T');
  EXPECT_EQ(text(), u"\u09CE");
}

TEST_F(PhoneticKeys, CtrlAndWinShortcutsReachTheApplication) {
  type("ami");
  keyboard().press(vk::kLControl);
  EXPECT_TRUE(keyboard().tap('C'));
  keyboard().release(vk::kLControl);
  keyboard().press(vk::kLWin);
  EXPECT_TRUE(keyboard().tap('E'));
  keyboard().release(vk::kLWin);
  EXPECT_EQ(text(), kAmi);
}

TEST_F(PhoneticKeys, UpperCaseIsShiftXorCapsLock) {
  keyboard().setKeyState(vk::kCapital, false, true);
  tap('A');
  tap('3');
  EXPECT_EQ(engine().latinWord, "A#");
  tap('A', true);
  tap('3', true);
  EXPECT_EQ(engine().latinWord, "A#a3");
}

TEST_F(PhoneticKeys, PeriodKeysAndTheDecimalFlag) {
  tap(vk::kOem5, true);  // Shift+backslash
  EXPECT_EQ(engine().latinWord, ".");
  EXPECT_FALSE(engine().numpadDecimal);
  tap(vk::kDecimal);
  EXPECT_TRUE(engine().numpadDecimal);
  tap(vk::kOemPeriod, true);  // ">" is a separator and leaves the flag
  EXPECT_TRUE(engine().numpadDecimal);
  type("1");
  tap(vk::kDecimal);
  type("5");
  EXPECT_EQ(text(), bangla("..") + u">" + u"\u09E7.\u09EB");  // a keypad period stays a period
  tap(vk::kOemPeriod);
  EXPECT_FALSE(engine().numpadDecimal);
}

TEST_F(PhoneticKeys, KeypadOperatorsWhateverMapNumpadSays) {
  g().settings.mapNumpad = false;
  type("k");
  EXPECT_FALSE(tap(vk::kMultiply));
  EXPECT_EQ(text(), u"\u0995*");
  EXPECT_FALSE(tap(vk::kAdd));
  EXPECT_EQ(engine().latinWord, "+");
}

TEST_F(PhoneticKeys, KeysThatTypeNothingLeaveTheWordOpen) {
  type("k");
  EXPECT_FALSE(tap(vk::kInsert));
  EXPECT_EQ(engine().latinWord, "k");
  for (const std::uint32_t key : {vk::kF1 + 4, vk::kApps, 0x2Cu /* Print */, vk::kScroll}) {
    EXPECT_TRUE(tap(key)) << key;
    EXPECT_EQ(engine().latinWord, "k") << key;
  }
  for (const std::uint32_t key : {vk::kSeparator, vk::kOem102, 0xDFu, 0xC1u}) {
    type("k");
    EXPECT_TRUE(tap(key)) << key;
    EXPECT_TRUE(engine().latinWord.empty()) << key;  // it typed a character of its own
  }
  for (const std::uint32_t key : {vk::kEscape, vk::kPrior, vk::kNext, vk::kEnd, vk::kHome, vk::kDelete}) {
    type("k");
    EXPECT_TRUE(tap(key)) << key;
    EXPECT_TRUE(engine().latinWord.empty()) << key;
  }
}

// Every virtual-key code on an open word, without suggestions: which keys
// are swallowed.
TEST_F(PhoneticKeys, SwallowFlagForEveryKey) {
  g().settings.sulipPhoneticSuggestions = false;
  std::set<std::int32_t> swallowed;
  for (std::int32_t code = 'A'; code <= 'Z'; ++code) swallowed.insert(code);
  for (std::int32_t code = '0'; code <= '9'; ++code) swallowed.insert(code);
  for (std::int32_t code = 0x60; code <= 0x6F; ++code) swallowed.insert(code);
  swallowed.erase(0x6C);
  for (const std::int32_t code : {0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xDB, 0xDC, 0xDD, 0xDE}) swallowed.insert(code);
  swallowed.insert(vk::kBack);
  swallowed.insert(vk::kInsert);
  for (std::int32_t code = 0; code < 256; ++code) {
    engine().resetSession();
    engine().latinWord = "k";
    std::uint8_t handled = 7;
    engine().onKeyDown(code, &handled);
    EXPECT_EQ(handled, swallowed.contains(code) ? 1 : 0) << std::hex << code;
  }
  g().typingState = 0;
  std::uint8_t handled = 7;
  engine().onKeyDown('A', &handled);
  EXPECT_EQ(handled, 0);
}

}  // namespace
}  // namespace sulip

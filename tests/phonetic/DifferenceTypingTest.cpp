// Difference typing: the edit from what was typed for a word to what should
// stand for it, and its injection on the simulated desktop.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "PhoneticTestSupport.h"
#include "SessionFixture.h"
#include "core/base/TextConversions.h"
#include "phonetic/DifferenceTyping.h"
#include "platform/VirtualKeys.h"

namespace sulip {
namespace {

using test::u8str;

struct DifferenceCase {
  std::u16string sent, wanted;
  bool autoPicked;
  std::int32_t backspaces;
  std::u16string typed;
};

TEST(TypingDifference, WorkedCases) {
  const std::vector<DifferenceCase> cases = {
      {u"", u"\u0986\u09AE\u09BF", false, 0, u"\u0986\u09AE\u09BF"},
      {u"", u"\u0986\u09AE\u09BF", true, 0, u"\u0986\u09AE\u09BF"},
      {u"", u"", false, 0, u""},
      {u"", u"", true, 0, u""},
      {u"\u0995", u"\u0995\u09BF", false, 0, u"\u09BF"},
      {u"\u0995\u09BF", u"\u0995", false, 1, u""},
      {u"\u0996", u"\u0995", false, 1, u"\u0995"},
      {u"\u0995\u09BF", u"\u0995\u09BF", false, 0, u""},
      {u"\u0995\u09BF", u"\u0995\u09BF", true, 1, u"\u09BF"},
      {u"\u0995", u"\u0995", true, 1, u"\u0995"},
      {u"\u0986\u09AE\u09BF", u"", false, 3, u""},
      // A change in the middle: ksha to ka sha.
      {u"\u0995\u09CD\u09B7", u"\u0995\u09B7", false, 2, u"\u09B7"},
      // A picked word that extends the typed one still retypes the last unit.
      {u"\u0995", u"\u0995\u09BF", true, 1, u"\u0995\u09BF"},
  };
  for (const DifferenceCase& c : cases) {
    const TypingDifference edit = typingDifference(c.sent, c.wanted, c.autoPicked);
    EXPECT_EQ(edit.backspaces, c.backspaces) << toUtf8(c.sent) << " -> " << toUtf8(c.wanted);
    EXPECT_EQ(edit.tail, c.typed) << toUtf8(c.sent) << " -> " << toUtf8(c.wanted);
  }
}

// Applying the edit to the typed text gives the wanted text, and nothing
// shared is erased (or, for a pick, nothing but the last unit).
TEST(TypingDifference, EditTurnsSentIntoWantedOverRandomTexts) {
  std::mt19937 random(20261213);
  const std::u16string alphabet = u"\u0995\u0996\u09BF\u09CD\u09B7a\U0001F600";  // a surrogate pair too
  const auto randomText = [&] {
    std::u16string text;
    const int length = static_cast<int>(random() % 6);
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    return text;
  };
  for (int i = 0; i < 5000; ++i) {
    const std::u16string sent = randomText();
    const std::u16string wanted = randomText();
    const bool picked = random() % 2 == 0;
    const TypingDifference edit = typingDifference(sent, wanted, picked);
    ASSERT_GE(edit.backspaces, 0);
    ASSERT_LE(static_cast<std::size_t>(edit.backspaces), sent.size());
    const std::u16string result = sent.substr(0, sent.size() - static_cast<std::size_t>(edit.backspaces)) + edit.tail;
    ASSERT_EQ(result, wanted);
    const std::size_t kept = sent.size() - static_cast<std::size_t>(edit.backspaces);
    std::size_t shared = 0;
    while (shared < sent.size() && shared < wanted.size() && sent[shared] == wanted[shared]) ++shared;
    if (picked && !sent.empty()) {
      ASSERT_EQ(kept, std::min(shared, sent.size() - 1));
    } else {
      ASSERT_EQ(kept, sent.empty() ? 0 : shared);
    }
  }
}

TEST(Utf8ToWide, ConvertsAndReplacesMalformedInput) {
  EXPECT_EQ(utf8ToWide(""), u"");
  EXPECT_EQ(utf8ToWide("\xE0\xA6\x95\xE2\x80\x8C"), u"\u0995\u200C");
  EXPECT_EQ(utf8ToWide("\xF0\x9F\x98\x80"), u"\U0001F600");
  EXPECT_EQ(utf8ToWide(std::string("ab\0cd", 5)), u"ab");
  EXPECT_EQ(utf8ToWide("\xE2\x80"), u"\uFFFD");
}

class SendOutput : public test::SessionFixture {};

TEST_F(SendOutput, ErasesUtf16UnitsAndTypesTheTail) {
  desktop.application().setText(u"x");
  PhoneticEngine& e = engine();
  e.setOutputAndSend(u8str(u8"\u0995\u09CD\u09B7"));
  EXPECT_EQ(text(), u"x\u0995\u09CD\u09B7");
  keyboard().clearSendInputCalls();
  e.setOutputAndSend(u8str(u8"\u0995\u09B7"));
  EXPECT_EQ(text(), u"x\u0995\u09B7");
  EXPECT_EQ(e.sentText, e.output);
  // Two Backspace taps (with their filler key) and one Unicode unit, not six
  // Backspaces for six bytes.
  int backspaces = 0, units = 0;
  for (const auto& call : keyboard().sendInputCalls()) {
    for (const auto& input : call.inputs) {
      if (input.vk == vk::kBack && (input.flags & platform::kKeyeventfKeyUp) == 0) ++backspaces;
      if ((input.flags & platform::kKeyeventfUnicode) != 0 && (input.flags & platform::kKeyeventfKeyUp) == 0) ++units;
    }
  }
  EXPECT_EQ(backspaces, 2);
  EXPECT_EQ(units, 1);
}

TEST_F(SendOutput, PickedWordRetypesItsLastUnitEvenWhenUnchanged) {
  PhoneticEngine& e = engine();
  e.setOutputAndSend(u8str(u8"\u0995\u09BF"));
  keyboard().clearSendInputCalls();
  e.autoPicked = true;
  e.sendOutput();
  EXPECT_EQ(text(), u"\u0995\u09BF");
  EXPECT_FALSE(keyboard().sendInputCalls().empty());
  e.autoPicked = false;
  keyboard().clearSendInputCalls();
  e.setOutputAndSend(e.output);  // its own output: no copy, the same difference
  EXPECT_TRUE(keyboard().sendInputCalls().empty());
}

TEST_F(SendOutput, EmptyOutputErasesEverythingTyped) {
  PhoneticEngine& e = engine();
  e.setOutputAndSend(u8str(u8"\u0986\u09AE\u09BF"));
  e.setOutputAndSend("");
  EXPECT_EQ(text(), u"");
  EXPECT_TRUE(e.sentText.empty());
}

}  // namespace
}  // namespace sulip

// The transliterator's entry and primitives: case normalisation, the rule
// primitive with its 1-based cursor, and the character tests.

#include <gtest/gtest.h>

#include <string>

#include "PhoneticTestSupport.h"
#include "phonetic/PhoneticEngine.h"

namespace sulip {
namespace {

using test::codePoints;

// Each of the 256 byte values goes through once. Only the twelve capitals B C E F K L M P Q V W X
// become lower case, by adding 32 (for example 'K', 0x4B, becomes 'k', 0x6B). Every other byte
// must come back as it was, including the capitals A D G H I J N O R S T U Y Z and the bytes from
// 0x80 up. The size check shows that no byte is added or dropped.
TEST(NormalizeCase, FoldsExactlyTheCapitalsTheRulesDoNotTellApart) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string normalised = PhoneticEngine::normalizeCase(all);
  ASSERT_EQ(normalised.size(), 256u);
  const std::string folded = "BCEFKLMPQVWX";
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const char expected = folded.find(c) != std::string::npos ? static_cast<char>(c + 32) : c;
    EXPECT_EQ(normalised[b], expected) << "byte " << b;
  }
}

TEST(NormalizeCase, WordsFromTheExamples) {
  EXPECT_EQ(PhoneticEngine::normalizeCase("ami"), "ami");
  EXPECT_EQ(PhoneticEngine::normalizeCase("Ami"), "Ami");
  EXPECT_EQ(PhoneticEngine::normalizeCase("AMI"), "AmI");
  EXPECT_EQ(PhoneticEngine::normalizeCase("KAMI"), "kAmI");
  EXPECT_EQ(PhoneticEngine::normalizeCase(""), "");
}

// transliterate leaves its state readable after the call. input holds the normalised word,
// inputLength is its byte count, and the 1-based position ends one past the last byte. For "ek"
// that is 2 + 1 = 3.
TEST(Transliterate, KeepsTheNormalisedWordAndStartsAfresh) {
  PhoneticEngine engine;
  EXPECT_EQ(codePoints(engine.transliterate("EK")), "098F 0995");
  EXPECT_EQ(engine.transliterate("EK"), engine.transliterate("ek"));
  EXPECT_EQ(engine.input, "ek");
  EXPECT_EQ(engine.inputLength, 2);
  EXPECT_EQ(engine.position, 3);
  EXPECT_EQ(engine.ruleOutput, engine.transliterate("ek"));

  // Nothing of a longer word leaks into the next one.
  engine.transliterate("kkhNa");
  // A call on a shorter word gives only that word's letter, so input and the output are rebuilt on
  // each call and not appended to.
  EXPECT_EQ(codePoints(engine.transliterate("a")), "0986");
  EXPECT_EQ(engine.input, "a");
}

// An empty word still leaves position at 2, not 1, so the loop takes one step even when there is
// no byte to read.
TEST(Transliterate, EmptyWordTakesOneStep) {
  PhoneticEngine engine;
  EXPECT_EQ(engine.transliterate(""), "");
  EXPECT_EQ(engine.inputLength, 0);
  EXPECT_EQ(engine.position, 2);
}

// ruleOutput starts as "x", so a test can tell that a match appends to the output rather than
// replacing it.
class TryRule : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.input = "kkh";
    engine.inputLength = 3;
    engine.ruleOutput = "x";
  }
  PhoneticEngine engine;
};

// Position 2 is the second byte of "kkh", so "kh" matches bytes 2 and 3. The output is appended
// and the cursor moves by the pattern length: 2 + 2 = 4.
TEST_F(TryRule, MatchAppendsAndAdvancesFromTheOneBasedCursor) {
  engine.position = 2;
  EXPECT_TRUE(engine.tryRule("kh", "OUT"));
  EXPECT_EQ(engine.ruleOutput, "xOUT");
  EXPECT_EQ(engine.position, 4);
}

// "khN" would need bytes 2 to 4 of a 3-byte word. The failed match changes neither the output nor
// the cursor.
TEST_F(TryRule, PatternLongerThanTheRestDoesNotMatch) {
  engine.position = 2;
  EXPECT_FALSE(engine.tryRule("khN", "OUT"));
  EXPECT_EQ(engine.ruleOutput, "x");
  EXPECT_EQ(engine.position, 2);
}

// tryRule does no case folding of its own. An empty output still moves the cursor past the matched
// byte.
TEST_F(TryRule, ComparesCaseSensitively) {
  engine.input = "t";
  engine.position = 1;
  EXPECT_FALSE(engine.tryRule("T", "OUT"));
  EXPECT_EQ(engine.position, 1);
  EXPECT_TRUE(engine.tryRule("t", ""));
  EXPECT_EQ(engine.position, 2);
}

// Cursor 4 is one past the last byte of "kkh", and 0 and below are before the first. None of them
// match, and none change any state.
TEST_F(TryRule, CursorOutsideTheWordNeverMatches) {
  for (std::int32_t cursor : {-5, 0, 4, 100}) {
    engine.position = cursor;
    EXPECT_FALSE(engine.tryRule("k", "OUT")) << "cursor " << cursor;
    EXPECT_EQ(engine.position, cursor);
    EXPECT_EQ(engine.ruleOutput, "x");
  }
}

TEST(CharacterTests, VowelLetter) {
  for (const char* yes : {"a", "e", "i", "o", "u", "A", "E", "I", "O", "U"}) {
    EXPECT_TRUE(PhoneticEngine::isVowelLetter(yes)) << yes;
  }
  // Only a single byte counts, so the empty string and the two-byte "ae" fail, and y and w are not
  // vowels here.
  for (const char* no : {"", "y", "ae", "w", "1", "`", "\xC3"}) {
    EXPECT_FALSE(PhoneticEngine::isVowelLetter(no)) << no;
  }
}

TEST(CharacterTests, DigitChar) {
  for (char d = '0'; d <= '9'; ++d) EXPECT_TRUE(PhoneticEngine::isDigitChar(std::string(1, d)));
  // Only a one-byte ASCII digit passes: "12" fails as two bytes, and the lone byte 0xE0 fails as
  // well.
  for (const char* no : {"", "a", "12", ".", "\xE0"}) {
    EXPECT_FALSE(PhoneticEngine::isDigitChar(no)) << no;
  }
}

TEST(CharacterTests, ConsonantLetterOverEveryByte) {
  const std::string consonants = "bcdfghjklmnpqrstvwxyzBCDFGHJKLMNPQRSTVWXYZ";
  for (int b = 0; b < 256; ++b) {
    // Consonant letters are the ASCII letters other than a e i o u, in both cases. Every other
    // byte, from 0x80 up included, gives false.
    const std::string text(1, static_cast<char>(b));
    EXPECT_EQ(PhoneticEngine::isConsonantLetter(text), consonants.find(text[0]) != std::string::npos)
        << "byte " << b;
  }
  EXPECT_FALSE(PhoneticEngine::isConsonantLetter(""));
  EXPECT_FALSE(PhoneticEngine::isConsonantLetter("kh"));

  std::string caller = "K";
  // The caller's string stays "K", so the test does not fold it.
  EXPECT_TRUE(PhoneticEngine::isConsonantLetter(caller));
  EXPECT_EQ(caller, "K");
}

TEST(CharacterTests, WordStartLooksAtTheByteBeforeTheCursor) {
  PhoneticEngine engine;
  struct Case {
    const char* before;
    bool wordStart;
  };
  const Case cases[] = {
      {"", true},   {"7", false}, {"A", false}, {"z", false}, {" ", true},
      {"`", true},  {".", true},  {"-", true},  {"\x80", true}, {"\xFF", true},
  };
  // The position is set to the 1-based index of the final 'a', so the byte looked at is the one in
  // c.before. Letters and digits there mean no word start, while space, punctuation, backtick and
  // bytes from 0x80 up mean a word start. The call must not move the cursor.
  for (const Case& c : cases) {
    engine.input = std::string(c.before) + "a";
    engine.position = static_cast<std::int32_t>(engine.input.size());
    EXPECT_EQ(engine.atWordStart(), c.wordStart) << "before '" << c.before << "'";
    EXPECT_EQ(engine.position, static_cast<std::int32_t>(engine.input.size()));
  }
  engine.input = "ka";
  engine.position = 0;
  // Cursor 0 has no byte before it, and it counts as a word start.
  EXPECT_TRUE(engine.atWordStart());
}

}  // namespace
}  // namespace sulip

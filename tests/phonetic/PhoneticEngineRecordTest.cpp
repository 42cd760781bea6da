// The phonetic engine record: its state at rest, its three fixed tables and
// the key release.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "PhoneticTestSupport.h"
#include "phonetic/PhoneticEngine.h"

namespace sulip {
namespace {

using test::codePoints;

// Checks each listed buffer, counter and flag right after default construction; a member not
// listed here is not covered by this test.
TEST(PhoneticEngineRecord, StartsAtRest) {
  const PhoneticEngine engine;
  EXPECT_TRUE(engine.input.empty());
  EXPECT_EQ(engine.inputLength, 0);
  EXPECT_EQ(engine.position, 0);
  EXPECT_TRUE(engine.ruleOutput.empty());
  EXPECT_TRUE(engine.learnedWord.empty());
  EXPECT_FALSE(engine.autoPicked);
  EXPECT_FALSE(engine.numpadDecimal);
  EXPECT_TRUE(engine.wordBangla.empty());
  EXPECT_TRUE(engine.latinWord.empty());
  EXPECT_TRUE(engine.sentText.empty());
  EXPECT_TRUE(engine.output.empty());
  EXPECT_TRUE(engine.builtinWord.empty());
  EXPECT_TRUE(engine.decoderWord.empty());
  EXPECT_TRUE(engine.candidates.empty());
  EXPECT_TRUE(engine.completions.empty());
  EXPECT_EQ(engine.pathCount, 0);
  // No row is "selected" as row 0, not -1, before the first search.
  EXPECT_EQ(engine.selectedRow, 0);
  EXPECT_EQ(engine.keyset.size(), 0u);
}

// codePoints writes each code point as four hex digits joined by spaces, so a result of exactly 4
// characters means the 3 bytes decode to a single code point; two code points would give 9
// characters, as in "XXXX XXXX".
TEST(PhoneticEngineRecord, LettersAreSingleCodePointsOfThreeBytes) {
  const PhoneticEngine engine;
  ASSERT_EQ(engine.letters.size(), 76u);
  for (std::size_t i = 0; i < engine.letters.size(); ++i) {
    EXPECT_EQ(engine.letters[i].size(), 3u) << "entry " << i;
    EXPECT_EQ(codePoints(engine.letters[i]).size(), 4u) << "entry " << i << " is not one code point";
  }
}

// Entries are checked by index against their UTF-8 bytes, so any reordering of the table breaks
// these expectations even when the set of letters is unchanged.
TEST(PhoneticEngineRecord, SelectedLetters) {
  const PhoneticEngine engine;
  const std::map<std::size_t, std::string> expected = {
      {0, "\xE0\xA7\xA6"},   // digit zero
      {9, "\xE0\xA7\xAF"},   // digit nine
      {10, "\xE0\xA6\x85"},  // a
      {12, "\xE0\xA6\xBE"},  // aa sign
      {15, "\xE0\xA7\x80"},  // ii sign
      {16, "\xE0\xA6\xBF"},  // i sign
      {57, "\xE0\xA6\xB0"},  // ra
      // The three letters with nukta are the precomposed code points.
      {58, "\xE0\xA7\x9C"},
      {59, "\xE0\xA7\x9D"},
      {67, "\xE0\xA7\x9F"},
      {68, "\xE0\xA6\xAF"},  // ya
      {69, "\xE0\xA7\x8E"},  // khanda ta
      {70, "\xE0\xA5\xA4"},  // dari
      {71, "\xE0\xA7\x8D"},  // hasanta
      {72, "\xE0\xA7\xB3"},  // taka sign
      {73, "\xE2\x80\x8D"},  // zero width joiner
      {74, "\xE2\x80\x8C"},  // zero width non-joiner
      {75, "\xE0\xA6\xBC"},  // nukta
  };
  for (const auto& [index, bytes] : expected) {
    EXPECT_EQ(engine.letters[index], bytes) << "entry " << index;
  }
}

// Sorting a copy brings any two equal entries next to each other, where adjacent_find reports the
// first such pair; getting end() back means no text occurs twice.
TEST(PhoneticEngineRecord, LettersAreDistinct) {
  const PhoneticEngine engine;
  std::vector<std::string> sorted(engine.letters.begin(), engine.letters.end());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

TEST(PhoneticEngineRecord, EmoticonsKeepTheirOrderAndDuplicates) {
  const PhoneticEngine engine;
  ASSERT_EQ(engine.emoticons.size(), 167u);
  EXPECT_EQ(engine.emoticons.front(), "%)");
  EXPECT_EQ(engine.emoticons.back(), "~:>");

  // Each text that occurs twice is pinned at both of its indices, so moving or dropping either
  // copy fails here.
  const std::map<std::size_t, std::string> expected = {
      {22, "=3"}, {72, "=3"}, {35, ":("}, {90, ":("}, {46, ";3"}, {119, ";3"},
      {134, ">:3"}, {136, ">:3"},
      {32, ":\"D"},
      {47, ":-P"}, {160, ":-p"}, {152, "XD"}, {157, "xD"},
      {58, ">:\\"}, {126, "<\\3"},
      {103, ":-\xC3\x9E"}, {111, ":\xC3\x97"}, {112, ":\xC3\x9E"}, {113, ":-\xC3\xBE"}, {114, ":\xC3\xBE"},
      {137, "@>-->--"}, {138, "@}-;-'---"}, {163, "B-)"},
  };
  for (const auto& [index, text] : expected) {
    EXPECT_EQ(engine.emoticons[index], text) << "entry " << index;
  }

  // With 167 entries and exactly four texts occurring twice, 167 - 4 = 163 distinct keys remain;
  // any further repeat changes the map size or a count.
  std::map<std::string, int> counts;
  for (const std::string& text : engine.emoticons) ++counts[text];
  EXPECT_EQ(counts.size(), 163u);
  for (const auto& [text, count] : counts) {
    const bool twice = text == "=3" || text == ":(" || text == ";3" || text == ">:3";
    EXPECT_EQ(count, twice ? 2 : 1) << text;
  }
}

TEST(PhoneticEngineRecord, SeparatorsAreTheTwentySixBytes) {
  const PhoneticEngine engine;
  // The expected text is twenty single bytes followed by two three-byte UTF-8 sequences, 20 + 6 =
  // 26 bytes in all.
  EXPECT_EQ(engine.separators,
            "\x3F\x2D\x3C\x3E\x5B\x5D\x28\x29\x7B\x7D\x7C\x2F\x22\x2D\x3D\x2A\x5F\x21\x40\x2C"
            "\xE0\xA5\xA4\xE0\xA7\x8D");
  EXPECT_EQ(engine.separators.size(), 26u);
  // The '-' byte occurs twice in the list, so it is counted rather than located with find.
  EXPECT_EQ(std::count(engine.separators.begin(), engine.separators.end(), '-'), 2);
}

TEST(PhoneticEngineRecord, KeyReleaseIsNeverTaken) {
  // The word, output, rows and flags are set away from their rest values first, so any reset done
  // by a key release would show in the checks after the loop.
  PhoneticEngine engine;
  engine.latinWord = "ami";
  engine.output = "\xE0\xA6\x86";
  engine.sentText = engine.output;
  engine.candidates = {"a", "b"};
  engine.selectedRow = 1;
  engine.autoPicked = true;
  engine.numpadDecimal = true;

  for (std::int32_t key : {0x41, 0x10, 0x11, 0x12, 0x5B, 0x20, 0x0D, 0xBE, 0x6E}) {
    // handled starts at 1, so the check below fails unless onKeyUp writes 0 for every key in the
    // list.
    std::uint8_t handled = 1;
    EXPECT_EQ(engine.onKeyUp(key, &handled), "") << "key " << key;
    EXPECT_EQ(handled, 0) << "key " << key;
  }
  EXPECT_EQ(engine.latinWord, "ami");
  EXPECT_EQ(engine.output, "\xE0\xA6\x86");
  EXPECT_EQ(engine.sentText, engine.output);
  EXPECT_EQ(engine.candidates.size(), 2u);
  EXPECT_EQ(engine.selectedRow, 1);
  EXPECT_TRUE(engine.autoPicked);
  EXPECT_TRUE(engine.numpadDecimal);
}

// The transliteration kept for the word being typed is given again only for
// the same word and the same state of the keypad's decimal point.
TEST(PhoneticEngineRecord, KeptTransliterationFollowsTheWordAndTheDecimalKey) {
  PhoneticEngine engine;
  // With the flag off, the trailing '.' of the word becomes the danda U+0964.
  EXPECT_EQ(engine.transliterateWord("k."), "\u0995\u0964");
  engine.numpadDecimal = true;
  // Same word but the flag is now on, so the result kept from the previous call is not reused and
  // the '.' stays a period.
  EXPECT_EQ(engine.transliterateWord("k."), "\u0995.");
  // A different word is transliterated afresh, whatever was kept for "k.".
  EXPECT_EQ(engine.transliterateWord("k"), "\u0995");
  engine.numpadDecimal = false;
  // Turning the flag off again gives the danda back instead of the period kept two calls earlier.
  EXPECT_EQ(engine.transliterateWord("k."), "\u0995\u0964");
}

}  // namespace
}  // namespace sulip

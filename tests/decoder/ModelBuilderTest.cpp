#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HandModels.h"
#include "tools/LanguageModelBuilder.h"

namespace sulip {
namespace {

using modelbuilder::readGraphemeTable;

TEST(ModelBuilderTable, RefusesMalformedLines) {
  const char* bad[] = {
      "V\t0985\n",                   // no spellings
      "Q\t0985\to\n",                // unknown class
      "V\t09G5\to\n",                // not hex
      "V\t0985\tO\n",                // not lower-case
      "V\t_\to\n",                   // only the inherent vowel is _
      "I\t0985\to\n",                // the inherent vowel has no code points
      "V\t0985\to\n",                // no inherent vowel at all
  };
  for (const char* text : bad) {
    std::istringstream in(text);
    std::string error;
    EXPECT_FALSE(readGraphemeTable(in, error).has_value()) << text;
    EXPECT_NE(error, "") << text;
  }
}

TEST(ModelBuilderTable, CutsWordsIntoUnitsWithTheInherentVowel) {
  std::istringstream in(
      "C\t0995\tk\n"          // ka
      "C\t09B2\tl\n"          // la
      "C\t09AE\tm\n"          // ma
      "S\t09BE\ta\n"          // aa sign
      "K\t0995 09CD 09B7\tx\n"  // kssa
      "C\t09B7\tsh\n"         // ssa
      "I\t_\to\n"
      "Z\t200C\n");
  std::string error;
  const auto table = readGraphemeTable(in, error);
  ASSERT_TRUE(table) << error;
  const modelbuilder::UnitCutter cutter(*table);
  const auto unitsOf = [&](const std::u32string& word) {
    std::string shown;
    for (const std::size_t u : cutter.cut(word)) shown += table->units[u].latin[0];
    return shown;
  };
  EXPECT_EQ(unitsOf(U"\u0995\u09B2\u09AE"), "kolom");           // inherent vowel between consonants only
  EXPECT_EQ(unitsOf(U"\u0995\u09CD\u09B7\u09AE\u09BE"), "xoma"); // the conjunct is one unit
  EXPECT_EQ(unitsOf(U"\u0995\u09CD\u09B2"), "klo");              // generated hasanta joiner; a final group is read with o
  EXPECT_EQ(unitsOf(U"\u09B2\u0995\u09CD\u09B7"), "loxo");       // so is a final conjunct
  EXPECT_EQ(unitsOf(U"\u0995\u200C\u09BE"), "ka");               // skipped code point
  EXPECT_EQ(unitsOf(U"\u0995\u0986"), "");                       // a code point the table lacks
}

// One unit before cannot tell which of two letters spelt alike follows aa in
// তাতা and টাটা; the pair of units before can, so each word's own letter is
// written again and the mixed spellings fall far behind.
TEST(ModelBuilderModel, FrequentPairsOfUnitsChooseTheUnitAfterThem) {
  std::istringstream in(
      "C\t09A4\tt\n"   // ta
      "C\t099F\tt\n"   // tta
      "S\t09BE\ta\n"   // aa sign
      "I\t_\to\n");
  std::string error;
  const auto table = readGraphemeTable(in, error);
  ASSERT_TRUE(table) << error;
  const std::string taTa = "\u09A4\u09BE\u09A4\u09BE";
  const std::string ttaTta = "\u099F\u09BE\u099F\u09BE";
  std::istringstream noDictionary;
  const auto counts = modelbuilder::countUnits(*table, noDictionary, {{taTa, 1000.0}, {ttaTta, 1000.0}});
  const auto decoder = testing::decoderWith(modelbuilder::buildModel(*table, counts));

  const auto paths = decoder->decodeWord("tata", 4, 8000, 10.0f, false, false, 99.0);
  ASSERT_GE(paths.size(), 3u);
  std::vector<std::string> firstTwo = {testing::spellingOf(*decoder, paths[0]), testing::spellingOf(*decoder, paths[1])};
  std::sort(firstTwo.begin(), firstTwo.end());
  EXPECT_EQ(firstTwo, (std::vector<std::string>{ttaTta, taTa}));
  EXPECT_GT(paths[2].weight - paths[1].weight, 3.0f);
}

// The words of the hunspell list that no real text holds count less: three
// such words with ট before u outweigh one everyday word with ত until real
// text names the everyday word.
TEST(ModelBuilderModel, WordsNoRealTextHoldsCountLess) {
  const std::string table =
      "C\t09A4\tt\n"   // ta
      "C\t099F\tt\n"   // tta
      "C\t09AE\tm\n"   // ma
      "S\t09C1\tu\n"   // u sign
      "S\t09BF\ti\n"   // i sign
      "I\t_\to\n";
  const std::string tumi = "\u09A4\u09C1\u09AE\u09BF";       // তুমি
  const std::string ttumi = "\u099F\u09C1\u09AE\u09BF";      // টুমি
  const std::string words = "4\n" + tumi + "\n" + ttumi + "\n\u099F\u09C1\u09AE\u09C1\n\u099F\u09C1\u09AE\n";
  const auto firstSpelling = [&](const std::set<std::string>* attested) {
    std::istringstream tableIn(table);
    std::string error;
    const auto grapheme = readGraphemeTable(tableIn, error);
    EXPECT_TRUE(grapheme) << error;
    std::istringstream list(words);
    const auto counts = modelbuilder::countUnits(*grapheme, list, {}, attested);
    const auto decoder = testing::decoderWith(modelbuilder::buildModel(*grapheme, counts));
    const auto paths = decoder->decodeWord("tumi", 2, 8000, 10.0f, false, false, 99.0);
    return paths.empty() ? std::string() : testing::spellingOf(*decoder, paths[0]);
  };
  EXPECT_EQ(firstSpelling(nullptr), ttumi);
  const std::set<std::string> realText = {tumi};
  EXPECT_EQ(firstSpelling(&realText), tumi);
}

}  // namespace
}  // namespace sulip

// The words of the prebuilt dictionary: hunspell-bn's list with the forms of
// real text it lacks, checked to be Bangla words (tools/DictionaryWords.h).

#include "tools/DictionaryWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dictionaries/PrebuiltDictionaryBuilder.h"
#include "tools/TesseractWordList.h"

namespace sulip::test {
namespace {

using dictionarywords::isAddableForm;

TEST(DictionaryWords, FormsOfRealTextAreCheckedToBeWords) {
  const struct {
    const char* text;
    bool addable;
  } cases[] = {
      {"\u0986\u099B\u09CB", true},                              // আছো
      {"\u09AD\u09BE\u09B2\u09CB\u09AC\u09BE\u09B8\u09BF", true},  // ভালোবাসি
      {"\u09B8\u09AE\u09DF", true},                              // সময় with YYA as one code point
      {"\u09B8\u09AE\u09AF\u09BC", false},                       // the same with a separate nukta
      {"\u0995\u09C7\u09BE\u09A8", false},                       // O in two code points
      {"\u09BF\u0995", false},                                   // a sign without its letter
      {"\u0998\u099F\u09C7\u099B\u09C7\u0983", false},           // a visarga used as a colon
      {"\u09B8\u09F0\u09C1", false},                             // an Assamese letter
      {"\u09AA\u09CD\u09B0\u09AD\u09CD\u200C", false},           // a visible virama at the end
      {"file", false},
      {"\u0995", false},                                         // one letter
      {"\xE0\xA6", false},                                       // broken UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(isAddableForm(c.text), c.addable) << c.text;
}

TEST(DictionaryWords, AddsTheMissingFormsOnceAndWeightsFrequentOnes) {
  // আছে করা ভালবাসি আছ
  const std::vector<std::string> hunspell = {"\u0986\u099B\u09C7", "\u0995\u09B0\u09BE",
                                             "\u09AD\u09BE\u09B2\u09AC\u09BE\u09B8\u09BF", "\u0986\u099B"};
  const std::vector<dictionarywords::FrequentWord> frequent = {{"\u0995\u09B0\u09BE", 8}, {"\u0986\u099B\u09CB", 2},
                                                              {"abc", 50}};
  // আছো (আছ with an ending), ভালোবাসি (ভালবাসি in today's spelling), then
  // noise: a sign without its letter, a short name, a word of no known stem.
  const std::vector<std::string> web = {"\u0986\u099B\u09CB", "\u09AD\u09BE\u09B2\u09CB\u09AC\u09BE\u09B8\u09BF",
                                        "\u09BF\u0995", "\u09A4\u09AE\u09BE",
                                        "\u09B0\u09BE\u09AC\u09CD\u09AC\u09BE\u09A8\u09C0"};
  dictionarywords::Added added;
  const std::vector<std::string> words = dictionarywords::dictionaryWords(hunspell, frequent, web, added);
  EXPECT_EQ(added.fromText, 2u);
  EXPECT_EQ(added.rejected, 1u);   // "abc"
  EXPECT_EQ(added.unrelated, 3u);
  const auto count = [&](const std::string& w) { return std::count(words.begin(), words.end(), w); };
  EXPECT_EQ(count("\u0995\u09B0\u09BE"), 4);  // once, and once more for each doubling of 8
  EXPECT_EQ(count("\u0986\u099B\u09CB"), 2);
  EXPECT_EQ(count("\u09AD\u09BE\u09B2\u09CB\u09AC\u09BE\u09B8\u09BF"), 1);
  EXPECT_EQ(count("abc"), 0);
}

// A damaged web list can hold an empty entry (a blank character of its set).
TEST(DictionaryWords, EmptyWebEntryIsUnrelated) {
  dictionarywords::Added added;
  const std::vector<std::string> words = dictionarywords::dictionaryWords({"\u0986\u099B"}, {}, {""}, added);
  EXPECT_EQ(added.unrelated, 1u);
  EXPECT_EQ(words, std::vector<std::string>{"\u0986\u099B"});
}

// The installed sources give the dictionary the everyday forms hunspell-bn
// lacks, and nothing that is not a Bangla word.
TEST(DictionaryWords, RealSourcesAddEverydayFormsAndNoNoise) {
  const char* dic = "/usr/share/hunspell/bn_BD.dic";
  const char* traineddata = "/usr/share/tesseract-ocr/5/tessdata/ben.traineddata";
  if (!std::filesystem::exists(dic) || !std::filesystem::exists(traineddata))
    GTEST_SKIP() << "hunspell-bn or tesseract-ocr-ben is not installed";
  std::ifstream hunspellFile(dic);
  const std::vector<std::string> hunspell = readHunspellWords(hunspellFile);
  std::ifstream list(std::filesystem::path(SULIP_SOURCE_DIR) / "data" / "frequency" / "bn-words.tsv");
  const auto frequent = dictionarywords::readFrequencyList(list);
  ASSERT_GT(frequent.size(), 1000u);
  const auto web = tesseract::readWordList(traineddata);
  ASSERT_TRUE(web.has_value());
  EXPECT_GT(web->size(), 10000u);

  dictionarywords::Added added;
  const std::vector<std::string> words = dictionarywords::dictionaryWords(hunspell, frequent, *web, added);
  for (const char* form : {"\u0986\u099B\u09CB", "\u09AD\u09BE\u09B2\u09CB\u09AC\u09BE\u09B8\u09BF"}) {
    EXPECT_EQ(std::count(hunspell.begin(), hunspell.end(), form), 0) << form << " was already in hunspell-bn";
    EXPECT_NE(std::find(words.begin(), words.end(), form), words.end()) << form;
  }
  // The added forms follow hunspell-bn's words; the repeats of frequent words come after them.
  const auto addedBegin = words.begin() + static_cast<long>(hunspell.size());
  EXPECT_GT(added.fromText, 1000u);
  for (auto it = addedBegin; it != addedBegin + static_cast<long>(added.fromText); ++it) {
    EXPECT_TRUE(isAddableForm(*it)) << *it;
    EXPECT_EQ(it->find_first_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos);
  }
}

}  // namespace
}  // namespace sulip::test

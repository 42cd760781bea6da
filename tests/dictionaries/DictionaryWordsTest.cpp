// The words of the prebuilt dictionary: hunspell-bn's list with the forms of
// real text it lacks, checked to be Bangla words (tools/DictionaryWords.h).

#include "tools/DictionaryWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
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

// The inflected forms of frequent words: endings suit the word's class, read
// off the forms already known, and short words take none.
TEST(DictionaryWords, InflectsFrequentWordsByTheFormsTheyHave) {
  const std::string chhele = "\u099B\u09C7\u09B2\u09C7";  // ছেলে, a noun with -er, -ke and -der known
  const std::string kolom = "\u0995\u09B2\u09AE";          // কলম, one case form only
  const std::string boi = "\u09AC\u0987";                  // বই, too short
  const std::string page = "\u09AA\u09BE\u09A4\u09BE\u099F\u09BF";  // পাতাটি, already has a classifier
  const std::string korchi = "\u0995\u09B0\u099B\u09BF";   // করছি, a verb form
  const std::string khachi = "\u0996\u09BE\u099B\u09BF";   // খাছি, no verb: its stem ends in a vowel
  const std::vector<dictionarywords::FrequentWord> frequent = {{chhele, 9}, {kolom, 8}, {boi, 7}, {page, 6},
                                                              {korchi, 5}, {khachi, 4}};
  const std::set<std::string> known = {
      chhele + "\u09B0", chhele + "\u0995\u09C7", chhele + "\u09A6\u09C7\u09B0",    // ছেলের ছেলেকে ছেলেদের
      kolom + "\u09C7\u09B0",                                                        // কলমের
      boi + "\u09DF\u09C7\u09B0", boi + "\u0995\u09C7", boi + "\u09DF\u09C7",        // বইয়ের বইকে বইয়ে
      page + "\u09B0", page + "\u0995\u09C7",                                        // পাতাটির পাতাটিকে
      "\u0995\u09B0", korchi, "\u0995\u09B0\u09B2\u09BE\u09AE", "\u0995\u09B0\u09A4\u09C7",  // কর করছি করলাম করতে
      "\u0995\u09B0\u09AC\u09C7", "\u0995\u09B0\u099B", "\u0995\u09B0\u09B2",                // করবে করছ করল
      "\u0996\u09BE", khachi, "\u0996\u09BE\u09B2\u09BE\u09AE", "\u0996\u09BE\u09A4\u09C7",  // খা খাছি খালাম খাতে
      "\u0996\u09BE\u09AC\u09C7", "\u0996\u09BE\u099B",                                      // খাবে খাছ
  };
  std::vector<std::string> forms = dictionarywords::inflectedForms(frequent, known);
  std::sort(forms.begin(), forms.end());
  std::vector<std::string> expected = {
      chhele + "\u09A4\u09C7",              // ছেলেতে
      chhele + "\u099F\u09BE",              // ছেলেটা
      chhele + "\u099F\u09BF",              // ছেলেটি
      chhele + "\u0997\u09C1\u09B2\u09CB",  // ছেলেগুলো
      chhele + "\u09B0\u09BE",              // ছেলেরা, as ছেলেদের is known
      "\u0995\u09B0\u09CB",                 // করো
      "\u0995\u09B0\u099B\u09CB",           // করছো
      "\u0995\u09B0\u09B2\u09CB",           // করলো
  };
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(forms, expected);
}

// hunspell-bn's literary verb forms are left out unless real text holds them;
// a word that only looks like one (a stem without verb forms) stays.
TEST(DictionaryWords, LeavesOutLiteraryVerbFormsNoTextHolds) {
  const std::string korite = "\u0995\u09B0\u09BF\u09A4\u09C7";                   // করিতে
  const std::string koriyachhi = "\u0995\u09B0\u09BF\u09DF\u09BE\u099B\u09BF";   // করিয়াছি
  const std::string janail = "\u099C\u09BE\u09A8\u09BE\u0987\u09B2";             // জানাইল
  const std::string mile = "\u09AE\u09BF\u09B2\u09C7";                           // মিলে: ম has no verb forms
  const std::string korilam = "\u0995\u09B0\u09BF\u09B2\u09BE\u09AE";            // করিলাম, in the frequency list
  const std::vector<std::string> hunspell = {
      korite, koriyachhi, janail, mile, korilam,
      "\u0995\u09B0\u09A4\u09C7", "\u0995\u09B0\u09B2\u09BE\u09AE", "\u0995\u09B0\u09AC\u09C7",  // করতে করলাম করবে
      "\u099C\u09BE\u09A8\u09BE\u09A4\u09C7", "\u099C\u09BE\u09A8\u09BE\u09B2\u09BE\u09AE",      // জানাতে জানালাম
      "\u099C\u09BE\u09A8\u09BE\u09AC\u09C7",                                                    // জানাবে
      "\u09AE\u09A4\u09C7",                                                                      // মতে
  };
  dictionarywords::Added added;
  const std::vector<std::string> words = dictionarywords::dictionaryWords(hunspell, {{korilam, 2}}, {}, added);
  EXPECT_EQ(added.literary, 3u);
  const auto has = [&](const std::string& w) { return std::find(words.begin(), words.end(), w) != words.end(); };
  EXPECT_FALSE(has(korite));
  EXPECT_FALSE(has(koriyachhi));
  EXPECT_FALSE(has(janail));
  EXPECT_TRUE(has(mile));
  EXPECT_TRUE(has(korilam));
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
  const auto addedBegin = words.begin() + static_cast<long>(hunspell.size() - added.literary);
  EXPECT_GT(added.fromText, 1000u);
  for (auto it = addedBegin; it != addedBegin + static_cast<long>(added.fromText); ++it) {
    EXPECT_TRUE(isAddableForm(*it)) << *it;
    EXPECT_EQ(it->find_first_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos);
  }
}

}  // namespace
}  // namespace sulip::test

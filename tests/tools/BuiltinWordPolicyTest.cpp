// The built-in word table's selection policy pass by pass, over a small
// lexicon: which keys each pass gives to which word
// (tools/builtin_words/BuiltinWordPolicy.cpp).

#include "tools/builtin_words/BuiltinWordPolicy.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using sulip::builtinwords::Lexicon;
using sulip::builtinwords::Selection;

// A frequency list, a web word list and a dictionary of a few words each.
Lexicon fixtureLexicon() {
  // counted holds word and count pairs listed by falling count, web holds words with no count, and
  // dictionary holds known spellings; মানুষ is in both counted and dictionary.
  Lexicon lexicon;
  lexicon.counted = {
      {"\u0995\u09BF\u099B\u09C1", 5000},                                    // কিছু
      {"\u09A4\u09CB\u09AE\u09BE\u09B0", 3000},                              // তোমার
      {"\u0995\u09CB\u09A5\u09BE\u09DF", 2000},                              // কোথায়
      {"\u09AE\u09BE\u09A8\u09C1\u09B7", 1500},                              // মানুষ
      {"\u09AA\u09BE\u0981\u099A", 1200},                                    // পাঁচ
      {"\u099A\u09BE\u09DF", 1000},                                          // চায়
      {"\u09B0\u09CB\u09AF\u09BE", 900},                                     // রোযা, one text's রোজা
      {"\u09A2\u09BE\u0995\u09BE", 800},                                     // ঢাকা
      {"\u0995\u09A5\u09BE\u09DF", 300},                                     // কথায়
      {"\u099A\u09BE\u0987", 100},                                           // চাই
      {"\u099A\u09BE\u099A\u09CD\u099B\u09C7", 100},                         // চাচ্ছে
      {"\u09AD\u09BE\u09B2", 40},                                            // ভাল
      {"\u09B0\u09C7\u0996\u09C7\u099B", 30},                                // রেখেছ
  };
  lexicon.web = {"\u09A2\u09BE\u0995\u09BE\u09DF",  // ঢাকায়
                 "\u09AD\u09BE\u09B2\u09CB"};       // ভালো
  lexicon.dictionary = {
      "\u09B0\u09CB\u099C\u09BE",                                                // রোজা
      "\u099B\u09BE\u09AC\u09CD\u09AC\u09BF\u09B6\u09C7",                        // ছাব্বিশে
      "\u09AE\u09C1\u09A6\u09CD\u09B0\u09BE\u09B8\u09CD\u09AB\u09C0\u09A4\u09BF",  // মুদ্রাস্ফীতি
      "\u09B9\u09BE\u09B8\u099B\u09BF",                                          // হাসছি
      "\u09AE\u09BE\u09A8\u09C1\u09B7",                                          // মানুষ
  };
  return lexicon;
}

using PassOf = void (Selection::*)();
// Pass names paired with member pointers, in the order rowsByKey runs them; each pass runs after
// the ones before it, so this order decides which pass a key is credited to.
const std::pair<const char*, PassOf> kPasses[] = {
    {"countedWordRows", &Selection::countedWordRows}, {"everydayWordRows", &Selection::everydayWordRows},
    {"lossyRows", &Selection::lossyRows},             {"lossiestRows", &Selection::lossiestRows},
    {"typedOutRows", &Selection::typedOutRows},       {"misheardRows", &Selection::misheardRows},
    {"shForSaRows", &Selection::shForSaRows}};

// Each key's row and the pass that gave it, the passes run in order over the fixture.
std::map<std::string, std::pair<std::string, std::string>> rowsByKey() {
  const Lexicon lexicon = fixtureLexicon();
  // 100 is more than the fixture's thirteen counted words, so every counted word takes part;
  // OnlyTheWantedCommonestWordsAreCounted shows this number cutting the list.
  Selection selection(lexicon, 100);
  std::map<std::string, std::pair<std::string, std::string>> rows;
  for (const auto& [name, pass] : kPasses) {
    // Rows are only appended, so the rows from index before onward are the ones this pass added.
    const std::size_t before = selection.rows().size();
    (selection.*pass)();
    // emplace leaves an existing key as it is, so a key keeps the first pass and word recorded for
    // it.
    for (std::size_t i = before; i < selection.rows().size(); ++i)
      rows.emplace(selection.rows()[i].key, std::make_pair(name, selection.rows()[i].word));
  }
  return rows;
}

// One expected row: a null word means no pass may give the key, and why is printed with any
// failure.
struct Case {
  const char* key;
  const char* word;  // nullptr: no row at all
  const char* why;
};

void expectRows(const char* pass, const std::vector<Case>& cases) {
  // The selection is rebuilt for every call, so tests share no state.
  const auto rows = rowsByKey();
  for (const Case& c : cases) {
    // SCOPED_TRACE adds the key and the reason to every failure inside this iteration.
    SCOPED_TRACE(std::string(c.key) + ": " + c.why);
    const auto found = rows.find(c.key);
    if (c.word == nullptr) {
      EXPECT_EQ(found, rows.end()) << found->second.first << " gave " << found->second.second;
      continue;
    }
    // ASSERT_NE returns from expectRows, so the cases after a missing key go unchecked.
    ASSERT_NE(found, rows.end());
    // Both the pass name and the word must match: the right word given by another pass still
    // fails.
    EXPECT_EQ(found->second, std::make_pair(std::string(pass), std::string(c.word)));
  }
}

TEST(BuiltinWordPolicy, CountedWordRowsGiveUsualSpellingsToTheCommonestWord) {
  expectRows("countedWordRows", {
      {"manush", "\u09AE\u09BE\u09A8\u09C1\u09B7", "the rules' text is no word"},   // মানুষ
      {"maanus", "\u09AE\u09BE\u09A8\u09C1\u09B7", "a casual spelling too"},
      {"kothay", "\u0995\u09CB\u09A5\u09BE\u09DF", "twice as common as কথায়, apart only by the O sign"},  // কোথায়
      {"chai", "\u099A\u09BE\u0987", "the verb's first person, not the commoner চায়"},   // চাই
      {"bhalo", "\u09AD\u09BE\u09B2\u09CB", "a typed final o: the web list's O form"},  // ভালো
      {"rekhecho", "\u09B0\u09C7\u0996\u09C7\u099B\u09CB", "the familiar second person's O form"},  // রেখেছো
      {"roja", nullptr, "রোযা, a text's spelling of the dictionary's রোজা, takes no key"},
      {"o", nullptr, "a single letter stays the rules'"},
  });
}

TEST(BuiltinWordPolicy, EverydayWordRowsGiveUncountedWordsOfRealText) {
  expectRows("everydayWordRows", {
      {"dhakay", "\u09A2\u09BE\u0995\u09BE\u09DF", "a web word the list does not count"},  // ঢাকায়
      {"dhakai", "\u09A2\u09BE\u0995\u09BE\u09DF", "with \"i\" for the YYA"},
  });
}

TEST(BuiltinWordPolicy, LossyRowsComeAfterEveryUsualSpelling) {
  expectRows("lossyRows", {
      {"kisu", "\u0995\u09BF\u099B\u09C1", "\"s\" for CHA"},   // কিছু
      {"tumar", "\u09A4\u09CB\u09AE\u09BE\u09B0", "\"u\" for the O sign"},  // তোমার
      {"kotay", "\u0995\u09CB\u09A5\u09BE\u09DF", "an aspirate without its h: the commoner of কোথায় and কথায়"},
  });
}

TEST(BuiltinWordPolicy, LossiestRowsComeLast) {
  expectRows("lossiestRows", {
      {"panch", "\u09AA\u09BE\u0981\u099A", "\"n\" for a candrabindu"},  // পাঁচ
      {"kathay", "\u0995\u09A5\u09BE\u09DF", "\"a\" for the first inherent vowel"},  // কথায়
  });
}

TEST(BuiltinWordPolicy, TypedOutRowsKeepALetterTypedOut) {
  expectRows("typedOutRows", {
      {"chhabbishe", "\u099B\u09BE\u09AC\u09CD\u09AC\u09BF\u09B6\u09C7", "\"chh\" for CHA"},  // ছাব্বিশে
      {"haschhi", "\u09B9\u09BE\u09B8\u099B\u09BF", "\"chh\" for CHA after a consonant"},        // হাসছি
  });
}

TEST(BuiltinWordPolicy, MisheardRowsGiveTheWordWithASoundSpeltTheOtherWay) {
  expectRows("misheardRows", {
      {"mudrasfiti", "\u09AE\u09C1\u09A6\u09CD\u09B0\u09BE\u09B8\u09CD\u09AB\u09C0\u09A4\u09BF",
       "the rules' মুদ্রাস্ফিতি is no word, only the word with a short I"},
  });
}

TEST(BuiltinWordPolicy, ShForSaRowsMeanWhatTheSpellingWithSGives) {
  expectRows("shForSaRows", {
      {"hashchi", "\u09B9\u09BE\u09B8\u099B\u09BF", "SA said sh before CHA"},  // হাসছি
  });
}

TEST(BuiltinWordPolicy, ReadCountedKeepsTheFirstLineOfAWordInOrder) {
  // Lines: a # comment, b 7, a 9, a repeated b 3, and c with no count; the result keeps first-seen
  // order, the first b, and 0 for the missing count.
  std::istringstream list("# word TAB count\nb\t7\na\t9\nb\t3\nc\n");
  const std::vector<std::pair<std::string, long>> expected = {{"b", 7}, {"a", 9}, {"c", 0}};
  EXPECT_EQ(sulip::builtinwords::readCounted(list), expected);
}

TEST(BuiltinWordPolicy, OnlyTheWantedCommonestWordsAreCounted) {
  const Lexicon lexicon = fixtureLexicon();
  // With 2, only two counted words are kept, and the first is কিছু, whose 5000 is the highest
  // count.
  const Selection selection(lexicon, 2);
  ASSERT_EQ(selection.counted().size(), 2u);
  EXPECT_EQ(selection.counted()[0].first, "\u0995\u09BF\u099B\u09C1");  // কিছু
}

}  // namespace

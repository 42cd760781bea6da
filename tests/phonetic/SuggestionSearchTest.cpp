// The suggestion search of the phonetic layout: the rows in their order, the
// number path, the early stops, the row filter and the automatic pick, with
// a hand-made decoder model and a small dictionary.

#include <algorithm>
#include <string>
#include <vector>

#include "LiveSessionFixture.h"
#include "PhoneticTestSupport.h"
#include "dictionaries/CCandidates.h"
#include "tests/decoder/HandModels.h"

namespace sulip::test {
namespace {

// One state; every letter has one spelling, except a, which has three: the
// lightest two Bangla, the heaviest the Latin letter q.
testing::HandModel letterModel() {
  testing::HandModel model{{"a", "b", "o", "n", "g", "k", "m", "i"},
                           {kA, kAa, "q", kBa, kO, kNa, kGa, kKa, kMa, kI},
                           {
                               {0, 0, "a", kA, 0.1f},
                               {0, 0, "a", kAa, 1.0f},
                               {0, 0, "a", "q", 2.0f},
                               {0, 0, "b", kBa, 0.1f},
                               {0, 0, "o", kO, 0.1f},
                               {0, 0, "n", kNa, 0.1f},
                               {0, 0, "g", kGa, 0.1f},
                               {0, 0, "k", kKa, 0.1f},
                               {0, 0, "m", kMa, 0.1f},
                               {0, 0, "i", kI, 0.1f},
                           },
                           {{0, 0.0f}}};
  return model;
}

class SuggestionSearch : public LiveSession {
 protected:
  SuggestionSearch() {
    phoneticDecoder.model = testing::transducerOf(letterModel());
    phoneticDecoder.prepareModel();
  }

  std::string translit(const std::string& word) { return engine().transliterate(word); }
  std::string builtin(const std::string& word) { return g().builtinCandidates.getCandidate(word); }
};

TEST(UniqueNonEmpty, KeepsFirstOccurrencesOfNonEmptyRows) {
  EXPECT_EQ(uniqueNonEmpty({"a", "", "b", "a", "c", "b"}), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(uniqueNonEmpty({}), std::vector<std::string>{});
  EXPECT_EQ(uniqueNonEmpty({"", ""}), std::vector<std::string>{});
}

TEST_F(SuggestionSearch, RowsWithABuiltinWordComeInTheirOrder) {
  const std::string word = "abong";
  const std::string t = translit(word);
  const std::string b = builtin(word);
  ASSERT_NE(b, CCandidates::kNone);
  ASSERT_NE(b, t);
  const std::string d0 = kA + kBa + kO + kNa + kGa;
  const std::string d1 = kAa + kBa + kO + kNa + kGa;
  ASSERT_NE(d0, t);
  // Five words of the transliteration's prefix (four are taken), one of
  // the first spelling's, one variant.
  const std::vector<std::string> ofT = {t + kKa, t + kKha, t + kGa, t + kGha, t + kCa};
  std::vector<std::string> words = ofT;
  words.push_back(d0 + kKa);
  useDictionary(words);
  // Variants continue a word of the dictionary.
  g().suggestionTrie.addWord(t);
  g().suggestionTrie.addWord(t + kJa);

  const std::vector<std::string> rows = search(word);

  ASSERT_EQ(rows.size(), 11u) << ::testing::PrintToString(rows);
  EXPECT_EQ(rows[0], t);
  EXPECT_EQ(rows[1], word);
  EXPECT_EQ(rows[2], b);
  EXPECT_EQ(rows[3], d0);
  for (std::size_t i = 4; i < 8; ++i) {
    EXPECT_NE(std::find(ofT.begin(), ofT.end(), rows[i]), ofT.end()) << rows[i];
  }
  EXPECT_EQ(rows[8], d0 + kKa);
  EXPECT_EQ(rows[9], t + kJa);
  // The third spelling starts with a Latin letter and is never shown.
  EXPECT_EQ(rows[10], d1);
  EXPECT_EQ(engine().pathCount, 3);
  EXPECT_EQ(shownRows(), rows);
  EXPECT_EQ(engine().builtinWord, b);
  EXPECT_EQ(window->dataInput->caption(), u"abong");
}

TEST_F(SuggestionSearch, WithoutABuiltinWordCompletionsFollowTheSecondSpelling) {
  // A key the rules already spell as a common word (বাকি) has no row.
  const std::string word = "baki";
  ASSERT_EQ(builtin(word), CCandidates::kNone);
  const std::string t = translit(word);
  const std::string d0 = kBa + kA + kKa + kI;
  const std::string d1 = kBa + kAa + kKa + kI;
  useDictionary({t + kKa});

  const std::vector<std::string> rows = search(word);

  // The third spelling has its Latin letter inside: it is shown.
  const std::vector<std::string> expected = {t, word, d0, d1, t + kKa, kBa + "q" + kKa + kI};
  EXPECT_EQ(rows, expected);
  EXPECT_FALSE(engine().autoPicked);
}

TEST_F(SuggestionSearch, ACapitalIsLoweredForTheDecoderOnly) {
  search("Ami");
  EXPECT_EQ(engine().decoderWord, "ami");
  EXPECT_EQ(engine().candidates[0], translit("Ami"));
  EXPECT_EQ(engine().candidates[1], "Ami");
}

TEST_F(SuggestionSearch, ASpellingEqualToTheTransliterationIsShownOnce) {
  const std::string t = translit("k");
  ASSERT_EQ(t, kKa);
  EXPECT_EQ(search("k"), (std::vector<std::string>{kKa, "k"}));
}

TEST_F(SuggestionSearch, AnUnloadedDictionaryStillGivesVariants) {
  const std::string t = translit("baki");
  g().suggestionTrie.addWord(t);
  g().suggestionTrie.addWord(t + kJa);
  const std::vector<std::string> rows = search("baki");
  ASSERT_EQ(rows.size(), 6u) << ::testing::PrintToString(rows);
  EXPECT_EQ(rows[4], t + kJa);
}

TEST_F(SuggestionSearch, VariantsNeedAFourByteTransliteration) {
  // One Bangla letter, three bytes: completions but no variants.
  useDictionary({kKa + kGa});
  g().suggestionTrie.addWord(kKa);
  g().suggestionTrie.addWord(kKa + kKha);
  const std::vector<std::string> rows = search("k");
  EXPECT_NE(std::find(rows.begin(), rows.end(), kKa + kGa), rows.end());
  EXPECT_EQ(std::find(rows.begin(), rows.end(), kKa + kKha), rows.end());
}

TEST_F(SuggestionSearch, NumbersGiveExactlyTheirThreeRows) {
  search("baki");  // leaves more rows in the grid
  ASSERT_GT(window->rowCount(), 3);
  engine().output = "unchanged";
  engine().autoPicked = false;

  struct Case {
    std::string typed;
    std::int32_t value;
  };
  for (const Case& c : {Case{"5", 5}, Case{"000000000", 0}, Case{"007", 7}, Case{"999999999", 999999999}}) {
    SCOPED_TRACE(c.typed);
    const std::vector<std::string> rows = search(c.typed);
    const std::vector<std::string> expected = {translit(c.typed), c.typed, g().numberWords.numify(c.value)};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(shownRows(), expected);
    EXPECT_EQ(window->currentRow(), 0);
    EXPECT_EQ(engine().selectedRow, 0);
  }
  EXPECT_FALSE(engine().autoPicked);
}

TEST_F(SuggestionSearch, EarlyStopsKeepTheRowsAndMarkThemStale) {
  struct Case {
    std::string word;
    bool searched;
  };
  const Case cases[] = {
      {"1234567890", false},        // ten digits
      {"bonbonbonbonbonbon", false},  // 18 bytes
      {"bonbonbonbonbonbo", true},    // 17 bytes
      {"kkkk", false},
      {"kkkka", false},
      {"akkkk", false},
      {"kkk", true},
      {"12a", true},                // not a number: the decoder path
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const std::vector<std::string> before = search("baki");
    const std::vector<std::string> shownBefore = shownRows();
    const std::vector<std::string> rows = search(c.word);
    EXPECT_EQ(engine().rowsStale, !c.searched);
    EXPECT_EQ(engine().selectedRow, 0);
    if (c.searched) {
      EXPECT_EQ(rows[1], c.word);
    } else {
      EXPECT_EQ(rows, before);
      EXPECT_EQ(shownRows(), shownBefore);
      EXPECT_EQ(window->dataInput->caption(), toUtf16(c.word));
    }
  }
}

// --- The automatic pick. ---

TEST_F(SuggestionSearch, PickFollowsEmoticonLearntBuiltinThenTransliteration) {
  struct Case {
    std::string word;
    std::string learnt;  // learnt before the search, when not empty
    std::string output;
    std::int32_t row;
    bool autoPicked;
  };
  const Case cases[] = {
      {"xD", "", "xD", 1, true},                                   // an emoticon: typed at once
      {"abong", "", builtin("abong"), 2, true},                    // the built-in word
      {"abong", translit("abong"), translit("abong"), 0, true},    // learnt beats built-in
      {"baki", kKa + kKha, kKa + kKha, 0, true},                   // learnt, not a row
      {"kobi", "", translit("kobi"), 0, false},                    // nothing: the transliteration
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    if (!c.learnt.empty()) g().userCandidates.learn(1, c.word, c.learnt);
    search(c.word);
    EXPECT_EQ(engine().output, c.output);
    EXPECT_EQ(engine().selectedRow, c.row);
    EXPECT_EQ(engine().autoPicked, c.autoPicked);
    EXPECT_EQ(window->currentRow(), c.row);
    EXPECT_EQ(engine().learnedWord, c.learnt.empty() ? c.word : c.learnt);
  }
  // Only the emoticon was typed.
  EXPECT_EQ(text(), u"xD");
}

TEST_F(SuggestionSearch, NoPickWhileSuggestionsAreOff) {
  for (const int setting : {0, 1, 2}) {
    SCOPED_TRACE(setting);
    g().settings.env = setting == 0 ? 1 : 0;
    g().unicodeOutput = setting != 1;
    g().settings.sulipPhoneticSuggestions = setting != 2;
    engine().latinWord = "abong";
    engine().output = "kept";
    engine().searchSuggestions();
    EXPECT_EQ(engine().output, "kept");
    EXPECT_EQ(shownRows(), engine().candidates);
    EXPECT_EQ(engine().selectedRow, 0);
  }
}

TEST_F(SuggestionSearch, AStaleRowIsCommittedButNotLearnt) {
  const std::uint64_t placed = suggestionPlacementsHandled();
  type("baki");
  ASSERT_FALSE(engine().candidates.empty());
  type("kkkk");  // an early stop: the rows of "bakik" stay
  ASSERT_TRUE(engine().rowsStale);
  awaitPlacements(placed, 2);  // after b and after the fifth letter
  ASSERT_TRUE(window->isSuggestionsShown());
  desktop.keyboard().tap(vk::kDown);
  desktop.keyboard().tap(vk::kDown);
  type(" ");
  EXPECT_EQ(g().userCandidates.getCandidate("bakikkkk"), "bakikkkk");
}

TEST_F(SuggestionSearch, AnEmptyWordHasNoRows) {
  search("baki");
  EXPECT_TRUE(search("").empty());
  for (const std::string& row : shownRows()) EXPECT_EQ(row, "");  // cleared; the row count stays
  EXPECT_EQ(engine().selectedRow, 0);
  EXPECT_EQ(engine().output, "");
}

TEST_F(SuggestionSearch, CommittingTheFirstRowOfANewWordWritesNothing) {
  type("baki ");
  ASSERT_FALSE(engine().autoPicked);
  EXPECT_FALSE(std::filesystem::exists(userCandidatesPath()));
}

}  // namespace
}  // namespace sulip::test

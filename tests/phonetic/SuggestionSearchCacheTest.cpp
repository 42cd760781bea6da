// The suggestion search keeps its results per word: a search of the same
// word after any of its sources changed (the decoder's model, the
// dictionary, the suggestion trie, the learnt words) shows what the changed
// source gives now, never what was kept from before.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "LiveSessionFixture.h"
#include "PhoneticTestSupport.h"
#include "decoder/PhoneticDecoder.h"
#include "dictionaries/DictionaryTrie.h"
#include "dictionaries/SuggestionTrie.h"
#include "phonetic/SuggestionSearchCache.h"
#include "platform/WordDataGeneration.h"
#include "tests/decoder/HandModels.h"

namespace sulip::test {
namespace {


// One state; the Latin k is spelt `spelling`.
fst::StdVectorFst modelSpellingK(const std::string& spelling) {
  return testing::transducerOf({{"k"}, {spelling}, {{0, 0, "k", spelling, 0.1f}}, {{0, 0.0f}}});
}

bool holds(const std::vector<std::string>& rows, const std::string& row) {
  return std::find(rows.begin(), rows.end(), row) != rows.end();
}

class SuggestionSearchCacheSources : public LiveSession {
 protected:
  void useModel(const std::string& spellingOfK) {
    phoneticDecoder.model = modelSpellingK(spellingOfK);
    phoneticDecoder.prepareModel();
  }

  // A frozen suggestion trie of exactly these words.
  static FrozenTrie trieOf(const std::vector<std::string>& words) {
    SuggestionTrie trie;
    for (const std::string& word : words) trie.addWord(word);
    return trie.frozen();
  }
};

TEST_F(SuggestionSearchCacheSources, ANewDecoderModelGivesItsSpellings) {
  useModel(kGa);
  ASSERT_TRUE(holds(search("k"), kGa));

  useModel(kGha);
  const std::vector<std::string> rows = search("k");
  EXPECT_TRUE(holds(rows, kGha)) << ::testing::PrintToString(rows);
  EXPECT_FALSE(holds(rows, kGa)) << ::testing::PrintToString(rows);

  phoneticDecoder.clearModel();
  EXPECT_FALSE(holds(search("k"), kGha));
}

TEST_F(SuggestionSearchCacheSources, ANewDictionaryGivesItsCompletions) {
  const std::string t = engine().transliterate("baki");
  // The second dictionary has as many words, of as many bytes, as the first.
  useDictionary({t + kKa, t + kGa});
  ASSERT_TRUE(holds(search("baki"), t + kKa));

  useDictionary({t + kKha, t + kGha});
  std::vector<std::string> rows = search("baki");
  EXPECT_TRUE(holds(rows, t + kKha)) << ::testing::PrintToString(rows);
  EXPECT_FALSE(holds(rows, t + kKa)) << ::testing::PrintToString(rows);

  useDictionary({t + kJa, t + kJa + kJa, t + kGa});
  rows = search("baki");
  EXPECT_TRUE(holds(rows, t + kJa + kJa)) << ::testing::PrintToString(rows);

  g().dictionaryTrie.clear();
  EXPECT_FALSE(holds(search("baki"), t + kJa + kJa));
}

TEST_F(SuggestionSearchCacheSources, ASuggestionTrieChangeGivesItsVariants) {
  const std::string t = engine().transliterate("baki");
  g().suggestionTrie.addWord(t);
  ASSERT_FALSE(holds(search("baki"), t + kJa));

  g().suggestionTrie.addWord(t + kJa);
  EXPECT_TRUE(holds(search("baki"), t + kJa));

  // A trie of as many nodes and words, but other words.
  g().suggestionTrie.adopt(trieOf({t, t + kJha}));
  const std::vector<std::string> rows = search("baki");
  EXPECT_TRUE(holds(rows, t + kJha)) << ::testing::PrintToString(rows);
  EXPECT_FALSE(holds(rows, t + kJa)) << ::testing::PrintToString(rows);
}

TEST_F(SuggestionSearchCacheSources, AWordLearntAfterASearchIsPickedNext) {
  search("baki");
  ASSERT_NE(engine().output, kKa + kKha);
  g().userCandidates.learn(1, "baki", kKa + kKha);
  search("baki");
  EXPECT_EQ(engine().output, kKa + kKha);
}

// The cache itself: a changed generation empties both kinds of results.
TEST(SuggestionSearchCache, AChangedGenerationEmptiesEveryKeptResult) {
  for (const std::uint64_t next : {std::uint64_t{2}, std::uint64_t{0}}) {
    SuggestionSearchCache cache;
    cache.useDataGeneration(1);
    cache.keepSpellings("k", {"x"});
    cache.keepDictionaryRows("t", "d", {"y"});
    cache.useDataGeneration(1);
    ASSERT_NE(cache.spellings("k"), nullptr);
    ASSERT_NE(cache.dictionaryRows("t", "d"), nullptr);
    cache.useDataGeneration(next);
    EXPECT_EQ(cache.spellings("k"), nullptr) << next;
    EXPECT_EQ(cache.dictionaryRows("t", "d"), nullptr) << next;
  }
}

// Each source of the word data moves the one generation on with every way
// it changes, and reading it leaves the generation, and so the cache, be.
TEST(WordDataGeneration, EveryChangeOfASourceMovesItOnAndReadsDoNot) {
  PhoneticDecoder decoder;
  DictionaryTrie dictionary;
  SuggestionTrie trie;
  marisa::Keyset keys;
  keys.push_back(kKa.c_str(), kKa.size());
  struct Case {
    const char* name;
    std::function<void()> act;
    bool changes;
  };
  const Case cases[] = {
      {"model prepared", [&] { decoder.model = modelSpellingK(kGa); decoder.prepareModel(); }, true},
      {"model decodes", [&] { (void)decoder.decodeWord("k", 3, 10, 10.0f, false, true, 0.0); }, false},
      {"model cleared", [&] { decoder.clearModel(); }, true},
      {"dictionary built", [&] { dictionary.build(keys); }, true},
      {"dictionary searched",
       [&] {
         marisa::Agent agent;
         agent.set_query(kKa.c_str(), kKa.size());
         (void)dictionary.predictive_search(agent);
         (void)dictionary.num_keys();
       },
       false},
      {"dictionary swapped", [&] { marisa::Trie other; dictionary.swap(other); }, true},
      {"dictionary cleared", [&] { dictionary.clear(); }, true},
      {"word added", [&] { trie.addWord(kKa); }, true},
      {"trie read", [&] { (void)trie.lookupVariants(kKa); (void)trie.root(); }, false},
      {"trie adopted", [&] { trie.adopt(FrozenTrie()); }, true},
  };
  for (const Case& c : cases) {
    const std::uint64_t before = platform::wordDataGeneration();
    c.act();
    if (c.changes) {
      EXPECT_NE(platform::wordDataGeneration(), before) << c.name;
    } else {
      EXPECT_EQ(platform::wordDataGeneration(), before) << c.name;
    }
  }
}

}  // namespace
}  // namespace sulip::test

// The frozen trie against the plain one, on the real word list.

#include "LiteralSuggestionTrie.h"
#include "core/base/TextConversions.h"
#include "dictionaries/PrebuiltDictionaryBuilder.h"
#include "dictionaries/SuggestionTrie.h"

#include <gtest/gtest.h>
#include <marisa.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

namespace sulip {
namespace {

// The system's Hunspell Bengali list; when it cannot be opened, every test here is skipped.
const char* const kWordList = "/usr/share/hunspell/bn_BD.dic";

class RealDictionary : public testing::Test {
 protected:
  // Builds everything once per suite. Both tries get the keys in marisa's predictive-search order,
  // because child order depends on the order words arrive. If the list is absent, words_ stays
  // null and SetUp skips each test.
  static void SetUpTestSuite() {
    std::ifstream dic(kWordList);
    if (!dic) return;
    words_ = new std::vector<std::string>(readHunspellWords(dic));
    marisa::Trie dictionary;
    buildPrebuiltDictionary(*words_, dictionary);
    trie_ = new SuggestionTrie;
    reference_ = new literal::Trie;
    marisa::Agent agent;
    agent.set_query("");
    while (dictionary.predictive_search(agent)) {
      const std::string key(agent.key().ptr(), agent.key().length());
      trie_->addWord(key);
      reference_->addWord(key);
    }
  }
  static void TearDownTestSuite() {
    delete words_;
    delete trie_;
    delete reference_;
  }
  void SetUp() override {
    if (words_ == nullptr) GTEST_SKIP() << kWordList << " is not installed";
  }

  static std::vector<std::string>* words_;
  static SuggestionTrie* trie_;
  static literal::Trie* reference_;
};

std::vector<std::string>* RealDictionary::words_ = nullptr;
SuggestionTrie* RealDictionary::trie_ = nullptr;
literal::Trie* RealDictionary::reference_ = nullptr;

// The number of words readHunspellWords gives for the installed list.
TEST_F(RealDictionary, ReadsEveryWordOfTheList) { EXPECT_EQ(words_->size(), 110750u); }

TEST_F(RealDictionary, FrozenTrieHasTheSameNodesChildOrderAndWords) {
  std::size_t nodes = 0;
  std::size_t mixedBlocks = 0;
  // An iterative depth-first walk pairs each frozen node with its literal counterpart. The ASSERTs
  // stop at the first difference in end flag, words, child count or child code point.
  std::vector<std::pair<TrieNode, const literal::Node*>> pending{{trie_->root(), reference_->root.get()}};
  while (!pending.empty()) {
    auto [node, expected] = pending.back();
    pending.pop_back();
    ++nodes;
    ASSERT_EQ(node.isEndOfWord(), expected->isEndOfWord);
    ASSERT_EQ(node.wordCount(), expected->words.size());
    std::size_t w = 0;
    for (const std::string& word : expected->words) ASSERT_EQ(node.word(w++), word);
    const auto& sequence = expected->children.sequence;
    ASSERT_EQ(node.childCount(), sequence.size());
    std::set<char32_t> blocks;
    for (std::size_t i = 0; i < sequence.size(); ++i) {
      ASSERT_EQ(node.child(i).codePoint(), sequence[i].first);
      // Shifting right by 7 groups code points into blocks of 128; a node counts as mixed when its
      // children span more than one block.
      blocks.insert(sequence[i].first >> 7);
      pending.emplace_back(node.child(i), sequence[i].second.get());
    }
    if (blocks.size() > 1) ++mixedBlocks;
  }
  EXPECT_GT(nodes, words_->size());
  // The list mixes code-point blocks in one node (ZWNJ, ZWJ beside Bengali
  // letters), where only the exact hash gives the right order.
  EXPECT_GT(mixedBlocks, 100u);
}

TEST_F(RealDictionary, LookupsAgreeOnSampledQueries) {
  // The queries are the first two letters of every word, plus every prefix of at least two letters
  // of 400 words drawn with seed 5; the set removes repeats.
  std::set<std::string> queries;
  for (const std::string& word : *words_) {
    const std::u32string u = utf8ToUtf32(word);
    if (u.size() >= 2) queries.insert(utf16ToUtf8(std::u16string(u.begin(), u.begin() + 2)));
  }
  std::mt19937 random(5);
  for (int i = 0; i < 400; ++i) {
    const std::u32string u = utf8ToUtf32((*words_)[random() % words_->size()]);
    for (std::size_t k = 2; k <= u.size(); ++k) queries.insert(utf16ToUtf8(std::u16string(u.begin(), u.begin() + k)));
  }
  // ASSERT ends the test at the first query where the two look-ups differ, and prints that query.
  for (const std::string& query : queries) ASSERT_EQ(trie_->lookupVariants(query), reference_->lookupVariants(query)) << query;
}

}  // namespace
}  // namespace sulip

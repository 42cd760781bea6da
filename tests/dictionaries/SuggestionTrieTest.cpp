#include "dictionaries/SuggestionTrie.h"

#include "LiteralSuggestionTrie.h"
#include <random>
#include "TestWords.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sulip {
namespace {

using test::childOrder;
using test::utf8;
using test::wordsOf;

// Adds one one-letter word per code point, so that the root's children are
// entered in the given order.
std::u32string rootOrderAfterAdding(std::u32string_view codePoints) {
  SuggestionTrie trie;
  for (char32_t c : codePoints) trie.addWord(utf8(std::u32string(1, c)));
  return childOrder(trie.root());
}

std::u32string literalRootOrder(std::u32string_view codePoints) {
  literal::Trie trie;
  for (char32_t c : codePoints) trie.addWord(utf8(std::u32string(1, c)));
  std::u32string out;
  for (const auto& [c, child] : trie.root->children.sequence) out.push_back(c);
  return out;
}

struct ChildOrderCase {
  const char* name;
  std::u32string added;
  std::u32string visited;
};

TEST(SuggestionTrieChildOrder, FollowsTheHashMapBookkeeping) {
  const ChildOrderCase cases[] = {
      // U+0995 and U+099D share one of the 8 buckets.
      {"shared bucket", U"\u0995\u0996\u099D", U"\u099D\u0995\u0996"},
      {"eight children", U"\u0997\u09D7\u0995\u0996\u0998\u099A\u099B\u099C",
       U"\u09D7\u0997\u0995\u0996\u0998\u099A\u099B\u099C"},
      // The ninth child grows the map to 64 buckets and re-inserts the rest.
      {"ninth child", U"\u0997\u09D7\u0995\u0996\u0998\u099A\u099B\u099C\u099D",
       U"\u0997\u09D7\u099D\u0995\u0996\u0998\u099A\u099B\u099C"},
      // Two Unicode blocks: ZWNJ and U+099B share a bucket only under the
      // right hash over the right byte order.
      {"two blocks, ZWNJ first", U"\u200C\u099B\u09AF", U"\u099B\u200C\u09AF"},
      {"two blocks, U+099B first", U"\u099B\u200C\u09AF", U"\u200C\u099B\u09AF"},
      {"two blocks, U+09AF first", U"\u09AF\u099B\u200C", U"\u09AF\u200C\u099B"},
      // A third entry of a bucket goes before the first one there, not
      // after it or at the bucket's end.
      {"three in a bucket", U"\u0996\u0995\u099D\u09A5", U"\u0996\u09A5\u099D\u0995"},
  };
  for (const ChildOrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rootOrderAfterAdding(c.added), c.visited);
  }
}

TEST(SuggestionTrieChildOrder, GrowsAtTheNinthSixtyFifthAndFiveHundredThirteenthChild) {
  for (std::size_t count : {8, 9, 64, 65, 512, 513, 1025}) {
    SCOPED_TRACE(count);
    std::u32string added;
    // Bengali first, then neighbouring blocks, so buckets mix blocks.
    for (char32_t c = 0x0980; added.size() < count; ++c) added.push_back(c);
    EXPECT_EQ(rootOrderAfterAdding(added), literalRootOrder(added));
  }
}

TEST(SuggestionTrie, AddsWordsAtTheNodeTheirCodePointsSpell) {
  const std::string ka = utf8(U"\u0995");
  const std::string kakha = utf8(U"\u0995\u0996");
  for (const auto& order : {std::vector{ka, kakha}, std::vector{kakha, ka}, std::vector{ka, kakha, ka, kakha}}) {
    SuggestionTrie trie;
    for (const auto& w : order) trie.addWord(w);
    const TrieNode root = trie.root();
    EXPECT_FALSE(root.isEndOfWord());
    ASSERT_EQ(childOrder(root), U"\u0995");
    const TrieNode first = root.child(0);
    EXPECT_EQ(wordsOf(first), std::vector{ka});
    ASSERT_EQ(childOrder(first), U"\u0996");
    EXPECT_EQ(wordsOf(first.child(0)), std::vector{kakha});
    EXPECT_EQ(first.child(0).childCount(), 0u);
  }
}

TEST(SuggestionTrie, KeepsWordsWithoutCodePointsOutOfTheRoot) {
  // The root as a word end would make every look-up that stops there collect
  // the whole dictionary.
  SuggestionTrie trie;
  trie.addWord("");
  trie.addWord(test::bytes({0x80, 0xBF}));
  trie.addWord("a");
  EXPECT_FALSE(trie.root().isEndOfWord());
  EXPECT_EQ(trie.lookupVariants(""), std::vector<std::string>{});
  EXPECT_EQ(trie.lookupVariants("z"), std::vector<std::string>{});
}

TEST(SuggestionTrie, OrdersWordsOfOneNodeBySignedBytes) {
  // All three decode to "A": the stray continuation byte yields nothing. A
  // byte from 0x80 up sorts before ASCII; a word before its extensions.
  const std::string strayFirst = test::bytes({0x80, 'A'});
  const std::string strayLast = test::bytes({'A', 0x80});
  SuggestionTrie trie;
  for (const std::string& w : {std::string("A"), strayLast, strayFirst, std::string("A")}) trie.addWord(w);
  ASSERT_EQ(childOrder(trie.root()), U"A");
  EXPECT_EQ(wordsOf(trie.root().child(0)), (std::vector<std::string>{strayFirst, "A", strayLast}));
  // The node's words are collected in that order, before any child's.
  trie.addWord("AB");
  EXPECT_EQ(trie.lookupVariants(std::string("A") + "\x7F\x7F\x7F"),
            (std::vector<std::string>{"AB", "A", strayLast, strayFirst}));
}

TEST(SuggestionTrie, AddingAfterAReadKeepsTheSameTrie) {
  // The frozen arrays go back into a builder; the result must equal a trie
  // built in one go.
  std::vector<std::string> words;
  for (char32_t a = 0x0995; a < 0x09B0; a += 3)
    for (char32_t b = 0x09BE; b < 0x09CD; b += 2) words.push_back(utf8(std::u32string{a, b, char32_t(a + 1)}));
  SuggestionTrie whole;
  SuggestionTrie inSteps;
  literal::Trie reference;
  for (std::size_t i = 0; i < words.size(); ++i) {
    whole.addWord(words[i]);
    inSteps.addWord(words[i]);
    reference.addWord(words[i]);
    if (i % 17 == 0) inSteps.root();
  }
  for (const std::string& q : {utf8(U"\u0995\u09BE"), utf8(U"\u099B\u09C0\u099C"), utf8(U"\u09A4\u09BF")}) {
    EXPECT_EQ(inSteps.lookupVariants(q), whole.lookupVariants(q));
    EXPECT_EQ(whole.lookupVariants(q), reference.lookupVariants(q));
  }
}

// The whole structure, node by node: code points and order of the children,
// and the words of each node.
void expectSameNodes(const TrieNode& node, const literal::Node& reference, std::string& path) {
  const std::vector<std::string> words(reference.words.begin(), reference.words.end());
  ASSERT_EQ(node.wordCount(), words.size()) << ::testing::PrintToString(path);
  for (std::size_t i = 0; i < words.size(); ++i) ASSERT_EQ(node.word(i), words[i]);
  ASSERT_EQ(node.childCount(), reference.children.sequence.size()) << ::testing::PrintToString(path);
  for (std::size_t i = 0; i < node.childCount(); ++i) {
    const auto& [codePoint, child] = reference.children.sequence[i];
    ASSERT_EQ(node.child(i).codePoint(), codePoint);
    path.push_back(static_cast<char>(i));
    expectSameNodes(node.child(i), *child, path);
    path.pop_back();
  }
}

// The builder decodes only the bytes a word does not share with the one
// before it. Random byte words, in byte order (long shared prefixes) and in
// random order, with whole Bangla letters and every kind of broken
// sequence: the trie must be the literal one.
TEST(SuggestionTrie, RandomByteWordsInAnyOrderGiveTheLiteralTrie) {
  const std::vector<std::string> pieces = {
      "\xE0\xA6\x95", "\xE0\xA6\xBE", "\xE0\xA7\x8D", "a", "b", "\x80", "\xBF", "\xC3", "\xC3\xA9",
      "\xE0", "\xE0\xA6", "\xF0\x9F\x98\x80", "\xC0\x81", "\xFF"};
  std::mt19937 random(13);
  std::vector<std::string> words;
  for (int i = 0; i < 4000; ++i) {
    std::string word;
    const std::size_t length = 1 + random() % 6;
    for (std::size_t j = 0; j < length; ++j) word += pieces[random() % pieces.size()];
    words.push_back(word);
  }
  std::vector<std::string> sorted = words;
  std::sort(sorted.begin(), sorted.end());
  // The last pass reads now and then, so that the builder takes the frozen
  // arrays back, nodes holding several words included.
  for (const auto& [order, readEvery] : {std::pair{&sorted, 0}, std::pair{&words, 0}, std::pair{&words, 97}}) {
    SuggestionTrie trie;
    literal::Trie reference;
    for (std::size_t i = 0; i < order->size(); ++i) {
      trie.addWord((*order)[i]);
      reference.addWord((*order)[i]);
      if (readEvery != 0 && i % readEvery == 0) trie.root();
    }
    std::string path;
    expectSameNodes(trie.root(), *reference.root, path);
  }
}

// The words of a node's subtree in collecting order, read node by node.
void subtreeWords(const TrieNode& node, std::vector<std::uint32_t>& out) {
  for (std::size_t i = 0; i < node.wordCount(); ++i) out.push_back(node.wordKey(i));
  for (std::size_t i = 0; i < node.childCount(); ++i) subtreeWords(node.child(i), out);
}

// Random Bangla-like words over a few letters, so that subtrees hold far
// more words than a look-up keeps, and the confusable letters lead to
// further subtrees.
std::vector<std::string> manyLetterWords(std::size_t count, unsigned seed) {
  const std::u32string letters = U"\u0995\u0996\u09BE\u09BF\u09C0\u0987\u0988\u09A8\u09A3\u09B6\u09B8\u09B7\u099C\u09AF";
  std::mt19937 random(seed);
  std::vector<std::string> words;
  for (std::size_t i = 0; i < count; ++i) {
    std::u32string word;
    const std::size_t length = 1 + random() % 6;
    for (std::size_t j = 0; j < length; ++j) word += letters[random() % letters.size()];
    words.push_back(utf8(word));
  }
  return words;
}

// Collecting stops early once the heap is full and only the subtree's last
// words can still change it; the heap must end as if every word had been
// offered, whatever the limit and whatever the heap held before (fewer
// entries than the limit, exactly as many, or more).
TEST(SuggestionTrieCollect, EndsAsIfEveryWordWereOffered) {
  SuggestionTrie trie;
  for (const std::string& word : manyLetterWords(3000, 5)) trie.addWord(word);
  std::mt19937 random(7);
  std::vector<TrieNode> nodes{trie.root()};
  for (std::size_t i = 0; i < nodes.size() && nodes.size() < 400; ++i)
    for (std::size_t c = 0; c < nodes[i].childCount(); ++c) nodes.push_back(nodes[i].child(c));
  for (const TrieNode& node : nodes) {
    std::vector<std::uint32_t> words;
    subtreeWords(node, words);
    for (const std::size_t limit : {0, 1, 2, 3, 6, 7, 12, 13, 30}) {
      for (const std::size_t before : {std::size_t{0}, limit / 2, limit, limit + 3}) {
        CandidateHeap expected;
        CandidateHeap collected;
        for (std::size_t i = 0; i < before; ++i) {
          const auto entry = static_cast<CandidateHeap::Entry>(1000000 + random() % 50);
          expected.push(entry);
          collected.push(entry);
        }
        for (const std::uint32_t word : words) {
          expected.push(word);
          if (expected.size() > limit) expected.removeTop();
        }
        SuggestionTrie::collectWords(&node, collected, limit);
        ASSERT_EQ(collected.slots(), expected.slots())
            << "node " << node.index() << " of " << words.size() << " words, limit " << limit << ", " << before
            << " before";
      }
    }
  }
}

// Look-ups of every prefix of many words agree with the plain
// implementation, on a trie whose subtrees overflow the heap.
TEST(SuggestionTrieCollect, LookupsOfABigTrieAgreeWithThePlainOne) {
  SuggestionTrie trie;
  literal::Trie reference;
  const std::vector<std::string> words = manyLetterWords(2000, 11);
  for (const std::string& word : words) {
    trie.addWord(word);
    reference.addWord(word);
  }
  for (std::size_t i = 0; i < 300; ++i) {
    const std::u32string word = utf8ToUtf32(words[i]);
    for (std::size_t length = 1; length <= word.size(); ++length) {
      const std::string query = utf8(word.substr(0, length));
      ASSERT_EQ(trie.lookupVariants(query), reference.lookupVariants(query)) << query;
    }
  }
}

// A small dictionary written as code points.
class VariantLookup : public testing::Test {
 protected:
  void add(std::u32string_view word) {
    trie_.addWord(utf8(word));
    reference_.addWord(utf8(word));
  }
  std::vector<std::string> lookup(std::u32string_view query) {
    const std::string q = utf8(query);
    auto result = trie_.lookupVariants(q);
    EXPECT_EQ(result, reference_.lookupVariants(q));
    EXPECT_LE(result.size(), q.size());
    return result;
  }
  static std::vector<std::string> list(std::initializer_list<std::u32string_view> words) {
    std::vector<std::string> out;
    for (auto w : words) out.push_back(utf8(w));
    return out;
  }

  SuggestionTrie trie_;
  literal::Trie reference_;
};

TEST_F(VariantLookup, QueryThatIsAWordComesBackLastWhenAllFit) {
  add(U"\u0995\u09BE");
  add(U"\u0995\u09BE\u09B2");
  add(U"\u0995\u09BE\u09AE");
  EXPECT_EQ(lookup(U"\u0995\u09BE"), list({U"\u0995\u09BE\u09AE", U"\u0995\u09BE\u09B2", U"\u0995\u09BE"}));
}

TEST_F(VariantLookup, QueryHeldButNotAWordAddsNoExactCompletions) {
  add(U"\u0995\u09BE\u09B2\u09CB");
  EXPECT_EQ(lookup(U"\u0995\u09BE\u09B2"), std::vector<std::string>{});
}

TEST_F(VariantLookup, QueryLeavingTheTrieCompletesItsLongestWordPrefix) {
  add(U"\u0995\u09BE\u09B2");
  add(U"\u0995\u09BE\u09B2\u09CB");
  EXPECT_EQ(lookup(U"\u0995\u09BE\u09B2\u0996"), list({U"\u0995\u09BE\u09B2\u09CB", U"\u0995\u09BE\u09B2"}));
}

TEST_F(VariantLookup, VariantOfTheFirstLetterFindsWordsTheQueryMisses) {
  add(U"\u0986\u09AE");
  add(U"\u0986\u09AE\u09BF");
  // U+0985 is not in the trie; its alternative U+0986 is.
  EXPECT_EQ(lookup(U"\u0985\u09AE"), list({U"\u0986\u09AE\u09BF", U"\u0986\u09AE"}));
}

TEST_F(VariantLookup, SignIIIsItsOwnAlternativeSoCompletionsRepeat) {
  add(U"\u0995\u09C0");
  add(U"\u0995\u09C0\u099F");
  EXPECT_EQ(lookup(U"\u0995\u09C0"),
            list({U"\u0995\u09C0\u099F", U"\u0995\u09C0\u099F", U"\u0995\u09C0", U"\u0995\u09C0"}));
  // Not a word itself: only the variant equal to the query collects.
  EXPECT_EQ(lookup(U"\u0995\u09C0\u099F"), list({U"\u0995\u09C0\u099F", U"\u0995\u09C0\u099F"}));
}

TEST_F(VariantLookup, LongerAlternativeMustBeFoundWhole) {
  add(U"\u0995\u09CD\u09AF\u09BE\u09AE");
  add(U"\u0995\u09CD\u09AF");
  EXPECT_EQ(lookup(U"\u0995\u09C7"), list({U"\u0995\u09CD\u09AF\u09BE\u09AE"}));
}

TEST_F(VariantLookup, LimitIsTheQueryLengthInBytes) {
  for (const char* w : {"ab", "abc", "abd", "abe", "a", "ac", "ad", "ae"}) {
    trie_.addWord(w);
    reference_.addWord(w);
  }
  // N = 1 keeps the last collected word; N = 2 the last two, newest first.
  EXPECT_EQ(trie_.lookupVariants("a"), std::vector<std::string>{"ae"});
  EXPECT_EQ(trie_.lookupVariants("ab"), (std::vector<std::string>{"abe", "abd"}));
  EXPECT_EQ(trie_.lookupVariants("a"), reference_.lookupVariants("a"));
  EXPECT_EQ(trie_.lookupVariants(""), std::vector<std::string>{});
}

TEST_F(VariantLookup, MoreWordsThanTheLimitAreChosenByTheHeap) {
  // Query of two letters (N = 6) below which ten words lie.
  add(U"\u0995\u09BE");
  for (char32_t c = 0x0995; c < 0x0995 + 9; ++c) add(std::u32string{U'\u0995', U'\u09BE', c});
  const auto result = lookup(U"\u0995\u09BE");
  EXPECT_EQ(result.size(), 6u);
  // The query, collected first, is the first word dropped.
  EXPECT_EQ(std::count(result.begin(), result.end(), utf8(U"\u0995\u09BE")), 0);
}

}  // namespace
}  // namespace sulip

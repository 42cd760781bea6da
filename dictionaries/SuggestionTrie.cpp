#include "dictionaries/SuggestionTrie.h"

#include "core/base/TextConversions.h"
#include "dictionaries/ConfusableLetters.h"
#include "platform/WordDataGeneration.h"

#include <algorithm>
#include <utility>

namespace sulip {

namespace {

// Follows `codePoints` from `node`; false when one of them is not a child.
bool walk(TrieNode& node, std::u32string_view codePoints) {
  for (char32_t c : codePoints) {
    const auto child = node.find(c);
    if (!child) return false;
    node = *child;
  }
  return true;
}

}  // namespace

SuggestionTrie::SuggestionTrie() = default;
SuggestionTrie::~SuggestionTrie() = default;

void SuggestionTrie::addWord(std::string_view word) {
  if (!builder_) builder_ = std::make_unique<TrieBuilder>(std::move(frozen_));
  builder_->addWord(word);
  changed();
}

void SuggestionTrie::reserve(std::size_t words, std::size_t bytes) {
  if (!builder_) builder_ = std::make_unique<TrieBuilder>(std::move(frozen_));
  builder_->reserve(words, bytes);
}

void SuggestionTrie::freeze() const {
  if (!builder_) return;
  frozen_ = std::move(*builder_).freeze();
  builder_.reset();
}

bool SuggestionTrie::empty() const {
  freeze();
  return frozen_.nodeCount() == 1;
}

const FrozenTrie& SuggestionTrie::frozen() const {
  freeze();
  return frozen_;
}

void SuggestionTrie::adopt(FrozenTrie frozen) {
  builder_.reset();
  frozen_ = std::move(frozen);
  changed();
}

void SuggestionTrie::changed() { platform::wordDataChanged(); }

TrieNode SuggestionTrie::root() const {
  freeze();
  return TrieNode(frozen_, 0);
}

std::size_t SuggestionTrie::memoryBytes() const {
  freeze();
  return frozen_.memoryBytes();
}

namespace {

// The subtree's words in the order they are collected: depth first, a
// node's own words before its children's. Without recursion, so that an
// unusually long key cannot exhaust the stack.
class ForwardWords {
 public:
  ForwardWords(const FrozenTrie& trie, std::uint32_t node) : trie_(trie) { enter(node); }

  // The next word's key, or false when the subtree has no more.
  bool next(std::uint32_t& key) {
    while (word_ == wordEnd_) {
      if (pending_.empty()) return false;
      auto& range = pending_.back();
      const std::uint32_t index = range.first++;
      if (range.first == range.second) pending_.pop_back();
      enter(index);
    }
    key = trie_.wordKeys[word_++];
    return true;
  }

 private:
  void enter(std::uint32_t index) {
    word_ = trie_.wordBegin[index];
    wordEnd_ = trie_.wordBegin[index + 1];
    if (trie_.childBegin[index] < trie_.childBegin[index + 1])
      pending_.emplace_back(trie_.childBegin[index], trie_.childBegin[index + 1]);
  }

  const FrozenTrie& trie_;
  std::uint32_t word_ = 0;
  std::uint32_t wordEnd_ = 0;
  // Each entry is the range of siblings still to visit.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pending_;
};

// The last `count` words of the subtree in collecting order (all of them
// when it holds fewer), found from its end.
std::vector<std::uint32_t> lastWords(const FrozenTrie& trie, std::uint32_t node, std::size_t count) {
  std::vector<std::uint32_t> last;
  // Each entry is a node and the end of its children not yet visited; its
  // own words come after all of them, backwards.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pending{{node, trie.childBegin[node + 1]}};
  while (!pending.empty() && last.size() < count) {
    const std::uint32_t index = pending.back().first;
    if (pending.back().second > trie.childBegin[index]) {
      const std::uint32_t child = --pending.back().second;
      pending.emplace_back(child, trie.childBegin[child + 1]);
      continue;
    }
    for (std::uint32_t w = trie.wordBegin[index + 1]; w > trie.wordBegin[index] && last.size() < count; --w)
      last.push_back(trie.wordKeys[w - 1]);
    pending.pop_back();
  }
  std::reverse(last.begin(), last.end());
  return last;
}

}  // namespace

void SuggestionTrie::collectWords(const TrieNode* node, CandidateHeap& heap, std::size_t limit) {
  if (node == nullptr) return;
  const FrozenTrie& trie = node->trie();
  ForwardWords words(trie, node->index());
  const auto offer = [&](std::uint32_t key) {
    heap.push(key);
    if (heap.size() > limit) heap.removeTop();
  };
  std::uint32_t key = 0;
  // Until the heap is full every word stays where it lands.
  while (heap.size() < limit) {
    if (!words.next(key)) return;
    heap.push(key);
  }
  if (heap.size() > limit) {
    // A heap fuller than the limit shrinks one entry a word: every word counts.
    while (words.next(key)) offer(key);
    return;
  }
  // From here each word takes the last slot and one removal follows, always
  // along the same path of slots (the heap's size is the same each time): the
  // entries off the path stay, and the path holds the newest words in order.
  // So only the last words, as many as the path is long (at most limit + 1),
  // decide the outcome: offering just those leaves the heap as offering all.
  const std::size_t decisive = limit + 1;
  std::vector<std::uint32_t> rest;
  rest.reserve(decisive);
  while (rest.size() <= decisive && words.next(key)) rest.push_back(key);
  if (rest.size() > decisive) {
    // More words follow than decide; they all lie after those already
    // offered, so the subtree's last ones are the decisive ones.
    rest = lastWords(trie, node->index(), decisive);
  }
  for (const std::uint32_t k : rest) offer(k);
}

std::vector<std::string> SuggestionTrie::lookupVariants(const std::string& word) const {
  const TrieNode start = root();
  const std::size_t limit = word.size();
  const std::u32string query = utf8ToUtf32(word);
  CandidateHeap heap;

  // The exact walk; reached[k] is the node that spells the first k code
  // points, which every variant replacing position k starts from.
  std::vector<TrieNode> reached{start};
  TrieNode node = start;
  for (char32_t c : query) {
    const auto child = node.find(c);
    if (!child) break;
    node = *child;
    reached.push_back(node);
  }
  if (node.isEndOfWord()) collectWords(&node, heap, limit);

  const std::u32string_view codePoints(query);
  for (std::size_t i = 0; i < codePoints.size() && i < reached.size(); ++i) {
    for (std::u16string_view alternative : confusableLetters.alternatives(codePoints[i])) {
      TrieNode variant = reached[i];
      if (walk(variant, utf8ToUtf32(utf16ToUtf8(alternative))) && walk(variant, codePoints.substr(i + 1)))
        collectWords(&variant, heap, limit);
    }
  }

  std::vector<std::string> result;
  result.reserve(heap.size());
  for (CandidateHeap::Entry key : heap.drainReversed()) result.emplace_back(frozen_.keys.at(key));
  return result;
}

}  // namespace sulip

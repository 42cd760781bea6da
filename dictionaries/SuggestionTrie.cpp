#include "dictionaries/SuggestionTrie.h"

#include "core/TextConversions.h"
#include "dictionaries/ConfusableLetters.h"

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
}

TrieNode SuggestionTrie::root() const {
  freeze();
  return TrieNode(frozen_, 0);
}

std::size_t SuggestionTrie::memoryBytes() const {
  freeze();
  return frozen_.memoryBytes();
}

void SuggestionTrie::collectWords(const TrieNode* node, CandidateHeap& heap, std::size_t limit) {
  if (node == nullptr) return;
  const FrozenTrie& trie = node->trie();
  // Depth first, a node before its children, without recursion so that an
  // unusually long key cannot exhaust the stack. Each entry is the range of
  // siblings still to visit.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pending;
  auto visit = [&](std::uint32_t index) {
    for (std::uint32_t w = trie.wordBegin[index]; w < trie.wordBegin[index + 1]; ++w) {
      heap.push(trie.wordKeys[w]);
      if (heap.size() > limit) heap.removeTop();
    }
    if (trie.childBegin[index] < trie.childBegin[index + 1])
      pending.emplace_back(trie.childBegin[index], trie.childBegin[index + 1]);
  };
  visit(node->index());
  while (!pending.empty()) {
    auto& range = pending.back();
    const std::uint32_t index = range.first++;
    if (range.first == range.second) pending.pop_back();
    visit(index);
  }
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

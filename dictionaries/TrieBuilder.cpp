#include "dictionaries/TrieBuilder.h"

#include "core/TextConversions.h"
#include "dictionaries/SignedByteLess.h"

#include <utility>

namespace sulip {

TrieBuilder::TrieBuilder() { nodes_.push_back(Node{0, codePointHash(0)}); }

TrieBuilder::TrieBuilder(FrozenTrie&& frozen) : keys_(std::move(frozen.keys)) {
  const std::size_t count = frozen.nodeCount();
  nodes_.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    Node node{frozen.codePoints[i], codePointHash(frozen.codePoints[i])};
    const std::uint32_t begin = frozen.childBegin[i];
    const std::uint32_t end = frozen.childBegin[i + 1];
    node.childCount = end - begin;
    node.bucketCount = childBucketCount(node.childCount);
    if (end > begin) node.firstChild = begin;
    nodes_.push_back(node);
  }
  // Siblings are stored next to each other in visiting order.
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t begin = frozen.childBegin[i];
    const std::uint32_t end = frozen.childBegin[i + 1];
    for (std::uint32_t c = begin; c + 1 < end; ++c) nodes_[c].nextSibling = c + 1;
    std::uint32_t* link = &nodes_[i].firstWord;
    for (std::uint32_t w = frozen.wordBegin[i]; w < frozen.wordBegin[i + 1]; ++w) {
      *link = static_cast<std::uint32_t>(wordLinks_.size());
      wordLinks_.push_back(WordLink{frozen.wordKeys[w], kNone});
      link = &wordLinks_.back().next;
    }
  }
  frozen = FrozenTrie();
}

void TrieBuilder::addWord(std::string_view word) {
  const std::u32string codePoints = utf8ToUtf32(word);
  // A word without code points would make the root a word end, and every
  // look-up whose walk stops at the root would then collect the whole
  // dictionary.
  if (codePoints.empty()) return;
  std::uint32_t node = 0;
  for (char32_t c : codePoints) node = childFor(node, c);
  addWordAt(node, word);
}

std::uint32_t TrieBuilder::childFor(std::uint32_t parent, char32_t codePoint) {
  for (std::uint32_t c = nodes_[parent].firstChild; c != kNone; c = nodes_[c].nextSibling)
    if (nodes_[c].codePoint == codePoint) return c;
  const auto child = static_cast<std::uint32_t>(nodes_.size());
  nodes_.push_back(Node{codePoint, codePointHash(codePoint)});
  insertChild(parent, child);
  Node& p = nodes_[parent];
  if (++p.childCount > p.bucketCount) grow(parent);
  return child;
}

void TrieBuilder::insertChild(std::uint32_t parent, std::uint32_t child) {
  const std::uint32_t mask = nodes_[parent].bucketCount - 1;
  const std::uint32_t bucket = nodes_[child].hash & mask;
  // Before the first entry of the same bucket, else at the end.
  std::uint32_t* link = &nodes_[parent].firstChild;
  while (*link != kNone && (nodes_[*link].hash & mask) != bucket) link = &nodes_[*link].nextSibling;
  nodes_[child].nextSibling = *link;
  *link = child;
}

void TrieBuilder::grow(std::uint32_t parent) {
  Node& p = nodes_[parent];
  p.bucketCount = p.bucketCount < 512 ? p.bucketCount * 8 : p.bucketCount * 2;
  scratch_.clear();
  for (std::uint32_t c = p.firstChild; c != kNone; c = nodes_[c].nextSibling) scratch_.push_back(c);
  p.firstChild = kNone;
  for (std::uint32_t c : scratch_) insertChild(parent, c);
}

void TrieBuilder::addWordAt(std::uint32_t node, std::string_view word) {
  const SignedByteLess less;
  std::uint32_t* link = &nodes_[node].firstWord;
  while (*link != kNone) {
    const std::string_view held = keys_.at(wordLinks_[*link].key);
    if (!less(held, word)) {
      if (!less(word, held)) return;  // already there
      break;
    }
    link = &wordLinks_[*link].next;
  }
  const std::uint32_t key = keys_.append(word);
  const auto added = static_cast<std::uint32_t>(wordLinks_.size());
  const std::uint32_t next = *link;
  *link = added;  // before the push, which may move the link's storage
  wordLinks_.push_back(WordLink{key, next});
}

FrozenTrie TrieBuilder::freeze() && {
  FrozenTrie frozen;
  frozen.codePoints.clear();
  frozen.childBegin.clear();
  frozen.wordBegin.clear();
  frozen.codePoints.reserve(nodes_.size());
  frozen.childBegin.reserve(nodes_.size() + 1);
  frozen.wordBegin.reserve(nodes_.size() + 1);
  frozen.wordKeys.reserve(wordLinks_.size());
  // Breadth-first numbering puts every node's children next to each other,
  // in visiting order, and makes each node's child range end where the next
  // node's begins.
  std::vector<std::uint32_t> order;
  order.reserve(nodes_.size());
  order.push_back(0);
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Node& node = nodes_[order[i]];
    frozen.codePoints.push_back(node.codePoint);
    frozen.childBegin.push_back(static_cast<std::uint32_t>(order.size()));
    for (std::uint32_t c = node.firstChild; c != kNone; c = nodes_[c].nextSibling) order.push_back(c);
    frozen.wordBegin.push_back(static_cast<std::uint32_t>(frozen.wordKeys.size()));
    for (std::uint32_t w = node.firstWord; w != kNone; w = wordLinks_[w].next)
      frozen.wordKeys.push_back(wordLinks_[w].key);
  }
  frozen.childBegin.push_back(static_cast<std::uint32_t>(order.size()));
  frozen.wordBegin.push_back(static_cast<std::uint32_t>(frozen.wordKeys.size()));
  frozen.keys = std::move(keys_);
  nodes_ = {};
  wordLinks_ = {};
  return frozen;
}

}  // namespace sulip

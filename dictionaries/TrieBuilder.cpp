#include "dictionaries/TrieBuilder.h"

#include "core/TextConversions.h"
#include "dictionaries/SignedByteLess.h"

#include <utility>

namespace sulip {

TrieBuilder::TrieBuilder() { newNode(0); }

TrieBuilder::TrieBuilder(FrozenTrie&& frozen) : keys_(std::move(frozen.keys)) {
  const auto count = static_cast<std::uint32_t>(frozen.nodeCount());
  for (std::uint32_t i = 0; i < count; ++i) newNode(frozen.codePoints[i]);
  // Siblings are stored next to each other in visiting order.
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t begin = frozen.childBegin[i];
    const std::uint32_t end = frozen.childBegin[i + 1];
    if (end > begin) node(i).firstChild = begin;
    for (std::uint32_t c = begin; c + 1 < end; ++c) node(c).nextSibling = c + 1;
    std::uint32_t* link = &node(i).firstWord;
    for (std::uint32_t w = frozen.wordBegin[i]; w < frozen.wordBegin[i + 1]; ++w) {
      *link = static_cast<std::uint32_t>(wordLinks_.size());
      wordLinks_.push_back(WordLink{frozen.wordKeys[w], kNone});
      link = &wordLinks_.back().next;
    }
  }
  frozen = FrozenTrie();
}

std::uint32_t TrieBuilder::newNode(char32_t codePoint) {
  const std::uint32_t index = nodeCount_++;
  if ((index >> kChunkBits) == chunks_.size()) chunks_.push_back(std::make_unique_for_overwrite<Node[]>(1u << kChunkBits));
  node(index) = Node{codePoint, kNone, kNone, kNone};
  return index;
}

void TrieBuilder::reserve(std::size_t words, std::size_t bytes) {
  keys_.reserve(words, bytes);
  wordLinks_.reserve(wordLinks_.size() + words);
}

void TrieBuilder::addWord(std::string_view word) {
  utf8ToUtf32(word, codePoints_);
  const std::u32string& codePoints = codePoints_;
  // A word without code points would make the root a word end, and every
  // look-up whose walk stops at the root would then collect the whole
  // dictionary.
  if (codePoints.empty()) return;
  // Nodes are never removed, so the previous word's path stays valid.
  std::size_t shared = 0;
  while (shared < codePoints.size() && shared < lastWord_.size() && codePoints[shared] == lastWord_[shared]) ++shared;
  lastPath_.resize(shared);
  std::uint32_t at = shared == 0 ? 0 : lastPath_[shared - 1];
  for (std::size_t i = shared; i < codePoints.size(); ++i) {
    at = childFor(at, codePoints[i]);
    lastPath_.push_back(at);
  }
  lastWord_.swap(codePoints_);
  addWordAt(at, word);
}

std::uint32_t TrieBuilder::childFor(std::uint32_t parent, char32_t codePoint) {
  std::uint32_t count = 0;
  for (std::uint32_t c = node(parent).firstChild; c != kNone; c = node(c).nextSibling, ++count)
    if (node(c).codePoint == codePoint) return c;
  const std::uint32_t child = newNode(codePoint);
  const std::uint32_t buckets = childBucketCount(count);
  insertChild(parent, child, buckets);
  if (count + 1 > buckets) {
    // Growth: re-insert the old sequence front to back with the new count.
    const std::uint32_t grown = childBucketCount(count + 1);
    scratch_.clear();
    for (std::uint32_t c = node(parent).firstChild; c != kNone; c = node(c).nextSibling) scratch_.push_back(c);
    node(parent).firstChild = kNone;
    for (std::uint32_t c : scratch_) insertChild(parent, c, grown);
  }
  return child;
}

void TrieBuilder::insertChild(std::uint32_t parent, std::uint32_t child, std::uint32_t bucketCount) {
  const std::uint32_t mask = bucketCount - 1;
  const std::uint32_t bucket = codePointHash(node(child).codePoint) & mask;
  // Before the first entry of the same bucket, else at the end.
  std::uint32_t* link = &node(parent).firstChild;
  while (*link != kNone && (codePointHash(node(*link).codePoint) & mask) != bucket) link = &node(*link).nextSibling;
  node(child).nextSibling = *link;
  *link = child;
}

void TrieBuilder::addWordAt(std::uint32_t at, std::string_view word) {
  const SignedByteLess less;
  std::uint32_t* link = &node(at).firstWord;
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
  frozen.codePoints.reserve(nodeCount_);
  frozen.childBegin.reserve(nodeCount_ + 1);
  frozen.wordBegin.reserve(nodeCount_ + 1);
  frozen.wordKeys.reserve(wordLinks_.size());
  // Breadth-first numbering puts every node's children next to each other,
  // in visiting order, and makes each node's child range end where the next
  // node's begins. The queue of builder nodes is the code point array
  // itself: entry i holds node i's builder index until node i is visited
  // and its code point replaces it, and children join at the end.
  std::vector<char32_t>& queue = frozen.codePoints;
  queue.push_back(0);
  for (std::size_t i = 0; i < queue.size(); ++i) {
    const Node& n = node(static_cast<std::uint32_t>(queue[i]));
    queue[i] = n.codePoint;
    frozen.childBegin.push_back(static_cast<std::uint32_t>(queue.size()));
    for (std::uint32_t c = n.firstChild; c != kNone; c = node(c).nextSibling) queue.push_back(c);
    frozen.wordBegin.push_back(static_cast<std::uint32_t>(frozen.wordKeys.size()));
    for (std::uint32_t w = n.firstWord; w != kNone; w = wordLinks_[w].next) frozen.wordKeys.push_back(wordLinks_[w].key);
  }
  frozen.childBegin.push_back(static_cast<std::uint32_t>(queue.size()));
  frozen.wordBegin.push_back(static_cast<std::uint32_t>(frozen.wordKeys.size()));
  frozen.keys = std::move(keys_);
  chunks_.clear();
  nodeCount_ = 0;
  wordLinks_ = {};
  return frozen;
}

}  // namespace sulip

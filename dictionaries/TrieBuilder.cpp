#include "dictionaries/TrieBuilder.h"

#include "core/base/TextConversions.h"
#include "dictionaries/SignedByteLess.h"

#include <utility>

namespace sulip {

TrieBuilder::TrieBuilder() { newNode(0); }

TrieBuilder::TrieBuilder(FrozenTrie&& frozen)
    : keys_(std::string(frozen.keys.bytes()),
            std::vector<std::uint32_t>(frozen.keys.ends().begin(), frozen.keys.ends().end())) {
  const auto count = static_cast<std::uint32_t>(frozen.nodeCount());
  for (std::uint32_t i = 0; i < count; ++i) newNode(frozen.codePoints[i]);
  // Siblings are stored next to each other in visiting order.
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t begin = frozen.childBegin[i];
    const std::uint32_t end = frozen.childBegin[i + 1];
    if (end > begin) node(i).firstChild = begin;
    for (std::uint32_t c = begin; c + 1 < end; ++c) node(c).nextSibling = c + 1;
    const std::uint32_t wordBegin = frozen.wordBegin[i];
    const std::uint32_t wordEnd = frozen.wordBegin[i + 1];
    if (wordEnd > wordBegin) node(i).firstWord = frozen.wordKeys[wordBegin];
    if (wordEnd - wordBegin > 1)
      moreWords_[i].assign(frozen.wordKeys.begin() + wordBegin + 1, frozen.wordKeys.begin() + wordEnd);
    wordCount_ += wordEnd - wordBegin;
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
  std::uint32_t& first = node(at).firstWord;
  if (first == kNone) {
    first = keys_.append(word);
    ++wordCount_;
    return;
  }
  // The node's words in order, the first one included.
  std::vector<std::uint32_t> words{first};
  const auto more = moreWords_.find(at);
  if (more != moreWords_.end()) words.insert(words.end(), more->second.begin(), more->second.end());
  const SignedByteLess less;
  auto position = words.begin();
  while (position != words.end()) {
    const std::string_view held = keys_.at(*position);
    if (!less(held, word)) {
      if (!less(word, held)) return;  // already there
      break;
    }
    ++position;
  }
  words.insert(position, keys_.append(word));
  ++wordCount_;
  first = words.front();
  moreWords_[at].assign(words.begin() + 1, words.end());
}

FrozenTrie TrieBuilder::freeze() && {
  TrieArrays frozen;
  frozen.codePoints.reserve(nodeCount_);
  frozen.childBegin.reserve(nodeCount_ + 1);
  frozen.wordBegin.reserve(nodeCount_ + 1);
  frozen.wordKeys.reserve(wordCount_);
  // Breadth-first numbering puts every node's children next to each other,
  // in visiting order, and makes each node's child range end where the next
  // node's begins. The queue of builder nodes is the code point array
  // itself: entry i holds node i's builder index until node i is visited
  // and its code point replaces it, and children join at the end.
  std::vector<char32_t>& queue = frozen.codePoints;
  queue.push_back(0);
  for (std::size_t i = 0; i < queue.size(); ++i) {
    const auto builderIndex = static_cast<std::uint32_t>(queue[i]);
    const Node& n = node(builderIndex);
    queue[i] = n.codePoint;
    frozen.childBegin.push_back(static_cast<std::uint32_t>(queue.size()));
    for (std::uint32_t c = n.firstChild; c != kNone; c = node(c).nextSibling) queue.push_back(c);
    frozen.wordBegin.push_back(static_cast<std::uint32_t>(frozen.wordKeys.size()));
    if (n.firstWord != kNone) {
      frozen.wordKeys.push_back(n.firstWord);
      if (!moreWords_.empty()) {
        const auto more = moreWords_.find(builderIndex);
        if (more != moreWords_.end()) frozen.wordKeys.insert(frozen.wordKeys.end(), more->second.begin(), more->second.end());
      }
    }
  }
  frozen.childBegin.push_back(static_cast<std::uint32_t>(queue.size()));
  frozen.wordBegin.push_back(static_cast<std::uint32_t>(frozen.wordKeys.size()));
  frozen.keyBytes = std::move(keys_.bytes());
  frozen.keyEnds = std::move(keys_.ends());
  keys_ = KeyList();
  chunks_.clear();
  nodeCount_ = 0;
  wordCount_ = 0;
  moreWords_ = {};
  return FrozenTrie(std::move(frozen));
}

}  // namespace sulip

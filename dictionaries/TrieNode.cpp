/*
 * Builds the read-only trie and its key storage. KeyList::append stores keys back to back. A
 * FrozenTrie points at static one-node arrays, or keeps builder arrays alive through a shared
 * holder, or uses views the caller keeps alive. memoryBytes and arrays measure or copy what the
 * views cover.
 */
#include "dictionaries/TrieNode.h"

namespace sulip {

// Each key's end offset is the byte count after appending it, so at(index) reads from the previous
// end to this one: appending "ab" then "c" gives ends 2 and 3.
std::uint32_t KeyList::append(std::string_view key) {
  bytes_.append(key);
  ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
  return static_cast<std::uint32_t>(ends_.size() - 1);
}

namespace {

// The arrays of the empty trie, never written.
constexpr char32_t kRootCodePoint[] = {0};
// Children from 1 to 1 and words from 0 to 0 leave the root with no children and no words.
constexpr std::uint32_t kRootChildBegin[] = {1, 1};
constexpr std::uint32_t kRootWordBegin[] = {0, 0};

}  // namespace

FrozenTrie::FrozenTrie()
    : codePoints(kRootCodePoint), childBegin(kRootChildBegin), wordBegin(kRootWordBegin) {}

FrozenTrie::FrozenTrie(TrieArrays arrays) {
  // The arrays stay where the holder put them for as long as any copy
  // holds them, so the views made here stay valid.
  auto held = std::make_shared<const TrieArrays>(std::move(arrays));
  codePoints = held->codePoints;
  childBegin = held->childBegin;
  wordBegin = held->wordBegin;
  wordKeys = held->wordKeys;
  keys = KeyView(held->keyBytes, held->keyEnds);
  // Moved only after the views are taken, since held is null once moved.
  holder_ = std::move(held);
}

FrozenTrie::FrozenTrie(std::shared_ptr<const void> holder, std::span<const char32_t> codePoints,
                       std::span<const std::uint32_t> childBegin, std::span<const std::uint32_t> wordBegin,
                       std::span<const std::uint32_t> wordKeys, KeyView keys)
    : codePoints(codePoints),
      childBegin(childBegin),
      wordBegin(wordBegin),
      wordKeys(wordKeys),
      keys(keys),
      holder_(std::move(holder)) {}

std::size_t FrozenTrie::memoryBytes() const {
  // keys.size() is the count of end offsets, each four bytes.
  return keys.bytes().size() + (keys.size() + childBegin.size() + wordBegin.size() + wordKeys.size()) * sizeof(std::uint32_t) +
         codePoints.size() * sizeof(char32_t);
}

TrieArrays FrozenTrie::arrays() const {
  // Every view is copied, so the result does not depend on this trie's holder.
  return TrieArrays{{codePoints.begin(), codePoints.end()}, {childBegin.begin(), childBegin.end()},
                    {wordBegin.begin(), wordBegin.end()},   {wordKeys.begin(), wordKeys.end()},
                    std::string(keys.bytes()),              {keys.ends().begin(), keys.ends().end()}};
}

}  // namespace sulip

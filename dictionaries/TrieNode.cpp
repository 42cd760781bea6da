#include "dictionaries/TrieNode.h"

namespace sulip {

std::uint32_t KeyList::append(std::string_view key) {
  bytes_.append(key);
  ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
  return static_cast<std::uint32_t>(ends_.size() - 1);
}

std::size_t FrozenTrie::memoryBytes() const {
  return keys.memoryBytes() + codePoints.capacity() * sizeof(char32_t) +
         (childBegin.capacity() + wordBegin.capacity() + wordKeys.capacity()) * sizeof(std::uint32_t);
}

}  // namespace sulip

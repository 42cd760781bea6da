#pragma once
// Nodes of the suggestion trie in their read-only form.
//
// The trie is read-only after start-up, so once built its nodes are frozen
// into flat arrays: nodes numbered breadth-first, each node's children stored
// next to each other in the order readers visit them, and each node's words
// as indices into one key list. Frozen arrays can be used where a file holds
// them (SuggestionTrieFile.h). A TrieNode is a small view of one node.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sulip {

// Every word of the trie, once, as one block of bytes, while words are
// being added.
class KeyList {
 public:
  KeyList() = default;
  KeyList(std::string bytes, std::vector<std::uint32_t> ends) : bytes_(std::move(bytes)), ends_(std::move(ends)) {}

  std::size_t size() const { return ends_.size(); }
  std::string_view at(std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(bytes_).substr(begin, ends_[index] - begin);
  }
  std::uint32_t append(std::string_view key);
  // Room for `keys` more keys of `bytes` more bytes.
  void reserve(std::size_t keys, std::size_t bytes) {
    ends_.reserve(ends_.size() + keys);
    bytes_.reserve(bytes_.size() + bytes);
  }
  std::string& bytes() { return bytes_; }
  std::vector<std::uint32_t>& ends() { return ends_; }

 private:
  std::string bytes_;
  std::vector<std::uint32_t> ends_;
};

// The keys of a frozen trie: one block of bytes and the end offset of each
// key in it, held elsewhere.
class KeyView {
 public:
  KeyView() = default;
  // The caller has checked that the offsets rise and stay inside the block.
  KeyView(std::string_view bytes, std::span<const std::uint32_t> ends) : bytes_(bytes), ends_(ends) {}

  std::size_t size() const { return ends_.size(); }
  std::string_view at(std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return bytes_.substr(begin, ends_[index] - begin);
  }
  std::string_view bytes() const { return bytes_; }
  std::span<const std::uint32_t> ends() const { return ends_; }

 private:
  std::string_view bytes_;
  std::span<const std::uint32_t> ends_;
};

// The arrays of a frozen trie, owned: what the builder makes. Per node,
// node 0 being the root: the code point that leads to it (0 for the root),
// where its children begin and where its words begin; one more entry
// closes the last node's ranges.
struct TrieArrays {
  std::vector<char32_t> codePoints;
  std::vector<std::uint32_t> childBegin;
  std::vector<std::uint32_t> wordBegin;
  std::vector<std::uint32_t> wordKeys;
  std::string keyBytes;
  std::vector<std::uint32_t> keyEnds;
};

// A frozen trie: read-only views of its arrays (see TrieArrays), over
// memory it holds, its own arrays or a file's bytes used in place.
// Copies share that memory.
class FrozenTrie {
 public:
  // The empty trie: a root alone.
  FrozenTrie();
  explicit FrozenTrie(TrieArrays arrays);
  // Views into memory that `holder` keeps alive; the caller has checked
  // that every range and index stays inside them.
  FrozenTrie(std::shared_ptr<const void> holder, std::span<const char32_t> codePoints,
             std::span<const std::uint32_t> childBegin, std::span<const std::uint32_t> wordBegin,
             std::span<const std::uint32_t> wordKeys, KeyView keys);

  std::span<const char32_t> codePoints;
  std::span<const std::uint32_t> childBegin;
  std::span<const std::uint32_t> wordBegin;
  std::span<const std::uint32_t> wordKeys;
  KeyView keys;

  std::size_t nodeCount() const { return codePoints.size(); }
  std::size_t memoryBytes() const;
  // Owned copies of the arrays.
  TrieArrays arrays() const;

 private:
  std::shared_ptr<const void> holder_;
};

class TrieNode {
 public:
  TrieNode(const FrozenTrie& trie, std::uint32_t index) : trie_(&trie), index_(index) {}

  std::uint32_t index() const { return index_; }
  const FrozenTrie& trie() const { return *trie_; }
  char32_t codePoint() const { return trie_->codePoints[index_]; }

  // A node ends a word exactly when it holds one.
  bool isEndOfWord() const { return wordCount() != 0; }
  std::size_t wordCount() const { return trie_->wordBegin[index_ + 1] - trie_->wordBegin[index_]; }
  std::uint32_t wordKey(std::size_t i) const { return trie_->wordKeys[trie_->wordBegin[index_] + i]; }
  std::string_view word(std::size_t i) const { return trie_->keys.at(wordKey(i)); }

  // Children in visiting order.
  std::size_t childCount() const { return trie_->childBegin[index_ + 1] - trie_->childBegin[index_]; }
  TrieNode child(std::size_t i) const {
    return TrieNode(*trie_, trie_->childBegin[index_] + static_cast<std::uint32_t>(i));
  }

  std::optional<TrieNode> find(char32_t codePoint) const {
    const std::uint32_t end = trie_->childBegin[index_ + 1];
    for (std::uint32_t c = trie_->childBegin[index_]; c < end; ++c)
      if (trie_->codePoints[c] == codePoint) return TrieNode(*trie_, c);
    return std::nullopt;
  }

 private:
  const FrozenTrie* trie_;
  std::uint32_t index_;
};

}  // namespace sulip

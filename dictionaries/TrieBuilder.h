#pragma once
// The suggestion trie while words are being added.
//
// Readers visit a node's children in the iteration order of a particular
// hash map, and because the variant look-up keeps only a few words, that
// order decides which suggestions come back. The builder therefore keeps,
// per node, the map's exact bookkeeping: FNV-1a hash of the code point,
// power-of-two bucket count (8, growing eightfold below 512, else twofold,
// once the entries outnumber the buckets), one entry sequence in which a new
// code point goes right before the first entry of its bucket or, when the
// bucket is empty, at the end; and a growth re-inserts the old sequence
// front to back. Nodes live in one pool and their children form linked
// sequences, so building costs no allocation per node.
//
// The dictionary arrives in the order of a depth-first search, where a word
// mostly shares a long prefix with the one before it; the builder remembers
// the previous word's path and walks only from where the two differ.

#include "dictionaries/TrieNode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sulip {

// FNV-1a over the four bytes of the code point, least significant first.
constexpr std::uint32_t codePointHash(char32_t codePoint) {
  std::uint32_t hash = 2166136261u;
  for (int shift = 0; shift < 32; shift += 8) {
    hash ^= (static_cast<std::uint32_t>(codePoint) >> shift) & 0xFFu;
    hash *= 16777619u;
  }
  return hash;
}

// Bucket count of a child map holding `entries` entries.
constexpr std::uint32_t childBucketCount(std::size_t entries) {
  std::uint32_t buckets = 8;
  while (entries > buckets) buckets = buckets < 512 ? buckets * 8 : buckets * 2;
  return buckets;
}

class TrieBuilder {
 public:
  TrieBuilder();
  // Takes a frozen trie back for more additions: its visiting order and
  // child counts are the whole state of every child map.
  explicit TrieBuilder(FrozenTrie&& frozen);

  void addWord(std::string_view word);
  // Room for `words` more words of `bytes` bytes in all, so that adding a
  // whole dictionary never copies what it added before.
  void reserve(std::size_t words, std::size_t bytes);
  FrozenTrie freeze() &&;

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // The hash and the bucket count follow from the code point and from the
  // number of children, so a node stores neither.
  // Left uninitialised until newNode() fills it, so that the pool touches
  // no memory ahead of its nodes: start-up pays for every page touched.
  struct Node {
    char32_t codePoint;
    std::uint32_t firstChild;
    std::uint32_t nextSibling;
    std::uint32_t firstWord;  // key, kNone for a node that ends no word
  };

  // Nodes in fixed-size chunks: growing the pool never copies it.
  static constexpr unsigned kChunkBits = 14;
  Node& node(std::uint32_t index) { return chunks_[index >> kChunkBits][index & ((1u << kChunkBits) - 1)]; }
  std::uint32_t newNode(char32_t codePoint);

  std::uint32_t childFor(std::uint32_t parent, char32_t codePoint);
  void insertChild(std::uint32_t parent, std::uint32_t child, std::uint32_t bucketCount);
  void addWordAt(std::uint32_t node, std::string_view word);

  KeyList keys_;
  std::vector<std::unique_ptr<Node[]>> chunks_;
  std::uint32_t nodeCount_ = 0;
  std::u32string lastWord_;
  std::u32string codePoints_;  // of the word being added, reused
  std::vector<std::uint32_t> lastPath_;  // node after each code point of lastWord_
  std::size_t wordCount_ = 0;
  // A node's words after its first, in order; only words whose bytes differ
  // but whose code points agree (damaged UTF-8) share a node, so a node
  // keeps its first word itself and a word list costs nothing per word.
  std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> moreWords_;
  std::vector<std::uint32_t> scratch_;
};

}  // namespace sulip

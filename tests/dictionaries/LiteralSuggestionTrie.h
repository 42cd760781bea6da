/*
 * Rebuilds the suggestion trie with shared-pointer nodes as a reference for the real trie's child
 * order and look-ups. addWord makes one Node per code point through ChildMap and keeps the word's
 * original bytes at its end node. lookupVariants gathers the words under the query and under each
 * one-letter confusable variant through Heap. Heap's pop order on equal scores decides which words
 * survive the limit and in what order they come back.
 */
#pragma once
// A deliberately plain second implementation of the suggestion trie and its
// look-up, the way the behaviour is described rather than the way it is
// built: shared-pointer nodes, a child map kept as one entry sequence plus a
// bucket count, a word set, and a candidate heap that sifts entries the way a
// binary heap does on equal scores. The real trie must give the same answers.

#include "core/base/TextConversions.h"
#include "dictionaries/ConfusableLetters.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sulip::literal {

// Xors each of the code point's four bytes into the state, lowest byte first, multiplying after
// each; ChildMap uses the result only modulo its bucket count.
inline std::uint32_t fnv1a(char32_t c) {
  std::uint32_t h = 0x811C9DC5u;
  const std::uint32_t v = c;
  const unsigned char bytes[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                  static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
  for (unsigned char b : bytes) h = (h ^ b) * 0x01000193u;
  return h;
}

// Bytes compare as signed char, so UTF-8 bytes of 0x80 and above are negative: a word starting
// with 0xE0 (-32) sorts before "abc" (97). When one string is a prefix of the other, the prefix
// comes first.
struct SignedOrder {
  bool operator()(const std::string& a, const std::string& b) const {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
      if (static_cast<signed char>(a[i]) != static_cast<signed char>(b[i]))
        return static_cast<signed char>(a[i]) < static_cast<signed char>(b[i]);
    return a.size() < b.size();
  }
};

struct Node;

struct ChildMap {
  std::vector<std::pair<char32_t, std::shared_ptr<Node>>> sequence;
  std::size_t buckets = 8;

  std::shared_ptr<Node> find(char32_t c) const {
    for (const auto& [k, v] : sequence)
      if (k == c) return v;
    return nullptr;
  }
  // A new entry goes just before the first entry of its own bucket, or at the end if that bucket
  // has none, so each bucket's group is listed newest first.
  void place(char32_t c, std::shared_ptr<Node> node) {
    for (std::size_t i = 0; i < sequence.size(); ++i)
      if ((fnv1a(sequence[i].first) % buckets) == (fnv1a(c) % buckets)) {
        sequence.insert(sequence.begin() + static_cast<std::ptrdiff_t>(i), {c, std::move(node)});
        return;
      }
    sequence.emplace_back(c, std::move(node));
  }
  void insert(char32_t c, std::shared_ptr<Node> node) {
    place(c, std::move(node));
    // More children than buckets triggers a rehash: 8 becomes 64, then 512, and from there the
    // count doubles. Re-placing in the old order reverses entries that share a new bucket, so A
    // then B becomes B, A.
    if (sequence.size() > buckets) {
      buckets *= buckets < 512 ? 8 : 2;
      auto old = std::move(sequence);
      sequence.clear();
      for (auto& [k, v] : old) place(k, std::move(v));
    }
  }
};

struct Node {
  ChildMap children;
  bool isEndOfWord = false;
  std::set<std::string, SignedOrder> words;
};

// Equal scores everywhere: a new entry never rises, and the hole left by the
// top sinks to the larger child, the right one on a tie.
class Heap {
 public:
  struct Entry {
    std::string word;
    int score;
  };
  void push(std::string word) {
    slots_.push_back({std::move(word), 0});
    std::size_t i = slots_.size() - 1;
    while (i > 0 && slots_[(i - 1) / 2].score < slots_[i].score) {
      std::swap(slots_[(i - 1) / 2], slots_[i]);
      i = (i - 1) / 2;
    }
  }
  // Requires a non-empty heap. With every score 0, a push never moves. The hole sinks to a leaf,
  // taking the right child unless the left is strictly larger, then the former last entry fills
  // it: slots a, b, c, d pop to c, b, d.
  void pop() {
    Entry last = std::move(slots_.back());
    slots_.pop_back();
    const std::size_t bottom = slots_.size();
    if (bottom == 0) return;
    std::size_t hole = 0;
    for (;;) {
      std::size_t child = 2 * hole + 2;
      if (child < bottom) {
        if (slots_[child].score < slots_[child - 1].score) --child;
      } else if (child == bottom) {
        --child;
      } else {
        break;
      }
      slots_[hole] = std::move(slots_[child]);
      hole = child;
    }
    slots_[hole] = std::move(last);
    while (hole > 0 && slots_[(hole - 1) / 2].score < slots_[hole].score) {
      std::swap(slots_[(hole - 1) / 2], slots_[hole]);
      hole = (hole - 1) / 2;
    }
  }
  std::size_t size() const { return slots_.size(); }
  const std::string& top() const { return slots_.front().word; }
  std::vector<std::string> slotWords() const {
    std::vector<std::string> out;
    for (const auto& e : slots_) out.push_back(e.word);
    return out;
  }

 private:
  std::vector<Entry> slots_;
};

class Trie {
 public:
  std::shared_ptr<Node> root = std::make_shared<Node>();

  // A word that decodes to nothing adds no node, so the root never ends a word.
  void addWord(const std::string& word) {
    const std::u32string u = utf8ToUtf32(word);
    if (u.empty()) return;
    std::shared_ptr<Node> node = root;
    for (char32_t c : u) {
      auto child = node->children.find(c);
      if (!child) {
        child = std::make_shared<Node>();
        node->children.insert(c, child);
      }
      node = child;
    }
    node->isEndOfWord = true;
    node->words.insert(word);
  }

  // Pre-order: a node's words in set order, then its children in sequence order. A pop after any
  // push past limit keeps at most limit words, and none when limit is 0.
  static void collectWords(const std::shared_ptr<Node>& node, Heap& heap, std::size_t limit) {
    if (!node) return;
    if (node->isEndOfWord)
      for (const auto& w : node->words) {
        heap.push(w);
        if (heap.size() > limit) heap.pop();
      }
    for (const auto& [c, child] : node->children.sequence) collectWords(child, heap, limit);
  }

  std::shared_ptr<Node> walk(std::shared_ptr<Node> node, const std::u32string& u) const {
    for (char32_t c : u) {
      node = node->children.find(c);
      if (!node) return nullptr;
    }
    return node;
  }

  std::vector<std::string> lookupVariants(const std::string& word) const {
    // The limit counts UTF-8 bytes, not letters: a two-letter Bengali query of 6 bytes keeps at
    // most 6 words.
    const std::size_t limit = word.size();
    const std::u32string u = utf8ToUtf32(word);
    Heap heap;
    std::shared_ptr<Node> node = root;
    // Stops at the deepest matched prefix, possibly the root; that node's subtree is collected
    // only if the node itself ends a word.
    for (char32_t c : u) {
      auto child = node->children.find(c);
      if (!child) break;
      node = child;
    }
    if (node->isEndOfWord) collectWords(node, heap, limit);
    // Each variant swaps one letter for one alternative, possibly several code points, and must
    // match from the root in full. Its subtree is then collected whether or not its end node is a
    // word.
    for (std::size_t i = 0; i < u.size(); ++i)
      for (std::u16string_view alt : confusableLetters.alternatives(u[i])) {
        const std::u32string v = u.substr(0, i) + utf8ToUtf32(utf16ToUtf8(alt)) + u.substr(i + 1);
        if (auto end = walk(root, v)) collectWords(end, heap, limit);
      }
    std::vector<std::string> out;
    while (heap.size() > 0) {
      out.push_back(heap.top());
      heap.pop();
    }
    // Words leave the heap in pop order; the result is that order reversed.
    return {out.rbegin(), out.rend()};
  }
};

}  // namespace sulip::literal

#pragma once
// The suggestion trie: every word of the prebuilt dictionary, by code point.
//
// Words are added through a builder that keeps the child order readers rely
// on; the first read freezes the trie into flat arrays (TrieNode.h). The
// program adds the whole dictionary once at start-up and only reads it
// afterwards, on the GUI thread alone; a later addition takes the frozen
// arrays back into a builder and invalidates TrieNode views handed out
// before it.

#include "dictionaries/CandidateHeap.h"
#include "dictionaries/TrieBuilder.h"
#include "dictionaries/TrieNode.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sulip {

class SuggestionTrie {
 public:
  SuggestionTrie();
  ~SuggestionTrie();
  SuggestionTrie(const SuggestionTrie&) = delete;
  SuggestionTrie& operator=(const SuggestionTrie&) = delete;

  // Adds a UTF-8 word at the node its code points spell; adding a word that
  // is present, or one without code points, changes nothing.
  void addWord(std::string_view word);
  // Room for `words` more words of about `bytes` bytes in all.
  void reserve(std::size_t words, std::size_t bytes);

  // Freezes the words added so far; reads do it themselves when needed.
  void freeze() const;

  // True while no word has been added.
  bool empty() const;
  // The trie frozen, as a file keeps it (SuggestionTrieFile.h).
  const FrozenTrie& frozen() const;
  // Takes a frozen trie in place of this one's words, as if its words had
  // been added in its order to an empty trie.
  void adopt(FrozenTrie frozen);

  TrieNode root() const;
  std::size_t memoryBytes() const;

  // Dictionary words that continue `word`, or one of its variants with one
  // confusable letter replaced; at most word.size() of them, in the order
  // the candidate heap gives back. Repeats are kept: callers drop them.
  std::vector<std::string> lookupVariants(const std::string& word) const;

  // Adds the words of the node's subtree to the heap, a node's own words
  // before its children's, keeping at most `limit` entries.
  static void collectWords(const TrieNode* node, CandidateHeap& heap, std::size_t limit);

 private:
  mutable FrozenTrie frozen_;
  mutable std::unique_ptr<TrieBuilder> builder_;

  // Moves the word data's generation on (platform/WordDataGeneration.h):
  // results kept from the trie are good while it stays.
  void changed();
};

}  // namespace sulip

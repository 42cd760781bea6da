#pragma once
// The prebuilt dictionary as the program holds it: a marisa trie that can
// only be replaced in ways that move the word data's generation on
// (platform/WordDataGeneration.h). Searches keep results found in the
// dictionary, and a trie replaced by another of the same size looks
// unchanged from outside. Reads are those of marisa::Trie.

#include <cstddef>

#include <marisa.h>

#include "platform/WordDataGeneration.h"

namespace sulip {

class DictionaryTrie {
 public:
  // The trie, for reading.
  operator const marisa::Trie&() const { return trie_; }
  bool predictive_search(marisa::Agent& agent) const { return trie_.predictive_search(agent); }
  std::size_t num_keys() const { return trie_.num_keys(); }

  void build(marisa::Keyset& keyset, int configFlags = 0) {
    trie_.build(keyset, configFlags);
    platform::wordDataChanged();
  }
  void swap(marisa::Trie& other) {
    trie_.swap(other);
    platform::wordDataChanged();
  }
  void clear() {
    trie_.clear();
    platform::wordDataChanged();
  }

 private:
  marisa::Trie trie_;
};

}  // namespace sulip

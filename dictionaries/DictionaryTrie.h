#pragma once
// The prebuilt dictionary as the program holds it: a marisa trie that also
// counts its replacements. Searches keep results found in the dictionary;
// a trie replaced by another of the same size looks unchanged from outside,
// so every way the program replaces its words moves the generation on.
// Reads are those of marisa::Trie.

#include <atomic>
#include <cstdint>

#include <marisa.h>

namespace sulip {

class DictionaryTrie : public marisa::Trie {
 public:
  // Changes whenever the words are replaced, and no two replacements in the
  // process share one.
  std::uint64_t generation() const { return generation_; }

  void build(marisa::Keyset& keyset, int configFlags = 0) {
    marisa::Trie::build(keyset, configFlags);
    replaced();
  }
  void swap(marisa::Trie& other) {
    marisa::Trie::swap(other);
    replaced();
  }
  void clear() {
    marisa::Trie::clear();
    replaced();
  }
  void map(const void* ptr, std::size_t size) {
    marisa::Trie::map(ptr, size);
    replaced();
  }
  void mmap(const char* filename) {
    marisa::Trie::mmap(filename);
    replaced();
  }
  void load(const char* filename) {
    marisa::Trie::load(filename);
    replaced();
  }
  void read(int fd) {
    marisa::Trie::read(fd);
    replaced();
  }

 private:
  void replaced() {
    static std::atomic<std::uint64_t> generations{0};
    generation_ = ++generations;
  }

  std::uint64_t generation_ = 0;
};

}  // namespace sulip

/*
 * Builds the prebuilt dictionary's marisa trie from a word list with fixed options, then writes
 * the marisa image followed by its seal. Both build overloads push each word into a keyset and
 * build with prebuiltDictionaryConfig, so tries built either way enumerate their keys alike.
 */
#include "dictionaries/PrebuiltDictionaryBuilder.h"

#include "dictionaries/PrebuiltDictionary.h"

#include <marisa.h>
#include <marisa/iostream.h>

#include <algorithm>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace sulip {

int prebuiltDictionaryConfig() {
  return 3 | MARISA_NORMAL_CACHE | MARISA_TEXT_TAIL | MARISA_WEIGHT_ORDER;
}

void writePrebuiltDictionary(std::ostream& out, const marisa::Trie& trie) {
  std::ostringstream image(std::ios::binary);
  marisa::write(image, trie);
  // The whole image is held in memory first because the seal is a hash over all of its bytes.
  const std::string bytes = std::move(image).str();
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const std::string seal = prebuiltDictionarySeal(bytes);
  out.write(seal.data(), static_cast<std::streamsize>(seal.size()));
}

void buildPrebuiltDictionary(const std::vector<std::string>& words, marisa::Trie& trie) {
  marisa::Keyset keyset;
  for (const std::string& word : words) keyset.push_back(word.data(), word.size(), 1.0F);
  trie.build(keyset, prebuiltDictionaryConfig());
}

void buildPrebuiltDictionary(const std::vector<std::string>& words, const std::vector<float>& weights,
                             marisa::Trie& trie) {
  // This is checked before any key is pushed, so a mismatch throws without building the trie.
  if (weights.size() != words.size()) throw std::invalid_argument("one weight for each word");
  marisa::Keyset keyset;
  for (std::size_t i = 0; i < words.size(); ++i) keyset.push_back(words[i].data(), words[i].size(), weights[i]);
  trie.build(keyset, prebuiltDictionaryConfig());
}

}  // namespace sulip

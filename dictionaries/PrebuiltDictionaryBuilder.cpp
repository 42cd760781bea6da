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

std::vector<std::string> readHunspellWords(std::istream& dic) {
  std::vector<std::string> words;
  std::string line;
  bool first = true;
  while (std::getline(dic, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first) {
      first = false;
      const bool isCount = !line.empty() && std::all_of(line.begin(), line.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == ' ' || c == '\t';
      });
      if (isCount) continue;
    }
    const std::size_t end = line.find_first_of("/\t");
    if (end != std::string::npos) line.resize(end);
    if (!line.empty()) words.push_back(line);
  }
  return words;
}

int prebuiltDictionaryConfig() {
  return 3 | MARISA_NORMAL_CACHE | MARISA_TEXT_TAIL | MARISA_WEIGHT_ORDER;
}

void writePrebuiltDictionary(std::ostream& out, const marisa::Trie& trie) {
  std::ostringstream image(std::ios::binary);
  marisa::write(image, trie);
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
  if (weights.size() != words.size()) throw std::invalid_argument("one weight for each word");
  marisa::Keyset keyset;
  for (std::size_t i = 0; i < words.size(); ++i) keyset.push_back(words[i].data(), words[i].size(), weights[i]);
  trie.build(keyset, prebuiltDictionaryConfig());
}

}  // namespace sulip

// The word list of a hunspell .dic file, apart from the dictionary builder:
// the tool that generates the built-in word table at build time reads it
// without the dictionaries library, which is built from that table.

#include "dictionaries/PrebuiltDictionaryBuilder.h"

#include <algorithm>
#include <istream>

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

}  // namespace sulip

#include "decoder/SymbolClusters.h"

#include <algorithm>

#include <utf8.h>

namespace sulip {

namespace {

// Splits text into characters without ever throwing: a byte that does not
// start a valid UTF-8 sequence counts as a character of its own, so that a
// damaged symbol table cannot stop the preparation of a model.
std::vector<std::string> charactersOf(const std::string& text) {
  std::vector<std::string> characters;
  auto it = text.begin();
  while (it != text.end()) {
    auto next = it;
    try {
      utf8::next(next, text.end());
    } catch (const utf8::exception&) {
      next = it + 1;
    }
    characters.emplace_back(it, next);
    it = next;
  }
  return characters;
}

}  // namespace

std::int32_t collectSymbolClusters(const fst::SymbolTable& table, SymbolClusterMap& clusters,
                                   ClusterIdMap& clusterIds) {
  const std::string tie = table.Find(static_cast<int64>(1));
  const std::vector<std::string> tieCharacters = charactersOf(tie);
  const auto isTieCharacter = [&](const std::string& character) {
    return std::find(tieCharacters.begin(), tieCharacters.end(), character) != tieCharacters.end();
  };

  std::int32_t longest = 1;
  const auto count = static_cast<std::int64_t>(table.NumSymbols());
  for (std::int64_t i = 2; i < count; ++i) {
    const auto label = static_cast<std::int32_t>(i);
    const std::string text = table.Find(static_cast<int64>(i));
    const bool split = tie.empty() || text.find(tie) != std::string::npos;

    LabelSequence parts;
    if (!split) {
      parts.push_back(label);
    } else {
      std::string token;
      const auto flush = [&] {
        if (token.empty()) return;
        const int64 partLabel = table.Find(token);
        parts.push_back(partLabel == fst::kNoSymbol ? -1 : static_cast<std::int32_t>(partLabel));
        token.clear();
      };
      for (const std::string& character : charactersOf(text)) {
        if (isTieCharacter(character)) {
          flush();
        } else {
          token += character;
        }
      }
      flush();
      longest = std::max(longest, static_cast<std::int32_t>(parts.size()));
    }
    clusterIds.emplace(parts, label);
    clusters.emplace(label, std::move(parts));
  }
  return longest;
}

std::vector<std::string> splitUtf8Symbols(const std::string& text) {
  std::vector<std::string> symbols;
  auto it = text.begin();
  while (it != text.end()) {
    const auto start = it;
    const std::uint32_t codePoint = utf8::next(it, text.end());
    if (codePoint != 0) symbols.emplace_back(start, it);
  }
  return symbols;
}

std::vector<std::int32_t> symbolsToIds(const std::string& word, const fst::SymbolTable& table) {
  std::vector<std::int32_t> labels;
  for (const std::string& symbol : splitUtf8Symbols(word)) {
    // A character the model has no symbol for (":" in a typed word, say)
    // is ordinary input, not an error: it is left out without a word.
    const int64 label = table.Find(symbol);
    if (label != fst::kNoSymbol) labels.push_back(static_cast<std::int32_t>(label));
  }
  return labels;
}

}  // namespace sulip

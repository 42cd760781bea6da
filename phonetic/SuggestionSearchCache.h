#pragma once
// The results of earlier suggestion searches, by the word they were made for.
//
// Every letter of a word starts a search of the word typed so far, and
// people type the same words again and again: the decoder's spellings of a
// Latin word and the dictionary rows found for a Bangla text are the same
// each time, so they are made once and kept. A result is only as good as
// the data it came from: the cache is emptied whenever the decoder's model
// or a dictionary changed since it was filled, which each of them tells by
// moving the word data's generation on (platform/WordDataGeneration.h). It
// holds a bounded number of results and starts afresh when full, so a long
// run cannot grow it without end.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace sulip {

class SuggestionSearchCache {
 public:
  // Results per kind kept before the cache starts afresh.
  static constexpr std::size_t kMostResults = 2048;

  // Empties the cache when `now` differs from the word data's generation it
  // was filled from.
  void useDataGeneration(std::uint64_t now);

  // The decoder's spelling per path for a lower-cased Latin word (empty for
  // a path without text), or null when not kept.
  const std::vector<std::string>* spellings(const std::string& decoderWord) const;
  void keepSpellings(const std::string& decoderWord, std::vector<std::string> spellings);

  // The dictionary rows (completions, then variants) found for a
  // transliteration and the decoder's first spelling, or null when not kept.
  const std::vector<std::string>* dictionaryRows(const std::string& bangla, const std::string& firstDecoded) const;
  void keepDictionaryRows(const std::string& bangla, const std::string& firstDecoded, std::vector<std::string> rows);

  // A row's text in UTF-16, as the suggestion window takes it: rows come
  // back with every letter of a word, and converting each again costs more
  // than finding it. The reference holds until the next call.
  const std::u16string& wide(const std::string& row);

 private:
  using Results = std::unordered_map<std::string, std::vector<std::string>>;
  static std::string rowsKey(const std::string& bangla, const std::string& firstDecoded);
  static void keep(Results& results, std::string key, std::vector<std::string> value);

  std::uint64_t dataGeneration_ = 0;
  Results spellings_;
  Results dictionaryRows_;
  std::unordered_map<std::string, std::u16string> wideRows_;
};

}  // namespace sulip

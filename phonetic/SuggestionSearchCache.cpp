/*
 * Keeps the decoder's spellings and the dictionary rows in two maps, and the UTF-16 form of rows
 * in a third, each emptied whole once it holds kMostResults entries. The lookups hand out pointers
 * into the maps, and a clear ends them, so a caller that keeps a result then looks it up again
 * rather than holding the vector it passed in.
 */
#include "phonetic/SuggestionSearchCache.h"

#include <utility>

#include "core/base/TextConversions.h"

namespace sulip {

// Only the two result maps are dropped: a row's UTF-16 form comes from its text alone, so
// wideRows_ stays valid across generations.
void SuggestionSearchCache::useDataGeneration(std::uint64_t now) {
  if (now == dataGeneration_) return;
  dataGeneration_ = now;
  spellings_.clear();
  dictionaryRows_.clear();
}

const std::vector<std::string>* SuggestionSearchCache::spellings(const std::string& decoderWord) const {
  const auto found = spellings_.find(decoderWord);
  return found == spellings_.end() ? nullptr : &found->second;
}

void SuggestionSearchCache::keepSpellings(const std::string& decoderWord, std::vector<std::string> spellings) {
  keep(spellings_, decoderWord, std::move(spellings));
}

const std::vector<std::string>* SuggestionSearchCache::dictionaryRows(const std::string& bangla,
                                                                      const std::string& firstDecoded) const {
  const auto found = dictionaryRows_.find(rowsKey(bangla, firstDecoded));
  return found == dictionaryRows_.end() ? nullptr : &found->second;
}

void SuggestionSearchCache::keepDictionaryRows(const std::string& bangla, const std::string& firstDecoded,
                                               std::vector<std::string> rows) {
  keep(dictionaryRows_, rowsKey(bangla, firstDecoded), std::move(rows));
}

const std::u16string& SuggestionSearchCache::wide(const std::string& row) {
  if (const auto found = wideRows_.find(row); found != wideRows_.end()) return found->second;
  // At kMostResults entries the map is emptied before the new entry goes in, which is why a
  // returned reference lasts only until the next call.
  if (wideRows_.size() >= kMostResults) wideRows_.clear();
  return wideRows_.emplace(row, toUtf16(row)).first->second;
}

// For bangla "ab" and firstDecoded "c" the key is "ab\0c", four bytes. An empty firstDecoded still
// leaves the trailing NUL.
std::string SuggestionSearchCache::rowsKey(const std::string& bangla, const std::string& firstDecoded) {
  // A transliteration ends at its first NUL, so the NUL separates the two
  // texts without ambiguity.
  std::string key;
  key.reserve(bangla.size() + 1 + firstDecoded.size());
  key.append(bangla).push_back('\0');
  key.append(firstDecoded);
  return key;
}

void SuggestionSearchCache::keep(Results& results, std::string key, std::vector<std::string> value) {
  // insert_or_assign replaces a result kept for the same key rather than keeping the older one.
  if (results.size() >= kMostResults) results.clear();
  results.insert_or_assign(std::move(key), std::move(value));
}

}  // namespace sulip

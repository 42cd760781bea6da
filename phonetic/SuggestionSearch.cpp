// The suggestion search of the phonetic layout: which rows the suggestion
// window offers for the word typed so far, and in which order.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string_view>
#include <utility>

#include "decoder/DecoderOptions.h"
#include "decoder/PhoneticDecoder.h"
#include "dictionaries/CCandidates.h"
#include "dictionaries/DictionaryTrie.h"
#include "dictionaries/SuggestionTrie.h"
#include "phonetic/DifferenceTyping.h"
#include "phonetic/NumberWords.h"
#include "phonetic/PhoneticEngine.h"
#include "platform/WordDataGeneration.h"

namespace sulip {

namespace {

// The bounds that keep a search within the typing of the user.
constexpr std::size_t kLongestSearchedWord = 17;  // bytes
constexpr std::size_t kLongestNumber = 9;         // digits; fits below 10^9
constexpr std::size_t kEqualRunThatStops = 4;     // such as "aaaa"
constexpr std::size_t kCompletionsPerPrefix = 4;
// One Bangla letter is three bytes: shorter prefixes would list words by
// the thousand for four of them.
constexpr std::size_t kShortestPrefix = 3;
constexpr std::size_t kShortestVariantWord = 4;

// The decoder's settings for a search.
constexpr std::int32_t kSpellings = 3;
constexpr std::int32_t kBeam = 8000;
constexpr double kWeightThreshold = 4.0;

// The rows before the decoder's spellings: transliteration and typed word.
constexpr std::ptrdiff_t kTypedWordRow = 1;
constexpr std::ptrdiff_t kBuiltinRow = 2;
constexpr std::ptrdiff_t kCompletionsRow = 4;

bool isNumber(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool hasEqualRun(std::string_view word) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    run = (i > 0 && word[i] == word[i - 1]) ? run + 1 : 1;
    if (run >= kEqualRunThatStops) return true;
  }
  return false;
}

std::string asciiLowered(std::string word) {
  for (char& c : word) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return word;
}

// The transliteration as a C string would hold it.
std::string upToNul(std::string text) {
  text.resize(std::min(text.size(), text.find('\0')));
  return text;
}

}  // namespace

std::string PhoneticEngine::builtinWordWithFullStops(const CCandidates& table, const std::string& word) {
  const std::string found = table.getCandidate(word);
  if (found != CCandidates::kNone) return found;
  // The rules read a full stop as part of the word (a danda), so a sentence's
  // last word would never reach its row: its row is looked up without the
  // full stops, and their dandas follow it.
  const std::size_t stem = word.find_last_not_of('.');
  if (stem == std::string::npos || stem + 1 == word.size()) return found;
  const std::string row = table.getCandidate(word.substr(0, stem + 1));
  if (row == CCandidates::kNone) return row;
  return row + upToNul(transliterateWord(word.substr(stem + 1)));
}

std::vector<std::string> uniqueNonEmpty(std::vector<std::string> rows) {
  // Compacted in place, each kept row moved once. The rows are a few dozen
  // at most: a scan of those kept costs less than a hash set built for
  // each search.
  std::size_t kept = 0;
  for (std::string& row : rows) {
    if (row.empty() || std::find(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(kept), row) !=
                           rows.begin() + static_cast<std::ptrdiff_t>(kept)) {
      continue;
    }
    if (&rows[kept] != &row) rows[kept] = std::move(row);
    ++kept;
  }
  rows.resize(kept);
  return rows;
}

bool PhoneticEngine::searchStopsAtOnce() const { return latinWord.size() > kLongestSearchedWord; }

void PhoneticEngine::searchSuggestions() {
  // The window shows the typed word with the rows; nothing but the search
  // itself comes between.
  SuggestionList list{.typedWord = utf8ToWide(latinWord)};
  selectedRow = 0;

  const bool number = isNumber(latinWord);
  if (number && latinWord.size() <= kLongestNumber) {
    searchNumber(list);
  } else if (number || latinWord.size() > kLongestSearchedWord || hasEqualRun(latinWord)) {
    // The rows of an earlier word stay on show; a commit must not learn one
    // of them for this word.
    rowsStale = true;
    list.fill = SuggestionList::Fill::keep;
    if (links.showSuggestionList) links.showSuggestionList(list);
  } else {
    searchWord(list);
  }

  if (links.fitSuggestionWidth) links.fitSuggestionWidth();
}

void PhoneticEngine::searchNumber(SuggestionList& list) {
  std::int32_t value = 0;
  for (const char digit : latinWord) value = value * 10 + (digit - '0');
  const std::string bangla = upToNul(transliterateWord(latinWord));
  candidates = {bangla, latinWord, context.numberWords->numify(value)};
  rowsStale = false;
  if (!links.showSuggestionList) return;
  // Exactly the three rows, whatever the previous search left in the grid.
  list.fill = SuggestionList::Fill::exact;
  for (const std::string& row : candidates) list.rows.push_back(utf8ToWide(row));
  links.showSuggestionList(list);
  if (links.selectSuggestion) links.selectSuggestion(selectedRow);
}

void PhoneticEngine::searchWord(SuggestionList& list) {
  searchCache.useDataGeneration(platform::wordDataGeneration());

  decoderWord = asciiLowered(latinWord);
  // Written in this order, as the decoder's options always are.
  FLAGS_pmass = 0.0;
  FLAGS_nbest = kSpellings;
  FLAGS_word = decoderWord;
  FLAGS_beam = kBeam;
  FLAGS_thresh = kWeightThreshold;
  FLAGS_accumulate = true;
  FLAGS_nlog_probs = false;
  // A run that writes the decoder's transducers to files always decodes.
  const std::vector<std::string>* kept = FLAGS_write_fsts ? nullptr : searchCache.spellings(decoderWord);
  if (kept == nullptr) {
    searchCache.keepSpellings(decoderWord, decodeSpellings());
    kept = searchCache.spellings(decoderWord);
  }
  const std::vector<std::string>& spellings = *kept;
  pathCount = static_cast<std::int32_t>(spellings.size());

  // Two spare empty rows keep the completions' place inside the list.
  candidates.assign(spellings.size() + 2, std::string());
  std::copy(spellings.begin(), spellings.end(), candidates.begin());
  const std::string firstDecoded = spellings.empty() ? std::string() : spellings.front();

  const std::string bangla = upToNul(transliterateWord(latinWord));
  candidates.insert(candidates.begin(), bangla);
  candidates.insert(candidates.begin() + kTypedWordRow, latinWord);

  builtinWord = builtinWordWithFullStops(*context.builtinCandidates, latinWord);
  if (builtinWord != CCandidates::kNone) {
    autoPicked = true;
    candidates.insert(candidates.begin() + kBuiltinRow, builtinWord);
  }

  const std::vector<std::string>* rows = searchCache.dictionaryRows(bangla, firstDecoded);
  if (rows == nullptr) {
    searchCache.keepDictionaryRows(bangla, firstDecoded, dictionaryRows(bangla, firstDecoded));
    rows = searchCache.dictionaryRows(bangla, firstDecoded);
  }
  candidates.insert(candidates.begin() + kCompletionsRow, rows->begin(), rows->end());

  candidates = uniqueNonEmpty(std::move(candidates));
  rowsStale = false;
  showRows(list);
  autoPick(bangla);
}

std::vector<std::string> PhoneticEngine::decodeSpellings() {
  std::vector<PronunciationPath> paths;
  try {
    paths = phoneticDecoder.decodeWord(FLAGS_word, FLAGS_nbest, FLAGS_beam, static_cast<float>(FLAGS_thresh),
                                       FLAGS_write_fsts, FLAGS_accumulate, FLAGS_pmass);
  } catch (const std::exception&) {
    // A word the decoder cannot read has no spellings; the other sources
    // still have rows for it.
  }
  std::vector<std::string> spellings(paths.size());
  const fst::SymbolTable* symbols = phoneticDecoder.outputSymbols;
  for (std::size_t i = 0; i < paths.size() && symbols != nullptr; ++i) {
    for (const std::int32_t label : paths[i].uniqueOutputLabels) spellings[i] += symbols->Find(label);
  }
  return spellings;
}

std::vector<std::string> PhoneticEngine::dictionaryRows(const std::string& bangla, const std::string& firstDecoded) {
  if (bangla.size() >= kShortestPrefix || firstDecoded.size() >= kShortestPrefix) {
    addCompletions(bangla);
    addCompletions(firstDecoded);
  }
  if (bangla.size() >= kShortestVariantWord) {
    for (std::string& variant : context.suggestionTrie->lookupVariants(bangla)) {
      completions.push_back(std::move(variant));
    }
  }
  std::vector<std::string> rows = std::move(completions);
  completions.clear();
  return rows;
}

void PhoneticEngine::addCompletions(const std::string& prefix) {
  if (prefix.size() < kShortestPrefix) return;
  try {
    agent.set_query(prefix.data(), prefix.size());
    // The first four in the dictionary's order are kept, so the search
    // stops there rather than listing every word with the prefix.
    while (keyset.num_keys() < kCompletionsPerPrefix && context.dictionaryTrie->predictive_search(agent)) {
      keyset.push_back(agent.key());
    }
    for (std::size_t i = 0; i < keyset.num_keys(); ++i) {
      completions.emplace_back(keyset[i].ptr(), keyset[i].length());
    }
  } catch (const marisa::Exception&) {
    // A dictionary that cannot be searched (never loaded) adds nothing.
  }
  keyset.reset();
}

}  // namespace sulip

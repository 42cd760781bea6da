// The closing steps of a suggestion search: the rows reach the window and
// the engine picks the text that should stand for the word on its own.

#include <algorithm>

#include "dictionaries/CCandidates.h"
#include "dictionaries/UserCandidates.h"
#include "phonetic/PhoneticEngine.h"

namespace sulip {

namespace {

// The first rows (transliteration and typed word) may be Latin; a Latin
// row further down is a decoder spelling that is no Bangla word.
constexpr std::size_t kFirstFilteredRow = 2;
// An emoticon stands in the row of the typed word.
constexpr std::int32_t kTypedWordRow = 1;

bool startsWithAsciiLetter(const std::string& row) {
  if (row.empty()) return false;
  const char c = row.front();
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

void PhoneticEngine::showRows(SuggestionList& list) {
  const bool shown = static_cast<bool>(links.showSuggestionList);
  for (std::size_t i = 0; i < candidates.size();) {
    if (i >= kFirstFilteredRow && startsWithAsciiLetter(candidates[i])) {
      // Removed from the list too, so that its indexes stay the grid's.
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (shown) list.rows.push_back(searchCache.wide(candidates[i]));
    ++i;
  }
  if (shown) links.showSuggestionList(list);
}

void PhoneticEngine::chooseRow(std::int32_t row) {
  if (row < 0 || static_cast<std::size_t>(row) >= candidates.size()) return;
  selectedRow = row;
  output = candidates[static_cast<std::size_t>(row)];
}

void PhoneticEngine::autoPick(const std::string& bangla) {
  if (!suggestionsActive()) return;
  const auto select = [&](std::int32_t row) {
    selectedRow = row;
    if (links.selectSuggestion) links.selectSuggestion(row);
  };
  // The row that holds `text`, or the first row when none does.
  const auto rowOf = [&](const std::string& text) {
    const auto found = std::find(candidates.begin(), candidates.end(), text);
    return found == candidates.end() ? 0 : static_cast<std::int32_t>(found - candidates.begin());
  };

  learnedWord = context.userCandidates->getCandidate(latinWord);
  if (std::find(emoticons.begin(), emoticons.end(), latinWord) != emoticons.end()) {
    // Typed at once: the emoticon replaces its transliteration.
    autoPicked = true;
    selectedRow = kTypedWordRow;
    output = latinWord;
    sendOutput();
    select(selectedRow);
  } else if (learnedWord != latinWord) {
    autoPicked = true;
    select(rowOf(learnedWord));
    output = learnedWord;
  } else if (builtinWord != CCandidates::kNone) {
    autoPicked = true;
    select(rowOf(builtinWord));
    output = builtinWord;
  } else {
    autoPicked = false;
    select(rowOf(bangla));
    output = wordBangla;
  }
}

}  // namespace sulip

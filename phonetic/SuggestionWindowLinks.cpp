/*
 * Builds the session links as lambdas. The two start links queue work for the searcher and a
 * placement worker, and the window links forward to _wndSuggest after a null check. The engine is
 * captured by reference, so it must outlive the links it is given.
 */
#include "phonetic/SuggestionWindowLinks.h"

#include "phonetic/SulipFstSearcher.h"
#include "phonetic/SulipSuggestionGUIThread.h"
#include "ui/TwndSuggest.h"

namespace sulip {

PhoneticSessionLinks suggestionWindowLinks(PhoneticEngine& engine) {
  return PhoneticSessionLinks{
      .startSearch = [&engine] { SulipFstSearcher::start(engine); },
      .startPlacement = [] { SulipSuggestionGUIThread::start(); },
      .isSuggestionsShown = [] { return _wndSuggest != nullptr && _wndSuggest->isSuggestionsShown(); },
      .selectSuggestion =
          [](std::int32_t row) {
            if (_wndSuggest != nullptr) _wndSuggest->selectSuggestion(row);
          },
      .suggestionRowChanged =
          [](std::int32_t row) {
            if (_wndSuggest != nullptr) _wndSuggest->suggestionRowChanged(row);
          },
      .hideSuggestions =
          [] {
            if (_wndSuggest != nullptr) _wndSuggest->hideSuggestions();
          },
  };
}

}  // namespace sulip

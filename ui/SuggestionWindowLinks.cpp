/*
 * Wires the phonetic engine's and the fixed-layout processor's link callbacks to the suggestion
 * window. Every callback reads _wndSuggest at the moment it runs instead of capturing it, so one
 * binding holds across the window's creation and destruction. With no window, actions are skipped,
 * the shown-check answers false and the row count is zero. Both engines share the same placement
 * starter, shown-check and hide routine.
 */
#include "ui/SuggestionWindowLinks.h"

#include "fixedlayout/FixedLayoutProcessor.h"
#include "phonetic/PhoneticEngine.h"
#include "ui/SuggestionPlacement.h"
#include "ui/SulipSuggestionGUIThread.h"
#include "ui/TwndSuggest.h"

namespace sulip {

namespace {

// Runs `call` on the window when there is one.
template <typename Call>
void onWindow(Call call) {
  // The caller's lambda runs only on a live window, so each binding below needs no null check of
  // its own.
  if (_wndSuggest != nullptr) call(*_wndSuggest);
}

// False with no window, the same answer callers get once the window is gone.
bool windowShown() { return _wndSuggest != nullptr && _wndSuggest->isSuggestionsShown(); }

void hideWindow() {
  onWindow([](TwndSuggest& window) { window.hideSuggestions(); });
}

}  // namespace

void bindSuggestionWindowLinks(PhoneticEngine& engine, FixedLayoutProcessor& processor) {
  const auto startPlacement = [] { SulipSuggestionGUIThread::start(); };

  PhoneticSessionLinks& session = engine.links;
  session.startPlacement = startPlacement;
  session.dropPlacements = [] { dropPlacementsStartedSoFar(); };
  session.isSuggestionsShown = windowShown;
  session.selectSuggestion = [](std::int32_t row) {
    onWindow([row](TwndSuggest& window) { window.selectSuggestion(row); });
  };
  session.suggestionRowChanged = [](std::int32_t row) {
    onWindow([row](TwndSuggest& window) { window.suggestionRowChanged(row); });
  };
  session.hideSuggestions = hideWindow;
  session.showSuggestionList = [](const SuggestionList& list) {
    onWindow([&list](TwndSuggest& window) { window.showSuggestionList(list); });
  };
  session.fitSuggestionWidth = [] {
    // The bar is refreshed first so the fit measures its new content; the fixed-layout fit below
    // skips the refresh.
    onWindow([](TwndSuggest& window) {
      window.refreshSuggestionBar();
      window.fitSuggestionWidth();
    });
  };

  FixedLayoutLinks& fixed = processor.links;
  fixed.startPlacement = startPlacement;
  fixed.windowExists = [] { return _wndSuggest != nullptr; };
  fixed.isSuggestionsShown = windowShown;
  // Zero rows without a window, so row loops in the processor run no times.
  fixed.suggestionRowCount = [] { return _wndSuggest != nullptr ? _wndSuggest->rowCount() : 0; };
  fixed.hideSuggestions = hideWindow;
  fixed.showTypedWord = [](const std::u16string& word) {
    onWindow([&word](TwndSuggest& window) { window.dataInput->setCaption(word); });
  };
  fixed.showSuggestionList = [](const SuggestionList& list) {
    onWindow([&list](TwndSuggest& window) { window.showFixedSuggestionList(list); });
  };
  fixed.fitSuggestionWidth = [] {
    onWindow([](TwndSuggest& window) { window.fitSuggestionWidth(); });
  };
  fixed.syncSuggestionRow = [] {
    onWindow([](TwndSuggest& window) { window.syncSuggestionRow(); });
  };
  fixed.syncSuggestionRowOrCommit = [] {
    onWindow([](TwndSuggest& window) { window.syncSuggestionRowOrCommit(); });
  };
}

}  // namespace sulip

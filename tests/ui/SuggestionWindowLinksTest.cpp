// Who binds the engines' links: the global objects bind the phonetic search,
// which runs with or without a window; the suggestion window binds the rest
// when it is made, and they reach whichever window is in use.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/GlobalObjects.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"
#include "ui/TwndSuggest.h"

namespace sulip {
namespace {

using ::testing::Each;

// The fixture makes only the global objects and no window, so at first only the links those
// objects bind are set. The destructor clears `_wndSuggest`, which a test may point at a window it
// owns.
class SuggestionWindowLinks : public ::testing::Test {
 protected:
  SuggestionWindowLinks() {
    desktop.environment().set(u"ProgramData", (desktop.registry().folder() / "ProgramData").u16string());
    g.emplace();
    g->typingState = 1;
  }
  ~SuggestionWindowLinks() override { _wndSuggest = nullptr; }

  // Whether each link to the window and its placement is bound.
  std::vector<bool> windowLinksBound() const {
    // Each entry is true when that link is set: eight of the phonetic session's links and ten of
    // the fixed layout's.
    const PhoneticSessionLinks& s = g->phoneticEngine.links;
    const FixedLayoutLinks& f = g->fixedLayoutProcessor.links;
    return {bool(s.startPlacement),     bool(s.dropPlacements),      bool(s.isSuggestionsShown),
            bool(s.selectSuggestion),   bool(s.suggestionRowChanged), bool(s.hideSuggestions),
            bool(s.showSuggestionList), bool(s.fitSuggestionWidth),   bool(f.startPlacement),
            bool(f.windowExists),       bool(f.isSuggestionsShown),   bool(f.suggestionRowCount),
            bool(f.hideSuggestions),    bool(f.showTypedWord),        bool(f.showSuggestionList),
            bool(f.fitSuggestionWidth), bool(f.syncSuggestionRow),    bool(f.syncSuggestionRowOrCommit)};
  }

  platform::SimulatedDesktop desktop;
  std::optional<GlobalObjects> g;
};

TEST_F(SuggestionWindowLinks, TheWindowBindsItsOwnWhenItIsMade) {
  // The search link is set by the global objects before any window exists.
  EXPECT_TRUE(g->phoneticEngine.links.startSearch);
  EXPECT_THAT(windowLinksBound(), Each(false));

  // Constructing the window alone binds all eighteen links.
  std::optional<TwndSuggest> window(std::in_place);
  EXPECT_THAT(windowLinksBound(), Each(true));
  const FixedLayoutLinks& fixed = g->fixedLayoutProcessor.links;
  // The links are bound but report no window until `_wndSuggest` points at this one.
  EXPECT_FALSE(fixed.windowExists()) << "not in use until its creator says so";
  _wndSuggest = &*window;
  EXPECT_TRUE(fixed.windowExists());
  fixed.showTypedWord(u"ami");
  EXPECT_EQ(window->dataInput->caption(), u"ami");

  // Once the window is destroyed, the links answer as if there were no window: no window, zero
  // rows and nothing shown.
  window.reset();
  EXPECT_FALSE(fixed.windowExists()) << "a window gone counts as absent";
  EXPECT_EQ(fixed.suggestionRowCount(), 0);
  EXPECT_FALSE(g->phoneticEngine.links.isSuggestionsShown());
}

TEST_F(SuggestionWindowLinks, ASearchWithoutAWindowStillPicksTheLearnedWord) {
  // An application is needed so that `processMessages()` can run the search's queued work.
  toolkit::Application application;
  PhoneticEngine& engine = g->phoneticEngine;
  g->userCandidates.learn(1, "ami", "\xE0\xA6\x86\xE0\xA6\xAE\xE0\xA6\xBF");  // আমি
  engine.latinWord = "ami";
  ASSERT_TRUE(engine.links.startSearch);
  // The search runs with no window made. After the messages run, it has output the learned word
  // and marked it as picked automatically.
  engine.links.startSearch();
  application.processMessages();
  EXPECT_EQ(engine.output, "\xE0\xA6\x86\xE0\xA6\xAE\xE0\xA6\xBF");
  EXPECT_TRUE(engine.autoPicked);
}

}  // namespace
}  // namespace sulip

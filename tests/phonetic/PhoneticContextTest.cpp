// The session reads the shared state only through its context: bound to
// values of a test's own, with no global objects and no desktop, it follows
// them as they change.

#include <gtest/gtest.h>

#include <cstdint>

#include "phonetic/PhoneticEngine.h"

namespace sulip {
namespace {

struct SharedState {
  bool mapNumpad = true;
  bool traverseTab = true;
  bool suggestions = true;
  std::int32_t env = 0;
  std::int32_t typingState = 0;
  bool unicodeOutput = true;
  std::uint8_t altGrHeld = 0;
  bool modernBar = false;

  PhoneticContext context() {
    return {.mapNumpad = &mapNumpad,
            .traverseTab = &traverseTab,
            .sulipPhoneticSuggestions = &suggestions,
            .env = &env,
            .typingState = &typingState,
            .unicodeOutput = &unicodeOutput,
            .altGrHeld = &altGrHeld,
            .modernSuggestionBar = &modernBar};
  }
};

TEST(PhoneticContext, SuggestionsFollowTheBoundSettingsAndOutput) {
  SharedState state;
  PhoneticEngine engine;
  engine.context = state.context();
  struct Case {
    std::int32_t env;
    bool suggestions;
    bool unicode;
    bool active;
  };
  for (const Case& c : {Case{0, true, true, true}, Case{1, true, true, false}, Case{0, false, true, false},
                        Case{0, true, false, false}}) {
    state.env = c.env;
    state.suggestions = c.suggestions;
    state.unicodeOutput = c.unicode;
    EXPECT_EQ(engine.suggestionsActive(), c.active) << c.env << c.suggestions << c.unicode;
  }
}

TEST(PhoneticContext, AKeyPassesOnWhileTheBoundTypingStateIsOff) {
  SharedState state;
  PhoneticEngine engine;
  engine.context = state.context();
  std::uint8_t handled = 1;
  engine.onKeyDown('A', &handled);
  EXPECT_EQ(handled, 0);
  EXPECT_TRUE(engine.latinWord.empty());
}

}  // namespace
}  // namespace sulip

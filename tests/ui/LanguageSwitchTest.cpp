// What one language switch does, and the per-window language memory.

#include <gtest/gtest.h>

#include <map>

#include "ui/LanguageSwitch.h"

namespace sulip {
namespace {

using platform::WindowHandle;

// State 1 is Bangla and 0 is English. A toggle flips the state and remembers the window, and only
// leaving Bangla resets the engines. The layout name is shown and tray icon 0 is used exactly when
// the resulting state is Bangla. Suggestions are hidden whenever the starting state is English.
TEST(LanguageSwitchTest, FourCasesOfStateAndToggle) {
  struct Case {
    const char* name;
    std::int32_t typingState;
    bool toggle;
    LanguageSwitchStep expected;
  };
  const Case cases[] = {
      {"Bangla, toggled off", 1, true,
       {.typingState = 0, .resetEngines = true, .colours = SwitchColourRow::englishAfterToggle,
        .showLayoutName = false, .trayIconIndex = 1, .rememberWindow = true, .hideSuggestions = false}},
      {"Bangla, shown again", 1, false,
       {.typingState = 1, .resetEngines = false, .colours = SwitchColourRow::bangla,
        .showLayoutName = true, .trayIconIndex = 0, .rememberWindow = false, .hideSuggestions = false}},
      {"English, toggled on", 0, true,
       {.typingState = 1, .resetEngines = false, .colours = SwitchColourRow::bangla,
        .showLayoutName = true, .trayIconIndex = 0, .rememberWindow = true, .hideSuggestions = true}},
      {"English, shown again", 0, false,
       {.typingState = 0, .resetEngines = false, .colours = SwitchColourRow::englishShownAgain,
        .showLayoutName = false, .trayIconIndex = 1, .rememberWindow = false, .hideSuggestions = true}},
  };
  for (const Case& c : cases) EXPECT_EQ(languageSwitchStep(c.typingState, c.toggle), c.expected) << c.name;
}

// The two English rows share their last two colours and differ only in the first one.
TEST(LanguageSwitchTest, ColourRowsDifferOnlyWhereTheyShould) {
  EXPECT_EQ(switchColours(SwitchColourRow::bangla),
            (SwitchColours{{117, 191, 100}, {127, 207, 108}, {136, 222, 117}}));
  EXPECT_EQ(switchColours(SwitchColourRow::englishAfterToggle),
            (SwitchColours{{238, 77, 76}, {255, 90, 89}, {255, 102, 102}}));
  EXPECT_EQ(switchColours(SwitchColourRow::englishShownAgain),
            (SwitchColours{{209, 92, 89}, {255, 90, 89}, {255, 102, 102}}));
}

// The memory writes into a map owned by the fixture, so tests can inspect what was recorded. The
// handles are arbitrary distinct numbers.
class WindowLanguageMemoryTest : public ::testing::Test {
 protected:
  static constexpr WindowHandle kEditor = 0x101;
  static constexpr WindowHandle kBrowser = 0x202;
  static constexpr WindowHandle kTaskBar = 0x303;

  std::map<WindowHandle, bool> states;
  WindowLanguageMemory memory{states};
};

// The arguments are the window, whether it is an application window, and whether Bangla is on now.
// A remembered window wants a toggle when its state differs. An unseen window wants one only while
// Bangla is on, and a non-application window never does. The tracker records no state, but it does
// update the last application window.
TEST_F(WindowLanguageMemoryTest, TrackerFlipsForRememberedAndNewWindows) {
  memory.remember(kEditor, true);
  EXPECT_FALSE(memory.trackerWantsToggle(kEditor, true, true)) << "same state";
  EXPECT_TRUE(memory.trackerWantsToggle(kEditor, true, false)) << "remembered Bangla, now English";
  EXPECT_TRUE(memory.trackerWantsToggle(kBrowser, true, true)) << "first seen while Bangla is on";
  EXPECT_FALSE(memory.trackerWantsToggle(kBrowser, true, false)) << "first seen while English is on";
  EXPECT_EQ(states.count(kBrowser), 0u) << "the tracker itself records nothing";
  EXPECT_FALSE(memory.trackerWantsToggle(kTaskBar, false, true)) << "no application";
  EXPECT_EQ(memory.lastApplicationWindow(), kBrowser);
}

// A switch from a window that is not an application is directed to the last application seen, or
// to the window itself if none has been seen.
TEST_F(WindowLanguageMemoryTest, SwitchFromTheBarOrTaskBarIsForTheLastApplication) {
  EXPECT_EQ(memory.switchWindow(kTaskBar, false), kTaskBar) << "no application seen yet";
  EXPECT_EQ(memory.switchWindow(kEditor, true), kEditor);
  EXPECT_EQ(memory.switchWindow(kTaskBar, false), kEditor);
  memory.trackerWantsToggle(kBrowser, true, false);
  EXPECT_EQ(memory.switchWindow(kTaskBar, false), kBrowser);
}

// rememberIfUnseen never overwrites an existing entry, whereas remember always does.
TEST_F(WindowLanguageMemoryTest, RememberIfUnseenKeepsTheFirstState) {
  memory.rememberIfUnseen(kEditor, true);
  memory.rememberIfUnseen(kEditor, false);
  EXPECT_TRUE(states.at(kEditor));
  memory.remember(kEditor, false);
  EXPECT_FALSE(states.at(kEditor));
}

}  // namespace
}  // namespace sulip

// The settings window: its working copy, what Apply copies and says, the
// values shown for live settings out of range, the previews and their undo,
// opening through the bar and the restart.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GlobalObjects.h"
#include "core/SingleInstance.h"
#include "core/base/TextConversions.h"
#include "platform/Registry.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "shared/FailingFileSystem.h"
#include "toolkit/Application.h"
#include "toolkit/Screen.h"
#include "toolkit/StyleManager.h"
#include "ui/BarGeometry.h"
#include "ui/LayoutDrop.h"
#include "ui/ProgramStyles.h"
#include "ui/SettingsWindow.h"
#include "ui/SulipDirectHWND.h"

namespace sulip {
namespace {

// The fixture has a simulated desktop, an application, the program's styles with Sulip Light
// active, global objects and a bar. g and bar are optional so they can be built after the styles
// are set. Being declared last, they are destroyed before the application and desktop.
class SettingsWindowTest : public ::testing::Test {
 protected:
  SettingsWindowTest() {
    desktop.environment().set(u"ProgramData", (desktop.registry().folder() / "ProgramData").u16string());
    registerProgramStyles();
    toolkit::styleManager().trySetStyle(u"Sulip Light", false);
    g.emplace();
    g->settings.appTheme = u"Sulip Light";
    g->settings.env = 1;
    bar.emplace();
    plugBarServices(*bar);
  }
  // Closes any window a test left open and clears the global pointer, so the next test starts with
  // no window.
  ~SettingsWindowTest() override {
    if (_wndSettings != nullptr) _wndSettings->close();
    _wndSettings = nullptr;
  }

  // Opens through the bar's menu handler, as the user would; the window is then found through the
  // global _wndSettings.
  TwndSettings& open() {
    bar->itemSulipSettingsClick();
    EXPECT_NE(_wndSettings, nullptr);
    return *_wndSettings;
  }
  // A fresh RegistrySettings loads from the store, so checks see what Apply wrote and not the live
  // copy.
  RegistrySettings saved() const {
    RegistrySettings read;
    read.loadAll();
    return read;
  }
  // Tells whether the value exists in the store at all, which proves that nothing was written
  // before Apply.
  bool storedValue(std::u16string_view name) {
    return desktop.registry().open(RegistrySettings::kSettingsKey, platform::RegistryAccess::ReadOnly)->valueExists(name);
  }
  std::vector<platform::SimulatedMessageBoxes::Shown> boxes() { return desktop.messageBoxes().log(); }
  // The image indices of three bar buttons. Tests compare them to triples such as {0, 3, 4} under
  // Sulip Light and {5, 6, 7} after a Sulip Yellow preview.
  BarGlyphs barGlyphsShown() const {
    return {bar->btnDrag->imageIndex(), bar->btnSettings->imageIndex(), bar->btnInfo->imageIndex()};
  }

  platform::SimulatedDesktop desktop;
  toolkit::Application app;
  std::optional<GlobalObjects> g;
  std::optional<TSulipDirectHWND> bar;
};

// --- Creation and the values shown. ---

TEST_F(SettingsWindowTest, ThemeListIsSortedWithoutTheSystemStyleAndFindsTheLiveOneIgnoringCase) {
  // Mixed case on purpose: the match ignores case, so "Sulip Dark Blue" is found at index 3, after
  // Classic Dark, Classic Light and Dark.
  g->settings.appTheme = u"sulip DARK blue";
  TwndSettings& w = open();
  EXPECT_EQ(w.optThemeSelector->items(),
            (std::vector<std::u16string>{u"Sulip Classic Dark", u"Sulip Classic Light", u"Sulip Dark",
                                         u"Sulip Dark Blue", u"Sulip Iceberg", u"Sulip Light", u"Sulip Light Blue",
                                         u"Sulip Oravel Dark", u"Sulip Oravel Light", u"Sulip Yellow"}));
  EXPECT_EQ(w.optThemeSelector->itemIndex(), 3);
  // Selected without a preview: nothing applied, nothing written.
  EXPECT_EQ(toolkit::styleManager().activeStyleName(), u"Sulip Light");
  // The working copy keeps the live spelling; the case-insensitive match does not rewrite it.
  EXPECT_EQ(g->pendingSettings.appTheme, u"sulip DARK blue");
}

TEST_F(SettingsWindowTest, AThemeThatNamesNoStyleSelectsNothingAndApplyKeepsIt) {
  g->settings.appTheme = u"Gone Style";
  TwndSettings& w = open();
  // An index of -1 means no item is selected.
  EXPECT_EQ(w.optThemeSelector->itemIndex(), -1);
  w.btnApplySettings->click();
  EXPECT_EQ(g->settings.appTheme, u"Gone Style");
  // With nothing selected, Apply writes the unknown name back as it was.
  EXPECT_EQ(saved().appTheme, u"Gone Style");
}

TEST_F(SettingsWindowTest, ControlsShowTheLiveValuesAndTheWorkingCopyStartsEqual) {
  RegistrySettings& live = g->settings;
  live.mapNumpad = false;
  live.traverseTab = false;
  live.sulipFixedSuggestions = true;
  live.inactiveTime = 42;
  live.switchWidth = 2;
  live.bootState = 2;
  live.trackingState = 1;
  live.langCode = 12;
  live.appOpacity = 70;
  // A stale working-copy value; the controls below must show the live value instead.
  g->pendingSettings.mapNumpad = true;  // left over from an earlier opening
  TwndSettings& w = open();
  EXPECT_FALSE(w.optNumberPad->checked());
  EXPECT_FALSE(w.optTabNavigation->checked());
  EXPECT_TRUE(w.optFixedSuggestions->checked());
  EXPECT_TRUE(w.optStartWithOS->checked());
  EXPECT_EQ(w.spinITime->value(), 42);
  EXPECT_EQ(w.comsWidth->itemIndex(), 2);
  // bootState 2 shows as the tray choice, and trackingState 1 as manual mode.
  EXPECT_TRUE(w.radAsTray->checked());
  EXPECT_TRUE(w.radModeManual->checked());
  EXPECT_EQ(w.comLangTrack->itemIndex(), 12);
  EXPECT_EQ(w.trackAppOpacity->position(), 70);
  // The window opens on page 1 under the General heading.
  EXPECT_EQ(w.scPageViewer1->pageIndex(), 1);
  EXPECT_EQ(w.labHeading->caption(), u"General");

  RegistrySettings expected = live;
  RegistrySettings pending = g->pendingSettings;
  // Fields the window does not edit are not copied.
  pending.appState = expected.appState;
  pending.env = expected.env;
  pending.lastKeyboardLayout = expected.lastKeyboardLayout;
  pending.lastKeyboardScript = expected.lastKeyboardScript;
  EXPECT_EQ(pending, expected);
}

TEST_F(SettingsWindowTest, OutOfRangeLiveValuesAreShownAsTheStoreDefaultsOrNotAtAll) {
  struct Case {
    const char* name;
    std::function<void(RegistrySettings&)> set;
    std::int32_t langIndex;
    std::int32_t opacity;
    std::int32_t widthIndex;
    bool anyBoot;
    bool anyTracking;
  };
  // Each case starts from defaults and puts one field out of range. langCode and appOpacity then
  // show the store defaults, 9 and 50; switchWidth, bootState and trackingState leave their
  // controls with nothing selected.
  const std::vector<Case> cases = {
      {"in range", [](RegistrySettings&) {}, 9, 50, 0, true, true},
      {"langCode 13", [](RegistrySettings& s) { s.langCode = 13; }, 9, 50, 0, true, true},
      {"langCode -1", [](RegistrySettings& s) { s.langCode = -1; }, 9, 50, 0, true, true},
      {"appOpacity 101", [](RegistrySettings& s) { s.appOpacity = 101; }, 9, 50, 0, true, true},
      {"appOpacity -5", [](RegistrySettings& s) { s.appOpacity = -5; }, 9, 50, 0, true, true},
      {"switchWidth 3", [](RegistrySettings& s) { s.switchWidth = 3; }, 9, 50, -1, true, true},
      {"bootState 3", [](RegistrySettings& s) { s.bootState = 3; }, 9, 50, 0, false, true},
      {"trackingState -1", [](RegistrySettings& s) { s.trackingState = -1; }, 9, 50, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset each time, so only the one broken field differs from the defaults.
    g->settings = RegistrySettings{};
    c.set(g->settings);
    TwndSettings& w = open();
    EXPECT_EQ(w.comLangTrack->itemIndex(), c.langIndex);
    EXPECT_EQ(w.trackAppOpacity->position(), c.opacity);
    EXPECT_EQ(w.comsWidth->itemIndex(), c.widthIndex);
    EXPECT_EQ(w.radAsLast->checked() || w.radAsTopbar->checked() || w.radAsTray->checked(), c.anyBoot);
    EXPECT_EQ(w.radModeWindow->checked() || w.radModeManual->checked(), c.anyTracking);
    // Closed each time, so the next open builds a fresh window from the new live values.
    w.close();
  }
}

// --- Handlers and Apply. ---

TEST_F(SettingsWindowTest, ControlsWriteOnlyTheWorkingCopyUntilApply) {
  TwndSettings& w = open();
  w.optNumberPad->click();
  w.optLayoutShortucts->click();
  w.radAsTopbar->click();
  w.radModeManual->click();
  w.comLangTrack->selectFromUser(3);
  w.spinITime->setValue(7);
  w.trackAppOpacity->setPosition(20);
  // mapNumpad starts true and the click turns only the working copy false; the live value and the
  // store stay unchanged until Apply.
  EXPECT_FALSE(g->pendingSettings.mapNumpad);
  EXPECT_TRUE(g->settings.mapNumpad);
  EXPECT_FALSE(storedValue(u"mapNumpad"));

  w.btnApplySettings->click();
  const RegistrySettings& live = g->settings;
  EXPECT_FALSE(live.mapNumpad);
  EXPECT_FALSE(live.layoutShortcuts);
  EXPECT_EQ(live.bootState, 1);
  EXPECT_EQ(live.trackingState, 1);
  EXPECT_EQ(live.langCode, 3);
  EXPECT_EQ(live.inactiveTime, 7);
  EXPECT_EQ(live.appOpacity, 20);
  EXPECT_TRUE(live.traverseTab);  // untouched: written back as it was
  const RegistrySettings read = saved();
  EXPECT_FALSE(read.mapNumpad);
  EXPECT_EQ(read.langCode, 3);
  EXPECT_EQ(read.inactiveTime, 7);
  // The new delay is the fade timer's at once.
  EXPECT_EQ(bar->guiOpac.interval(), 7000u);
  // The window stays open.
  EXPECT_EQ(_wndSettings, &w);
}

TEST_F(SettingsWindowTest, ApplyNeverTakesTheFieldsTheWindowDoesNotEdit) {
  TwndSettings& w = open();
  g->pendingSettings.appState = 1;
  g->pendingSettings.env = 0;
  g->pendingSettings.lastKeyboardLayout = u"Elsewhere";
  g->pendingSettings.lastKeyboardScript = u"Elsewhere";
  w.btnApplySettings->click();
  // The fields the window does not edit keep their live values: the fixture's env 1 and the
  // defaults of the rest.
  EXPECT_EQ(g->settings.appState, 0);
  EXPECT_EQ(g->settings.env, 1);
  EXPECT_EQ(g->settings.lastKeyboardLayout, u"Sulip Phonetic");
  EXPECT_EQ(g->settings.lastKeyboardScript, u"Traditional");
}

TEST_F(SettingsWindowTest, ApplyWithoutChangesWritesEverythingAndSetsTheFadeAgain) {
  TwndSettings& w = open();
  // The timer is turned off first, so Apply can be seen turning it back on.
  bar->guiOpac.setEnabled(false);
  w.btnApplySettings->click();
  // Each listed value exists afterwards though nothing was changed, because Apply writes every
  // field.
  for (std::u16string_view name : {u"mapNumpad", u"bootState", u"langCode", u"appTheme", u"appOpacity"}) {
    EXPECT_TRUE(storedValue(name)) << toUtf8(name);
  }
  EXPECT_TRUE(bar->guiOpac.enabled());
  EXPECT_TRUE(boxes().empty());
}

TEST_F(SettingsWindowTest, ApplyThatCannotBeSavedShowsTheErrorBox) {
  TwndSettings& w = open();
  test::FailingFileSystem fullDisk(desktop.fileSystem(), test::FailingFileSystem::Fault::DiskFull);
  // The registry saves its store through the full disk, so the close of the key fails.
  desktop.registry().saveThrough(&fullDisk);  // the store takes no save
  w.btnApplySettings->click();
  // The normal save path is restored before reading the store back.
  desktop.registry().saveThrough(nullptr);
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find(u"The settings store " + desktop.registry().storeFile().u16string() +
                              u" could not be written"),
            std::u16string::npos)
      << toUtf8(shown[0].text);
  EXPECT_EQ(shown[0].flags, platform::mb::kOk | platform::mb::kIconError);
  // Nothing from the failed Apply reached the store.
  EXPECT_FALSE(storedValue(u"appTheme"));
}

TEST_F(SettingsWindowTest, FadingOffMakesTheBarOpaqueAndStopsTheTimer) {
  bar->guiOpac.setEnabled(true);
  // Start partly transparent, so turning fading off must set the bar back to full alpha, 255.
  bar->setAlphaBlendValue(40);
  TwndSettings& w = open();
  w.optAppOpacitySw->click();
  w.btnApplySettings->click();
  EXPECT_EQ(bar->alphaBlendValue(), 255);
  EXPECT_FALSE(bar->guiOpac.enabled());
  EXPECT_FALSE(g->settings.enableOpacity);
}

TEST_F(SettingsWindowTest, StartWithWindowsChangesTheAutostartValue) {
  // Checks only whether the autostart value exists under the Run key.
  const auto runValue = [this] {
    return desktop.registry()
        .open(RegistrySettings::kRunKey, platform::RegistryAccess::ReadOnly)
        ->valueExists(RegistrySettings::kRunValue);
  };
  TwndSettings& w = open();
  w.optStartWithOS->click();  // off
  w.btnApplySettings->click();
  EXPECT_FALSE(runValue());
  w.optStartWithOS->click();  // on again
  w.btnApplySettings->click();
  EXPECT_TRUE(runValue());
}

TEST_F(SettingsWindowTest, ApplyAsksForARestartAtMostThreeTimes) {
  struct Case {
    const char* name;
    bool modernBefore, fixedBefore, phoneticBefore;
    bool modernAfter, fixedAfter, phoneticAfter;
    int messages;
    std::int32_t env;
  };
  // One box appears for each change of the modern bar, either way, and for each suggestion option
  // only when it is turned on. env drops to 0 exactly when a suggestion option is turned on. For
  // example, "all three the other way" gives 1 box and env 1.
  const std::vector<Case> cases = {
      {"nothing changed", false, false, true, false, false, true, 0, 1},
      {"modern bar on", false, false, true, true, false, true, 1, 1},
      {"modern bar off", true, false, true, false, false, true, 1, 1},
      {"fixed suggestions on", false, false, true, false, true, true, 1, 0},
      {"fixed suggestions off", false, true, true, false, false, true, 0, 1},
      {"phonetic suggestions off", false, false, true, false, false, false, 0, 1},
      {"phonetic suggestions on", false, false, false, false, false, true, 1, 0},
      {"both suggestions on", false, false, false, false, true, true, 2, 0},
      {"all three", false, false, false, true, true, true, 3, 0},
      {"all three the other way", true, true, true, false, false, false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g->settings.rebootSuggestionUI = c.modernBefore;
    g->settings.sulipFixedSuggestions = c.fixedBefore;
    g->settings.sulipPhoneticSuggestions = c.phoneticBefore;
    g->settings.env = 1;
    desktop.messageBoxes().clearLog();
    TwndSettings& w = open();
    // Only the options whose state differs are clicked, since each click toggles.
    if (c.modernAfter != c.modernBefore) w.optModernSuggestionBar->click();
    if (c.fixedAfter != c.fixedBefore) w.optFixedSuggestions->click();
    if (c.phoneticAfter != c.phoneticBefore) w.optPhoneticSuggestions->click();
    w.btnApplySettings->click();

    const auto shown = boxes();
    ASSERT_EQ(static_cast<int>(shown.size()), c.messages);
    for (const auto& box : shown) {
      EXPECT_EQ(box.text, u"Please restart Sulip.");
      EXPECT_EQ(box.caption, u"Sulip");
      EXPECT_EQ(box.flags, platform::mb::kIconInformation | platform::mb::kOk);
      // In front of the window it answers, with the keys: not behind a
      // window kept on top.
      EXPECT_EQ(box.placement, (platform::MessageBoxes::Placement{.owner = w.handle()}));
    }
    EXPECT_EQ(g->settings.env, c.env);
    EXPECT_EQ(g->settings.rebootSuggestionUI, c.modernAfter);
    EXPECT_EQ(g->settings.sulipFixedSuggestions, c.fixedAfter);
    EXPECT_EQ(g->settings.sulipPhoneticSuggestions, c.phoneticAfter);
    // A second Apply changes nothing more and asks nothing.
    desktop.messageBoxes().clearLog();
    // After the first Apply the live values equal the window's, so a second Apply finds no change
    // to report.
    w.btnApplySettings->click();
    EXPECT_TRUE(boxes().empty());
    w.close();
  }
}

// --- Previews and their undo. ---

TEST_F(SettingsWindowTest, PreviewedStyleAndGlyphsAreUndoneByTheCloseButton) {
  TwndSettings& w = open();
  // Picking a theme previews it at once, both in the style manager and on the bar's glyphs.
  w.optThemeSelector->selectFromUser(w.optThemeSelector->indexOf(u"Sulip Yellow"));
  EXPECT_EQ(toolkit::styleManager().activeStyleName(), u"Sulip Yellow");
  EXPECT_EQ(barGlyphsShown(), (BarGlyphs{5, 6, 7}));
  EXPECT_EQ(g->pendingSettings.appTheme, u"Sulip Yellow");
  // The live setting stays as it was; only the working copy holds the preview.
  EXPECT_EQ(g->settings.appTheme, u"Sulip Light");

  w.CloseButton->click();
  EXPECT_EQ(_wndSettings, nullptr);
  EXPECT_EQ(toolkit::styleManager().activeStyleName(), u"Sulip Light");
  EXPECT_EQ(barGlyphsShown(), (BarGlyphs{0, 3, 4}));
  EXPECT_EQ(g->settings.appTheme, u"Sulip Light");
  // Closing undoes the preview without writing anything.
  EXPECT_FALSE(storedValue(u"appTheme"));
}

TEST_F(SettingsWindowTest, AStyleChangeRepaintsTheInactiveTimeSpinEdit) {
  TwndSettings& w = open();
  int repaints = 0;
  // Counts the spin edit's change signals, which a style change should set off once.
  const auto connection = w.spinITime->changed.connect([&repaints] { ++repaints; });
  toolkit::styleManager().trySetStyle(u"Sulip Dark");
  EXPECT_EQ(repaints, 1);
  w.spinITime->changed.disconnect(connection);
  w.CloseButton->click();
  toolkit::styleManager().trySetStyle(u"Sulip Light");  // no window left to repaint
}

TEST_F(SettingsWindowTest, ClosingByOtherMeansUndoesThePreviewsToo) {
  // The width is taken before opening, as the bar stood under the live settings.
  const std::int32_t storedWidth = bar->btnSwitch->width();
  TwndSettings& w = open();
  w.optThemeSelector->selectFromUser(w.optThemeSelector->indexOf(u"Sulip Light Blue"));
  // Picking width class 2 previews it on the bar's switch at once.
  w.comsWidth->selectFromUser(2);
  EXPECT_NE(bar->btnSwitch->width(), storedWidth);
  EXPECT_EQ(barGlyphsShown(), (BarGlyphs{5, 6, 7}));  // the width's redraw keeps the previewed glyphs
  EXPECT_EQ(g->settings.switchWidth, 0);

  w.closeFromUser();  // the window's own frame, Alt+F4
  EXPECT_EQ(toolkit::styleManager().activeStyleName(), u"Sulip Light");
  EXPECT_EQ(barGlyphsShown(), (BarGlyphs{0, 3, 4}));
  // Closing puts the switch back to the width of the live setting.
  EXPECT_EQ(bar->btnSwitch->width(), storedWidth);
  EXPECT_EQ(g->settings.switchWidth, 0);
}

TEST_F(SettingsWindowTest, ClosingAfterAPreviewWhenTheLiveStyleIsGoneSaysSoOnceAndKeepsThePreview) {
  // The live style's name was kept from a run that had it; undoing the
  // preview cannot bring it back, so the style manager says so and the
  // previewed style stays; the bar's glyphs follow the live name's rule.
  struct Case {
    const char* what;
    std::u16string previewed;  // empty: nothing previewed
    bool byCloseButton;
    std::size_t boxes;
    std::u16string styleLeft;
    BarGlyphs glyphs;
  };
  const Case cases[] = {
      {"close button", u"Sulip Dark", true, 1, u"Sulip Dark", {0, 3, 4}},
      {"frame", u"Sulip Dark", false, 1, u"Sulip Dark", {0, 3, 4}},
      {"close button, yellow", u"Sulip Yellow", true, 1, u"Sulip Yellow", {0, 3, 4}},
      {"no preview", u"", true, 0, u"Sulip Light", {0, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts under Sulip Light with a clear log, since an earlier case can leave its
    // previewed style in force.
    toolkit::styleManager().trySetStyle(u"Sulip Light", false);
    desktop.messageBoxes().clearLog();
    // A style name that no registered style matches.
    g->settings.appTheme = u"Sulip Retired";
    TwndSettings& w = open();
    if (!c.previewed.empty()) w.optThemeSelector->selectFromUser(w.optThemeSelector->indexOf(c.previewed));
    if (c.byCloseButton) {
      w.CloseButton->click();
    } else {
      w.closeFromUser();
    }
    EXPECT_EQ(_wndSettings, nullptr);
    // A box appears only when a preview has to be undone; with no preview there is nothing to set
    // back.
    ASSERT_EQ(boxes().size(), c.boxes);
    if (c.boxes > 0) {
      EXPECT_EQ(boxes()[0].text, u"Style 'Sulip Retired' not found");
      EXPECT_EQ(boxes()[0].flags, platform::mb::kOk | platform::mb::kIconError);
    }
    EXPECT_EQ(toolkit::styleManager().activeStyleName(), c.styleLeft);
    EXPECT_EQ(barGlyphsShown(), c.glyphs);
    EXPECT_EQ(g->settings.appTheme, u"Sulip Retired");
    // The live name is kept and nothing is written, whichever way the window closed.
    EXPECT_FALSE(storedValue(u"appTheme"));
  }
}

TEST_F(SettingsWindowTest, AppliedPreviewsStayAfterClosing) {
  TwndSettings& w = open();
  w.optThemeSelector->selectFromUser(w.optThemeSelector->indexOf(u"Sulip Dark"));
  w.comsWidth->selectFromUser(1);
  // Taken after the preview but before Apply, so it must still hold once the window has closed.
  const std::int32_t previewedWidth = bar->btnSwitch->width();
  w.btnApplySettings->click();
  w.CloseButton->click();
  EXPECT_EQ(toolkit::styleManager().activeStyleName(), u"Sulip Dark");
  EXPECT_EQ(bar->btnSwitch->width(), previewedWidth);
  EXPECT_EQ(saved().appTheme, u"Sulip Dark");
  EXPECT_EQ(saved().switchWidth, 1);
}

// The bar grows about its middle with a wider switch, previewed or
// applied, at every scale: one centred at the top stays centred, one the
// user dropped elsewhere keeps its middle, one parked stays parked.
TEST_F(SettingsWindowTest, ABarWithAWiderSwitchKeepsItsMiddle) {
  struct Case {
    const char* where;
    std::function<void(TSulipDirectHWND&)> place;
    std::function<std::int64_t(const TSulipDirectHWND&, std::int64_t middleBefore)> expectedLeft;
  };
  const std::int32_t screenWidth = toolkit::screen().width();
  // Each case gives the left edge the bar should have after widening. A bar centred at the top is
  // centred again; a dropped bar keeps its middle, middle minus half the new width; a parked bar
  // stays at the parked position.
  const Case cases[] = {
      {"centred", [](TSulipDirectHWND& b) { b.centreAtTop(); },
       [screenWidth](const TSulipDirectHWND& b, std::int64_t) -> std::int64_t { return centredLeft(screenWidth, b.width()); }},
      {"dropped", [](TSulipDirectHWND& b) { b.setLeft(300); },
       [](const TSulipDirectHWND& b, std::int64_t middle) { return middle - b.width() / 2; }},
      {"parked", [](TSulipDirectHWND& b) { b.parkOffScreen(); },
       [](const TSulipDirectHWND&, std::int64_t) -> std::int64_t { return TSulipDirectHWND::kParkedLeft; }},
  };
  for (const std::int32_t percent : {100, 125, 150, 200}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.where) + " at " + std::to_string(percent) + " %");
      g->settings.switchWidth = 0;
      bar->redrawTopbarSw();
      bar->setScalePercent(percent);
      c.place(*bar);
      // The middle is taken in 64 bits after placing. For example, with left 300 and width 200 it
      // is 400.
      const std::int64_t middle = std::int64_t{bar->left()} + bar->width() / 2;
      TwndSettings& w = open();
      w.comsWidth->selectFromUser(2);
      EXPECT_EQ(bar->left(), c.expectedLeft(*bar, middle)) << "previewed";
      w.btnApplySettings->click();
      w.CloseButton->click();
      // Width class 2 gives the switch 14 units at the bar's current scale.
      EXPECT_EQ(bar->btnSwitch->width(), bar->scaleInt(14));
      EXPECT_EQ(bar->left(), c.expectedLeft(*bar, middle)) << "applied";
      // Back to 100 % so the next case starts from the base scale.
      bar->setScalePercent(100);
    }
  }
}

// --- Opening, pages and restart. ---

TEST_F(SettingsWindowTest, OpensOnceAndAFreshWindowForgetsWhatWasNotApplied) {
  TwndSettings& first = open();
  first.optNumberPad->click();
  // A second request while the window is open reuses it and builds no new one.
  bar->itemSulipSettingsClick();  // a second request while open
  EXPECT_EQ(_wndSettings, &first);
  first.close();
  EXPECT_FALSE(settingsWindowOpen());

  TwndSettings& second = open();
  EXPECT_NE(&second, &first);
  // The click on the first window was never applied, so the fresh window shows the live true again
  // and its working copy is taken afresh from the live settings.
  EXPECT_TRUE(second.optNumberPad->checked());
  EXPECT_TRUE(g->pendingSettings.mapNumpad);
}

TEST_F(SettingsWindowTest, PageButtonsShowTheirPageAndHeading) {
  TwndSettings& w = open();
  for (toolkit::Button* button : {w.btnKB, w.btnSulipPhonetic, w.btnSugg, w.btnUI, w.btnGen}) {
    button->click();
    // Each page button's tag is its page index, and the heading takes the button's caption.
    EXPECT_EQ(w.scPageViewer1->pageIndex(), button->tag());
    EXPECT_EQ(w.labHeading->caption(), button->caption());
  }
}

TEST_F(SettingsWindowTest, RestartStartsTheProgramWithTheUsersRightsWithoutApplying) {
  // Takes the instance mutex, so the restart has a lock to give up.
  ASSERT_TRUE(takeInstanceMutex(*g));
  TwndSettings& w = open();
  w.optNumberPad->click();
  w.scRestart->click();
  ASSERT_EQ(desktop.shell().started().size(), 1u);
  // The shell's call log stays empty, so nothing was started elevated.
  EXPECT_TRUE(desktop.shell().calls().empty());  // no "runas"
  // The change made before the restart was neither applied nor written.
  EXPECT_TRUE(g->settings.mapNumpad);
  EXPECT_FALSE(storedValue(u"mapNumpad"));
  // Termination is queued and takes effect once the application processes its messages.
  app.processMessages();
  EXPECT_TRUE(app.terminated());
}

TEST_F(SettingsWindowTest, AFailedRestartKeepsTheLockAndTheWindow) {
  ASSERT_TRUE(takeInstanceMutex(*g));
  desktop.shell().setStartSucceeds(false);
  TwndSettings& w = open();
  w.scRestart->click();
  // The failed start hands the lock back and leaves the settings window open.
  EXPECT_NE(g->instanceMutex, nullptr);
  EXPECT_EQ(_wndSettings, &w);
  app.processMessages();
  EXPECT_FALSE(app.terminated());
}

}  // namespace
}  // namespace sulip

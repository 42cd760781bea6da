// The bar's start-up: its order, the placement by bootState and appState,
// the saved layout with its fallback, and the splash window.

#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <marisa.h>

#include "UiFixture.h"
#include "core/RequiredDataFiles.h"
#include "dictionaries/PrebuiltDictionaryBuilder.h"
#include "platform/WordDataGeneration.h"
#include "toolkit/Form.h"
#include "toolkit/TrayIcon.h"
#include "ui/InterfaceStartup.h"
#include "ui/SplashWindow.h"

namespace sulip::test {
namespace {

using Texts = std::vector<std::string>;

// The fixture adds helpers to install repository data files and to write small keyboard layout
// files below the data root.
class Startup : public UiFixture {
 protected:
  // Installs a copy of the repository's data file below the data root.
  void install(const fs::path& repositoryFile) {
    // Only the file name is kept, so every installed file lands directly in the Scripts folder.
    const fs::path target = dataRoot() / "Scripts" / repositoryFile.filename();
    fs::create_directories(target.parent_path());
    // Overwriting lets repeated installs in the same test replace the file instead of failing.
    fs::copy_file(fs::path(SULIP_SOURCE_DIR) / repositoryFile, target, fs::copy_options::overwrite_existing);
  }
  // The layout has the given name, a Ctrl+Alt shortcut on keycode 75 and one mapping. The file's
  // path is returned so tests can later damage or remove it.
  fs::path writeLayout(const std::string& file, std::string_view name) {
    return write(fs::path("Keyboard Layouts") / file,
                 R"({"data": [{"name": ")" + std::string(name) +
                     R"(", "developer": "Tester", "encoding": "Unicode"}], "shortcut": [{"ctrl": true, "alt": true, )"
                     R"("shift": false, "keycode": 75}], "mappings": [{"K": "\u0995,\u0996,,"}], "sequences": []})");
  }
};

TEST_F(Startup, StepsRunInOrderAndThePlacementOnlyWithSuggestionsInUnicode) {
  struct Case {
    bool suggestions;
    bool unicode;
  };
  // Three combinations are run: both flags on, suggestions off, and Unicode output off. Only the
  // first expects the placement step.
  for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
    Texts log;
    // record makes a step that appends its name to the log. The name is captured by value and the
    // log by reference, so the steps write into this iteration's log.
    const auto record = [&log](std::string step) { return [&log, step] { log.push_back(step); }; };
    InterfaceStartupSteps steps{
        .createSuggestionWindow = record("createSuggestionWindow"),
        .startSuggestionPlacement = record("startSuggestionPlacement"),
        .hideBar = record("hideBar"),
        .showSplash = record("showSplash"),
        .setFadeTimer = record("setFadeTimer"),
        .sizeBar = record("sizeBar"),
        .loadTypingScript = record("loadTypingScript"),
        .buildMenus = record("buildMenus"),
        .makeSavedLayoutCurrent = record("makeSavedLayoutCurrent"),
        .showEnglish = record("showEnglish"),
        .placeBar = record("placeBar"),
        .installHook = record("installHook"),
        .trimWorkingSet = record("trimWorkingSet"),
    };
    g().settings.sulipPhoneticSuggestions = c.suggestions;
    g().unicodeOutput = c.unicode;
    runInterfaceStartup(steps);
    Texts expected{"createSuggestionWindow", "hideBar", "showSplash", "setFadeTimer", "sizeBar",
                   "loadTypingScript", "buildMenus", "makeSavedLayoutCurrent", "showEnglish", "placeBar",
                   "installHook", "trimWorkingSet"};
    // When it runs, the placement step comes right after createSuggestionWindow, at index 1.
    if (c.suggestions && c.unicode) expected.insert(expected.begin() + 1, "startSuggestionPlacement");
    EXPECT_EQ(log, expected);
  }
}

// With bootState 0, appState decides: 0 shows the bar centred and 1 parks it in the tray.
// bootState 1 always centres it and bootState 2 always parks it.
TEST(BarPlacementTable, BootStateAndAppStateDecideWhereTheBarStarts) {
  using enum BarPlacement;
  struct Case {
    std::int32_t bootState;
    std::int32_t appState;
    BarPlacement placement;
  };
  const Case cases[] = {
      {0, 0, shownCentred}, {0, 1, parkedInTray}, {1, 0, shownCentred},
      {1, 1, shownCentred}, {2, 0, parkedInTray}, {2, 1, parkedInTray},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(barPlacement(c.bootState, c.appState), c.placement) << c.bootState << " " << c.appState;
  }
}

// Choosing the phonetic layout reads no layout file: it clears fixedLayoutActive and leaves
// currentLayout empty even though a file layout is installed.
TEST_F(Startup, PhoneticSavedLayoutReadsNoFile) {
  writeLayout("1.skbl", "Khoj");
  registerLayouts();
  g().settings.lastKeyboardLayout = u"Sulip Phonetic";
  g().fixedLayoutActive = true;
  EXPECT_EQ(makeSavedLayoutCurrent(g()), SavedLayout::phonetic);
  EXPECT_EQ(g().currentLayoutName, u"Sulip Phonetic");
  EXPECT_FALSE(g().fixedLayoutActive);
  EXPECT_TRUE(g().currentLayout.name.empty());
}

// A saved layout that is installed is loaded, marked fixed and reported without any message.
TEST_F(Startup, InstalledSavedLayoutIsLoadedAndMarkedFixed) {
  writeLayout("1.skbl", "Khoj");
  registerLayouts();
  g().settings.lastKeyboardLayout = u"Khoj";
  EXPECT_EQ(makeSavedLayoutCurrent(g()), SavedLayout::loaded);
  EXPECT_EQ(g().currentLayoutName, u"Khoj");
  EXPECT_TRUE(g().fixedLayoutActive);
  EXPECT_TRUE(reportedTexts().empty());
}

TEST_F(Startup, MissingOrDamagedSavedLayoutFallsBackToPhoneticOnce) {
  struct Case {
    const char* what;
    bool damaged;
    Texts texts;
  };
  const Case cases[] = {
      {"missing", false, {"Could not load Khoj."}},
      {"damaged", true, {"There was an error while loading one or more layouts", "Could not load Khoj."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = writeLayout("1.skbl", "Khoj");
    // Fresh globals per case keep the previous case's fallback from carrying over.
    globals.reset();
    globals.emplace();
    registerLayouts();
    if (c.damaged) {
      // The file is damaged after registration, so registration saw a good layout while loading
      // meets truncated JSON. That is why the damaged case also reports the general layout error.
      write(fs::path("Keyboard Layouts") / "1.skbl", "{\"data\": [");
    } else {
      fs::remove(file);
      // In the missing case the file is removed and the installed list is cleared, so the name is
      // not known at all.
      g().layoutProcessor.installedLayouts.clear();
    }
    g().settings.lastKeyboardLayout = u"Khoj";
    // Saving the layout name first makes the stored value check below prove that the fallback
    // overwrote it.
    g().settings.saveAll();
    desktop.messageBoxes().clearLog();

    EXPECT_EQ(makeSavedLayoutCurrent(g()), SavedLayout::fellBack);
    EXPECT_EQ(reportedTexts(), c.texts);
    // Only the last box is checked for the error icon flag.
    EXPECT_EQ(desktop.messageBoxes().log().back().flags & platform::mb::kIconError, platform::mb::kIconError);
    EXPECT_EQ(g().currentLayoutName, u"Sulip Phonetic");
    EXPECT_FALSE(g().fixedLayoutActive);
    EXPECT_EQ(g().settings.lastKeyboardLayout, u"Sulip Phonetic");
    EXPECT_EQ(stored(u"lastKeyboardLayout"), u"Sulip Phonetic");

    // The next start asks for nothing.
    g().settings.loadAll();
    desktop.messageBoxes().clearLog();
    EXPECT_EQ(makeSavedLayoutCurrent(g()), SavedLayout::phonetic);
    EXPECT_TRUE(reportedTexts().empty());
  }
}

TEST_F(Startup, AnUnreadableTypingScriptIsSaidAndTypingGoesOnInTheDefaultStyle) {
  const fs::path script = dataRoot() / "Scripts" / "Traditional.sck";
  struct Case {
    const char* what;
    std::function<void()> make;
    bool readable;
  };
  // Only the copied repository script counts as readable. A cut-off file, an empty file, a file
  // without its lists and a named pipe each fail.
  const Case cases[] = {
      {"sound", [this] { install("data/scripts/Traditional.sck"); }, true},
      {"cut short", [this] { write("Scripts/Traditional.sck", R"({"data": [{"name": "Tradi)"); }, false},
      {"empty", [this] { write("Scripts/Traditional.sck", ""); }, false},
      {"without its lists",
       [this] { write("Scripts/Traditional.sck", R"({"data": [{"name": "Traditional", "language": "", "encoding": ""}]})"); },
       false},
      {"a pipe", [&script] { ASSERT_EQ(::mkfifo(script.c_str(), 0600), 0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(script.parent_path());
    // The previous case's file or pipe is removed first. mkfifo would otherwise fail on an
    // existing path, and a leftover file would change the case.
    fs::remove(script);
    c.make();
    globals.reset();
    globals.emplace();
    writeLayout("1.skbl", "Khoj");
    registerLayouts();
    g().settings.lastKeyboardScript = u"Traditional";
    desktop.messageBoxes().clearLog();

    EXPECT_EQ(loadTypingScript(g()), c.readable);
    // The expected message is built from the script's own path.
    const Texts said = c.readable ? Texts{} : Texts{toUtf8(unreadableTypingScriptText(script))};
    EXPECT_EQ(reportedTexts(), said);
    EXPECT_EQ(g().currentScriptName, c.readable ? u"Traditional" : u"Default");
    // The layouts load with the typing script's classes only when it was read.
    ASSERT_TRUE(makeLayoutCurrent(g(), u"Khoj"));
    // The layout's script classes are active only when the typing script was read.
    EXPECT_EQ(g().currentLayout.scriptClassesActive, c.readable);
  }
}

// A style name counts as dark when it contains the words Dark, Blue or Glow, matched
// case-sensitively. So "Sulip Light Blue" is dark while the lower-case "sulip dark blue" is light.
TEST(SplashPicture, FollowsTheDarkWordsOfTheStyleName) {
  for (const char16_t* dark :
       {u"Sulip Dark", u"Sulip Dark Blue", u"Sulip Classic Dark", u"Sulip Oravel Dark", u"Sulip Light Blue",
        u"Glow"}) {
    EXPECT_EQ(TstarterGUI::imageIndexFor(dark), TstarterGUI::kDarkImage) << toUtf8(dark);
  }
  for (const char16_t* light : {u"Sulip Light", u"Sulip Classic Light", u"Sulip Oravel Light", u"Sulip Iceberg",
                                u"Sulip Yellow", u"sulip dark blue"}) {
    EXPECT_EQ(TstarterGUI::imageIndexFor(light), TstarterGUI::kLightImage) << toUtf8(light);
  }
}

class Splash : public UiFixture {};

// Without a dictionary file, the first timer tick after showing reports one message naming the
// missing file and terminates the application.
TEST_F(Splash, MissingDictionaryEndsTheProgramWithOneMessageWhileItIsShown) {
  toolkit::TrayIcon tray("sulipTray");
  tray.setIconIndex(1);
  TstarterGUI splash(&tray);
  // Building the splash resets the tray icon index from 1 to 0.
  EXPECT_EQ(tray.iconIndex(), 0);
  EXPECT_TRUE(splash.hasExStyle(platform::ws_ex::kToolWindow));
  EXPECT_EQ(splash.owner(), toolkit::Form::Owner::desktop);
  EXPECT_TRUE(shownTexts().empty()) << "nothing is loaded before the splash is on the screen";
  splash.show();
  splash.init.tick();
  const Texts texts = reportedTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("sulip_bn-BD.bin"), std::string::npos);
  EXPECT_TRUE(application.terminated());
}

// A one-word prebuilt dictionary is written at the path the splash loads. The word data generation
// counter reveals when that loading has happened.
TEST_F(Splash, TheDictionaryLoadsAtItsFirstTickWhileShownThenItClosesAndStopsItsTimer) {
  marisa::Trie trie;
  buildPrebuiltDictionary({"\u0986\u09AE\u09BF"}, trie);  // আমি
  // write creates the file and returns its path, which is then reopened in binary mode for the
  // trie data.
  std::ofstream out(write(fs::path("Dictionaries") / "Prebuilt" / "sulip_bn-BD.bin", ""), std::ios::binary);
  writePrebuiltDictionary(out, trie);
  out.close();
  const std::uint64_t unloaded = platform::wordDataGeneration();
  TstarterGUI splash(nullptr);
  splash.show();
  EXPECT_EQ(platform::wordDataGeneration(), unloaded) << "the splash is shown before the loading";
  ASSERT_TRUE(splash.init.enabled());
  bool shownWhileLoading = false;
  // The hide hook records whether loading had already happened when the splash was hidden, which
  // shows the splash stayed up during the load.
  splash.onHide = [&] { shownWhileLoading = platform::wordDataGeneration() != unloaded; };
  splash.init.tick();
  EXPECT_TRUE(shownWhileLoading);
  EXPECT_FALSE(splash.visible());
  EXPECT_FALSE(splash.init.enabled()) << "a running timer would wake the idle program";
  EXPECT_TRUE(reportedTexts().empty());
}

// A file that is not a dictionary gives one message that says it cannot be read and names the
// file.
TEST_F(Splash, DamagedDictionaryIsNamedToo) {
  write(fs::path("Dictionaries") / "Prebuilt" / "sulip_bn-BD.bin", "not a dictionary");
  TstarterGUI splash(nullptr);
  splash.show();
  splash.init.tick();
  const Texts texts = reportedTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("cannot be read"), std::string::npos);
  EXPECT_NE(texts[0].find("sulip_bn-BD.bin"), std::string::npos);
}

}  // namespace
}  // namespace sulip::test

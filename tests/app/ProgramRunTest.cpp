// The whole normal run on the simulated desktop, with the program's own
// steps: a small data root, the bar and its start-up, typing through the
// installed hook, and the exit with everything saved.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <marisa.h>

#include "ProgramFixture.h"
#include "app/HeadlessTyping.h"
#include "app/ProgramSteps.h"
#include "app/WinMain.h"
#include "core/Keyboardhook.h"
#include "core/SingleInstance.h"
#include "dictionaries/PrebuiltDictionaryBuilder.h"
#include "platform/FileSystem.h"
#include "platform/VirtualKeys.h"
#include "platform/simulated/SystemClock.h"
#include "toolkit/Menu.h"
#include "toolkit/Thread.h"
#include "toolkit/Timer.h"
#include "toolkit/TrayIcon.h"
#include "ui/BarStartup.h"
#include "ui/ConverterWindow.h"
#include "ui/OnScreenKeyboard.h"
#include "ui/ProgramStyles.h"
#include "ui/SettingsWindow.h"
#include "ui/SplashWindow.h"
#include "ui/SulipDirectHWND.h"
#include "ui/TwndSuggest.h"
#include "ui/UpdateCheck.h"

namespace sulip::test {
namespace {

using Texts = std::vector<std::string>;

// A layout of one key, chosen by Ctrl+Alt+K.
constexpr const char* kKhojLayout =
    R"({"data": [{"name": "Khoj", "developer": "Tester", "encoding": "Unicode"}], "shortcut": [{"ctrl": true, )"
    R"("alt": true, "shift": false, "keycode": 75}], "mappings": [{"K": "\u0995,\u0996,,"}], "sequences": []})";

// The one typing script the program's layouts name.
constexpr const char* kTraditionalScript =
    R"({"data": [{"name": "Traditional", "language": "Bangla", "encoding": "Unicode"}], )"
    R"("script": [{"left": "", "post": "", "joiner": "", "zstart": "", "zend": ""}]})";

class ProgramRun : public ProgramFixture {
 protected:
  ProgramRun() {
    // The splash closes by its timer: the clock must move by itself.
    platform::Services services = platform::services();
    services.clock = &clock;
    platform::install(services);
    registerProgramStyles();

    marisa::Trie trie;
    buildPrebuiltDictionary({"\u0986\u09AE\u09BF", "\u0986\u09AE\u09BE\u09B0"}, trie);  // আমি, আমার
    std::ofstream out(write("Dictionaries/Prebuilt/sulip_bn-BD.bin", ""), std::ios::binary);
    writePrebuiltDictionary(out, trie);
    out.close();
    write("Dictionaries/Prebuilt/sulip_LM.bin", "no model");  // the program runs on without one
    freshLayoutsAndWords();
  }

  // The script and the Khoj layout as first written, no broken layout and
  // no learned words: what a row of a table undoes of the row before.
  void freshLayoutsAndWords() {
    fs::remove_all(dataRoot() / "Dictionaries" / "User");
    fs::remove(dataRoot() / "Keyboard Layouts" / "broken.skbl");
    write("Scripts/Traditional.sck", kTraditionalScript);
    write("Keyboard Layouts/khoj.skbl", kKhojLayout);
  }

  ~ProgramRun() override { platform::install(previousServices()); }

  // The learned words' folder made a file: every save of them fails.
  void breakTheLearnedWordsFolder() {
    const fs::path userFolder = dataRoot() / "Dictionaries" / "User";
    fs::remove_all(userFolder);
    std::ofstream(userFolder) << "a file where the folder was";
  }

  platform::Services previousServices() {
    platform::Services services = platform::services();
    services.clock = &desktop.clock();
    return services;
  }

  // Runs the program; `whileRunning` runs once its loop turns, then the
  // program is ended from the tray menu.
  void runProgram(const std::function<void(TSulipDirectHWND&)>& whileRunning, const CommandLine& arguments = {}) {
    loopRan = false;
    WinMain(arguments, programSteps([&] {
              application->post([&] {
                loopRan = true;
                whileRunning(*_SulipDirectHWND);
                _SulipDirectHWND->popupTray.items().find(u"Exit Sulip")->click();
              });
              application->run();
            }));
  }

  void storeSetting(std::u16string_view name, std::int32_t value) {
    desktop.registry().open(RegistrySettings::kSettingsKey, platform::RegistryAccess::CreateIfMissing)->writeInteger(name, value);
  }
  std::int32_t storedInteger(std::u16string_view name) {
    return desktop.registry().open(RegistrySettings::kSettingsKey, platform::RegistryAccess::ReadOnly)->readInteger(name);
  }
  std::u16string storedText(std::u16string_view name) {
    return desktop.registry().open(RegistrySettings::kSettingsKey, platform::RegistryAccess::ReadOnly)->readString(name);
  }

  // A new program in the place of the one before, as the next start makes
  // it: the learned words and the settings are read afresh.
  void freshProgram() {
    application.reset();
    globals.reset();
    globals.emplace();
    application.emplace();
  }

  // Lets the message loop and the workers a key started finish, as between
  // two keys of a person.
  void settle() {
    application->processMessages();
    while (application->liveThreadCount() > 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
      application->processMessages();
    }
  }
  fs::path storedLearnedWords() const { return dataRoot() / "Dictionaries" / "User" / "user_candidates.map"; }

  // The program's typing run (sulip --type) on `text`, then a fresh
  // program for the next run.
  struct TypingRun {
    bool typed = false;
    std::string printed;
    std::string errors;
    std::size_t workers = 0;  // workers the run started
  };
  TypingRun typingRun(std::optional<std::u16string> layout, const std::string& text) {
    desktop.application().setText(u"");
    const HeadlessRun run{.keyboard = desktop.keyboard(), .application = desktop.application(), .layout = layout};
    std::istringstream in(text);
    std::ostringstream out;
    TypingRun result;
    ::testing::internal::CaptureStderr();
    WinMain({}, programSteps([&] { result.typed = runHeadless(run, in, out); }));
    result.errors = ::testing::internal::GetCapturedStderr();
    result.printed = out.str();
    result.workers = toolkit::Thread::systemThreads().workers;
    // The program's hook goes with its process.
    desktop.keyboard().removeHook(hookHandle);
    freshProgram();
    return result;
  }

  platform::SystemClock clock;
  bool loopRan = false;
};

TEST_F(ProgramRun, StartsTheInterfaceTypesBanglaAndSavesOnExit) {
  storeSetting(u"bootState", 0);
  storeSetting(u"appState", 0);
  runProgram([&](TSulipDirectHWND& bar) {
    GlobalObjects& state = g();
    EXPECT_NE(state.instanceMutex, nullptr);
    EXPECT_EQ(desktop.keyboard().hookCount(), 1u);
    ASSERT_NE(_starterGUI, nullptr);
    EXPECT_FALSE(_starterGUI->visible());  // closed by its timer
    EXPECT_TRUE(bar.visible());
    EXPECT_TRUE(bar.sulipTray.visible());
    EXPECT_EQ(bar.btnLayout->caption(), u"English");
    EXPECT_EQ(bar.layoutList.items().item(1).caption(), u"Khoj");
    EXPECT_NE(bar.typingEncodingItem, nullptr);
    EXPECT_EQ(state.currentScriptName, u"Traditional");
    EXPECT_FALSE(state.fixedLayoutActive);
    EXPECT_EQ(state.typingState, 0);

    // F10, then a word and a space, key by key through the hook.
    tapLanguageHotKey(desktop.keyboard(), state.settings.langCode);
    EXPECT_EQ(state.typingState, 1);
    // Each key's edit (its Backspaces and its text) leaves the hook in one
    // injection call.
    std::size_t before = desktop.keyboard().sendInputCalls().size();
    std::size_t mostPerKey = 0;
    typeText(desktop.keyboard(), "ami ", [&] {
      mostPerKey = std::max(mostPerKey, desktop.keyboard().sendInputCalls().size() - before);
      application->processMessages();
      before = desktop.keyboard().sendInputCalls().size();
    });
    EXPECT_EQ(desktop.application().text(), u"\u0986\u09AE\u09BF ");  // আমি
    EXPECT_EQ(mostPerKey, 1u);
  });
  EXPECT_TRUE(loopRan);
  EXPECT_TRUE(shownTexts().empty());
  EXPECT_EQ(storedText(u"lastKeyboardLayout"), u"Sulip Phonetic");
  EXPECT_EQ(storedInteger(u"appState"), 0);
}

TEST_F(ProgramRun, TrayBootParksTheBarAndRemembersIt) {
  storeSetting(u"bootState", 2);
  storeSetting(u"appState", 0);
  runProgram([&](TSulipDirectHWND& bar) {
    EXPECT_FALSE(bar.visible());
    EXPECT_TRUE(bar.sulipTray.visible());
    EXPECT_EQ(g().settings.appState, 1);
  });
  EXPECT_TRUE(loopRan);
  EXPECT_EQ(storedInteger(u"appState"), 1);
}

TEST_F(ProgramRun, WithoutATrayOnTheDesktopAStartInTheTrayShowsTheBar) {
  const auto previous = toolkit::installTrayAreaCheck([] { return false; });
  for (const auto& [bootState, appState] : {std::pair{2, 0}, std::pair{0, 1}}) {
    SCOPED_TRACE(::testing::Message() << "bootState " << bootState << ", appState " << appState);
    storeSetting(u"bootState", bootState);
    storeSetting(u"appState", appState);
    runProgram([&](TSulipDirectHWND& bar) {
      EXPECT_TRUE(bar.visible());
      EXPECT_FALSE(bar.parked());
      EXPECT_EQ(g().settings.appState, 0);
    });
    EXPECT_TRUE(loopRan);
    freshProgram();
  }
  toolkit::installTrayAreaCheck(previous);
}

TEST_F(ProgramRun, SavedLayoutThatIsGoneIsReportedOnceAndForgotten) {
  desktop.registry()
      .open(RegistrySettings::kSettingsKey, platform::RegistryAccess::CreateIfMissing)
      ->writeString(u"lastKeyboardLayout", u"Gone");
  runProgram([&](TSulipDirectHWND& bar) {
    EXPECT_EQ(g().currentLayoutName, u"Sulip Phonetic");
    EXPECT_EQ(bar.btnLayout->caption(), u"English");
  });
  EXPECT_EQ(shownTexts(), Texts{"Could not load Gone."});
  EXPECT_EQ(storedText(u"lastKeyboardLayout"), u"Sulip Phonetic");

  // The next start asks for nothing.
  desktop.messageBoxes().clearLog();
  freshProgram();
  runProgram([](TSulipDirectHWND&) {});
  EXPECT_TRUE(shownTexts().empty());
}

TEST_F(ProgramRun, SavedFixedLayoutIsInForceAtStart) {
  desktop.registry()
      .open(RegistrySettings::kSettingsKey, platform::RegistryAccess::CreateIfMissing)
      ->writeString(u"lastKeyboardLayout", u"Khoj");
  runProgram([&](TSulipDirectHWND& bar) {
    EXPECT_EQ(g().currentLayoutName, u"Khoj");
    EXPECT_TRUE(g().fixedLayoutActive);
    EXPECT_EQ(bar.btnLayout->caption(), u"English");
    bar.layoutList.popup(0, 0);
    EXPECT_TRUE(bar.layoutList.items().find(u"Typing Encoding")->enabled());
    EXPECT_TRUE(bar.layoutList.items().find(u"Khoj")->checked());
  });
  EXPECT_TRUE(shownTexts().empty());
}

TEST_F(ProgramRun, DamagedDictionaryEndsTheRunWithOneMessageBeforeTheLoop) {
  write("Dictionaries/Prebuilt/sulip_bn-BD.bin", "damaged");
  runProgram([](TSulipDirectHWND&) {});
  EXPECT_FALSE(loopRan);
  const Texts texts = shownTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("sulip_bn-BD.bin"), std::string::npos);
}

TEST_F(ProgramRun, AChosenRowIsLearntOnAFreshDataRootAndKeptAcrossARestart) {
  ASSERT_FALSE(fs::exists(dataRoot() / "Dictionaries" / "User"));
  std::string typed;
  runProgram([&](TSulipDirectHWND&) {
    tapLanguageHotKey(desktop.keyboard(), g().settings.langCode);
    // "am" offers আম, am, আমার, আমি: the third row, chosen with the Down
    // key, then committed.
    typeText(desktop.keyboard(), "am\x1b[B\x1b[B ", [&] { settle(); });
    typed = toUtf8(desktop.application().text());
  });
  EXPECT_TRUE(shownTexts().empty());
  ASSERT_EQ(typed, "\u0986\u09AE\u09BE\u09B0 ");  // আমার
  EXPECT_TRUE(fs::exists(storedLearnedWords()));

  // The next start picks it by itself.
  freshProgram();
  EXPECT_EQ(g().userCandidates.getCandidate("am"), "\u0986\u09AE\u09BE\u09B0");
}

TEST_F(ProgramRun, ModernBarKeysMoveThroughTheRowsAndCloseIt) {
  storeSetting(u"rebootSuggestionUI", 1);
  // "am" offers আম, am, আমার, আমি; each row chosen is typed at once, and
  // Tab (moving through the rows is on by default) closes the bar without
  // typing a Tab.
  struct Case {
    std::vector<std::uint32_t> keys;
    std::string expected;
    std::int32_t chosen;  // the window's current row after the keys
  };
  const Case cases[] = {
      {{vk::kRight}, "am", 1},
      {{vk::kRight, vk::kRight}, "\u0986\u09AE\u09BE\u09B0", 2},  // আমার
      {{vk::kRight, vk::kLeft}, "\u0986\u09AE", 0},                  // আম
      {{vk::kRight, vk::kRight, vk::kTab}, "\u0986\u09AE\u09BE\u09B0", -2},
      {{vk::kTab}, "\u0986\u09AE", -2},
  };
  runProgram([&](TSulipDirectHWND&) {
    ASSERT_NE(_wndSuggest, nullptr);
    ASSERT_TRUE(_wndSuggest->modernSuggestionBar);
    tapLanguageHotKey(desktop.keyboard(), g().settings.langCode);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.expected);
      desktop.application().setText(u"");
      typeText(desktop.keyboard(), "am", [&] { settle(); });
      for (const std::uint32_t key : c.keys) {
        desktop.keyboard().tap(key);
        settle();
      }
      EXPECT_EQ(toUtf8(desktop.application().text()), c.expected);
      if (c.chosen >= -1) {
        EXPECT_EQ(_wndSuggest->currentRow(), c.chosen);
      } else {
        EXPECT_TRUE(g().phoneticEngine.latinWord.empty()) << "the word is closed";
      }
      // Ended unchosen, so that no case learns a row for the next.
      desktop.keyboard().tap(vk::kEscape);
      settle();
    }
  });
  EXPECT_TRUE(loopRan);
}

TEST_F(ProgramRun, ADataRootWhereNothingCanBeLearntIsToldOnce) {
  write("Dictionaries/User", "a file where the folder belongs");
  runProgram([&](TSulipDirectHWND&) {
    tapLanguageHotKey(desktop.keyboard(), g().settings.langCode);
    typeText(desktop.keyboard(), "am\x1b[B\x1b[B ", [&] { settle(); });
  });
  const Texts texts = shownTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find((dataRoot() / "Dictionaries" / "User").string()), std::string::npos) << texts[0];
  EXPECT_EQ(desktop.messageBoxes().log()[0].flags, platform::mb::kIconWarning);
}

// What the learned words report comes from the program's own work, not
// from a click in it: a background box, which leaves the keys with the
// application the user types in (the next Space would answer a box that
// took them, unread, and the words typed meanwhile would be lost). Each
// report is shown once, from the loop, and the typing goes on. The saves
// at exit are the last, made as the user chose Exit: one that fails says
// that the words no save took are lost, and one that loses nothing, since
// the save after the last word chosen holds them all, says nothing.
TEST_F(ProgramRun, TheLearnedWordsReportWithoutTakingTheKeys) {
  const fs::path userFolder = dataRoot() / "Dictionaries" / "User";
  const auto breakTheFolder = [&] { breakTheLearnedWordsFolder(); };
  const std::string file = (userFolder / "user_candidates.map").string();
  const struct Case {
    const char* name;
    std::function<void()> beforeStart;
    std::function<void()> whileRunning;  // after the start-up
    std::function<void()> afterTyping;   // before the exit
    std::vector<std::string> told;
  } cases[] = {
      {"nothing can be learnt",
       [&] { write("Dictionaries/User", "a file where the folder belongs"); },
       [] {},
       [] {},
       {"The words you choose cannot be learnt: nothing can be written in the folder \"" + userFolder.string() +
        "\". Sulip forgets them when it ends."}},
      {"an unreadable file is set aside",
       [&] { write("Dictionaries/User/user_candidates.map", "[\"ami\"]"); },
       [] {},
       [] {},
       {"The words you chose before could not be read from \"" + file + "\"; the file was moved to \"" + file +
        ".broken\". Sulip learns the words you choose from now on."}},
      {"a save fails after the start",
       [] {},
       breakTheFolder,
       [] {},
       {"The words you chose could not be saved in \"" + file +
            "\". Sulip keeps them until it ends and tries again with each word you choose.",
        "The words you chose could not be saved in \"" + file +
            "\" as Sulip ended: those chosen since they were last saved are lost."}},
      {"only the saves at exit fail", [] {}, [] {}, breakTheFolder, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    desktop.messageBoxes().clearLog();
    fs::remove_all(userFolder);
    c.beforeStart();
    // A fresh program, which reads the learned words as it starts.
    freshProgram();
    std::string typed;
    runProgram([&](TSulipDirectHWND&) {
      c.whileRunning();
      tapLanguageHotKey(desktop.keyboard(), g().settings.langCode);
      desktop.application().setText(u"");
      // A row chosen with the arrows is learnt and saved; the words typed
      // on still arrive.
      typeText(desktop.keyboard(), "am\x1b[B\x1b[B ami ", [&] { settle(); });
      typed = toUtf8(desktop.application().text());
      c.afterTyping();
    });
    EXPECT_EQ(typed, "\u0986\u09AE\u09BE\u09B0 \u0986\u09AE\u09BF ");  // আমার আমি
    const auto shown = desktop.messageBoxes().log();
    ASSERT_EQ(shown.size(), c.told.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(toUtf8(shown[i].text), c.told[i]);
      EXPECT_EQ(shown[i].flags, platform::mb::kIconWarning);
      // The save at exit answers the user's choice of Exit in the tray
      // menu: that box is one the user asked for.
      const bool atExit = c.told[i].find("as Sulip ended") != std::string::npos;
      EXPECT_EQ(shown[i].placement.background, !atExit) << c.told[i];
    }
    // The program's hook goes with its process.
    desktop.keyboard().removeHook(hookHandle);
  }
}

// The keyboard hook never waits on a box: one shown from inside it took
// the foreground and the keys typed meanwhile, and on Windows a hook that
// does not return in time is removed, after which nothing is typed. What
// goes wrong while a key is handled is reported from the loop once the
// hook has returned, as a background box; the keys typed at once, before
// the loop turns, and while the box stands reach the application.
TEST_F(ProgramRun, WhatFailsInsideTheHookIsReportedFromTheLoop) {
  const fs::path userFolder = dataRoot() / "Dictionaries" / "User";
  const struct Case {
    const char* name;
    std::function<void()> damage;  // after the start-up
    std::function<void()> keys;    // after a word typed and settled
    std::u16string typed;          // after the word: by the keys, then while the box stands
    std::string told;
    unsigned flags;
  } cases[] = {
      {"a layout damaged after the start, chosen by its shortcut",
       [&] { write("Keyboard Layouts/khoj.skbl", R"({"data": [{"name": "Khoj")"); },
       [&] {
         // The shortcut's letter is taken as a switch takes it: with Ctrl
         // and Alt held it types nothing.
         desktop.keyboard().press(vk::kLControl);
         desktop.keyboard().press(vk::kLMenu);
         desktop.keyboard().tap('K');
         desktop.keyboard().release(vk::kLMenu);
         desktop.keyboard().release(vk::kLControl);
         typeText(desktop.keyboard(), "ami ");
       },
       u"\u0986\u09AE\u09BF \u0986\u09AE\u09BF ",  // আমি আমি
       "There was an error while loading one or more layouts", platform::mb::kOk},
      {"the learned words failing to save",
       [&] { breakTheLearnedWordsFolder(); },
       [&] {
         // "am" offers আম, am, আমার, আমি: the third row is chosen and
         // learnt; the save is queued for after the key.
         typeText(desktop.keyboard(), "am\x1b[B\x1b[B", [&] { settle(); });
         typeText(desktop.keyboard(), " ami ");
       },
       u"\u0986\u09AE\u09BE\u09B0 \u0986\u09AE\u09BF \u0986\u09AE\u09BF ",  // আমার আমি আমি
       "could not be saved", platform::mb::kIconWarning},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write("Keyboard Layouts/khoj.skbl", kKhojLayout);
    fs::remove_all(userFolder);
    desktop.messageBoxes().clearLog();
    freshProgram();
    runProgram([&](TSulipDirectHWND& bar) {
      tapLanguageHotKey(desktop.keyboard(), g().settings.langCode);
      desktop.application().setText(u"");
      typeText(desktop.keyboard(), "ami ", [&] { settle(); });
      c.damage();
      std::vector<int> hookCallsWhenShown;
      desktop.messageBoxes().setWhileStanding([&] {
        hookCallsWhenShown.push_back(desktop.keyboard().dispatchDepth());
        // The user lets go of any key still held, and types on.
        for (const std::uint32_t key : {vk::kLMenu, vk::kLControl}) {
          if ((desktop.keyboard().keyState(key) & 0x8000) != 0) desktop.keyboard().release(key);
        }
        typeText(desktop.keyboard(), "ami ");
      });
      c.keys();
      EXPECT_TRUE(desktop.messageBoxes().log().empty()) << "a box was shown while keys were handled";
      // The loop turns: a queued save runs at its first turn, its report
      // at the next.
      settle();
      settle();
      desktop.messageBoxes().setWhileStanding(nullptr);
      EXPECT_EQ(hookCallsWhenShown, std::vector<int>{0});
      const auto shown = desktop.messageBoxes().log();
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_NE(toUtf8(shown[0].text).find(c.told), std::string::npos) << toUtf8(shown[0].text);
      EXPECT_EQ(shown[0].flags, c.flags);
      EXPECT_EQ(shown[0].placement, (platform::MessageBoxes::Placement{.background = true}));
      EXPECT_EQ(desktop.application().text(), u"\u0986\u09AE\u09BF " + c.typed);
      // The layout in force stays, with its name on the bar.
      EXPECT_EQ(g().currentLayoutName, u"Sulip Phonetic");
      EXPECT_EQ(bar.btnLayout->caption(), u"Sulip Phonetic");
      EXPECT_EQ(g().settings.lastKeyboardLayout, u"Sulip Phonetic");
    });
    EXPECT_TRUE(loopRan);
    // The program's hook goes with its process.
    desktop.keyboard().removeHook(hookHandle);
  }
}

// Every report made as the program starts waits for the start-up to end:
// shown at once, from the splash's loop or as the step that made it, a box
// held the start-up up until it was answered (no bar, no hook; the keys
// typed meanwhile stayed Latin), and one that took the keys was answered
// unread by the next Space. Shown from the loop, each finds the keys where
// a start without it leaves them, with the application, and the typing
// goes on while it stands.
TEST_F(ProgramRun, EveryReportMadeAsTheProgramStartsWaitsForItsLoopAndLeavesTheKeys) {
  const auto savedLayout = [this](std::u16string_view name) {
    desktop.registry()
        .open(RegistrySettings::kSettingsKey, platform::RegistryAccess::CreateIfMissing)
        ->writeString(u"lastKeyboardLayout", name);
  };
  const std::string layoutsFailed = "There was an error while loading one or more layouts";
  const struct Case {
    const char* name;
    std::function<void()> beforeStart;
    Texts told;  // a part of each text, in the order shown
  } cases[] = {
      {"nothing can be learnt", [&] { write("Dictionaries/User", "a file where the folder belongs"); },
       {"cannot be learnt"}},
      {"an unreadable file of learned words is set aside",
       [&] { write("Dictionaries/User/user_candidates.map", "[\"ami\"]"); }, {"was moved to"}},
      {"a layout file the scan cannot read", [&] { write("Keyboard Layouts/broken.skbl", R"({"data": [)"); },
       {layoutsFailed}},
      {"the saved layout is gone", [&] { savedLayout(u"Gone"); }, {"Could not load Gone."}},
      {"the saved layout's file is damaged",
       [&] {
         write("Keyboard Layouts/khoj.skbl", R"({"data": [{"name": "Khoj")");
         savedLayout(u"Khoj");
       },
       {layoutsFailed, "Could not load Khoj."}},
      {"a typing script that cannot be read",
       [&] {
         write("Scripts/Traditional.sck", R"({"data": [{"name": "Tradi)");
         desktop.registry()
             .open(RegistrySettings::kSettingsKey, platform::RegistryAccess::CreateIfMissing)
             ->writeString(u"lastKeyboardScript", u"Traditional");
       },
       {"types in the \"Default\" style"}},
      {"learned words set aside and the saved layout gone",
       [&] {
         write("Dictionaries/User/user_candidates.map", "[\"ami\"]");
         savedLayout(u"Gone");
       },
       {"was moved to", "Could not load Gone."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshLayoutsAndWords();
    desktop.registry().open(RegistrySettings::kSettingsKey, platform::RegistryAccess::CreateIfMissing)->deleteValue(u"lastKeyboardLayout");
    desktop.registry().open(RegistrySettings::kSettingsKey, platform::RegistryAccess::CreateIfMissing)->deleteValue(u"lastKeyboardScript");
    c.beforeStart();
    desktop.messageBoxes().clearLog();
    freshProgram();
    // What stood while the first report did, and what a person typed then.
    struct WhileTold {
      bool splashStanding = true;
      bool hookInstalled = false;
      bool barShown = false;
      platform::WindowHandle front = 0;
      std::string typed;
    };
    std::optional<WhileTold> seen;
    desktop.messageBoxes().setWhileStanding([&] {
      if (seen) return;  // a later report, shown while the first stands
      WhileTold now;
      now.splashStanding = _starterGUI == nullptr || _starterGUI->modal() || _starterGUI->visible();
      now.hookInstalled = desktop.keyboard().hookCount() == 1;
      now.barShown = _SulipDirectHWND != nullptr && _SulipDirectHWND->visible();
      now.front = desktop.windows().foregroundWindow();
      seen = now;
      desktop.application().setText(u"");
      tapLanguageHotKey(desktop.keyboard(), g().settings.langCode);
      typeText(desktop.keyboard(), "ami ", [&] { settle(); });
      tapLanguageHotKey(desktop.keyboard(), g().settings.langCode);
      seen->typed = toUtf8(desktop.application().text());
    });
    // Once the reports are answered (the keys typed while one stands let
    // the loop turn inside it), the program is ended from its tray menu.
    platform::WindowHandle frontAfter = 0;
    std::function<void()> endOnceAnswered = [&] {
      if (desktop.messageBoxes().standing()) return application->post(endOnceAnswered);
      frontAfter = desktop.windows().foregroundWindow();
      _SulipDirectHWND->popupTray.items().find(u"Exit Sulip")->click();
    };
    WinMain({}, programSteps([&] {
              application->post(endOnceAnswered);
              application->run();
            }));
    desktop.messageBoxes().setWhileStanding(nullptr);
    const auto shown = desktop.messageBoxes().log();
    ASSERT_EQ(shown.size(), c.told.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_NE(toUtf8(shown[i].text).find(c.told[i]), std::string::npos) << toUtf8(shown[i].text);
      EXPECT_EQ(shown[i].placement, (platform::MessageBoxes::Placement{.background = true}));
    }
    ASSERT_TRUE(seen.has_value());
    EXPECT_FALSE(seen->splashStanding) << "the report came up inside the start-up";
    EXPECT_TRUE(seen->hookInstalled);
    EXPECT_TRUE(seen->barShown);
    EXPECT_EQ(seen->front, desktop.application().handle()) << "a window of the program had the keys";
    EXPECT_EQ(seen->typed, "\u0986\u09AE\u09BF ");  // আমি
    EXPECT_EQ(frontAfter, desktop.application().handle());
    desktop.keyboard().removeHook(hookHandle);
  }
}

// Every box the program shows has the kind of where it is shown, decided
// in one place: one the user's click, menu choice or drop in a window of
// the program asked for takes the keys; every other (the start-up's, the
// keyboard hook's, posted work's, a worker's) is a report that leaves them
// with the application in front, never shown while a key is handled or the
// splash stands, unless one of the program's own windows has the keys:
// then the report takes them from it.
TEST_F(ProgramRun, EveryBoxTheProgramShowsHasTheKindOfWhereItIsShown) {
  enum class Kind { asked, report, reportTakingTheKeysFromTheConverter };
  const auto savedSetting = [this](std::u16string_view name, std::u16string_view value) {
    desktop.registry()
        .open(RegistrySettings::kSettingsKey, platform::RegistryAccess::CreateIfMissing)
        ->writeString(name, value);
  };
  const auto chooseKhojByItsShortcut = [this] {
    desktop.keyboard().press(vk::kLControl);
    desktop.keyboard().press(vk::kLMenu);
    desktop.keyboard().tap('K');
    desktop.keyboard().release(vk::kLMenu);
    desktop.keyboard().release(vk::kLControl);
    settle();
  };
  const auto damageKhoj = [this] { write("Keyboard Layouts/khoj.skbl", R"({"data": [{"name": "Khoj")"); };
  // A row chosen for "am" with the arrows, learnt and saved where no save
  // can be made.
  const auto chooseAWordNoSaveTakes = [this] {
    breakTheLearnedWordsFolder();
    tapLanguageHotKey(desktop.keyboard(), g().settings.langCode);
    typeText(desktop.keyboard(), "am\x1b[B\x1b[B ", [&] { settle(); });
    settle();
  };
  const fs::path dropped = folder / "Downloads" / "dropped.skbl";
  fs::create_directories(dropped.parent_path());
  std::ofstream(dropped) << R"({"data": [{"name": "Dropped", "developer": "Tester", "encoding": "Unicode"}], )"
                            R"("shortcut": [{"ctrl": true, "alt": true, "shift": false, "keycode": 68}], )"
                            R"("mappings": [{"K": "\u0995,\u0996,,"}], "sequences": []})";
  write("Encodings/Broken.enc",
        R"({"data": [{"name": "Broken", "developer": "x", "encoding": "Broken"}],)"
        R"( "chars": [{"cons": "", "pre": "", "post": "", "extra": "", "joiner": ""}], "cMap": [{"(": "x"}]})");
  platform::WindowHandle converterWindow = 0;
  const auto openTheConverter = [&](TSulipDirectHWND& bar) -> TwndEncodingConverter& {
    bar.SulipSettings1->click();
    // The drawing side tells the form it has the keys, as the window
    // system gives them to a window opened by a click.
    _wndEncodingConverter->activated();
    converterWindow = _wndEncodingConverter->handle();
    return *_wndEncodingConverter;
  };
  const auto noStep = [](TSulipDirectHWND&) {};
  const struct Case {
    const char* trigger;
    std::function<void()> beforeStart;
    std::function<void(TSulipDirectHWND&)> whileRunning;
    std::string shows;  // a part of the box's text
    Kind kind;
    CommandLine arguments = {};
  } cases[] = {
      // The start-up's.
      {"a data file missing at the start", [&] { fs::remove(dataRoot() / "Scripts" / "Traditional.sck"); }, noStep,
       "this data file is missing", Kind::report},
      {"a dictionary that cannot be read at the start",
       [&] { write("Dictionaries/Prebuilt/sulip_bn-BD.bin", "damaged"); }, noStep, "cannot be read", Kind::report},
      {"another instance running", [] {}, noStep, "Another instance of Sulip", Kind::report},
      {"a folder where nothing can be learnt", [&] { write("Dictionaries/User", "a file"); }, noStep,
       "cannot be learnt", Kind::report},
      {"a file of learned words set aside", [&] { write("Dictionaries/User/user_candidates.map", "[\"ami\"]"); },
       noStep, "was moved to", Kind::report},
      {"a layout file the start-up's scan cannot read",
       [&] { write("Keyboard Layouts/broken.skbl", R"({"data": [)"); }, noStep,
       "There was an error while loading one or more layouts", Kind::report},
      {"the saved layout gone", [&] { savedSetting(u"lastKeyboardLayout", u"Gone"); }, noStep,
       "Could not load Gone.", Kind::report},
      {"a typing script that cannot be read",
       [&] {
         write("Scripts/Traditional.sck", R"({"data": [{"name": "Tradi)");
         savedSetting(u"lastKeyboardScript", u"Traditional");
       },
       noStep, "types in the \"Default\" style", Kind::report},
      {"the saved style gone", [&] { savedSetting(u"appTheme", u"Sulip Retired"); }, noStep,
       "Style 'Sulip Retired' not found", Kind::report},
      // The installer run, which the user started to install a file.
      {"the installer run's question", [&] { desktop.messageBoxes().scriptAnswer(platform::mb::kAnswerNo); }, noStep,
       "Do you want to install the Layout, Dropped", Kind::asked, {u"-ikbl", dropped.u16string()}},
      {"a layout file the installer run's scan cannot read",
       [&] {
         desktop.messageBoxes().scriptAnswer(platform::mb::kAnswerNo);
         write("Keyboard Layouts/broken.skbl", R"({"data": [)");
       },
       noStep, "There was an error while loading one or more layouts", Kind::report,
       {u"-ikbl", dropped.u16string()}},
      // While the program runs.
      {"a damaged layout chosen by its shortcut", [] {},
       [&](TSulipDirectHWND&) {
         damageKhoj();
         chooseKhojByItsShortcut();
       },
       "There was an error while loading one or more layouts", Kind::report},
      {"a damaged layout chosen in the bar's layout menu", [] {},
       [&](TSulipDirectHWND& bar) {
         damageKhoj();
         bar.layoutList.items().find(u"Khoj")->click();
       },
       "There was an error while loading one or more layouts", Kind::asked},
      {"a save of the learned words failing as a word is chosen", [] {},
       [&](TSulipDirectHWND&) { chooseAWordNoSaveTakes(); }, "could not be saved", Kind::report},
      {"the update check's answer", [&] { savedSetting(UpdateCheckSettings::kVersionFileValue, u"http://127.0.0.1:1/"); },
       [&](TSulipDirectHWND& bar) {
         bar.C1->click();
         while (updateCheckRunning()) settle();
       },
       "Please, try again later.", Kind::report},
      {"Apply in the settings window", [] {},
       [](TSulipDirectHWND& bar) {
         bar.itemSulipSettings->click();
         _wndSettings->optModernSuggestionBar->click();
         _wndSettings->btnApplySettings->click();
       },
       "Please restart Sulip.", Kind::asked},
      {"the converter's failure", [] {},
       [&](TSulipDirectHWND& bar) {
         TwndEncodingConverter& converter = openTheConverter(bar);
         converter.listerEncodings->selectFromUser(converter.listerEncodings->indexOf(u"Broken"));
         converter.srcTextset->typeFromUser(u"\u0995");
         converter.btnSulipConvert->click();
       },
       toUtf8(TwndEncodingConverter::kConvertFailedText), Kind::asked},
      {"a layout file dropped on the bar", [] {},
       [&](TSulipDirectHWND& bar) {
         desktop.messageBoxes().scriptAnswer(platform::mb::kAnswerNo);
         bar.dropFiles({dropped});
       },
       "Do you want to install the Layout, Dropped", Kind::asked},
      {"the uninstaller's question in the bar's layout menu", [] {},
       [&](TSulipDirectHWND& bar) {
         desktop.messageBoxes().scriptAnswer(platform::mb::kAnswerNo);
         desktop.keyboard().setKeyState(vk::kLControl, true, false);
         bar.layoutList.items().find(u"Khoj")->click();
         desktop.keyboard().setKeyState(vk::kLControl, false, false);
       },
       "Khoj", Kind::asked},
      {"the saves failing as the user chooses Exit", [] {},
       [&](TSulipDirectHWND&) { chooseAWordNoSaveTakes(); }, "as Sulip ended", Kind::asked},
      // While a window of the program has the keys.
      {"a damaged layout chosen by its shortcut while typing in the converter", [] {},
       [&](TSulipDirectHWND& bar) {
         TwndEncodingConverter& converter = openTheConverter(bar);
         converter.srcTextset->typeFromUser(u"ami");
         damageKhoj();
         chooseKhojByItsShortcut();
       },
       "There was an error while loading one or more layouts", Kind::reportTakingTheKeysFromTheConverter},
      {"a save of the learned words failing while typing in the converter", [] {},
       [&](TSulipDirectHWND& bar) {
         openTheConverter(bar);
         chooseAWordNoSaveTakes();
       },
       "could not be saved", Kind::reportTakingTheKeysFromTheConverter},
  };
  const std::string dictionary = [this] {
    std::ifstream in(dataRoot() / "Dictionaries" / "Prebuilt" / "sulip_bn-BD.bin", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    // A data root and settings of their own.
    freshLayoutsAndWords();
    write("Dictionaries/Prebuilt/sulip_bn-BD.bin", dictionary);
    for (const auto& file : fs::directory_iterator(folder / "registry")) fs::remove_all(file.path());
    desktop.application().setText(u"");
    c.beforeStart();
    std::optional<platform::CreatedMutex> otherInstance;
    if (std::string_view(c.trigger) == "another instance running") {
      otherInstance = desktop.mutexes().create(kInstanceMutexName);
    }
    freshProgram();
    _starterGUI = nullptr;  // the splash went with the program before
    desktop.messageBoxes().clearLog();
    // Where each box came up: inside a key's handling, or inside the
    // start-up's splash.
    std::vector<int> hookDepths;
    std::vector<bool> underTheSplash;
    desktop.messageBoxes().setWhileStanding([&] {
      hookDepths.push_back(desktop.keyboard().dispatchDepth());
      underTheSplash.push_back(_starterGUI != nullptr && _starterGUI->visible());
    });
    runProgram(
        [&](TSulipDirectHWND& bar) {
          c.whileRunning(bar);
          // The windows go with this program.
          if (_wndSettings != nullptr) _wndSettings->close();
          if (_wndEncodingConverter != nullptr) _wndEncodingConverter->close();
        },
        c.arguments);
    desktop.messageBoxes().setWhileStanding(nullptr);
    const auto shown = desktop.messageBoxes().log();
    const auto box = std::find_if(shown.begin(), shown.end(), [&](const auto& b) {
      return toUtf8(b.text).find(c.shows) != std::string::npos;
    });
    ASSERT_NE(box, shown.end()) << "no box says \"" << c.shows << "\"; shown: " << ::testing::PrintToString(shownTexts());
    const std::size_t at = static_cast<std::size_t>(box - shown.begin());
    EXPECT_EQ(hookDepths[at], 0) << "shown while a key was handled";
    EXPECT_FALSE(underTheSplash[at]) << "shown inside the start-up";
    switch (c.kind) {
      case Kind::asked:
        EXPECT_FALSE(box->placement.background) << "a box the user asked for leaves the keys";
        break;
      case Kind::report:
        EXPECT_EQ(box->placement, (platform::MessageBoxes::Placement{.background = true}));
        break;
      case Kind::reportTakingTheKeysFromTheConverter:
        EXPECT_NE(converterWindow, 0u);
        EXPECT_EQ(box->placement, (platform::MessageBoxes::Placement{.owner = converterWindow}));
        break;
    }
    desktop.keyboard().removeHook(hookHandle);
  }
}

// A report held back as the program starts is shown also when the start
// fails after it, before any loop: the learned words' file set aside was
// otherwise never told, and the next start finds nothing to tell.
TEST_F(ProgramRun, AReportHeldBackAtTheStartIsShownWhenTheStartFailsAfterIt) {
  write("Dictionaries/User/user_candidates.map", "[\"ami\"]");
  // A fresh program, which reads the learned words as it starts.
  freshProgram();
  ProgramSteps steps = programSteps([] { FAIL() << "the loop ran"; });
  steps.loadLanguageModel = [] { throw std::runtime_error("The decoder model could not be read."); };
  EXPECT_EQ(WinMain({}, steps), kExitFailure);
  const Texts texts = shownTexts();
  ASSERT_EQ(texts.size(), 2u) << ::testing::PrintToString(texts);
  EXPECT_NE(texts[0].find("was moved to"), std::string::npos) << texts[0];
  EXPECT_EQ(texts[1], "The decoder model could not be read.");
  for (const auto& box : desktop.messageBoxes().log()) EXPECT_TRUE(box.placement.background);
  desktop.keyboard().removeHook(hookHandle);
}

// A program started while the user types (at sign-in, say) leaves the keys
// with the application in front: neither the splash nor the bar takes
// them, parked or shown.
TEST_F(ProgramRun, AStartLeavesTheKeysWithTheApplicationInFront) {
  for (const std::int32_t bootState : {0, 2}) {
    SCOPED_TRACE(::testing::Message() << "bootState " << bootState);
    storeSetting(u"bootState", bootState);
    freshProgram();
    std::optional<platform::WindowHandle> frontUnderSplash;
    platform::WindowHandle frontAfter = 0;
    std::string typed;
    ProgramSteps steps = programSteps([&] {
      application->post([&] {
        frontAfter = desktop.windows().foregroundWindow();
        tapLanguageHotKey(desktop.keyboard(), g().settings.langCode);
        typeText(desktop.keyboard(), "ami ", [&] { settle(); });
        typed = toUtf8(desktop.application().text());
        _SulipDirectHWND->popupTray.items().find(u"Exit Sulip")->click();
      });
      application->run();
    });
    const std::function<void()> createBar = steps.createBar;
    steps.createBar = [&] {
      // Runs in the splash's loop, while the dictionary loads.
      application->post([&] {
        if (_starterGUI != nullptr && _starterGUI->visible()) frontUnderSplash = desktop.windows().foregroundWindow();
      });
      createBar();
    };
    desktop.application().setText(u"");
    EXPECT_EQ(WinMain({}, steps), kExitSuccess);
    ASSERT_TRUE(frontUnderSplash.has_value()) << "the splash was not seen";
    EXPECT_EQ(*frontUnderSplash, desktop.application().handle()) << "the splash took the keys";
    EXPECT_EQ(frontAfter, desktop.application().handle()) << "the bar took the keys";
    EXPECT_EQ(typed, "\u0986\u09AE\u09BF ");  // আমি
    desktop.keyboard().removeHook(hookHandle);
  }
}

// A box of the program is modal to the whole program, as the class
// library's boxes are: while one stands, what the user does on the bar, in
// its menus, on the tray icon or by dropping a file on the bar opens nothing
// that could come up over the box (the on-screen keyboard, opened from the
// bar, covered the box and its OK button). Once it is answered they work
// again.
TEST_F(ProgramRun, WhileABoxOfTheProgramStandsNothingOpensOverIt) {
  // An encoding whose map holds an invalid pattern: converting with it fails.
  write("Encodings/Broken.enc",
        R"({"data": [{"name": "Broken", "developer": "x", "encoding": "Broken"}],)"
        R"( "chars": [{"cons": "", "pre": "", "post": "", "extra": "", "joiner": ""}], "cMap": [{"(": "x"}]})");
  const fs::path dropped = folder / "Downloads" / "dropped.skbl";
  fs::create_directories(dropped.parent_path());
  std::ofstream(dropped) << R"({"data": [{"name": "Dropped", "developer": "Tester", "encoding": "Unicode"}], )"
                            R"("shortcut": [{"ctrl": true, "alt": true, "shift": false, "keycode": 68}], )"
                            R"("mappings": [{"K": "\u0995,\u0996,,"}], "sequences": []})";
  const auto item = [](toolkit::PopupMenu& menu, std::u16string_view caption) -> toolkit::MenuItem& {
    toolkit::MenuItem* found = menu.items().find(caption);
    if (found == nullptr) throw std::runtime_error("no item " + toUtf8(caption));
    return *found;
  };
  const struct Case {
    const char* name;
    std::function<void(TSulipDirectHWND&)> showBox;
  } cases[] = {
      {"\"Please restart Sulip.\" from the settings window",
       [](TSulipDirectHWND& bar) {
         bar.itemSulipSettings->click();
         _wndSettings->optModernSuggestionBar->click();
         _wndSettings->btnApplySettings->click();
       }},
      {"the converter's failure",
       [](TSulipDirectHWND& bar) {
         bar.SulipSettings1->click();
         TwndEncodingConverter& converter = *_wndEncodingConverter;
         converter.listerEncodings->selectFromUser(converter.listerEncodings->indexOf(u"Broken"));
         converter.srcTextset->typeFromUser(u"\u0995");
         converter.btnSulipConvert->click();
       }},
      {"the installer's question for a layout dropped on the bar",
       [&](TSulipDirectHWND& bar) {
         desktop.messageBoxes().scriptAnswer(platform::mb::kAnswerNo);
         bar.dropFiles({dropped});
       }},
      {"the uninstaller's question from the bar's layout menu",
       [&](TSulipDirectHWND& bar) {
         desktop.messageBoxes().scriptAnswer(platform::mb::kAnswerNo);
         desktop.keyboard().setKeyState(vk::kLControl, true, false);
         item(bar.layoutList, u"Khoj").click();
         desktop.keyboard().setKeyState(vk::kLControl, false, false);
       }},
  };
  // What the user tries while the box stands.
  struct Tried {
    std::size_t menusOpened = 0;
    bool keyboardOpened = false;
    std::size_t boxes = 0;
  };
  const auto tryToOpenWindows = [&](TSulipDirectHWND& bar) {
    const auto popups = [&] {
      return bar.menuSettings.popupCount() + bar.layoutList.popupCount() + bar.popupTray.popupCount() +
             bar.menuSulip.popupCount();
    };
    const std::size_t popupsBefore = popups();
    const std::size_t boxesBefore = desktop.messageBoxes().log().size();
    bar.btnLayout->click();
    bar.btnSettings->click();
    bar.sulipTray.rightClick(10, 10);
    item(bar.layoutList, u"On-Screen Keyboard").click();
    item(bar.popupTray, u"On-Screen Keyboard").click();
    bar.sulipTray.doubleClick();
    bar.dropFiles({dropped});
    return Tried{popups() - popupsBefore,
                 _wndSulipOnScreenKeyaboard != nullptr && _wndSulipOnScreenKeyaboard->visible(),
                 desktop.messageBoxes().log().size() - boxesBefore};
  };
  runProgram([&](TSulipDirectHWND& bar) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      desktop.messageBoxes().clearLog();
      std::optional<Tried> tried;
      bool trying = false;  // a box the tries open stands in their way alone
      desktop.messageBoxes().setWhileStanding([&] {
        if (trying) return;
        trying = true;
        tried = tryToOpenWindows(bar);
      });
      c.showBox(bar);
      desktop.messageBoxes().setWhileStanding(nullptr);
      ASSERT_TRUE(tried.has_value()) << "no box was shown";
      EXPECT_EQ(tried->menusOpened, 0u);
      EXPECT_FALSE(tried->keyboardOpened);
      EXPECT_EQ(tried->boxes, 0u);
      if (_wndSettings != nullptr) _wndSettings->close();
      if (_wndEncodingConverter != nullptr) _wndEncodingConverter->close();
    }
    // Answered, the box no longer stands in the way.
    desktop.messageBoxes().clearLog();
    desktop.messageBoxes().scriptAnswer(platform::mb::kAnswerNo);
    const Tried afterwards = tryToOpenWindows(bar);
    EXPECT_EQ(afterwards.menusOpened, 3u);
    EXPECT_TRUE(afterwards.keyboardOpened);
    EXPECT_EQ(afterwards.boxes, 2u);  // the installer's question for the drop, and "cancelled"
  });
}

// Another install holding the layout folder's lock, from another process
// or through another open file of this one, until the test lets it go, or
// else until a bound, so that a drop that waits for it fails the test
// rather than hanging it.
class OtherInstall {
 public:
  OtherInstall(const fs::path& lockFile, bool otherProcess) {
    if (otherProcess) {
      int toTest[2];
      if (::pipe(toTest) != 0) throw std::runtime_error("pipe");
      const std::string path = lockFile.string();
      child_ = ::fork();
      if (child_ == 0) {
        // Only calls that are safe in a child of a process with threads.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        char byte = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'h' : 'x';
        (void)!::write(toTest[1], &byte, 1);
        ::poll(nullptr, 0, kBoundMilliseconds);
        ::_exit(0);
      }
      char byte = 0;
      const bool took = ::read(toTest[0], &byte, 1) == 1 && byte == 'h';
      for (int fd : toTest) ::close(fd);
      if (!took) throw std::runtime_error("the holder took no lock");
    } else {
      platform::LockAttempt attempt = platform::services().fileSystem->lockFile(lockFile, false);
      if (attempt.result != platform::LockResult::Taken) throw std::runtime_error("no lock taken");
      lock_ = std::move(attempt.lock);
      watchdog_ = std::thread([this] {
        std::unique_lock guard(mutex_);
        if (!changed_.wait_for(guard, std::chrono::milliseconds(kBoundMilliseconds), [this] { return letGo_; })) {
          lock_.reset();
        }
      });
    }
  }
  ~OtherInstall() { letGo(); }

  bool stillHolds() {
    if (child_ > 0) {
      if (!childEnded_ && ::waitpid(child_, nullptr, WNOHANG) == child_) childEnded_ = true;
      return !childEnded_;
    }
    std::lock_guard guard(mutex_);
    return lock_ != nullptr;
  }
  void letGo() {
    if (child_ > 0) {
      // The lock goes with the process.
      if (!childEnded_) {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
      }
      child_ = -1;
    } else if (watchdog_.joinable()) {
      {
        std::lock_guard guard(mutex_);
        letGo_ = true;
        lock_.reset();
      }
      changed_.notify_all();
      watchdog_.join();
    }
  }

 private:
  static constexpr int kBoundMilliseconds = 30000;
  pid_t child_ = -1;
  bool childEnded_ = false;
  std::unique_ptr<platform::FileLock> lock_;
  std::thread watchdog_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool letGo_ = false;
};

// A layout dropped on the bar while another install holds the layout
// folder's lock: the bar's thread, which runs the keyboard hook, never
// waits for it (on Windows a hook that keeps a key too long is passed by,
// then removed). The user is told that another layout is being installed,
// the folder stays as it was, and the loop goes on serving while the other
// install still holds the lock: a key typed is handled, a timer fires.
TEST_F(ProgramRun, ALayoutDroppedWhileAnotherInstallHoldsTheLockIsRefusedAndTheLoopGoesOn) {
  const fs::path dropped = folder / "Downloads" / "dropped.skbl";
  fs::create_directories(dropped.parent_path());
  std::ofstream(dropped) << R"({"data": [{"name": "Dropped", "developer": "Tester", "encoding": "Unicode"}], )"
                            R"("shortcut": [{"ctrl": true, "alt": true, "shift": false, "keycode": 68}], )"
                            R"("mappings": [{"K": "\u0995,\u0996,,"}], "sequences": []})";
  const fs::path layoutFolder = dataRoot() / "Keyboard Layouts";
  const auto folderFiles = [&] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(layoutFolder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  };
  runProgram([&](TSulipDirectHWND& bar) {
    tapLanguageHotKey(desktop.keyboard(), g().settings.langCode);
    for (const bool otherProcess : {true, false}) {
      SCOPED_TRACE(otherProcess ? "held by another process" : "held through another open file of this process");
      OtherInstall other(layoutFolder / "install.lock", otherProcess);
      const std::vector<std::string> before = folderFiles();
      desktop.messageBoxes().clearLog();
      desktop.application().setText(u"");

      bar.dropFiles({dropped});  // the question is answered Yes
      typeText(desktop.keyboard(), "ami ", [&] { settle(); });
      bool fired = false;
      toolkit::Timer timer("probe", 1, true);
      timer.onTimer = [&] {
        fired = true;
        timer.setEnabled(false);
      };
      for (int look = 0; look < 30000 && !fired; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        application->processMessages();
      }
      EXPECT_TRUE(other.stillHolds()) << "the drop waited for the other install";
      other.letGo();

      EXPECT_EQ(desktop.application().text(), u"\u0986\u09AE\u09BF ");  // আমি
      EXPECT_TRUE(fired);
      // The question, then why nothing was installed.
      const auto boxes = desktop.messageBoxes().log();
      EXPECT_EQ(boxes.size(), 2u);
      EXPECT_EQ(boxes.back().text, u"The Layout, Dropped was not installed: another layout is being installed. "
                                   u"Please try again once that install is done.");
      EXPECT_EQ(boxes.back().caption, u"Sulip Keyboard Layout Installer");
      EXPECT_EQ(boxes.back().flags, platform::mb::kIconWarning);
      EXPECT_EQ(folderFiles(), before);
    }
  });
  EXPECT_TRUE(loopRan);
}

// The drawing side takes the bar's tray icon before the start-up shows it:
// the icon is drawn from then on, before the language model loads.
TEST_F(ProgramRun, TheBarsStartUpRunsInsideWhatTheDrawingSideDoesAroundIt) {
  std::vector<std::string> order;
  ProgramSteps steps = programSteps([&] {
    application->post([&] { _SulipDirectHWND->popupTray.items().find(u"Exit Sulip")->click(); });
    application->run();
  });
  steps.createBar = [&] {
    createFloatingBar([&](TSulipDirectHWND& bar, const std::function<void()>& startup) {
      order.push_back(bar.sulipTray.visible() ? "drawn with the icon shown" : "drawn before the icon shows");
      startup();
      order.push_back(bar.sulipTray.visible() ? "started, icon shown" : "started, icon hidden");
    });
  };
  const std::function<void()> loadModel = steps.loadLanguageModel;
  steps.loadLanguageModel = [&] {
    order.push_back("model loads");
    loadModel();
  };
  EXPECT_EQ(WinMain({}, steps), kExitSuccess);
  TSulipDirectHWND::interfaceStartup = nullptr;
  EXPECT_EQ(order, (std::vector<std::string>{"drawn before the icon shows", "started, icon shown", "model loads"}));
}

// A typing run types with the layout its command line names, by name or
// file name, and with the phonetic one without --layout, whatever layout
// the windows saved last; it saves no layout of its own. An unknown name
// is answered with the names there are.
TEST_F(ProgramRun, ATypingRunTypesWithTheLayoutItNamesAndThePhoneticOneWithout) {
  desktop.registry().open(RegistrySettings::kSettingsKey, platform::RegistryAccess::CreateIfMissing)
      ->writeString(u"lastKeyboardLayout", u"Khoj");
  const struct Case {
    std::optional<std::u16string> layout;
    std::string printed;  // what "kh" types
  } cases[] = {
      {std::nullopt, "\u0996"},             // KHA, as the phonetic layout spells kh
      {u"sulip phonetic", "\u0996"},
      {u"Khoj", "\u0995"},                  // Khoj's K is KA; H, which it does not map, types nothing
      {u"khoj.skbl", "\u0995"},
      {u"KHOJ.SKBL", "\u0995"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout ? toUtf8(*c.layout) : "no --layout");
    const TypingRun run = typingRun(c.layout, "kh");
    EXPECT_TRUE(run.typed);
    EXPECT_EQ(run.printed, c.printed);
  }
  EXPECT_EQ(storedText(u"lastKeyboardLayout"), u"Khoj");

  const TypingRun unknown = typingRun(u"Nope", "kh");
  EXPECT_FALSE(unknown.typed);
  EXPECT_EQ(unknown.printed, "");
  EXPECT_NE(unknown.errors.find("sulip: no layout \"Nope\" is installed; --layout takes one of:\n"
                                "  Sulip Phonetic\n"
                                "  Khoj  (khoj.skbl)\n"),
            std::string::npos)
      << unknown.errors;
}

// A typing run waits for each key's work before the next key: the
// suggestion window it places stands before the next key (the Down keys
// below choose among its rows), and is placed without a worker, whose
// thread's round trip would be paid on every key: a long text starts no
// more workers than a letter.
TEST_F(ProgramRun, ATypingRunPlacesTheSuggestionsWithoutAWorker) {
  const TypingRun letter = typingRun(std::nullopt, "a");
  // "am" offers আম, am, আমার, আমি: the third row, chosen with the Down key.
  const TypingRun run = typingRun(std::nullopt, "am\x1b[B\x1b[B ami amar sonar bangla ");
  EXPECT_TRUE(run.typed);
  // আমার আমি আমার সোনার বাংলা
  EXPECT_EQ(run.printed,
            "\u0986\u09AE\u09BE\u09B0 \u0986\u09AE\u09BF \u0986\u09AE\u09BE\u09B0 "
            "\u09B8\u09CB\u09A8\u09BE\u09B0 \u09AC\u09BE\u0982\u09B2\u09BE ");
  EXPECT_EQ(run.workers, letter.workers);
}

TEST_F(ProgramRun, AFailingInterfaceStartUpIsShownOnceAndEndsTheRun) {
  ProgramSteps steps = programSteps([&] {
    loopRan = true;
    application->run();
  });
  // The real start-up, failing once it has gone most of its way.
  steps.createBar = [] {
    TSulipDirectHWND::interfaceStartup = [](TSulipDirectHWND& bar) {
      runBarStartup(bar);
      throw std::runtime_error("The keyboard cannot be watched.");
    };
    toolkit::Application::current().createForm<TSulipDirectHWND>();
  };
  EXPECT_EQ(WinMain({}, steps), kExitFailure);
  TSulipDirectHWND::interfaceStartup = nullptr;
  EXPECT_FALSE(loopRan);
  EXPECT_EQ(shownTexts(), Texts{"The keyboard cannot be watched."});
  EXPECT_EQ(_SulipDirectHWND, nullptr);
  EXPECT_FALSE(fs::exists(storedLearnedWords())) << "nothing is saved from a run that never ran";
}

}  // namespace
}  // namespace sulip::test

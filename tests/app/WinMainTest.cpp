// The entry point's three runs and the order of the normal one.

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "ProgramFixture.h"
#include "app/WinMain.h"
#include "core/RequiredDataFiles.h"
#include "core/SingleInstance.h"
#include "layouts/LayoutScriptProcessor.h"

namespace sulip::test {
namespace {

using Log = std::vector<std::string>;

class EntryPoint : public ProgramFixture {
 protected:
  // Every required data file is written with the placeholder content "x", so each test starts with
  // complete data; tests that need a gap remove a file afterwards.
  EntryPoint() {
    for (const fs::path& file : requiredDataFiles(dataRoot())) write(file.lexically_relative(dataRoot()), "x");
  }

  // Steps that only record themselves, with what they need to see.
  ProgramSteps recordingSteps() {
    // Each step appends its name to log in call order, so a test compares the whole sequence of
    // one run against a list.
    ProgramSteps steps;
    steps.loadLayouts = [this] { log.push_back("loadLayouts"); };
    // Only the file name goes into the log, so the expected entry does not depend on the folder
    // the layout was written to; the return value is whatever the test put in installResult.
    steps.installLayout = [this](const std::u16string& path) {
      log.push_back("installLayout " + toUtf8(fs::path(path).filename().u16string()));
      return installResult;
    };
    // Setting appTheme here is what makes the second trySetStyle in a normal run carry "Sulip
    // Light", after the first one with "Sulip Dark Blue".
    steps.loadSettings = [this] {
      log.push_back("loadSettings");
      EXPECT_NE(g().instanceMutex, nullptr) << "settings are read by the one instance only";
      g().settings.appTheme = u"Sulip Light";
    };
    steps.prepareLearnedWords = [this] { log.push_back("prepareLearnedWords"); };
    steps.trySetStyle = [this](std::u16string_view style) { log.push_back("trySetStyle " + toUtf8(style)); };
    // Throws only when a test names this step in failingStep, so the same steps serve both
    // successful and failing starts.
    steps.createBar = [this] {
      log.push_back("createBar");
      if (failingStep == "createBar") throw std::runtime_error("no bar");
    };
    steps.loadLanguageModel = [this] { log.push_back("loadLanguageModel"); };
    steps.runMessageLoop = [this] { log.push_back("runMessageLoop"); };
    steps.stopWorkers = [this] { log.push_back("stopWorkers"); };
    steps.save = [this] { log.push_back("save"); };
    return steps;
  }

  // A fresh set of recording steps is built for every call, so a test's changes to installResult
  // or failingStep take effect on the next run.
  int run(const CommandLine& arguments) { return WinMain(arguments, recordingSteps()); }

  Log log;
  // Starts at 1, which the installer cases show is the silent, successful outcome.
  int installResult = 1;
  std::string failingStep;
};

// Ten steps in all; a normal run that succeeds shows no message.
TEST_F(EntryPoint, NormalRunTakesItsStepsInOrder) {
  EXPECT_EQ(run({}), kExitSuccess);
  EXPECT_EQ(log, (Log{"loadLayouts", "loadSettings", "prepareLearnedWords", "trySetStyle Sulip Dark Blue",
                      "trySetStyle Sulip Light", "createBar", "loadLanguageModel", "runMessageLoop", "stopWorkers",
                      "save"}));
  EXPECT_TRUE(shownTexts().empty());
}

TEST_F(EntryPoint, MissingDataFileEndsTheRunWithOneMessageNamingIt) {
  // Each required file is taken out in turn while all the others are present, so the check must
  // cover every file and not stop at the first one it finds.
  for (const fs::path& missing : requiredDataFiles(dataRoot())) {
    SCOPED_TRACE(missing.string());
    // Every pass rewrites all files, because the directory left in the previous file's place is
    // removed only at the end of that pass.
    for (const fs::path& file : requiredDataFiles(dataRoot())) write(file.lexically_relative(dataRoot()), "x");
    fs::remove(missing);
    // A folder in the file's place is no file.
    fs::create_directory(missing);
    desktop.messageBoxes().clearLog();
    log.clear();

    // The check comes before any step, even loadLayouts, and before the instance mutex is taken.
    EXPECT_EQ(run({}), kExitFailure);
    EXPECT_TRUE(log.empty());
    const auto boxes = desktop.messageBoxes().log();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(missing.u16string()), std::u16string::npos) << toUtf8(boxes[0].text);
    EXPECT_EQ(boxes[0].flags, platform::mb::kIconError);
    EXPECT_EQ(g().instanceMutex, nullptr);
    // Removing the directory lets the next pass's write create a regular file at this path again.
    fs::remove(missing);
  }
}

// Started from the folder it was unpacked to, whose data root was not yet
// copied: the message keeps its start and says which folder to copy where;
// a folder beside the program without the file gets no such advice.
TEST_F(EntryPoint, MissingDataFileWithTheUnpackedDataBesideTheProgramSaysWhatToCopyWhere) {
  // The executable is placed in the unpacked folder, and besideRoot is where a copy of the data
  // root would lie beside it.
  const fs::path unpacked = folder / "Downloads" / "Sulip";
  const fs::path besideRoot = unpacked / "ProgramData" / "Sulip";
  desktop.shell().setExecutablePath(unpacked / "Sulip.exe");
  const fs::path missing = requiredDataFiles(dataRoot()).front();
  fs::remove(missing);
  const std::string start = "Sulip cannot start because this data file is missing:\n" + missing.string();
  const struct Case {
    const char* name;
    bool besideHoldsTheFile;
    std::string text;
  } cases[] = {
      {"an empty folder beside the program", false, start},
      {"the unpacked data root", true,
       start + "\n\nThe data that came with Sulip is still in the folder it was unpacked to. Copy the folder\n" +
           besideRoot.string() + "\nto\n" + dataRoot().string() + "\nand start Sulip again."},
  };
  // The cases run in this order because the second one creates the file beside the program and
  // nothing removes it; the first needs the folder without the file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(besideRoot);
    if (c.besideHoldsTheFile) {
      // The file sits beside the program at the same relative path it has under the data root.
      const fs::path file = besideRoot / missing.lexically_relative(dataRoot());
      fs::create_directories(file.parent_path());
      std::ofstream(file) << "x";
    }
    desktop.messageBoxes().clearLog();
    EXPECT_EQ(run({}), kExitFailure);
    EXPECT_EQ(shownTexts(), std::vector<std::string>{c.text});
  }
}

// A mutex under the instance name is held for the whole test, yet each installer run still reaches
// installLayout, so the installer path ends before any instance check.
TEST_F(EntryPoint, InstallerRunTellsTheOutcomeAndEndsBeforeTheSingleInstanceCheck) {
  const fs::path file = write("Downloads/khoj.skbl", "{}");
  // Another instance runs: the installer works all the same.
  platform::CreatedMutex running = desktop.mutexes().create(kInstanceMutexName);

  struct Case {
    int result;
    std::vector<std::string> texts;
    int exitCode;
  };
  // Result 1 is silent success, 0 an error box and failure, 2 a cancellation warning with success,
  // and 3 a silent failure.
  const Case cases[] = {
      {1, {}, kExitSuccess},
      {0, {"Couldn't install layout!\nPlease make sure you've downloaded the correct version."}, kExitFailure},
      {2, {"Layout installation cancelled."}, kExitSuccess},
      // The installer said what failed: no word of a wrong version.
      {3, {}, kExitFailure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    installResult = c.result;
    log.clear();
    desktop.messageBoxes().clearLog();
    // The extra argument after the path does not change the outcome.
    EXPECT_EQ(run({u"-ikbl", file.u16string(), u"ignored"}), c.exitCode);
    EXPECT_EQ(log, (Log{"loadLayouts", "installLayout khoj.skbl"}));
    EXPECT_EQ(shownTexts(), c.texts);
    for (const auto& box : desktop.messageBoxes().log()) {
      EXPECT_EQ(box.caption, u"Sulip Keyboard Layout Installer");
      // Only result 0 uses the error icon; every other box here is a warning, and only result 2
      // shows one.
      EXPECT_EQ(box.flags, c.result == 0 ? platform::mb::kIconError : platform::mb::kIconWarning);
    }
  }
}

TEST_F(EntryPoint, InstallerRunWithoutSuchFileEndsSilentlyAndLeavesNoMutex) {
  // The path names no file, so the run stops after loadLayouts without a message.
  EXPECT_EQ(run({u"-ikbl", (folder / "nowhere.skbl").u16string()}), kExitFailure);
  EXPECT_EQ(log, Log{"loadLayouts"});
  EXPECT_TRUE(shownTexts().empty());
  EXPECT_EQ(g().instanceMutex, nullptr);
  // Creating the mutex afterwards finds none already there, so the failed installer run did not
  // leave one behind.
  EXPECT_FALSE(desktop.mutexes().create(kInstanceMutexName).alreadyExisted);
}

// A Windows command line is UTF-16 and may hold an unpaired surrogate,
// which no file path can: the installer says so instead of ending silently.
TEST_F(EntryPoint, InstallerRunRefusesANameThatIsNotUnicodeAndSaysWhy) {
  const fs::path downloads = write("Downloads/khoj.skbl", "{}").parent_path();
  struct Case {
    const char* name;
    std::u16string file;
    std::u16string shown;  // empty: the name is good and the layout installed
  };
  // Each refused name is shown with every lone or misordered surrogate replaced by U+FFFD; only
  // the proper pair is a valid name.
  const Case cases[] = {
      {"a high surrogate alone", u"khoj\xD83D.skbl", u"khoj\uFFFD.skbl"},
      {"a low surrogate alone", u"\xDE00khoj.skbl", u"\uFFFDkhoj.skbl"},
      {"a high surrogate at the end", u"khoj.skbl\xD83D", u"khoj.skbl\uFFFD"},
      {"two high surrogates", u"\xD83D\xD83D.skbl", u"\uFFFD\uFFFD.skbl"},
      {"a pair the wrong way round", u"\xDE00\xD83D.skbl", u"\uFFFD\uFFFD.skbl"},
      {"a pair (an emoji)", u"khoj\U0001F600.skbl", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string path = downloads.u16string() + u"/" + c.file;
    // Only the valid name gets a file; the refused names have none, yet they get a message instead
    // of the silent end a missing file would bring, so the name check produces its own message.
    if (c.shown.empty()) std::ofstream(fs::path(path)) << "{}";
    log.clear();
    desktop.messageBoxes().clearLog();
    EXPECT_EQ(run({u"-ikbl", path}), c.shown.empty() ? kExitSuccess : kExitFailure);
    if (c.shown.empty()) {
      // The log holds the valid name converted to UTF-8, emoji included.
      EXPECT_EQ(log, (Log{"loadLayouts", "installLayout khoj\xF0\x9F\x98\x80.skbl"}));
      EXPECT_TRUE(shownTexts().empty());
      continue;
    }
    EXPECT_EQ(log, Log{"loadLayouts"});
    const auto boxes = desktop.messageBoxes().log();
    ASSERT_EQ(boxes.size(), 1u);
    // The message is kInstallNameNotUnicodeText followed directly by the full path with the
    // replacements.
    EXPECT_EQ(boxes[0].text, std::u16string(kInstallNameNotUnicodeText) + downloads.u16string() + u"/" + c.shown);
    EXPECT_EQ(boxes[0].caption, u"Sulip Keyboard Layout Installer");
    EXPECT_EQ(boxes[0].flags, platform::mb::kIconError);
    EXPECT_EQ(g().instanceMutex, nullptr);
  }
}

TEST_F(EntryPoint, OnlyTheExactSwitchFollowedByAPathInstalls) {
  const std::u16string file = write("khoj.skbl", "{}").u16string();
  // The switch alone, in capitals, after the path, or with a trailing space does not start the
  // installer; each of these is a normal run.
  const CommandLine normalRuns[] = {{u"-ikbl"}, {u"-IKBL", file}, {file, u"-ikbl"}, {u"-ikbl ", file}};
  for (const CommandLine& arguments : normalRuns) {
    log.clear();
    // Resetting the held mutex before each run keeps one run from counting as another instance for
    // the next.
    g().instanceMutex.reset();
    run(arguments);
    // Ten is the length of a full normal run.
    EXPECT_EQ(log.size(), 10u) << toUtf8(arguments[0]);
  }
}

TEST_F(EntryPoint, SecondInstanceIsWarnedAndGoesNoFurther) {
  platform::CreatedMutex running = desktop.mutexes().create(kInstanceMutexName);
  EXPECT_EQ(run({}), kExitFailure);
  EXPECT_EQ(log, Log{"loadLayouts"});
  const auto boxes = desktop.messageBoxes().log();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"Another instance of Sulip is already executed.");
  EXPECT_EQ(boxes[0].caption, u"Sulip");
  EXPECT_EQ(boxes[0].flags, platform::mb::kIconWarning);
  EXPECT_EQ(g().instanceMutex, nullptr);
}

// The first windows open for the normal run alone: a refused second
// instance, an installer run and a run without its data show only their
// message.
TEST_F(EntryPoint, FirstWindowsOpenOnlyForTheNormalRunOnceItHoldsTheInstance) {
  const fs::path layout = write("khoj.skbl", "{}");
  struct Case {
    std::string name;
    bool otherInstance;
    CommandLine arguments;
    bool dataMissing;
    Log expected;
  };
  // Each expected list is only the opening of its run; beginNormalRun must come after loadLayouts
  // and before loadSettings, and only in a normal run.
  const Case cases[] = {
      {"normal run", false, {}, false, {"loadLayouts", "beginNormalRun", "loadSettings"}},
      {"second instance", true, {}, false, {"loadLayouts"}},
      {"installer", false, {u"-ikbl", layout.u16string()}, false, {"loadLayouts", "installLayout khoj.skbl"}},
      {"missing data", false, {}, true, {}},
  };
  const fs::path required = requiredDataFiles(dataRoot()).front();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g().instanceMutex.reset();
    log.clear();
    // The required file is rewritten every pass because the missing-data case removes it.
    write(required.lexically_relative(dataRoot()), "x");
    if (c.dataMissing) fs::remove(required);
    platform::CreatedMutex running;
    if (c.otherInstance) running = desktop.mutexes().create(kInstanceMutexName);
    ProgramSteps steps = recordingSteps();
    steps.beginNormalRun = [this] {
      log.push_back("beginNormalRun");
      EXPECT_NE(g().instanceMutex, nullptr) << "shown by the one instance only";
    };
    WinMain(c.arguments, steps);
    // The log is cut to the expected length so only the opening steps are compared; min keeps the
    // cut inside a log that stops early.
    const Log begun(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(std::min(log.size(), c.expected.size())));
    EXPECT_EQ(begun, c.expected);
    EXPECT_EQ(std::count(log.begin(), log.end(), "beginNormalRun"), c.name == "normal run" ? 1 : 0);
  }
}

// With besideRunningInstance set, a run beside a held mutex returns 0 and goes on, but skips
// prepareLearnedWords and save and never takes the instance mutex.
TEST_F(EntryPoint, ARunAllowedBesideAnotherInstanceGoesOnButSavesNothing) {
  platform::CreatedMutex running = desktop.mutexes().create(kInstanceMutexName);
  ProgramSteps steps = recordingSteps();
  steps.besideRunningInstance = [this] { log.push_back("besideRunningInstance"); };
  // Replaced so that it does not expect to hold the mutex, which this run never takes.
  steps.loadSettings = [this] { log.push_back("loadSettings"); };
  EXPECT_EQ(WinMain({}, steps), 0);
  EXPECT_EQ(log, (Log{"loadLayouts", "besideRunningInstance", "loadSettings", "trySetStyle Sulip Dark Blue",
                      "trySetStyle Sulip Light", "createBar", "loadLanguageModel", "runMessageLoop",
                      "stopWorkers"}));
  EXPECT_TRUE(shownTexts().empty());
  EXPECT_EQ(g().instanceMutex, nullptr);

  // Alone, the same run is a normal one.
  running = {};
  log.clear();
  EXPECT_EQ(WinMain({}, steps), 0);
  EXPECT_EQ(log.size(), 10u);
  EXPECT_EQ(log.back(), "save");
}

// A start that throws still stops the workers, skips the later steps and save, and shows the
// exception's message as its only text.
TEST_F(EntryPoint, FailedStartIsShownAndNothingIsSaved) {
  failingStep = "createBar";
  EXPECT_EQ(run({}), kExitFailure);
  EXPECT_EQ(log, (Log{"loadLayouts", "loadSettings", "prepareLearnedWords", "trySetStyle Sulip Dark Blue",
                      "trySetStyle Sulip Light", "createBar", "stopWorkers"}));
  EXPECT_EQ(shownTexts(), Log{"no bar"});
}

}  // namespace
}  // namespace sulip::test

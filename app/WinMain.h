#pragma once
// The program's entry point: decides which of three runs this process is
// (the layout installer, a refused second instance, or the normal run),
// prepares the normal run in its fixed order and hands the thread to the
// message loop.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sulip {

// The command-line arguments after the program's path.
using CommandLine = std::vector<std::u16string>;

inline constexpr std::u16string_view kInstallSwitch = u"-ikbl";
inline constexpr std::u16string_view kInstallFailedText =
    u"Couldn't install layout!\nPlease make sure you've downloaded the correct version.";
inline constexpr std::u16string_view kInstallCancelledText = u"Layout installation cancelled.";
// Followed by the file name.
inline constexpr std::u16string_view kInstallNameNotUnicodeText =
    u"Couldn't install layout!\nThe file name is not valid Unicode:\n";
// The style applied before the user's own, so that a style name that no
// longer exists leaves this one in force.
inline constexpr std::u16string_view kBaseStyle = u"Sulip Dark Blue";

// The steps of a run that go beyond the platform, in the order the normal
// run takes them. The program binds them to its own objects
// (ProgramSteps.cpp); a test records or replaces them.
struct ProgramSteps {
  std::function<void()> loadLayouts;
  // Optional. Called once the run is known to be the normal one (no
  // installer run, no refused second instance), before its settings are
  // read: the first windows a person sees are shown here, so that a
  // refused instance shows nothing but its message.
  std::function<void()> beginNormalRun;
  // The installer's answer: 0 not installed, 1 installed, 2 declined, 3
  // not installed and the user told why.
  std::function<int(const std::u16string& path)> installLayout;
  std::function<void()> loadSettings;
  // Makes the folder of the learned words ready, telling the user once
  // when nothing can be learnt there.
  std::function<void()> prepareLearnedWords;
  std::function<void(std::u16string_view style)> trySetStyle;
  // Creates the floating bar as the main form, whose creation runs the
  // interface start-up, and keeps the application from showing it.
  std::function<void()> createBar;
  std::function<void()> loadLanguageModel;
  std::function<void()> runMessageLoop;
  // Shutdown, in this order: the worker threads end, then the settings and
  // the learned words are saved.
  std::function<void()> stopWorkers;
  std::function<void()> save;
  // Set for a run that may go on beside a running instance (a typing run).
  // Called in place of the warning, it keeps the run off what the running
  // instance keeps: it learns nothing, and nothing is saved at its end.
  std::function<void()> besideRunningInstance;
};

// What the process exits with: 0 when the run did what it was asked, 1
// when it could not (so that a script sees the failure).
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;

// Runs the program with the current global objects. A required data file
// that is missing ends it at once with a message naming the file. An
// exception that leaves a later step (the bar's start-up among them) is
// shown in the application's error box and ends the run before its loop.
// Returns kExitFailure for a missing data file, a layout that could not be
// installed (or no such file to install), a refused second instance and an
// exception shown; kExitSuccess otherwise (a declined installation too).
int WinMain(const CommandLine& arguments, const ProgramSteps& steps);

}  // namespace sulip

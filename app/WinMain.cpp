#include "app/WinMain.h"

#include <exception>
#include <optional>

#include "core/GlobalObjects.h"
#include "core/RequiredDataFiles.h"
#include "core/SingleInstance.h"
#include "core/base/TextConversions.h"
#include "layouts/LayoutScriptProcessor.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"

namespace sulip {

namespace {

bool runInstaller(const std::u16string& path, const ProgramSteps& steps) {
  // The user started this run to install the file (opened it with the
  // program, say): its boxes answer that, and take the keys.
  const toolkit::UserAction installing;
  const auto tell = [](std::u16string_view text, unsigned flags) {
    toolkit::showMessageBox(text, LayoutScriptProcessor::kInstallerCaption, flags);
  };
  // A name with an unpaired surrogate cannot be made a file path; it is shown
  // with U+FFFD in the surrogate's place.
  if (const std::u16string shown = toUtf16(toUtf8(path)); shown != path) {
    tell(std::u16string(kInstallNameNotUnicodeText) + shown, platform::mb::kIconError);
    return false;
  }
  if (!platform::services().fileSystem->fileExists(std::filesystem::path(path))) return false;
  const int result = steps.installLayout(path);
  if (result == 0) {
    tell(kInstallFailedText, platform::mb::kIconError);
  } else if (result == 2) {
    tell(kInstallCancelledText, platform::mb::kIconWarning);
  }
  // 3: the installer told the user what failed.
  return result == 1 || result == 2;
}

void showGuarded(const std::exception_ptr& error) {
  if (toolkit::Application::exists()) toolkit::Application::current().showException(error);
}

}  // namespace

int WinMain(const CommandLine& arguments, const ProgramSteps& steps) {
  GlobalObjects& g = globals();
  // What the start-up reports waits for the loop, or is shown as the
  // program ends when no loop ran.
  const toolkit::StartUpReports reports;

  // Without these files nothing can be typed; the user is told which one,
  // rather than seeing the program vanish.
  if (const std::optional<std::filesystem::path> missing = firstMissingDataFile(g.dataRoot)) {
    toolkit::showMessageBox(missingDataFileText(*missing, g.dataRoot), kStartErrorCaption, platform::mb::kIconError);
    return kExitFailure;
  }

  bool loopRan = false;
  int result = kExitSuccess;
  bool alone = false;
  try {
    steps.loadLayouts();

    // Before the single-instance check, so that a layout can be installed
    // while the program runs.
    if (arguments.size() >= 2 && arguments[0] == kInstallSwitch) {
      return runInstaller(arguments[1], steps) ? kExitSuccess : kExitFailure;
    }

    alone = takeInstanceMutex(g);
    if (!alone) {
      if (!steps.besideRunningInstance) {
        toolkit::showMessageBox(kAnotherInstanceText, u"Sulip", platform::mb::kIconWarning);
        return kExitFailure;
      }
      steps.besideRunningInstance();
    }
    if (steps.beginNormalRun) steps.beginNormalRun();

    steps.loadSettings();
    if (alone) steps.prepareLearnedWords();
    steps.trySetStyle(kBaseStyle);
    steps.trySetStyle(g.settings.appTheme);
    steps.createBar();
    steps.loadLanguageModel();
    steps.runMessageLoop();
    loopRan = true;
  } catch (...) {
    showGuarded(std::current_exception());
    result = kExitFailure;
  }

  // No worker may outlive the objects it works on, and nothing is saved
  // from a run that never reached its loop, nor from one beside a running
  // instance, which keeps the settings and the learned words.
  try {
    steps.stopWorkers();
    if (loopRan && alone) steps.save();
  } catch (...) {
    showGuarded(std::current_exception());
    result = kExitFailure;
  }
  return result;
}

}  // namespace sulip

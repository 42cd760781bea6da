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

namespace sulip {

namespace {

bool runInstaller(const std::u16string& path, const ProgramSteps& steps) {
  platform::MessageBoxes& boxes = *platform::services().messageBoxes;
  // A name with an unpaired surrogate cannot be made a file path; it is shown
  // with U+FFFD in the surrogate's place.
  if (const std::u16string shown = toUtf16(toUtf8(path)); shown != path) {
    boxes.show(std::u16string(kInstallNameNotUnicodeText) + shown, LayoutScriptProcessor::kInstallerCaption,
               platform::mb::kIconError);
    return false;
  }
  if (!platform::services().fileSystem->fileExists(std::filesystem::path(path))) return false;
  const int result = steps.installLayout(path);
  if (result == 0) {
    boxes.show(kInstallFailedText, LayoutScriptProcessor::kInstallerCaption, platform::mb::kIconError);
  } else if (result == 2) {
    boxes.show(kInstallCancelledText, LayoutScriptProcessor::kInstallerCaption, platform::mb::kIconWarning);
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

  // Without these files nothing can be typed; the user is told which one,
  // rather than seeing the program vanish.
  if (const std::optional<std::filesystem::path> missing = firstMissingDataFile(g.dataRoot)) {
    platform::services().messageBoxes->show(missingDataFileText(*missing, g.dataRoot), kStartErrorCaption,
                                            platform::mb::kIconError);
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
        platform::services().messageBoxes->show(kAnotherInstanceText, u"Sulip", platform::mb::kIconWarning);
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

#include "app/ProgramSteps.h"

#include <iostream>
#include <memory>
#include <utility>
#include <vector>

#include "core/GlobalObjects.h"
#include "core/ModelKeySetting.h"
#include "platform/Services.h"
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"
#include "toolkit/StyleManager.h"
#include "ui/BarStartup.h"
#include "ui/ProgramExit.h"

namespace sulip {

namespace {

// The learned words' warnings, each a report of the program's own work
// shown from the message loop once it runs (toolkit::reportFromTheLoop): a
// save runs inside the keyboard hook, which must never wait on a box, and a
// warning made as the program starts waits for the start-up to end (shown
// from the splash's loop, the box held the start-up until it was answered,
// with no bar and no hook meanwhile).
class LearnedWordsReports {
 public:
  void tell(const std::u16string& text) {
    if (loopRuns_) {
      toolkit::reportFromTheLoop(text, u"Sulip", platform::mb::kIconWarning);
    } else {
      held_.push_back(text);
    }
  }
  // The loop is about to run: the warnings held until now go to it.
  void loopStarts() {
    loopRuns_ = true;
    for (const std::u16string& text : std::exchange(held_, {})) tell(text);
  }

 private:
  bool loopRuns_ = false;
  std::vector<std::u16string> held_;
};

}  // namespace

void learnNothingBesideRunningInstance(ProgramSteps& steps, std::ostream& errors) {
  steps.besideRunningInstance = [&errors] {
    globals().userCandidates.stopLearning();
    errors << "sulip: another Sulip is running; this typing run learns no words\n";
    errors.flush();
  };
}

ProgramSteps programSteps(std::function<void()> runMessageLoop) {
  ProgramSteps steps;
  const auto reports = std::make_shared<LearnedWordsReports>();
  steps.loadLayouts = [] {
    GlobalObjects& g = globals();
    g.layoutProcessor.loadLayouts(g.layoutContext());
  };
  // The installer run has no loop or hook that a wait would hold up.
  steps.installLayout = [](const std::u16string& path) {
    GlobalObjects& g = globals();
    return g.layoutProcessor.installLayout(g.layoutContext(), path, LayoutScriptProcessor::InstallWait::sayingSo);
  };
  steps.loadSettings = [] { globals().settings.loadAll(); };
  steps.prepareLearnedWords = [reports] {
    UserCandidates& words = globals().userCandidates;
    words.setProblemReport([reports](const std::u16string& text) { reports->tell(text); });
    words.prepareFolder();
  };
  steps.trySetStyle = [](std::u16string_view style) { toolkit::styleManager().trySetStyle(style, true); };
  // The application never shows a form by itself: the bar's own start-up
  // decides whether and where it is shown.
  steps.createBar = [] { createFloatingBar(); };
  steps.loadLanguageModel = [] { loadLanguageModelFromSettings(std::filesystem::path(globals().dataRoot), std::cerr); };
  steps.runMessageLoop = [reports, runMessageLoop = std::move(runMessageLoop)] {
    reports->loopStarts();
    runMessageLoop();
  };
  steps.stopWorkers = [] { toolkit::Application::current().shutdownThreads(toolkit::Application::kShutdownWait); };
  steps.save = [] {
    GlobalObjects& g = globals();
    saveSettingsAndLearnedWords(g.settings, g.userCandidates);
  };
  return steps;
}

}  // namespace sulip

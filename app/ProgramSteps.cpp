/*
 * Fills the entry point's step slots with lambdas over the global objects, the current application
 * and the style manager. Each lambda looks up globals() only when it runs, not when programSteps
 * builds it. WinMain then calls the steps in its own fixed order.
 */
#include "app/ProgramSteps.h"

#include <iostream>
#include <utility>

#include "core/GlobalObjects.h"
#include "core/ModelKeySetting.h"
#include "platform/Services.h"
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"
#include "toolkit/StyleManager.h"
#include "ui/BarStartup.h"
#include "ui/ProgramExit.h"

namespace sulip {

// Replaces the besideRunningInstance slot. `errors` is held by reference, so the stream must
// outlive the steps.
void learnNothingBesideRunningInstance(ProgramSteps& steps, std::ostream& errors) {
  steps.besideRunningInstance = [&errors] {
    globals().userCandidates.stopLearning();
    errors << "sulip: another Sulip is running; this typing run learns no words\n";
    errors.flush();
  };
}

ProgramSteps programSteps(std::function<void()> runMessageLoop) {
  ProgramSteps steps;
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
  // The warning-box report is set first, so it is in place when prepareFolder runs.
  steps.prepareLearnedWords = [] {
    UserCandidates& words = globals().userCandidates;
    words.setProblemReport(
        [](const std::u16string& text) { toolkit::showMessageBox(text, u"Sulip", platform::mb::kIconWarning); });
    words.prepareFolder();
  };
  steps.trySetStyle = [](std::u16string_view style) { toolkit::styleManager().trySetStyle(style, true); };
  // The application never shows a form by itself: the bar's own start-up
  // decides whether and where it is shown.
  steps.createBar = [] { createFloatingBar(); };
  steps.loadLanguageModel = [] { loadLanguageModelFromSettings(std::filesystem::path(globals().dataRoot), std::cerr); };
  steps.runMessageLoop = std::move(runMessageLoop);
  // Waits for the application's worker threads; WinMain calls this before save.
  steps.stopWorkers = [] { toolkit::Application::current().shutdownThreads(toolkit::Application::kShutdownWait); };
  steps.save = [] {
    GlobalObjects& g = globals();
    saveSettingsAndLearnedWords(g.settings, g.userCandidates);
  };
  return steps;
}

}  // namespace sulip

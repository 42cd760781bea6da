#include "app/ProgramSteps.h"

#include <iostream>

#include "core/GlobalObjects.h"
#include "core/ModelKeySetting.h"
#include "toolkit/Application.h"
#include "toolkit/StyleManager.h"
#include "ui/BarStartup.h"
#include "ui/ProgramExit.h"

namespace sulip {

ProgramSteps programSteps(std::function<void()> runMessageLoop) {
  ProgramSteps steps;
  steps.loadLayouts = [] {
    GlobalObjects& g = globals();
    g.layoutProcessor.loadLayouts(g.layoutContext());
  };
  steps.installLayout = [](const std::u16string& path) {
    GlobalObjects& g = globals();
    return g.layoutProcessor.installLayout(g.layoutContext(), path);
  };
  steps.loadSettings = [] { globals().settings.loadAll(); };
  steps.trySetStyle = [](std::u16string_view style) { toolkit::styleManager().trySetStyle(style, true); };
  // The application never shows a form by itself: the bar's own start-up
  // decides whether and where it is shown.
  steps.createBar = [] { createFloatingBar(); };
  steps.loadLanguageModel = [] { loadLanguageModelFromSettings(std::filesystem::path(globals().dataRoot), std::cerr); };
  steps.runMessageLoop = std::move(runMessageLoop);
  steps.stopWorkers = [] { toolkit::Application::current().shutdownThreads(toolkit::Application::kShutdownWait); };
  steps.save = [] {
    GlobalObjects& g = globals();
    saveSettingsAndLearnedWords(g.settings, g.userCandidates);
  };
  return steps;
}

}  // namespace sulip

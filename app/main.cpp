// Sulip on Linux: the program runs on the simulated desktop. With a screen
// it shows the floating bar, the tray icon and a typing window to type
// into; without one, or with --type, it types the text of its standard
// input key by key and prints what the typing window then holds.
//
//   sulip [--type [--layout NAME]] [-ikbl LAYOUT-FILE]
//
// Built twice: as `sulip`, which never loads Qt and hands a run with a
// display over to `sulip_qt`, built with Qt.
//
// The data root is $ProgramData/Sulip; the settings are kept in
// $SULIP_CONFIG_DIR (else $XDG_CONFIG_HOME/sulip, else ~/.config/sulip).

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/ConsoleMessageBoxes.h"
#include "app/HeadlessTyping.h"
#include "app/ProgramSteps.h"
#include "app/WinMain.h"
#include "core/GlobalObjects.h"
#include "core/TextConversions.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "platform/simulated/LocalShell.h"
#include "platform/simulated/SystemClock.h"
#include "toolkit/Application.h"
#include "ui/ProgramStyles.h"

#ifdef SULIP_WITH_QT
#include "app/qt/QtRun.h"
#endif

namespace {

namespace fs = std::filesystem;
using namespace sulip;

struct Options {
  bool type = false;
  std::optional<std::u16string> layout;
  CommandLine arguments;  // for the entry point
};

std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--type") {
      options.type = true;
    } else if (argument == "--layout" && i + 1 < argc) {
      options.layout = toUtf16(argv[++i]);
    } else if (argument == "--help" || argument == "-h") {
      return std::nullopt;
    } else {
      options.arguments.push_back(toUtf16(argument));
    }
  }
  return options;
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

fs::path configFolder() {
  if (const std::string folder = environment("SULIP_CONFIG_DIR"); !folder.empty()) return folder;
  if (const std::string config = environment("XDG_CONFIG_HOME"); !config.empty()) return fs::path(config) / "sulip";
  return fs::path(environment("HOME")) / ".config" / "sulip";
}

bool haveDisplay() { return !environment("DISPLAY").empty() || !environment("WAYLAND_DISPLAY").empty(); }

#ifndef SULIP_WITH_QT
// The same program drawn with Qt, beside this executable; returns only when
// it cannot be started.
void runDrawnProgram(char** argv) {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  const fs::path drawn = self.parent_path() / "sulip_qt";
  ::execv(drawn.c_str(), argv);
}
#endif

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parseOptions(argc, argv);
  if (!options) {
    std::cout << "usage: sulip [--type [--layout NAME]] [-ikbl LAYOUT-FILE]\n";
    return 0;
  }
  const bool headless = options->type || !haveDisplay();
#ifndef SULIP_WITH_QT
  if (!headless) {
    runDrawnProgram(argv);
    std::cerr << "sulip: the program drawn with Qt (sulip_qt) cannot be started; use --type\n";
    return 1;
  }
#endif

  // A person's program: a clock that moves by itself, a shell that starts
  // programs, and message boxes on the terminal when there is no screen to
  // show them on. A typing run's standard input is its text, so it has no
  // answers to questions. They outlive the desktop that hands them out.
  platform::SystemClock clock;
  platform::LocalShell shell;
  ConsoleMessageBoxes consoleBoxes(std::cerr, options->type ? nullptr : &std::cin);

  std::error_code error;
  fs::create_directories(configFolder(), error);
  platform::SimulatedDesktop desktop(
      {.registryFolder = configFolder(), .runtimeFolder = platform::FlockMutexes::userRuntimeFolder()});
  if (const std::string programData = environment("ProgramData"); !programData.empty()) {
    desktop.environment().set(u"ProgramData", toUtf16(programData));
  }
  platform::Services services = platform::services();
  services.clock = &clock;
  services.shell = &shell;
  if (headless) services.messageBoxes = &consoleBoxes;
  platform::install(services);

  // The shared objects exist before the entry point, as after static
  // initialisation; the application object with them.
  std::optional<GlobalObjects> globals(std::in_place);
  std::optional<toolkit::Application> application(std::in_place);
  application->setTitle(u"Sulip");
  registerProgramStyles();

  int result = 0;
  if (headless) {
    HeadlessRun run{.keyboard = desktop.keyboard(), .application = desktop.application(), .layout = options->layout};
    ProgramSteps steps = programSteps([&run] { runHeadless(run, std::cin, std::cout); });
    learnNothingBesideRunningInstance(steps, std::cerr);
    result = WinMain(options->arguments, steps);
  } else {
#ifdef SULIP_WITH_QT
    result = runWithQt(argc, argv, options->arguments, desktop);
#endif
  }

  // Shutdown: the windows and workers go with the application object,
  // then the shared objects, and only then the platform.
  application.reset();
  globals.reset();
  return result;
}

// Sulip on Linux: the program runs on the simulated desktop. With a screen
// it shows the floating bar, the tray icon and a typing window to type
// into; without one, or with --type, it types the text of its standard
// input key by key and prints what the typing window then holds.
//
//   sulip [--type [--layout NAME]] [-ikbl LAYOUT-FILE] [--help] [--version]
//
// Built twice: as `sulip`, which never loads Qt and hands a run with a
// display over to `sulip_qt`, built with Qt.
//
// The data root is $ProgramData/Sulip; the settings are kept in
// $SULIP_CONFIG_DIR (else $XDG_CONFIG_HOME/sulip, else ~/.config/sulip).

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "app/ConsoleMessageBoxes.h"
#include "app/HeadlessTyping.h"
#include "app/ProgramSteps.h"
#include "app/WinMain.h"
#include "core/GlobalObjects.h"
#include "core/base/TextConversions.h"
#include "layouts/LayoutScriptProcessor.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "platform/simulated/LocalFileSystem.h"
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

constexpr const char* kUsage =
    "usage: sulip [--type [--layout NAME]] [-ikbl LAYOUT-FILE] [--help] [--version]\n";

constexpr const char* kOptionsHelp =
    "  --type           type the text of standard input key by key on a US keyboard\n"
    "                   and print the Bangla (also the run without a display)\n"
    "  --layout NAME    the layout to type with in this run (its name or file name,\n"
    "                   in any case); the phonetic one without it\n"
    "  -ikbl FILE       install the layout file FILE\n"
    "  --help, -h       show this help and the installed layouts\n"
    "  --version        print the version\n";

struct Options {
  bool type = false;
  bool help = false;
  bool version = false;
  std::optional<std::u16string> layout;
  std::optional<std::string> installFile;
  CommandLine arguments;  // for the entry point
};

// The options, or the reason they cannot be taken.
struct ParsedOptions {
  Options options;
  std::string error;
};

ParsedOptions parseOptions(int argc, char** argv) {
  ParsedOptions parsed;
  Options& options = parsed.options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool valueFollows = i + 1 < argc;
    if (argument == "--type") {
      options.type = true;
    } else if (argument == "--layout" && valueFollows) {
      options.layout = toUtf16(argv[++i]);
    } else if (argument == "-ikbl" && valueFollows) {
      options.installFile = argv[++i];
      options.arguments = {toUtf16(argument), toUtf16(*options.installFile)};
    } else if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "--layout" || argument == "-ikbl") {
      parsed.error = argument + " needs a value";
      return parsed;
    } else {
      parsed.error = "unknown option " + argument;
      return parsed;
    }
  }
  return parsed;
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

// The layouts --layout can name: the phonetic one and those installed in
// the data root.
void printInstalledLayouts(std::ostream& out) {
  GlobalObjects& g = globals();
  g.layoutProcessor.loadLayouts(g.layoutContext());
  out << "\nlayouts (in " << fs::path(g.dataRoot).string() << "):\n";
  printLayoutNames(g.layoutProcessor, out);
}

}  // namespace

int main(int argc, char** argv) {
  // A write past the file-size limit (ulimit -f, a service's limit) fails,
  // to be reported as any failed write is (the learned words, the
  // settings), rather than ending the program silently.
  std::signal(SIGXFSZ, SIG_IGN);
  const ParsedOptions parsed = parseOptions(argc, argv);
  if (!parsed.error.empty()) {
    std::cerr << "sulip: " << parsed.error << "\n" << kUsage;
    return kExitFailure;
  }
  const Options& options = parsed.options;
  if (options.version) {
    std::cout << "Sulip " << toUtf8(kAppVersion) << "\n";
    return kExitSuccess;
  }
  if (options.installFile) {
    // The installer takes the name as Unicode text; a name in another
    // encoding would reach it changed and name no file.
    if (const std::string name = toUtf8(toUtf16(*options.installFile)); name != *options.installFile) {
      std::cerr << "sulip: " << name << ": the file name is not valid UTF-8\n";
      return kExitFailure;
    }
    std::error_code error;
    if (!fs::is_regular_file(fs::path(*options.installFile), error)) {
      std::cerr << "sulip: " << *options.installFile << ": no such layout file\n";
      return kExitFailure;
    }
  }
  const bool headless = options.help || options.type || !haveDisplay();
#ifndef SULIP_WITH_QT
  if (!headless) {
    runDrawnProgram(argv);
    std::cerr << "sulip: the program drawn with Qt (sulip_qt) cannot be started; use --type\n";
    return kExitFailure;
  }
#endif

  // A person's program: a clock that moves by itself, a shell that starts
  // programs, and message boxes on the terminal when there is no screen to
  // show them on. A typing run's standard input is its text, so it has no
  // answers to questions. They outlive the desktop that hands them out.
  platform::SystemClock clock;
  platform::LocalShell shell;
  ConsoleMessageBoxes consoleBoxes(std::cerr, options.type ? nullptr : &std::cin);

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

  int result = kExitSuccess;
  if (options.help) {
    std::cout << kUsage << "\n" << kOptionsHelp;
    printInstalledLayouts(std::cout);
  } else if (headless) {
    // A closed pipe makes the output's write fail, to be reported, rather
    // than end the program silently.
    std::signal(SIGPIPE, SIG_IGN);
    HeadlessRun run{.keyboard = desktop.keyboard(), .application = desktop.application(), .layout = options.layout};
    bool typed = false;
    std::ostringstream output;
    ProgramSteps steps = programSteps([&run, &typed, &output] { typed = runHeadless(run, std::cin, output); });
    learnNothingBesideRunningInstance(steps, std::cerr);
    result = WinMain(options.arguments, steps);
    // A run that reached its loop and ended before typing (damaged data, a
    // layout that cannot be loaded) failed too.
    if (result == kExitSuccess && !options.installFile && !typed) result = kExitFailure;
    // A full disk or a closed pipe loses the typed text: a script is told.
    // A reader that is merely slow is waited for.
    std::cout.flush();
    const platform::ReaderWait wait = platform::sleepingReaderWait();
    if (!platform::writeWhole(STDOUT_FILENO, output.str(), &wait)) {
      std::cerr << "sulip: cannot write the output: " << std::strerror(errno) << "\n";
      result = kExitFailure;
    }
  } else {
#ifdef SULIP_WITH_QT
    result = runWithQt(argc, argv, options.arguments, desktop);
#endif
  }

  // Shutdown: the windows and workers go with the application object,
  // then the shared objects, and only then the platform.
  application.reset();
  globals.reset();
  return result;
}

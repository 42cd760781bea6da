// Sulip on Windows: the program on the real desktop. Its keyboard hook
// catches the keys typed into every application and its engines type the
// result there; the data root is %ProgramData%\Sulip and the settings are
// kept in the registry.
//
//   Sulip.exe [-ikbl LAYOUT-FILE]
//   Sulip.exe --type [--layout NAME]  < text
//
// With --type the text of the standard input is typed key by key on a
// keyboard of the program's own, as on Linux, and what it typed is written
// to the standard output in UTF-8.

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

#include "app/ConsoleMessageBoxes.h"
#include "app/HeadlessTyping.h"
#include "app/ProgramSteps.h"
#include "app/WinMain.h"
#include "app/win32/ProgramWindow.h"
#include "app/win32/Win32Interface.h"
#include "core/GlobalObjects.h"
#include "platform/simulated/ManualClock.h"
#include "platform/simulated/SimulatedApplication.h"
#include "platform/simulated/SimulatedKeyboard.h"
#include "platform/simulated/SimulatedUIAutomation.h"
#include "platform/simulated/SimulatedWindows.h"
#include "platform/win32/Win32Crashes.h"
#include "platform/win32/Win32Desktop.h"
#include "platform/win32/Win32FileSystem.h"
#include "toolkit/Application.h"
#include "toolkit/win32/Win32EventLoop.h"
#include "ui/BarStartup.h"
#include "ui/ProgramStyles.h"
#include "ui/SulipDirectHWND.h"

namespace {

using namespace sulip;

struct Options {
  bool type = false;
  std::optional<std::u16string> layout;
  CommandLine arguments;  // for the entry point
};

std::u16string fromWide(const wchar_t* text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text));
}

std::optional<Options> parseOptions(int argc, wchar_t** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::wstring argument = argv[i];
    if (argument == L"--type") {
      options.type = true;
    } else if (argument == L"--layout" && i + 1 < argc) {
      options.layout = fromWide(argv[++i]);
    } else if (argument == L"--help" || argument == L"-h") {
      return std::nullopt;
    } else {
      options.arguments.push_back(fromWide(argv[i]));
    }
  }
  return options;
}

// A program without a console of its own writes to its parent's, when its
// standard streams lead nowhere (started from a command prompt).
void connectStandardStreams() {
  if (GetStdHandle(STD_OUTPUT_HANDLE) != nullptr && GetStdHandle(STD_OUTPUT_HANDLE) != INVALID_HANDLE_VALUE) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  FILE* ignored = nullptr;
  freopen_s(&ignored, "CONOUT$", "w", stdout);
  freopen_s(&ignored, "CONOUT$", "w", stderr);
  freopen_s(&ignored, "CONIN$", "r", stdin);
}

// UTF-8 text to the standard output: as UTF-16 to a console, whatever its
// code page, and byte for byte to a file or a pipe. Empty when written,
// else what failed, in the system's words.
std::string writeOutput(const std::string& text) {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (out != nullptr && out != INVALID_HANDLE_VALUE && GetConsoleMode(out, &mode)) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    DWORD written = 0;
    if (!WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr)) {
      return std::system_category().message(static_cast<int>(GetLastError()));
    }
    return {};
  }
  // Straight to the handle, whose error says what failed (a full disk, a
  // pipe whose reader has gone, a non-blocking pipe whose reader takes
  // nothing for long); the C runtime's would not. A reader that is merely
  // slow is waited for.
  std::fflush(stdout);
  const platform::ReaderWait wait = platform::sleepingReaderWait();
  if (!platform::win32::writeWhole(out, text, &wait)) {
    return std::system_category().message(static_cast<int>(GetLastError()));
  }
  return {};
}

// The typing run: the services are Windows', but for the keyboard, the
// application typed into and the windows around it, which are the
// program's own, so that nothing is typed into the desktop.
int runTyping(const Options& options) {
  connectStandardStreams();
  platform::win32::Win32Desktop desktop;
  platform::ManualClock keyboardClock;
  platform::SimulatedApplication typedInto;
  platform::SimulatedKeyboard keyboard(typedInto, keyboardClock);
  platform::SimulatedWindows windows(typedInto);
  platform::SimulatedUIAutomation automation;
  ConsoleMessageBoxes consoleBoxes(std::cerr, nullptr);
  platform::Services services = platform::services();
  services.keyboard = &keyboard;
  services.windows = &windows;
  services.uiAutomation = &automation;
  services.messageBoxes = &consoleBoxes;
  const platform::Services previous = platform::install(services);

  std::optional<GlobalObjects> globals(std::in_place);
  std::optional<toolkit::Application> application(std::in_place);
  application->setTitle(u"Sulip");
  registerProgramStyles();

  std::ostringstream typed;
  HeadlessRun run{.keyboard = keyboard, .application = typedInto, .layout = options.layout};
  bool typedAll = false;
  ProgramSteps steps = programSteps([&] { typedAll = runHeadless(run, std::cin, typed); });
  learnNothingBesideRunningInstance(steps, std::cerr);
  int result = WinMain(options.arguments, steps);
  // A run that reached its loop and ended before typing (damaged data, a
  // layout that cannot be loaded) failed too, as on Linux.
  const bool installs = !options.arguments.empty() && options.arguments.front() == u"-ikbl";
  if (result == kExitSuccess && !installs && !typedAll) result = kExitFailure;
  // A full disk or a closed pipe loses the typed text: a script is told.
  if (const std::string failed = writeOutput(typed.str()); !failed.empty()) {
    std::cerr << "sulip: cannot write the output: " << failed << "\n";
    result = kExitFailure;
  }

  application.reset();
  globals.reset();
  platform::install(previous);
  return result;
}

// How long the end of the process waits for the shell to take the tray
// icon away.
constexpr std::chrono::milliseconds kTrayIconRemovalWait{250};

// Ends the process once its run is over, the settings and the learned words
// saved: the system takes the windows, the keyboard hook and the
// single-instance mutex with it, so that the program can be started again
// at once. Taking each window down first would keep the process alive for
// seconds where hiding a window waits (Wine, on a display without a window
// manager, waits up to two seconds for each window it hides). The tray icon
// alone is the shell's, which keeps it after the process: it is taken away
// first, waiting for the shell at most kTrayIconRemovalWait (the shell
// takes the request it was sent also when the process has gone).
[[noreturn]] void endProcess(int result, const std::function<void()>& removeTrayIcon) {
  try {
    std::packaged_task<void()> removal(removeTrayIcon);
    std::future<void> removed = removal.get_future();
    std::thread(std::move(removal)).detach();
    removed.wait_for(kTrayIconRemovalWait);
  } catch (...) {
    // No thread for the removal: the process ends all the same.
  }
  std::fflush(nullptr);
  ExitProcess(static_cast<UINT>(result));
}

// The program on the desktop: the entry point's run with the GUI thread
// taking Windows messages while it waits.
[[noreturn]] void runOnDesktop(const Options& options) {
  platform::win32::Win32Desktop desktop;
  std::optional<GlobalObjects> globals(std::in_place);
  std::optional<toolkit::Application> application(std::in_place);
  application->setTitle(u"Sulip");
  registerProgramStyles();

  // Installs itself as the application's loop host; it goes before the
  // application does.
  std::optional<toolkit::win32::Win32EventLoop> loop(std::in_place, *application);
  std::unique_ptr<Win32Interface> interface = makeWin32Interface();

  TSulipDirectHWND* attached = nullptr;
  ProgramSteps steps = programSteps([&] {
    TSulipDirectHWND* bar = _SulipDirectHWND;
    // Asked to close, the program ends as through its Exit command.
    ProgramWindow window([&bar] {
      if (bar != nullptr && _SulipDirectHWND == bar) {
        bar->exitProgram();
      } else {
        toolkit::Application::current().terminate();
      }
    });
    toolkit::Application::current().run();
  });
  // The bar's menus and tray icon are drawn from the start of its start-up
  // on, so the icon is there as soon as the start-up shows it, before the
  // language model loads.
  steps.createBar = [&] {
    createFloatingBar([&](TSulipDirectHWND& bar, const std::function<void()>& startup) {
      if (interface) interface->attach(bar);
      try {
        startup();
      } catch (...) {
        // A failed start-up takes the bar with it.
        if (interface) interface->detach(bar);
        throw;
      }
      if (interface) attached = &bar;
    });
  };
  const int result = WinMain(options.arguments, steps);
  endProcess(result, [&] {
    if (attached != nullptr && _SulipDirectHWND == attached) interface->detach(*attached);
  });
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  sulip::platform::win32::endProcessOnCrash();
  const std::optional<Options> options = parseOptions(argc, argv);
  if (!options) {
    connectStandardStreams();
    writeOutput("usage: Sulip.exe [--type [--layout NAME]] [-ikbl LAYOUT-FILE]\n");
    return 0;
  }
  if (options->type) return runTyping(*options);
  runOnDesktop(*options);
}

// The program drawn with Qt as a person starts it: `sulip_qt` started
// afresh for every run on an X display of the benchmark's own (Xvfb),
// timed from the start of the process until its typing window is mapped on
// the screen (and the processor time it had used by then); its resident
// memory a second later; and, on the last run, what it costs while nobody
// types: processor time and thread wake-ups (voluntary context switches, a
// count that does not depend on the load of the machine) over ten seconds. Prints each figure beside its target; run
// by hand on a Release build:
//   build/bench/bench_qt_program [runs] [program]
// The program defaults to build/app/sulip_qt; the data root is
// $SULIP_DEFAULT_DATA_ROOT, else build/ProgramData/Sulip, used through a
// private copy so that nothing the program saves reaches it.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "PrivateDataRoot.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kTargetStartMillis = 250;
constexpr double kTargetMegabytes = 40;
constexpr const char* kTypingWindowTitle = "Sulip - type here";
constexpr std::chrono::seconds kIdleSpan{10};



// An X server of the benchmark's own; its display name. It never resets
// (-noreset): reset when its last client leaves, it refuses a client that
// connects meanwhile.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    const std::string displayFd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", displayFd, "-noreset", "-screen", "0", "1920x1080x24",
                                     "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) throw std::runtime_error("Xvfb");
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    const std::string number = readLine(fds[0]);
    close(fds[0]);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      throw std::runtime_error("Xvfb did not start");
    }
    name_ = ":" + number;
  }
  ~VirtualDisplay() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  const std::string& name() const { return name_; }

 private:
  // The display number Xvfb reports once it accepts connections, up to its
  // newline. Xvfb writes the number and the newline apart and exits when
  // the second write finds the pipe closed, so the pipe stays open until
  // the newline is in.
  static std::string readLine(int fd) {
    std::string line;
    const auto until = Clock::now() + std::chrono::seconds(30);
    while (true) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      pollfd ready{fd, POLLIN, 0};
      char c = 0;
      if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) != 1 || read(fd, &c, 1) != 1) return "";
      if (c == '\n') return line;
      line += c;
    }
  }

  pid_t pid_ = 0;
  std::string name_;
};

bool isTypingWindow(Display* display, Window window) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) == 0 || name == nullptr) return false;
  const bool match = std::strcmp(name, kTypingWindowTitle) == 0;
  XFree(name);
  return match;
}

double residentMegabytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kilobytes = 0;
      status >> kilobytes;
      return kilobytes / 1024.0;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}

// Where the resident memory lies, in MB: the program's own image, the
// shared libraries, the other files it maps (data, fonts, the X server's
// shared memory), and memory of its own (heap, stacks, anything not backed
// by a file), summed from the mappings' Rss.
struct ResidentSplit {
  double program = 0, libraries = 0, dataFiles = 0, anonymous = 0;
};

ResidentSplit residentSplit(pid_t pid, const fs::path& program) {
  ResidentSplit split;
  std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
  std::string line;
  double* kind = &split.anonymous;
  while (std::getline(smaps, line)) {
    if (line.rfind("Rss:", 0) == 0) {
      *kind += std::atof(line.c_str() + 4) / 1024.0;
      continue;
    }
    // A mapping's first line: address range, permissions, offset, device,
    // inode, then the path if it has one.
    const std::size_t dash = line.find('-');
    if (dash == 0 || dash == std::string::npos || line.find_first_not_of("0123456789abcdef") != dash) continue;
    const std::size_t path = line.find('/');
    if (path == std::string::npos) kind = &split.anonymous;
    else if (fs::path(line.substr(path)) == program) kind = &split.program;
    else if (line.find(".so", path) != std::string::npos) kind = &split.libraries;
    else kind = &split.dataFiles;
  }
  return split;
}

// Processor time (ns) and voluntary context switches of all the threads.
struct Usage {
  double cpuNanoseconds = 0;
  long wakeUps = 0;
};

Usage usageOf(pid_t pid) {
  Usage usage;
  for (const fs::directory_entry& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
    std::ifstream schedstat(task.path() / "schedstat");
    double onCpu = 0;
    schedstat >> onCpu;
    usage.cpuNanoseconds += onCpu;
    std::ifstream status(task.path() / "status");
    std::string key;
    while (status >> key) {
      if (key == "voluntary_ctxt_switches:") {
        long n = 0;
        status >> n;
        usage.wakeUps += n;
      }
      status.ignore(4096, '\n');
    }
  }
  return usage;
}

class Program {
 public:
  Program(const fs::path& program, Display* display) : display_(display) {
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, True);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};
    start_ = Clock::now();
    if (posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, environ) != 0) throw std::runtime_error("spawn");
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Program() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    XSelectInput(display_, DefaultRootWindow(display_), NoEventMask);
  }
  pid_t pid() const { return pid_; }

  // Milliseconds from the start until the typing window was mapped; the
  // processor time the program had used by then (ms) in `cpuMillis`, a
  // figure that depends less on the load of the machine.
  double awaitTypingWindow(double& cpuMillis) {
    const auto until = Clock::now() + std::chrono::seconds(30);
    pollfd connection{ConnectionNumber(display_), POLLIN, 0};
    while (Clock::now() < until) {
      while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == MapNotify && isTypingWindow(display_, event.xmap.window)) {
          const double millis = std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
          cpuMillis = usageOf(pid_).cpuNanoseconds / 1e6;
          return millis;
        }
      }
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) throw std::runtime_error("the program ended before its window showed");
      poll(&connection, 1, 5);
    }
    throw std::runtime_error("no typing window within 30 s");
  }

 private:
  Display* display_;
  pid_t pid_ = 0;
  Clock::time_point start_;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const fs::path build = fs::canonical("/proc/self/exe").parent_path().parent_path();
  const fs::path program = argc > 2 ? fs::path(argv[2]) : build / "app" / "sulip_qt";
  const char* root = std::getenv("SULIP_DEFAULT_DATA_ROOT");
  const fs::path dataRoot = root != nullptr && *root != '\0' ? fs::path(root) : build / "ProgramData" / "Sulip";
  if (!fs::exists(program) || !fs::exists(dataRoot / "Dictionaries" / "Prebuilt" / "sulip_bn-BD.bin")) {
    std::cerr << "needs " << program << " and the default data root " << dataRoot << "\n";
    return 1;
  }

  const fs::path work = sulip::bench::makeBenchFolder();
  try {
    sulip::bench::preparePrivateDataRoot(dataRoot, work / "ProgramData" / "Sulip");
    fs::create_directories(work / "config");
    setenv("ProgramData", (work / "ProgramData").c_str(), 1);
    setenv("SULIP_CONFIG_DIR", (work / "config").c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
    const VirtualDisplay screen;
    setenv("DISPLAY", screen.name().c_str(), 1);
    Display* display = XOpenDisplay(screen.name().c_str());
    if (display == nullptr) throw std::runtime_error("cannot open " + screen.name());

    std::vector<double> starts;
    std::vector<double> startCpu;
    std::vector<double> memory;
    ResidentSplit split;
    double idleCpuPercent = 0;
    double idleWakeUps = 0;
    for (int i = 0; i < runs; ++i) {
      // A lock folder of its own each time: the last run's is gone with it.
      const fs::path lockFolder = work / ("run" + std::to_string(i));
      fs::create_directories(lockFolder);
      setenv("XDG_RUNTIME_DIR", lockFolder.c_str(), 1);
      Program running(program, display);
      double cpuMillis = 0;
      starts.push_back(running.awaitTypingWindow(cpuMillis));
      startCpu.push_back(cpuMillis);
      std::this_thread::sleep_for(std::chrono::seconds(1));
      memory.push_back(residentMegabytes(running.pid()));
      if (i + 1 == runs) {
        split = residentSplit(running.pid(), fs::canonical(program));
        const Usage before = usageOf(running.pid());
        std::this_thread::sleep_for(kIdleSpan);
        const Usage after = usageOf(running.pid());
        const double span = std::chrono::duration<double>(kIdleSpan).count();
        idleCpuPercent = (after.cpuNanoseconds - before.cpuNanoseconds) / 1e9 / span * 100;
        idleWakeUps = static_cast<double>(after.wakeUps - before.wakeUps) / span;
      }
    }
    XCloseDisplay(display);

    std::printf("%-40s %9s %9s %9s   target\n", "sulip_qt, fresh process each run", "median", "min", "max");
    std::printf("%-40s %9.1f %9.1f %9.1f   <= %.0f ms\n", "start to typing window mapped (ms)", median(starts),
                *std::min_element(starts.begin(), starts.end()), *std::max_element(starts.begin(), starts.end()),
                kTargetStartMillis);
    std::printf("%-40s %9.1f %9.1f %9.1f   (less load-bound)\n", "  processor time until then (ms)", median(startCpu),
                *std::min_element(startCpu.begin(), startCpu.end()),
                *std::max_element(startCpu.begin(), startCpu.end()));
    std::printf("%-40s %9.1f %9.1f %9.1f   <= %.0f MB\n", "resident memory 1 s later (MB)", median(memory),
                *std::min_element(memory.begin(), memory.end()), *std::max_element(memory.begin(), memory.end()),
                kTargetMegabytes);
    std::printf("  last run: program image %.1f, shared libraries %.1f, other mapped files %.1f, "
                "heap and other memory of its own %.1f MB\n",
                split.program, split.libraries, split.dataFiles, split.anonymous);
    std::printf("idle for %lld s: %.2f %% of a core (target 0), %.1f thread wake-ups per second "
                "(target: only the bar's 2 foreground checks a second)\n",
                static_cast<long long>(kIdleSpan.count()), idleCpuPercent, idleWakeUps);
    std::printf("(%d runs of %s on Xvfb %s)\n", runs, program.c_str(), screen.name().c_str());
  } catch (const std::exception& e) {
    std::cerr << "bench_qt_program: " << e.what() << "\n";
    fs::remove_all(work);
    return 1;
  }
  fs::remove_all(work);
  return 0;
}

// The program's cold start: the `sulip` executable started afresh for every
// run, with the default data, timed from the start of the process until
// its message loop is running and waiting (in a typing run: blocked reading
// its standard input), the processor time it used until then, and its
// resident memory at that moment and at its peak. On a loaded machine the
// time mostly measures waiting for a processor; the processor time much less
// so. The start is measured again with the decoder model padded to just
// under its size limit, of which only the model may be read. Prints a
// table; run by hand on a Release build:
//   build/bench/bench_startup [runs]
// The data root is $SULIP_DEFAULT_DATA_ROOT, else build/ProgramData/Sulip;
// the program runs on a private copy so that nothing it saves reaches it.

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "PrivateDataRoot.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string readFirstLine(const fs::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// The main thread is blocked in read(0, ...): the loop runs its typing
// task, which waits for text.
bool readingStandardInput(pid_t pid) {
  const std::string line = readFirstLine("/proc/" + std::to_string(pid) + "/syscall");
  return line.rfind("0 0x0 ", 0) == 0;
}

// The process's resident memory (VmRSS:) or its peak so far (VmHWM:).
double residentMegabytes(pid_t pid, const std::string& which = "VmRSS:") {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    if (key == which) {
      double kilobytes = 0;
      status >> kilobytes;
      return kilobytes / 1024.0;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}

// How many shared libraries the process has mapped.
double sharedLibraries(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::vector<std::string> libraries;
  std::string line;
  while (std::getline(maps, line)) {
    const std::size_t path = line.find('/');
    if (path != std::string::npos && line.find(".so", path) != std::string::npos) libraries.push_back(line.substr(path));
  }
  std::sort(libraries.begin(), libraries.end());
  return static_cast<double>(std::unique(libraries.begin(), libraries.end()) - libraries.begin());
}

// Time the process has spent on a processor, all its threads: what the
// start costs whatever else the machine runs (schedstat counts it in
// nanoseconds, unlike the clock ticks of stat).
double processorMilliseconds(pid_t pid) {
  double total = 0;
  const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code ignored;
  for (const fs::directory_entry& task : fs::directory_iterator(tasks, ignored)) {
    std::ifstream schedstat(task.path() / "schedstat");
    double nanoseconds = 0;
    if (schedstat >> nanoseconds) total += nanoseconds / 1e6;
  }
  return total;
}

struct Run {
  double milliseconds = 0;
  double processor = 0;
  double megabytes = 0;
  double peakMegabytes = 0;
  double libraries = 0;
};

Run startOnce(const fs::path& program) {
  int input[2];
  if (pipe(input) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], 0);
  posix_spawn_file_actions_addclose(&actions, input[1]);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string path = program.string();
  std::string type = "--type";
  char* argv[] = {path.data(), type.data(), nullptr};

  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ) != 0) throw std::runtime_error("spawn");
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);

  Run run;
  for (;;) {
    if (readingStandardInput(pid)) {
      run.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      run.megabytes = residentMegabytes(pid);
      run.peakMegabytes = residentMegabytes(pid, "VmHWM:");
      run.processor = processorMilliseconds(pid);
      run.libraries = sharedLibraries(pid);
      break;
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) throw std::runtime_error("sulip ended before its loop ran");
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  close(input[1]);  // no text: the run ends
  int status = 0;
  waitpid(pid, &status, 0);
  return run;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Figures {
  std::vector<double> times, processor, memory, peak, libraries;
};

Figures startRuns(const fs::path& program, int runs) {
  Figures figures;
  for (int i = 0; i < runs; ++i) {
    const Run run = startOnce(program);
    figures.times.push_back(run.milliseconds);
    figures.processor.push_back(run.processor);
    figures.memory.push_back(run.megabytes);
    figures.peak.push_back(run.peakMegabytes);
    figures.libraries.push_back(run.libraries);
  }
  return figures;
}

void printRow(const char* name, int decimals, const std::vector<double>& values, const char* target) {
  std::printf("%-34s %10.*f %10.*f %10.*f   %s\n", name, decimals, median(values), decimals,
              *std::min_element(values.begin(), values.end()), decimals,
              *std::max_element(values.begin(), values.end()), target);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const fs::path build = fs::canonical("/proc/self/exe").parent_path().parent_path();
  const fs::path program = build / "app" / "sulip";
  const char* root = std::getenv("SULIP_DEFAULT_DATA_ROOT");
  const fs::path dataRoot = root != nullptr && *root != '\0' ? fs::path(root) : build / "ProgramData" / "Sulip";
  if (!fs::exists(program) || !fs::exists(dataRoot / "Dictionaries" / "Prebuilt" / "sulip_bn-BD.bin")) {
    std::cerr << "needs " << program << " and the default data root " << dataRoot << "\n";
    return 1;
  }

  const fs::path work = sulip::bench::makeBenchFolder();
  sulip::bench::preparePrivateDataRoot(dataRoot, work / "ProgramData" / "Sulip");
  fs::create_directories(work / "config");
  fs::create_directories(work / "run");
  setenv("ProgramData", (work / "ProgramData").c_str(), 1);
  setenv("SULIP_CONFIG_DIR", (work / "config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (work / "run").c_str(), 1);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");

  const Figures plain = startRuns(program, runs);

  // The model followed by zeros up to just under its size limit (a sparse
  // file: the zeros cost no disk, only a read).
  const fs::path model = work / "ProgramData" / "Sulip" / "Dictionaries" / "Prebuilt" / "sulip_LM.bin";
  const fs::path original = fs::read_symlink(model);
  fs::remove(model);
  fs::copy_file(original, model);
  fs::resize_file(model, (std::uintmax_t{64} << 20) + 7 - 1);
  const Figures padded = startRuns(program, runs);
  fs::remove_all(work);

  std::printf("%-34s %10s %10s %10s   target\n", "start to waiting loop", "median", "min", "max");
  printRow("time (ms)", 1, plain.times, "<= 150 ms");
  printRow("on a processor meanwhile (ms)", 1, plain.processor, "no target: the time less waiting");
  printRow("resident memory then (MB)", 1, plain.memory, "<= 30 MB");
  printRow("peak resident memory (MB)", 1, plain.peak, "<= 30 MB, as then");
  printRow("shared libraries mapped then", 0, plain.libraries, "no network library");
  std::printf("with the model padded to just under 64 MiB\n");
  printRow("time (ms)", 1, padded.times, "as above: only the model is read");
  printRow("peak resident memory (MB)", 1, padded.peak, "<= 30 MB (147 MB when it was read whole)");
  std::printf("(%d fresh processes of %s, each way)\n", runs, program.c_str());
  return 0;
}

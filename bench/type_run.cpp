// A typing run over a file: `sulip --type` started afresh with 100 kB of
// everyday romanised Bangla on its standard input, timed from the start of
// the process until it has printed the Bangla and ended. Run by hand on a
// Release build:
//   build/bench/bench_type_run [runs] [kilobytes]
// The data root is $SULIP_DEFAULT_DATA_ROOT, else build/ProgramData/Sulip;
// the program runs on a private copy so that nothing it learns reaches it.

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
#include <stdexcept>
#include <string>
#include <vector>

#include "PrivateDataRoot.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Sentences as people type them: words, punctuation, line ends.
constexpr const char* kSentences[] = {
    "ami banglay gan gai.",
    "amader desher manush onek porishrom kore.",
    "tumi kemon acho? ami valo achi.",
    "ajke akash khub sundor, cholo berate jai.",
    "ei boita amar khub priyo, tumi porecho?",
    "shokale ami cha khai ar khobor pori.",
    "amra sobai mile kaj korle desh egiye jabe.",
    "bristi porche, chata niye jeyo.",
};

std::string textOf(std::size_t bytes) {
  std::string text;
  for (std::size_t i = 0; text.size() < bytes; ++i) {
    text += kSentences[i % std::size(kSentences)];
    text += i % 5 == 4 ? '\n' : ' ';
  }
  return text;
}



struct Run {
  double seconds = 0;
  std::uintmax_t printedBytes = 0;
};

// One run in a fresh process, on a fresh data root (nothing learnt).
Run typeOnce(const fs::path& program, const fs::path& dataRoot, const fs::path& work, const fs::path& input) {
  fs::remove_all(work / "ProgramData");
  fs::remove_all(work / "config");
  sulip::bench::preparePrivateDataRoot(dataRoot, work / "ProgramData" / "Sulip");
  fs::create_directories(work / "config");
  const fs::path output = work / "typed.txt";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string path = program.string();
  std::string type = "--type";
  char* argv[] = {path.data(), type.data(), nullptr};

  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ) != 0) throw std::runtime_error("spawn");
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  Run run;
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("sulip --type failed");
  run.printedBytes = fs::file_size(output);
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const std::size_t kilobytes = argc > 2 ? static_cast<std::size_t>(std::max(1, std::atoi(argv[2]))) : 100;
  const fs::path build = fs::canonical("/proc/self/exe").parent_path().parent_path();
  const fs::path program = build / "app" / "sulip";
  const char* root = std::getenv("SULIP_DEFAULT_DATA_ROOT");
  const fs::path dataRoot = root != nullptr && *root != '\0' ? fs::path(root) : build / "ProgramData" / "Sulip";
  if (!fs::exists(program) || !fs::exists(dataRoot / "Dictionaries" / "Prebuilt" / "sulip_bn-BD.bin")) {
    std::cerr << "needs " << program << " and the default data root " << dataRoot << "\n";
    return 1;
  }

  const fs::path work = sulip::bench::makeBenchFolder();
  const fs::path input = work / "text.txt";
  std::ofstream(input, std::ios::binary) << textOf(kilobytes * 1000);
  fs::create_directories(work / "run");
  setenv("ProgramData", (work / "ProgramData").c_str(), 1);
  setenv("SULIP_CONFIG_DIR", (work / "config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (work / "run").c_str(), 1);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");

  std::vector<double> seconds;
  std::uintmax_t printed = 0;
  for (int i = 0; i < runs; ++i) {
    const Run run = typeOnce(program, dataRoot, work, input);
    seconds.push_back(run.seconds);
    printed = run.printedBytes;
  }
  fs::remove_all(work);

  std::sort(seconds.begin(), seconds.end());
  const double target = static_cast<double>(kilobytes) / 100.0;
  std::printf("%-34s %10s %10s %10s   target\n", "sulip --type, start to end", "median", "min", "max");
  std::printf("%-34s %10.2f %10.2f %10.2f   <= %.2f s\n", (std::to_string(kilobytes) + " kB typed (s)").c_str(),
              seconds[seconds.size() / 2], seconds.front(), seconds.back(), target);
  std::printf("(%d fresh processes of %s; %ju bytes of Bangla printed)\n", runs, program.c_str(), printed);
  return 0;
}

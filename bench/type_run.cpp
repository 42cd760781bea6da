// A typing run over a file: `sulip --type` started afresh with 100 kB of
// everyday romanised Bangla on its standard input, timed from the start of
// the process until it has printed the Bangla and ended, with suggestions
// on (as they are by default) and off, the two runs taken in turn so that
// each pair meets the same load of the machine; then the same for
// one word of 20,000 and of 100,000 letters without a break (a pasted
// address, a key held down), with the process's peak memory. Run by hand on
// a Release build:
//   build/bench/bench_type_run [runs] [kilobytes]
// The data root is $SULIP_DEFAULT_DATA_ROOT, else build/ProgramData/Sulip;
// the program runs on a private copy so that nothing it learns reaches it.

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <optional>
#include <string>
#include <vector>

#include "PrivateDataRoot.h"
#include "core/RegistrySettings.h"
#include "platform/simulated/FileRegistry.h"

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


// Text that reaches more of the typing path than the sentences: words of
// every kind, the arrow keys a terminal sends (moving to another row and
// learning it), and keys the phonetic layout types as they are.
std::string variedTextOf(std::size_t bytes) {
  std::vector<std::string> words;
  for (const char* sentence : kSentences) {
    std::string word;
    for (const char* c = sentence; *c != '\0'; ++c) {
      if (*c >= 'a' && *c <= 'z') {
        word += *c;
      } else if (!word.empty()) {
        words.push_back(word);
        word.clear();
      }
    }
    if (!word.empty()) words.push_back(word);
  }
  constexpr const char* kOther[] = {"computer", "Facebook", "OK", "Dhaka", "email", "WiFi", "LOL", "Ami", "TuMi",
                                    "kSh", "NG", "Tt", "Dd", "rri", "aaaa", "x", "q", "z", "oi", "ou",
                                    "abcdefghijklmnopqrstuvwxyz"};
  constexpr const char* kNumbers[] = {"0", "7", "12", "2024", "123456789", "1234567890", "3.14"};
  constexpr const char* kMarks[] = {".", ",", "?", "!", ";", ":", "-", "'", "\"", "(", ")", "/", "@", "#",
                                    "$", "%", "&", "*", "_", "+", "=", "[", "]", "{", "}", "<", ">", "|",
                                    "\\", "`", "~", "^"};
  constexpr const char* kDown = "\x1b[B";
  constexpr const char* kUp = "\x1b[A";
  std::mt19937 random(20261213);
  const auto pick = [&random](const auto& list) { return std::string(list[random() % std::size(list)]); };
  std::string text;
  while (text.size() < bytes) {
    const unsigned kind = random() % 100;
    std::string word = kind < 70 ? pick(words) : kind < 80 ? pick(kOther) : kind < 86 ? pick(kNumbers) : pick(words);
    if (kind >= 86 && kind < 90) word += std::to_string(random() % 100);
    if (kind >= 90 && kind < 95) word += kDown;
    if (kind >= 95) word += std::string(kDown) + kDown + kUp;
    if (random() % 100 < 15) word += pick(kMarks);
    if (random() % 100 < 5) word = pick(kMarks) + word;
    const unsigned gap = random() % 100;
    text += word + (gap < 85 ? " " : gap < 95 ? "\n" : gap < 98 ? "\t" : "  ");
  }
  return text;
}

// One word of `letters` letters: the letters of the sentences run together.
std::string longWordOf(std::size_t letters) {
  std::string word;
  for (std::size_t i = 0; word.size() < letters; ++i) {
    for (const char* c = kSentences[i % std::size(kSentences)]; *c != '\0' && word.size() < letters; ++c) {
      if (*c >= 'a' && *c <= 'z') word += *c;
    }
  }
  return word;
}

struct Run {
  double seconds = 0;
  std::uintmax_t printedBytes = 0;
  double peakMegabytes = 0;  // the process's largest resident set
};

// One run in a fresh process, on a fresh data root (nothing learnt) and
// fresh settings (suggestions on unless `suggestions` is false).
Run typeOnce(const fs::path& program, const fs::path& dataRoot, const fs::path& work, const fs::path& input,
             const std::string& layout = {}, bool suggestions = true) {
  fs::remove_all(work / "ProgramData");
  fs::remove_all(work / "config");
  sulip::bench::preparePrivateDataRoot(dataRoot, work / "ProgramData" / "Sulip");
  fs::create_directories(work / "config");
  if (!suggestions) {
    sulip::platform::FileRegistry settings(work / "config");
    settings.open(sulip::RegistrySettings::kSettingsKey, sulip::platform::RegistryAccess::CreateIfMissing)
        ->writeInteger(u"sulipPhoneticSuggestions", 0);
  }
  const fs::path output = work / "typed.txt";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string path = program.string();
  std::string type = "--type";
  std::string layoutOption = "--layout";
  std::string layoutName = layout;
  std::vector<char*> argv{path.data(), type.data()};
  if (!layout.empty()) {
    argv.push_back(layoutOption.data());
    argv.push_back(layoutName.data());
  }
  argv.push_back(nullptr);

  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ) != 0) throw std::runtime_error("spawn");
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Run run;
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("sulip --type failed");
  run.printedBytes = fs::file_size(output);
  return run;
}

std::string contentsOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a run leaves: the printed text and the words it learnt.
std::string typedAndLearnt(const fs::path& program, const fs::path& dataRoot, const fs::path& work,
                           const fs::path& input, const std::string& layout) {
  typeOnce(program, dataRoot, work, input, layout);
  const fs::path learnt = work / "ProgramData" / "Sulip" / "Dictionaries" / "User" / "user_candidates.map";
  return contentsOf(work / "typed.txt") + '\0' + (fs::exists(learnt) ? contentsOf(learnt) : std::string());
}

// Types the varied text with both programs; true when every run of this
// one left exactly what the other's did.
bool sameAs(const fs::path& program, const fs::path& other, const fs::path& dataRoot, const fs::path& work,
            std::size_t kilobytes) {
  const fs::path input = work / "varied.txt";
  std::ofstream(input, std::ios::binary) << variedTextOf(kilobytes * 1000);
  bool same = true;
  for (const std::string layout : {"", "Probhat"}) {
    const std::string mine = typedAndLearnt(program, dataRoot, work, input, layout);
    const std::string theirs = typedAndLearnt(other, dataRoot, work, input, layout);
    std::printf("%-34s %10s   (%zu bytes)   target: the same\n",
                ((layout.empty() ? std::string("phonetic") : layout) + ", varied text").c_str(),
                mine == theirs ? "same" : "DIFFERENT", mine.size());
    same = same && mine == theirs;
  }
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::optional<fs::path> other;
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == "--same-as") {
      other = fs::absolute(arguments[i + 1]);
      arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i), arguments.begin() + static_cast<std::ptrdiff_t>(i) + 2);
      break;
    }
  }
  const int runs = !arguments.empty() ? std::max(1, std::atoi(arguments[0].c_str())) : 3;
  const std::size_t kilobytes =
      arguments.size() > 1 ? static_cast<std::size_t>(std::max(1, std::atoi(arguments[1].c_str()))) : 100;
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
  std::vector<double> secondsWithout;  // suggestions off
  std::vector<double> ratios;          // on / off, pair by pair
  std::uintmax_t printed = 0;
  for (int i = 0; i < runs; ++i) {
    const Run run = typeOnce(program, dataRoot, work, input);
    const Run without = typeOnce(program, dataRoot, work, input, {}, false);
    seconds.push_back(run.seconds);
    secondsWithout.push_back(without.seconds);
    ratios.push_back(run.seconds / without.seconds);
    printed = run.printedBytes;
  }

  for (std::vector<double>* figures : {&seconds, &secondsWithout, &ratios}) std::sort(figures->begin(), figures->end());
  const double target = static_cast<double>(kilobytes) / 100.0;
  const std::string typed = std::to_string(kilobytes) + " kB typed";
  std::printf("%-34s %10s %10s %10s   target\n", "sulip --type, start to end", "median", "min", "max");
  std::printf("%-34s %10.2f %10.2f %10.2f   <= %.2f s\n", (typed + " (s)").c_str(), seconds[seconds.size() / 2],
              seconds.front(), seconds.back(), target);
  std::printf("%-34s %10.2f %10.2f %10.2f   no target: the measure of the next row\n",
              (typed + ", suggestions off (s)").c_str(), secondsWithout[secondsWithout.size() / 2],
              secondsWithout.front(), secondsWithout.back());
  std::printf("%-34s %10.2f %10.2f %10.2f   <= 3.00\n", "suggestions on / off, paired", ratios[ratios.size() / 2],
              ratios.front(), ratios.back());
  std::printf("(%d fresh processes each of %s; %ju bytes of Bangla printed)\n", runs, program.c_str(), printed);

  // A word's cost per key must not grow with the word: the targets are
  // those of 20,000 letters, the time scaled to the longer word.
  std::printf("%-34s %10s %10s %10s   target\n", "one word without a break", "median", "min", "max");
  for (const std::size_t letters : {std::size_t{20000}, std::size_t{100000}}) {
    const fs::path wordInput = work / "word.txt";
    std::ofstream(wordInput, std::ios::binary) << longWordOf(letters);
    std::vector<double> wordSeconds;
    std::vector<double> megabytes;
    for (int i = 0; i < runs; ++i) {
      const Run run = typeOnce(program, dataRoot, work, wordInput);
      wordSeconds.push_back(run.seconds);
      megabytes.push_back(run.peakMegabytes);
    }
    std::sort(wordSeconds.begin(), wordSeconds.end());
    std::sort(megabytes.begin(), megabytes.end());
    const std::string name = std::to_string(letters) + " letters";
    std::printf("%-34s %10.2f %10.2f %10.2f   <= %.0f s\n", (name + " (s)").c_str(), wordSeconds[wordSeconds.size() / 2],
                wordSeconds.front(), wordSeconds.back(), 3.0 * static_cast<double>(letters) / 20000.0);
    std::printf("%-34s %10.0f %10.0f %10.0f   <= 150 MB\n", (name + ", peak memory (MB)").c_str(),
                megabytes[megabytes.size() / 2], megabytes.front(), megabytes.back());
  }
  if (other && !sameAs(program, *other, dataRoot, work, kilobytes)) {
    fs::remove_all(work);
    return 1;
  }
  fs::remove_all(work);
  return 0;
}

// Start-up cost and look-up latency of the suggestion trie, on the real word
// list (hunspell-bn) and on a synthetic 500k-word list (real words with
// common inflection suffixes). Prints a table; run by hand on a Release build:
//   build/bench/bench_suggestion_trie [words.dic]
// The load is measured as the program pays it at start-up: the first load in
// a fresh process (the benchmark runs itself again for each sample), with
// the memory it leaves resident, nothing trimmed; once with the suggestion
// trie file beside the dictionary, as the data build leaves it, and once
// without it, when the trie is built from the dictionary.

#include "core/base/TextConversions.h"
#include "dictionaries/PrebuiltDictionary.h"
#include "dictionaries/PrebuiltDictionaryBuilder.h"
#include "dictionaries/SuggestionTrie.h"
#include "dictionaries/SuggestionTrieFile.h"
#include "platform/simulated/SimulatedDesktop.h"

#include <unistd.h>
#include <marisa.h>
#include <marisa/iostream.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <random>
#include <set>
#include <unordered_set>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Targets of the cold load, in a fresh process.
constexpr double kTargetRealMillis = 50;       // about 110k words
constexpr double kTargetSyntheticMillis = 250;  // 500k words

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// One cold load in this fresh process; prints "<ms> <resident MB>".
int coldLoad(const fs::path& dataRoot) {
  const sulip::platform::SimulatedDesktop desktop;  // the file system the load reads through
  const double before = residentMegabytes();
  marisa::Trie dictionary;
  sulip::SuggestionTrie trie;
  const auto start = Clock::now();
  if (sulip::loadPrebuiltDictionary(dataRoot, dictionary, trie, std::cerr) != sulip::PrebuiltDictionaryLoad::Loaded)
    return 1;
  const double millis = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::printf("%f %f\n", millis, residentMegabytes() - before);
  return 0;
}

// Runs this program again as "--cold <data root>" and reads its figures.
std::pair<double, double> coldLoadInFreshProcess(const fs::path& self, const fs::path& dataRoot) {
  const std::string command = "'" + self.string() + "' --cold '" + dataRoot.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  double millis = -1;
  double megabytes = -1;
  if (pipe == nullptr || std::fscanf(pipe, "%lf %lf", &millis, &megabytes) != 2) {
    std::cerr << "the cold load failed\n";
    std::exit(1);
  }
  pclose(pipe);
  return {millis, megabytes};
}

std::string fromCodePoints(std::u32string_view codePoints) {
  std::u16string units(codePoints.begin(), codePoints.end());  // all in the BMP
  return sulip::utf16ToUtf8(units);
}

// Real words first, then each with inflection suffixes, until `count`.
std::vector<std::string> synthetic(const std::vector<std::string>& real, std::size_t count) {
  const std::u32string suffixes[] = {
      U"\u09C7\u09B0",              // -er
      U"\u0995\u09C7",              // -ke
      U"\u099F\u09BF",              // -ti
      U"\u0997\u09C1\u09B2\u09CB",  // -gulo
      U"\u09A6\u09C7\u09B0",        // -der
      U"\u09B0\u09BE",              // -ra
      U"\u09A4\u09C7",              // -te
      U"\u099F\u09BE",              // -ta
  };
  std::vector<std::string> words = real;
  std::unordered_set<std::string> seen(real.begin(), real.end());
  for (const auto& suffix : suffixes) {
    const std::string bytes = fromCodePoints(suffix);
    for (const std::string& word : real) {
      if (words.size() >= count) return words;
      if (seen.insert(word + bytes).second) words.push_back(word + bytes);
    }
  }
  return words;
}

struct Percentiles {
  double p50, p99, max;
};

Percentiles percentiles(std::vector<double> micros) {
  std::sort(micros.begin(), micros.end());
  auto at = [&](double q) { return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))]; };
  return {at(0.50), at(0.99), micros.back()};
}

void run(const char* name, const std::vector<std::string>& words, const fs::path& dataRoot, const fs::path& self,
         double targetMillis) {
  {
    marisa::Trie built;
    sulip::buildPrebuiltDictionary(words, built);
    const fs::path path = sulip::prebuiltDictionaryPath(dataRoot);
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    sulip::writePrebuiltDictionary(out, built);
  }

  // Built from the dictionary (no trie file yet), then kept as the data
  // build keeps it.
  const sulip::platform::SimulatedDesktop desktop;
  marisa::Trie dictionary;
  sulip::SuggestionTrie trie;
  sulip::loadPrebuiltDictionary(dataRoot, dictionary, trie, std::cerr);
  {
    std::ifstream in(sulip::prebuiltDictionaryPath(dataRoot), std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string image =
        sulip::suggestionTrieImage(trie.frozen(), file.substr(file.size() - sulip::kPrebuiltDictionarySealSize));
    std::ofstream(sulip::suggestionTrieFilePath(dataRoot), std::ios::binary | std::ios::trunc) << image;
  }

  // The first load of seven fresh processes: the first, the best and the
  // median; with the trie file, then without it.
  struct Loads {
    std::vector<double> millis;
    double firstMillis = 0;
    double resident = 0;
  };
  const auto coldLoads = [&](int count) {
    Loads loads;
    for (int i = 0; i < count; ++i) {
      const auto [millis, megabytes] = coldLoadInFreshProcess(self, dataRoot);
      if (i == 0) {
        loads.firstMillis = millis;
        loads.resident = megabytes;
      }
      loads.millis.push_back(millis);
    }
    std::sort(loads.millis.begin(), loads.millis.end());
    return loads;
  };
  const Loads withFile = coldLoads(7);
  fs::remove(sulip::suggestionTrieFilePath(dataRoot));
  const Loads built = coldLoads(7);

  // Every 2- and 3-code-point prefix of the list, and every prefix (from two
  // code points) of 2,000 sampled words.
  std::set<std::string> queries;
  for (const std::string& word : words) {
    const std::u32string u = sulip::utf8ToUtf32(word);
    for (std::size_t k : {2, 3})
      if (u.size() >= k) queries.insert(fromCodePoints(std::u32string_view(u).substr(0, k)));
  }
  const std::size_t shortPrefixes = queries.size();
  std::mt19937 random(42);
  for (int i = 0; i < 2000; ++i) {
    const std::u32string u = sulip::utf8ToUtf32(words[random() % words.size()]);
    for (std::size_t k = 2; k <= u.size(); ++k) queries.insert(fromCodePoints(std::u32string_view(u).substr(0, k)));
  }
  std::vector<double> micros;
  std::size_t returned = 0;
  for (int round = 0; round < 3; ++round)
    for (const std::string& query : queries) {
      const auto start = Clock::now();
      const auto result = trie.lookupVariants(query);
      micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      returned += result.size();
    }
  const Percentiles p = percentiles(micros);

  for (const auto& [how, loads] : {std::pair<const char*, const Loads&>{"with the trie file", withFile},
                                   std::pair<const char*, const Loads&>{"trie built", built}}) {
    std::printf("%-10s %9zu words  cold load in a fresh process, %-18s first %7.1f ms, best %7.1f, median %7.1f "
                "(target <= %.0f ms)\n",
                name, words.size(), how, loads.firstMillis, loads.millis.front(), loads.millis[loads.millis.size() / 2],
                targetMillis);
    std::printf("%-10s resident after the load %6.1f MB, untrimmed (trie arrays %5.1f MB, marisa %4.1f MB)\n", name,
                loads.resident, static_cast<double>(trie.memoryBytes()) / (1024.0 * 1024.0),
                static_cast<double>(dictionary.io_size()) / (1024.0 * 1024.0));
  }
  std::printf("%-10s lookupVariants over %zu queries (%zu short prefixes) x3: p50 %.1f us  p99 %.1f us  max %.1f us  (%zu words returned)\n",
              name, queries.size(), shortPrefixes, p.p50, p.p99, p.max, returned);
}

}  // namespace

int main(int argc, char** argv) {
  // The dictionary is read through the platform's file system.
  const sulip::platform::SimulatedDesktop desktop;
  if (argc == 3 && std::string(argv[1]) == "--cold") return coldLoad(argv[2]);
  const fs::path self = fs::canonical("/proc/self/exe");
  const char* list = argc > 1 ? argv[1] : "/usr/share/hunspell/bn_BD.dic";
  std::ifstream dic(list);
  if (!dic) {
    std::cerr << "cannot read " << list << "\n";
    return 1;
  }
  const std::vector<std::string> real = sulip::readHunspellWords(dic);
  const fs::path dataRoot = fs::temp_directory_path() / "sulip-bench-suggestion-trie";
  run("real", real, dataRoot / "real", self, kTargetRealMillis);
  run("synthetic", synthetic(real, 500000), dataRoot / "synthetic", self, kTargetSyntheticMillis);
  fs::remove_all(dataRoot);
  return 0;
}

// How useful the phonetic layout's suggestions are with the default data:
// everyday Bangla words (bench/data/everyday_words.tsv) are typed in each of
// their usual Latin spellings, key by key through the keyboard hook, and
// committed by a Space. Reports the share of spellings whose word the Space
// commits, and the share whose word stands in the first 3 and the first 7
// rows; and, for the decoder model alone, the share whose word is among the
// decoder's three spellings (as the search asks for them). Run by hand on a Release build, after scripts/build-default-data.sh:
//   build/bench/bench_phonetic_usefulness [data-root] [word-list] [--misses]
// The data root defaults to $SULIP_DEFAULT_DATA_ROOT and is copied; nothing
// is learnt on the way (no row is ever chosen), so every word is typed with
// the learnt words as fresh as a new user's. With --misses every spelling
// whose word the Space does not commit is printed, with its rows.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/DefaultData.h"
#include "core/GlobalObjects.h"
#include "core/Keyboardhook.h"
#include "core/TextConversions.h"
#include "decoder/LanguageModel.h"
#include "decoder/PhoneticDecoder.h"
#include "dictionaries/PrebuiltDictionary.h"
#include "platform/VirtualKeys.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"
#include "ui/TwndSuggest.h"

#ifndef SULIP_BENCH_DIR
#define SULIP_BENCH_DIR "bench"
#endif

namespace {

namespace fs = std::filesystem;

struct Entry {
  std::string word;
  std::vector<std::string> spellings;
};

std::vector<Entry> readWords(const fs::path& path) {
  std::ifstream in(path);
  std::vector<Entry> entries;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    Entry entry{line.substr(0, tab), {}};
    std::istringstream spellings(line.substr(tab + 1));
    for (std::string s; spellings >> s;) entry.spellings.push_back(s);
    if (!entry.spellings.empty()) entries.push_back(std::move(entry));
  }
  return entries;
}

double percent(std::size_t part, std::size_t whole) { return whole == 0 ? 0.0 : 100.0 * part / whole; }

// The text of a decoded path; a cluster symbol holds its graphemes with ties.
std::string decodedText(const sulip::PhoneticDecoder& decoder, const sulip::PronunciationPath& path) {
  std::string text;
  for (const std::int32_t label : path.uniqueOutputLabels) {
    for (const char c : decoder.outputSymbols->Find(static_cast<int64>(label)))
      if (c != '|') text += c;
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool misses = std::erase(args, std::string("--misses")) > 0;
  const char* rootArgument = !args.empty() ? args[0].c_str() : std::getenv("SULIP_DEFAULT_DATA_ROOT");
  if (rootArgument == nullptr || *rootArgument == '\0') {
    std::cerr << "usage: bench_phonetic_usefulness <data-root> [word-list] [--misses]"
                 " (or set SULIP_DEFAULT_DATA_ROOT)\n";
    return 2;
  }
  const fs::path listPath = args.size() > 1 ? fs::path(args[1]) : fs::path(SULIP_BENCH_DIR) / "data" / "everyday_words.tsv";
  const std::vector<Entry> entries = readWords(listPath);
  if (entries.empty()) {
    std::cerr << "no words in " << listPath.string() << "\n";
    return 1;
  }

  sulip::platform::SimulatedDesktop desktop;
  const fs::path dataRoot = sulip::bench::copyDefaultData(desktop, rootArgument);

  sulip::toolkit::Application application;
  std::optional<sulip::GlobalObjects> globals;
  globals.emplace();
  sulip::GlobalObjects& g = *globals;
  if (sulip::loadPrebuiltDictionary(dataRoot, g.dictionaryTrie, g.suggestionTrie, std::cerr) !=
      sulip::PrebuiltDictionaryLoad::Loaded) {
    return 1;
  }
  sulip::loadLanguageModel(sulip::languageModelPath(dataRoot), *sulip::parseModelKey(sulip::kDefaultModelKey),
                           sulip::phoneticDecoder);
  std::optional<sulip::TwndSuggest> window;
  window.emplace();
  sulip::_wndSuggest = &*window;
  g.typingState = 1;
  sulip::installKeyboardHook();
  // The rows are read right after the last key, so the search runs in place.
  g.phoneticEngine.links.startSearch = [&] { g.phoneticEngine.searchSuggestions(); };
  g.phoneticEngine.links.startPlacement = [] {};

  std::size_t typed = 0, committed = 0, inThree = 0, inSeven = 0, wordsAllCommitted = 0, decoded = 0;
  sulip::platform::SimulatedKeyboard& keyboard = desktop.keyboard();
  for (const Entry& entry : entries) {
    bool all = true;
    for (const std::string& spelling : entry.spellings) {
      desktop.application().setText(u"");
      for (const char c : spelling) keyboard.tap(static_cast<std::uint32_t>(c - 'a' + 'A'));
      const std::vector<std::string> rows = g.phoneticEngine.candidates;
      keyboard.tap(sulip::vk::kSpace);
      const std::string text = sulip::toUtf8(desktop.application().text());
      const bool right = text == entry.word + " ";
      const auto row = std::find(rows.begin(), rows.end(), entry.word) - rows.begin();
      ++typed;
      committed += right;
      inThree += row < 3;
      inSeven += row < 7;
      all = all && right;
      for (const auto& path : sulip::phoneticDecoder.decodeWord(spelling, 3, 8000, 4.0f, false, true, 0.0)) {
        if (decodedText(sulip::phoneticDecoder, path) == entry.word) {
          ++decoded;
          break;
        }
      }
      if (misses && !right) {
        std::printf("%s\t%s\t-> %s\trow %s:", entry.word.c_str(), spelling.c_str(), text.c_str(),
                    row < static_cast<long>(rows.size()) ? std::to_string(row).c_str() : "-");
        for (std::size_t i = 0; i < rows.size() && i < 7; ++i) std::printf(" %s", rows[i].c_str());
        std::printf("\n");
      }
    }
    wordsAllCommitted += all;
  }

  std::printf("%zu words, %zu spellings typed (learnt words: %zu)\n", entries.size(), typed,
              g.userCandidates.pairs().size());
  std::printf("committed right on Space  %5.1f %%\n", percent(committed, typed));
  std::printf("in the first 3 rows       %5.1f %%\n", percent(inThree, typed));
  std::printf("in the first 7 rows       %5.1f %%\n", percent(inSeven, typed));
  std::printf("words right in every spelling %5.1f %%\n", percent(wordsAllCommitted, entries.size()));
  std::printf("decoder's 3 spellings hold it %5.1f %%\n", percent(decoded, typed));

  application.shutdownThreads(sulip::toolkit::Application::kShutdownWait);
  sulip::_wndSuggest = nullptr;
  return 0;
}

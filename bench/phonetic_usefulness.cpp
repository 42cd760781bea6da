// How useful the phonetic layout's suggestions are with the default data.
// Two lists are typed, key by key through the keyboard hook, each word
// committed by a Space:
// - bench/data/everyday_sentences.tsv: everyday sentences, written by hand
//   apart from the data's sources, each word in each of the spellings people
//   type. Reports the share of spellings whose word the Space commits, the
//   share whose word stands in the first 3 and the first 7 rows, and the
//   share of sentences that come out exactly right when typed in one go with
//   each word's first spelling.
// - bench/data/everyday_words.tsv: the commonest words of the frequency list
//   the data is built from (a second figure; it flatters the data).
// For each list it also gives, for the decoder model alone, the share whose
// word is among the decoder's three spellings (as the search asks for them)
// and the share whose word is its first spelling, the one shown first.
// Run by hand on a Release build, after scripts/build-default-data.sh:
//   build/bench/bench_phonetic_usefulness [data-root] [sentence-list [word-list]] [--misses]
// The data root defaults to $SULIP_DEFAULT_DATA_ROOT and is copied; nothing
// is learnt on the way (no row is ever chosen), so every word is typed with
// the learnt words as fresh as a new user's. With --misses every spelling
// whose word the Space does not commit is printed, with its rows, and every
// sentence that does not come out right.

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
#include "core/base/TextConversions.h"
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

using Sentence = std::vector<Entry>;

// The list's sentences: runs of "word TAB spellings" lines ended by a blank
// line. A list without blank lines is one sentence of unrelated words.
std::vector<Sentence> readSentences(const fs::path& path) {
  std::ifstream in(path);
  std::vector<Sentence> sentences(1);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      if (!sentences.back().empty()) sentences.emplace_back();
      continue;
    }
    if (line[0] == '#') continue;
    const auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    Entry entry{line.substr(0, tab), {}};
    std::istringstream spellings(line.substr(tab + 1));
    for (std::string s; spellings >> s;) entry.spellings.push_back(s);
    if (!entry.spellings.empty()) sentences.back().push_back(std::move(entry));
  }
  if (sentences.back().empty()) sentences.pop_back();
  return sentences;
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
    std::cerr << "usage: bench_phonetic_usefulness <data-root> [sentence-list [word-list]] [--misses]"
                 " (or set SULIP_DEFAULT_DATA_ROOT)\n";
    return 2;
  }
  const fs::path benchData = fs::path(SULIP_BENCH_DIR) / "data";
  const std::vector<fs::path> listPaths = {
      args.size() > 1 ? fs::path(args[1]) : benchData / "everyday_sentences.tsv",
      args.size() > 2 ? fs::path(args[2]) : benchData / "everyday_words.tsv"};
  std::vector<std::vector<Sentence>> lists;
  for (const fs::path& path : listPaths) {
    lists.push_back(readSentences(path));
    if (lists.back().empty()) {
      std::cerr << "no words in " << path.string() << "\n";
      return 1;
    }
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

  sulip::platform::SimulatedKeyboard& keyboard = desktop.keyboard();
  // Types `spelling` and a Space after the text already in the application;
  // returns the rows shown before the Space.
  const auto typeWord = [&](const std::string& spelling) {
    for (const char c : spelling) keyboard.tap(static_cast<std::uint32_t>(c - 'a' + 'A'));
    std::vector<std::string> rows = g.phoneticEngine.candidates;
    keyboard.tap(sulip::vk::kSpace);
    return rows;
  };

  for (std::size_t list = 0; list < lists.size(); ++list) {
    std::size_t words = 0, typed = 0, committed = 0, inThree = 0, inSeven = 0, wordsAllCommitted = 0, decoded = 0, decodedFirst = 0;
    std::size_t sentencesRight = 0;
    for (const Sentence& sentence : lists[list]) {
      for (const Entry& entry : sentence) {
        bool all = true;
        for (const std::string& spelling : entry.spellings) {
          desktop.application().setText(u"");
          const std::vector<std::string> rows = typeWord(spelling);
          const std::string text = sulip::toUtf8(desktop.application().text());
          const bool right = text == entry.word + " ";
          const auto row = std::find(rows.begin(), rows.end(), entry.word) - rows.begin();
          ++typed;
          committed += right;
          inThree += row < 3;
          inSeven += row < 7;
          all = all && right;
          std::vector<std::string> spelt;
          for (const auto& path : sulip::phoneticDecoder.decodeWord(spelling, 3, 8000, 4.0f, false, true, 0.0))
            spelt.push_back(decodedText(sulip::phoneticDecoder, path));
          decoded += std::find(spelt.begin(), spelt.end(), entry.word) != spelt.end();
          decodedFirst += !spelt.empty() && spelt.front() == entry.word;
          if (misses && (spelt.empty() || spelt.front() != entry.word)) {
            std::printf("decoder: %s\t%s\t->", entry.word.c_str(), spelling.c_str());
            for (const std::string& text : spelt) std::printf(" %s", text.c_str());
            std::printf("\n");
          }
          if (misses && !right) {
            std::printf("%s\t%s\t-> %s\trow %s:", entry.word.c_str(), spelling.c_str(), text.c_str(),
                        row < static_cast<long>(rows.size()) ? std::to_string(row).c_str() : "-");
            for (std::size_t i = 0; i < rows.size() && i < 7; ++i) std::printf(" %s", rows[i].c_str());
            std::printf("\n");
          }
        }
        ++words;
        wordsAllCommitted += all;
      }
      // The whole sentence in one go, each word in its first spelling.
      desktop.application().setText(u"");
      std::string expected;
      for (const Entry& entry : sentence) {
        typeWord(entry.spellings.front());
        expected += entry.word + " ";
      }
      const std::string text = sulip::toUtf8(desktop.application().text());
      sentencesRight += text == expected;
      if (misses && text != expected && sentence.size() > 1)
        std::printf("sentence: %s\n      -> %s\n", expected.c_str(), text.c_str());
    }

    std::printf("%s: %zu sentences, %zu words, %zu spellings typed (learnt words: %zu)\n",
                listPaths[list].filename().string().c_str(), lists[list].size(), words, typed,
                g.userCandidates.pairs().size());
    // The targets hold for the everyday sentences, the first list.
    const bool targeted = list == 0;
    std::printf("  committed right on Space  %5.1f %%%s\n", percent(committed, typed), targeted ? "   (target >= 90 %)" : "");
    std::printf("  in the first 3 rows       %5.1f %%\n", percent(inThree, typed));
    std::printf("  in the first 7 rows       %5.1f %%%s\n", percent(inSeven, typed), targeted ? "   (target >= 97 %)" : "");
    std::printf("  words right in every spelling %5.1f %%\n", percent(wordsAllCommitted, words));
    std::printf("  decoder's 3 spellings hold it %5.1f %%\n", percent(decoded, typed));
    std::printf("  decoder's first spelling is it %5.1f %%\n", percent(decodedFirst, typed));
    if (lists[list].size() > 1)
      std::printf("  sentences exactly right   %5.1f %%%s\n", percent(sentencesRight, lists[list].size()),
                  targeted ? "   (target >= 85 %)" : "");
  }

  application.shutdownThreads(sulip::toolkit::Application::kShutdownWait);
  sulip::_wndSuggest = nullptr;
  return 0;
}

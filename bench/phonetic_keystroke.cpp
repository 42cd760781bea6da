// Per-keystroke cost of the phonetic layout with the default data: from the
// keyboard hook receiving a key-down to its return, the suggestion search
// included (it runs inside the key's handling). Run by hand on a Release
// build, after scripts/build-default-data.sh:
//   build/bench/bench_phonetic_keystroke [data-root] [sentences] [inline]
// The data root defaults to $SULIP_DEFAULT_DATA_ROOT; it is copied, so the
// words committed here never change it. With "inline" the search runs in
// place of its worker and no placement worker starts: the share of the
// search itself.
//
// Sentences are real Bangla text: the Bangla translations that Debian's
// packages install (/usr/share/locale/bn*/LC_MESSAGES/*.mo), cut at sentence
// ends. Each word is romanised by ICU's Bengali-Latin transliterator and
// folded to lower-case ASCII letters, an approximation of how people type
// them, then typed key by key on the simulated desktop with a Space after
// each word. Reports p50 / p99 / max over the letters, and over the Spaces
// that commit the words, beside the target of a key-down (p99 <= 0.5 ms,
// workers included; the loop turns between keys, untimed). The start-up loads and the first key are cold paths:
// they are timed once, in this fresh process, and reported apart.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <utf8.h>

#include "core/GlobalObjects.h"
#include "core/Keyboardhook.h"
#include "core/base/TextConversions.h"
#include "decoder/LanguageModel.h"
#include "bench/Romaniser.h"
#include "bench/DefaultData.h"
#include "decoder/PhoneticDecoder.h"
#include "dictionaries/PrebuiltDictionary.h"
#include "platform/VirtualKeys.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"
#include "toolkit/Thread.h"
#include "ui/TwndSuggest.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kDefaultSentences = 300;
constexpr std::size_t kShortestSentence = 3;  // words
constexpr std::size_t kLongestSentence = 25;

// The translated texts of a gettext catalogue (the first plural form).
std::vector<std::string> catalogueTexts(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto word = [&](std::size_t at) -> std::uint32_t {
    if (at + 4 > bytes.size()) return 0;
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
  };
  std::vector<std::string> texts;
  if (word(0) != 0x950412DEu) return texts;  // little-endian catalogues only
  const std::uint32_t count = word(8);
  const std::uint32_t table = word(16);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t length = word(table + 8 * i);
    const std::uint32_t offset = word(table + 8 * i + 4);
    if (std::size_t{offset} + length > bytes.size()) break;
    const std::string text = bytes.substr(offset, length);
    texts.push_back(text.substr(0, text.find('\0')));
  }
  return texts;
}

bool banglaWord(const std::u32string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char32_t c) {
    return (c >= 0x0980 && c <= 0x09FF) || c == 0x200C || c == 0x200D;
  });
}

// Sentences of Bangla words: every other token (format codes, English
// names) is left out.
std::vector<std::vector<std::string>> realSentences(std::size_t wanted) {
  std::vector<fs::path> catalogues;
  for (const char* dir : {"/usr/share/locale/bn/LC_MESSAGES", "/usr/share/locale/bn_BD/LC_MESSAGES",
                          "/usr/share/locale/bn_IN/LC_MESSAGES"}) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dir, error)) {
      if (entry.path().extension() == ".mo" && !entry.is_symlink()) catalogues.push_back(entry.path());
    }
  }
  std::sort(catalogues.begin(), catalogues.end());
  std::vector<std::vector<std::string>> sentences;
  std::set<std::vector<std::string>> seen;
  for (const fs::path& catalogue : catalogues) {
    for (const std::string& text : catalogueTexts(catalogue)) {
      std::u32string all;
      try {
        all = sulip::utf8ToUtf32(text);
      } catch (...) {
        continue;
      }
      std::vector<std::string> sentence;
      std::u32string token;
      const auto endToken = [&] {
        if (banglaWord(token)) sentence.push_back(utf8::utf32to8(token));
        token.clear();
      };
      const auto endSentence = [&] {
        endToken();
        if (sentence.size() >= kShortestSentence && sentence.size() <= kLongestSentence &&
            seen.insert(sentence).second && sentences.size() < wanted) {
          sentences.push_back(sentence);
        }
        sentence.clear();
      };
      for (const char32_t c : all) {
        if (c == 0x0964 || c == U'.' || c == U'?' || c == U'!' || c == U':' || c == U'\n') {
          endSentence();
        } else if (c == U' ' || c == U'\t' || c == U',' || c == U';' || c == U'"' || c == U'(' || c == U')') {
          endToken();
        } else {
          token += c;
        }
      }
      endSentence();
      if (sentences.size() >= wanted) return sentences;
    }
  }
  return sentences;
}

using sulip::bench::Romaniser;

struct Figures {
  double p50 = 0, p99 = 0, max = 0;
};

Figures figuresOf(std::vector<double> micros) {
  Figures f;
  if (micros.empty()) return f;
  std::sort(micros.begin(), micros.end());
  const auto at = [&](double p) {
    const auto index = static_cast<std::size_t>(p * static_cast<double>(micros.size() - 1) + 0.5);
    return micros[std::min(index, micros.size() - 1)];
  };
  f.p50 = at(0.50);
  f.p99 = at(0.99);
  f.max = micros.back();
  return f;
}

void report(const char* what, const std::vector<double>& micros) {
  const Figures f = figuresOf(micros);
  std::printf("%-8s %7zu key-downs   p50 %8.1f us   p99 %8.1f us   max %8.1f us\n", what, micros.size(), f.p50,
              f.p99, f.max);
}

}  // namespace

int main(int argc, char** argv) {
  const char* rootArgument = argc > 1 ? argv[1] : std::getenv("SULIP_DEFAULT_DATA_ROOT");
  if (rootArgument == nullptr || *rootArgument == '\0') {
    std::cerr << "usage: bench_phonetic_keystroke <data-root> [sentences] (or set SULIP_DEFAULT_DATA_ROOT)\n";
    return 2;
  }
  const std::size_t wanted =
      argc > 2 ? static_cast<std::size_t>(std::strtoul(argv[2], nullptr, 10)) : kDefaultSentences;
  const bool inlineSearch = argc > 3 && std::string(argv[3]) == "inline";

  const Romaniser romaniser;
  if (!romaniser.available()) {
    std::cerr << "ICU has no Bengali-Latin transliterator\n";
    return 1;
  }
  const std::vector<std::vector<std::string>> sentences = realSentences(wanted);
  if (sentences.empty()) {
    std::cerr << "no Bangla translations found under /usr/share/locale/bn*\n";
    return 1;
  }

  sulip::platform::SimulatedDesktop desktop;
  const fs::path dataRoot = sulip::bench::copyDefaultData(desktop, rootArgument);

  sulip::toolkit::Application application;
  std::optional<sulip::GlobalObjects> globals;
  globals.emplace();
  sulip::GlobalObjects& g = *globals;
  auto loadStart = Clock::now();
  if (sulip::loadPrebuiltDictionary(dataRoot, g.dictionaryTrie, g.suggestionTrie, std::cerr) !=
      sulip::PrebuiltDictionaryLoad::Loaded) {
    return 1;
  }
  const double dictionaryMillis = std::chrono::duration<double, std::milli>(Clock::now() - loadStart).count();
  loadStart = Clock::now();
  sulip::loadLanguageModel(sulip::languageModelPath(dataRoot), *sulip::parseModelKey(sulip::kDefaultModelKey),
                           sulip::phoneticDecoder);
  const double modelMillis = std::chrono::duration<double, std::milli>(Clock::now() - loadStart).count();
  std::optional<sulip::TwndSuggest> window;
  window.emplace();
  sulip::_wndSuggest = &*window;
  g.typingState = 1;
  sulip::installKeyboardHook();
  if (inlineSearch) {
    // The search's own share: no workers, the search called in place.
    g.phoneticEngine.links.startSearch = [&] { g.phoneticEngine.searchSuggestions(); };
    g.phoneticEngine.links.startPlacement = [] {};
  }

  std::vector<double> letters;
  std::vector<double> spaces;
  std::size_t words = 0;
  sulip::platform::SimulatedKeyboard& keyboard = desktop.keyboard();
  // Between two keys the GUI thread's loop turns, as it does for a person
  // typing: it starts the placements a key asked for, after the key.
  const auto timedTap = [&](std::uint32_t vk, std::vector<double>& into) {
    const auto start = Clock::now();
    keyboard.press(vk);
    into.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    keyboard.release(vk);
    application.processMessages();
  };
  // Thread wake-ups while typing, a count the load of the machine does not
  // change: every voluntary context switch of the process's threads.
  const auto wakeUps = [] {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw;
  };
  const long wakeUpsBefore = wakeUps();
  for (const auto& sentence : sentences) {
    desktop.application().setText(u"");
    for (const std::string& word : sentence) {
      const std::string typed = romaniser.romanise(word);
      if (typed.empty()) continue;
      ++words;
      for (const char c : typed) timedTap(static_cast<std::uint32_t>(c - 'a' + 'A'), letters);
      timedTap(sulip::vk::kSpace, spaces);
    }
  }

  const long typingWakeUps = wakeUps() - wakeUpsBefore;
  std::printf("%zu real sentences, %zu words, typed as romanised by ICU%s\n", sentences.size(), words,
              inlineSearch ? "; search in place, no workers" : "");
  std::printf("cold, in this fresh process: dictionary load %.1f ms (target <= 50 ms at 110k words), "
              "model load %.1f ms, first key-down %.1f us\n",
              dictionaryMillis, modelMillis, letters.empty() ? 0.0 : letters.front());
  const sulip::toolkit::SystemThreadCounts threads = sulip::toolkit::Thread::systemThreads();
  std::printf("system threads under the workers: %zu started, %zu running at the end\n", threads.started,
              threads.running);
  std::printf("thread wake-ups while typing: %.2f per key-down (a suggestion placement every fourth letter "
              "of a word needs one; nothing else should)\n",
              static_cast<double>(typingWakeUps) / static_cast<double>(std::max<std::size_t>(1, letters.size() + spaces.size())));
  std::printf("target: key-down p99 <= 500 us, workers included\n");
  report("letters", letters);
  report("spaces", spaces);
  std::vector<double> all = letters;
  all.insert(all.end(), spaces.begin(), spaces.end());
  report("all", all);

  application.shutdownThreads(sulip::toolkit::Application::kShutdownWait);
  sulip::_wndSuggest = nullptr;
  return 0;
}

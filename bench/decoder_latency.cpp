// Latency and usefulness of the phonetic decoder with the default model.
// Run by hand on a Release build:
//   build/bench/bench_decoder_latency [sample-size]
//
// The default model is built in memory from data/decoder/latin-bangla.tsv and
// hunspell-bn, as scripts/build-default-model.sh builds it. Typed words are
// real dictionary words romanised by ICU's Bengali-Latin transliterator and
// folded to plain ASCII letters: an approximation of how people type them,
// from a source no one here wrote.
//
// Latency: decodeWord as the typing session calls it (3 spellings, beam 8000,
// threshold 4, accumulate, mass 0), for typed words of 1 to 17 letters;
// p50 / p99 / max over every call, and per length.
//
// Usefulness: how often the dictionary spelling is the rule transliteration
// of the typed word, and how often it is among the rule transliteration and
// the decoder's three spellings. The model's bigrams are counted over the
// same word list, so the second figure is an in-sample one.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>


#include "bench/Romaniser.h"
#include "decoder/PhoneticDecoder.h"
#include "phonetic/PhoneticEngine.h"
#include "tools/LanguageModelBuilder.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kWordList = "/usr/share/hunspell/bn_BD.dic";
constexpr int kMaxLetters = 17;
constexpr int kRounds = 5;

std::vector<std::string> dictionaryWords() {
  std::ifstream in(kWordList);
  std::vector<std::string> words;
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    if (first) {  // the entry count
      first = false;
      continue;
    }
    const std::string word = line.substr(0, line.find('/'));
    if (!word.empty()) words.push_back(word);
  }
  return words;
}

using sulip::bench::Romaniser;

std::string spelling(const sulip::PhoneticDecoder& decoder, const sulip::PronunciationPath& path) {
  std::string text;
  for (const std::int32_t label : path.uniqueOutputLabels) text += decoder.outputSymbols->Find(static_cast<int64>(label));
  return text;
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t sampleSize = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 2000;

  // The repository root, from this file's own path.
  const std::filesystem::path repository = std::filesystem::path(__FILE__).parent_path().parent_path();
  std::ifstream tableFile(repository / "data" / "decoder" / "latin-bangla.tsv");
  std::string error;
  const auto table = sulip::modelbuilder::readGraphemeTable(tableFile, error);
  std::ifstream wordFile(kWordList);
  if (!table || !wordFile) {
    std::cerr << "cannot build the default model: " << (table ? std::string(kWordList) : error) << '\n';
    return 1;
  }
  const auto built = Clock::now();
  sulip::PhoneticDecoder decoder;
  decoder.model = sulip::modelbuilder::buildModel(*table, sulip::modelbuilder::countUnits(*table, wordFile));
  decoder.prepareModel();
  std::size_t arcs = 0;
  for (int s = 0; s < decoder.model.NumStates(); ++s) arcs += decoder.model.NumArcs(s);
  std::printf("default model: %d states, %zu arcs, built in %.0f ms\n", decoder.model.NumStates(), arcs,
              std::chrono::duration<double, std::milli>(Clock::now() - built).count());

  const Romaniser romaniser;
  if (!romaniser.available()) {
    std::cerr << "ICU has no Bengali-Latin transliterator\n";
    return 1;
  }
  std::vector<std::string> words = dictionaryWords();
  std::mt19937 random(20261213);
  std::shuffle(words.begin(), words.end(), random);

  // A fixed sample for usefulness, and up to 40 typed words of each length.
  struct Sample {
    std::string bangla;
    std::string typed;
  };
  std::vector<Sample> quality;
  std::map<std::size_t, std::vector<std::string>> byLength;
  for (const std::string& word : words) {
    const std::string typed = romaniser.romanise(word);
    if (typed.empty()) continue;
    if (quality.size() < sampleSize) quality.push_back({word, typed});
    if (typed.size() <= kMaxLetters && byLength[typed.size()].size() < 40) byLength[typed.size()].push_back(typed);
    if (quality.size() >= sampleSize && byLength.size() == kMaxLetters &&
        std::all_of(byLength.begin(), byLength.end(), [](const auto& entry) { return entry.second.size() >= 40; }))
      break;
  }
  // Lengths the dictionary has too few words for are filled with repeats of
  // the longest words' prefixes.
  for (std::size_t length = 1; length <= kMaxLetters; ++length) {
    auto& list = byLength[length];
    for (std::size_t i = 0; list.size() < 40 && i < words.size(); ++i) {
      const std::string typed = romaniser.romanise(words[i]);
      if (typed.size() > length) list.push_back(typed.substr(0, length));
    }
  }

  // Latency.
  std::vector<double> all;
  std::map<std::size_t, std::vector<double>> perLength;
  for (int round = 0; round < kRounds; ++round) {
    for (const auto& [length, list] : byLength) {
      for (const std::string& typed : list) {
        const auto start = Clock::now();
        const auto paths = decoder.decodeWord(typed, 3, 8000, 4.0f, false, true, 0.0);
        const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        if (paths.size() > 3) std::abort();
        if (round == 0) continue;  // warm-up
        all.push_back(micros);
        perLength[length].push_back(micros);
      }
    }
  }
  std::printf("\ndecodeWord latency (us), %zu calls after a warm-up round\n", all.size());
  std::printf("%8s %8s %8s %8s\n", "letters", "p50", "p99", "max");
  for (const auto& [length, values] : perLength)
    std::printf("%8zu %8.1f %8.1f %8.1f\n", length, percentile(values, 0.5), percentile(values, 0.99),
                *std::max_element(values.begin(), values.end()));
  std::printf("%8s %8.1f %8.1f %8.1f   (target p99 <= 500 us)\n", "all", percentile(all, 0.5), percentile(all, 0.99),
              *std::max_element(all.begin(), all.end()));

  // Usefulness.
  sulip::PhoneticEngine engine;
  std::size_t ruleHits = 0;
  std::size_t withDecoder = 0;
  std::size_t decoderOnly = 0;
  for (const Sample& sample : quality) {
    const std::string rule = engine.transliterate(sample.typed);
    bool found = rule == sample.bangla;
    if (found) ++ruleHits;
    bool decoderFound = false;
    for (const auto& path : decoder.decodeWord(sample.typed, 3, 8000, 4.0f, false, true, 0.0))
      decoderFound = decoderFound || spelling(decoder, path) == sample.bangla;
    if (decoderFound) ++decoderOnly;
    if (found || decoderFound) ++withDecoder;
  }
  const double n = static_cast<double>(quality.size());
  std::printf("\nusefulness over %zu dictionary words typed as ICU romanises them:\n", quality.size());
  std::printf("  dictionary spelling = rule transliteration:              %5.1f %%\n", 100.0 * ruleHits / n);
  std::printf("  dictionary spelling among rule + decoder's 3 spellings:  %5.1f %%\n", 100.0 * withDecoder / n);
  std::printf("  (among the decoder's 3 spellings alone:                  %5.1f %%)\n", 100.0 * decoderOnly / n);
  std::printf("\nexamples:\n");
  for (std::size_t i = 0; i < 8 && i < quality.size(); ++i) {
    std::printf("  %-20s %-24s rule %-24s decoder:", quality[i].typed.c_str(), quality[i].bangla.c_str(),
                engine.transliterate(quality[i].typed).c_str());
    for (const auto& path : decoder.decodeWord(quality[i].typed, 3, 8000, 4.0f, false, true, 0.0))
      std::printf(" %s", spelling(decoder, path).c_str());
    std::printf("\n");
  }
  return 0;
}

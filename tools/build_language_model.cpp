// Builds the default phonetic decoder model file:
//   tool_build_language_model <latin-bangla.tsv> <hunspell .dic> <sulip_LM.bin>
//                             [<frequency.tsv> [<tesseract .traineddata>]]
// The words are hunspell-bn's, with the forms of real text that it lacks
// (tools/DictionaryWords.h); the frequent words among them weigh by their counts.
// The model is enciphered under the default model key.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "dictionaries/PrebuiltDictionaryBuilder.h"

#include "tools/DictionaryWords.h"
#include "tools/LanguageModelBuilder.h"
#include "tools/TesseractWordList.h"

namespace {

std::size_t arcCount(const fst::StdVectorFst& model) {
  std::size_t arcs = 0;
  for (int s = 0; s < model.NumStates(); ++s) arcs += model.NumArcs(s);
  return arcs;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace sulip;
  if (argc < 4 || argc > 6) {
    std::cerr << "usage: " << argv[0]
              << " <latin-bangla.tsv> <words.dic> <sulip_LM.bin> [<frequency.tsv> [<lang.traineddata>]]\n";
    return 2;
  }
  const std::filesystem::path tablePath = argv[1];
  const std::filesystem::path wordsPath = argv[2];
  const std::filesystem::path outputPath = argv[3];

  std::ifstream tableFile(tablePath);
  if (!tableFile) {
    std::cerr << "cannot open " << tablePath << "\n";
    return 1;
  }
  std::string error;
  const auto table = modelbuilder::readGraphemeTable(tableFile, error);
  if (!table) {
    std::cerr << tablePath.string() << ": " << error << "\n";
    return 1;
  }
  std::ifstream words(wordsPath);
  if (!words) {
    std::cerr << "cannot open " << wordsPath << "\n";
    return 1;
  }
  // The forms of real text that hunspell-bn lacks count once each; its words
  // that the frequency list holds count again by their frequency.
  std::vector<std::pair<std::string, double>> weighted;
  std::vector<dictionarywords::FrequentWord> frequent;
  if (argc > 4) {
    std::ifstream list(argv[4]);
    if (!list) {
      std::cerr << "cannot open " << argv[4] << "\n";
      return 1;
    }
    frequent = dictionarywords::readFrequencyList(list);
  }
  std::vector<std::string> web;
  if (argc > 5) {
    const auto list = tesseract::readWordList(argv[5]);
    if (!list) {
      std::cerr << "cannot read the word list of " << argv[5] << "\n";
      return 1;
    }
    web = *list;
  }
  // The words of real text (the frequency list, the web word list) and
  // hunspell-bn's forms of them; hunspell-bn's other words count less.
  std::set<std::string> attested;
  if (!frequent.empty() || !web.empty()) {
    std::ifstream again(wordsPath);
    dictionarywords::Added added;
    const std::vector<std::string> all = dictionarywords::dictionaryWords(readHunspellWords(again), {}, web, added);
    const std::set<std::string> known(all.begin(), all.end());
    for (const auto& row : frequent) attested.insert(row.word);
    for (const std::string& word : web) {
      attested.insert(word);
      if (const auto decoded = banglawords::fromUtf8(word)) attested.insert(banglawords::toUtf8(banglawords::fold(*decoded)));
    }
    std::ifstream listAgain(wordsPath);
    std::set<std::string> forms;
    for (const std::string& word : readHunspellWords(listAgain))
      if (!attested.count(word) && dictionarywords::isFormOfKnownWord(word, attested)) forms.insert(word);
    attested.insert(forms.begin(), forms.end());
    for (auto it = all.end() - static_cast<long>(added.fromText); it != all.end(); ++it) weighted.emplace_back(*it, 1.0);
    // Only the words of hunspell-bn and of real text (the web word list) weigh
    // by their counts: the translations counted are software texts, whose
    // other English loans would otherwise teach the model English letter
    // patterns (ট for every t).
    for (const auto& row : frequent) {
      if (!dictionarywords::isAddableForm(row.word)) continue;
      if (known.count(row.word)) weighted.emplace_back(row.word, modelbuilder::frequencyWeight(row.count));
      else if (!known.count(row.word)) weighted.emplace_back(row.word, 1.0);
    }
  }
  const modelbuilder::UnitCounts counts =
      modelbuilder::countUnits(*table, words, weighted, attested.empty() ? nullptr : &attested);
  if (counts.words == 0) {
    std::cerr << wordsPath.string() << ": no usable words\n";
    return 1;
  }
  const fst::StdVectorFst model = modelbuilder::buildModel(*table, counts);
  const std::string bytes = modelbuilder::modelFileBytes(model, *parseModelKey(kDefaultModelKey));
  if (bytes.empty()) {
    std::cerr << "enciphering the model failed\n";
    return 1;
  }

  // Written whole beside the target, then renamed over it.
  std::filesystem::create_directories(outputPath.parent_path());
  const std::filesystem::path temporary = outputPath.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::cerr << "cannot write " << temporary << "\n";
      return 1;
    }
  }
  std::filesystem::rename(temporary, outputPath);
  std::cout << "language model: " << counts.words << " words counted (" << counts.unusable << " skipped), "
            << model.NumStates() << " states, " << arcCount(model) << " arcs, " << bytes.size() << " bytes -> " << outputPath.string() << "\n";
  return 0;
}

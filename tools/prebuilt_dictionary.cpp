// Builds the prebuilt dictionary file from a hunspell word list, with the
// forms of real text that the list lacks (tools/DictionaryWords.h):
//   tool_prebuilt_dictionary <words.dic> <sulip_bn-BD.bin>
//                            [<frequency.tsv> [<tesseract .traineddata>]]
// The file is written beside its destination and renamed over it, so a
// failed build never leaves a half-written dictionary behind.

#include "dictionaries/PrebuiltDictionary.h"
#include "dictionaries/PrebuiltDictionaryBuilder.h"
#include "tools/DictionaryWords.h"
#include "tools/TesseractWordList.h"

#include <marisa.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    std::cerr << "usage: " << argv[0] << " <words.dic> <output.bin> [<frequency.tsv> [<lang.traineddata>]]\n";
    return 2;
  }
  const std::filesystem::path input = argv[1];
  const std::filesystem::path output = argv[2];
  const std::filesystem::path partial = output.string() + ".partial";
  try {
    std::ifstream dic(input);
    if (!dic) {
      std::cerr << "cannot read " << input.string() << "\n";
      return 1;
    }
    std::vector<std::string> words = sulip::readHunspellWords(dic);
    std::vector<sulip::dictionarywords::FrequentWord> frequent;
    if (argc > 3) {
      std::ifstream list(argv[3]);
      if (!list) {
        std::cerr << "cannot read " << argv[3] << "\n";
        return 1;
      }
      frequent = sulip::dictionarywords::readFrequencyList(list);
    }
    std::vector<std::string> web;
    if (argc > 4) {
      const auto list = sulip::tesseract::readWordList(argv[4]);
      if (!list) {
        std::cerr << "cannot read the word list of " << argv[4] << "\n";
        return 1;
      }
      web = *list;
    }
    sulip::dictionarywords::Added added;
    const std::vector<sulip::dictionarywords::WeightedWord> weighted =
        sulip::dictionarywords::weightedDictionaryWords(words, frequent, web, added);

    // Each word with its weight: the weights order the completions.
    std::vector<float> weights;
    words.clear();
    for (const auto& [word, weight] : weighted) {
      words.push_back(word);
      weights.push_back(weight);
    }
    marisa::Trie trie;
    sulip::buildPrebuiltDictionary(words, weights, trie);
    if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path());
    {
      std::ofstream out(partial, std::ios::binary | std::ios::trunc);
      sulip::writePrebuiltDictionary(out, trie);
      out.close();
      if (!out) {
        std::cerr << "cannot write " << partial.string() << "\n";
        std::filesystem::remove(partial);
        return 1;
      }
    }
    // A dictionary the program would refuse to load keeps it from starting.
    if (std::filesystem::file_size(partial) > sulip::kMaxPrebuiltDictionaryBytes) {
      std::cerr << "cannot build " << output.string() << ": it would be larger than the "
                << sulip::kMaxPrebuiltDictionaryBytes << " bytes the program reads\n";
      std::filesystem::remove(partial);
      return 1;
    }
    std::filesystem::rename(partial, output);
    std::cout << output.string() << ": " << trie.num_keys() << " words (" << added.fromText
              << " forms of real text added, " << added.inflected << " inflected forms of frequent words, "
              << added.literary << " literary verb forms left out, "
              << added.rejected << " not well-formed, " << added.webNouns
              << " nouns of the web list with their forms, " << added.unrelated
              << " of the web list no form of a known word)\n";
  } catch (const std::exception& e) {
    std::cerr << "cannot build " << output.string() << ": " << e.what() << "\n";
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return 1;
  }
  return 0;
}

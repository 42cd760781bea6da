// Builds the prebuilt dictionary file from a hunspell word list:
//   tool_prebuilt_dictionary <words.dic> <sulip_bn-BD.bin>
// The file is written beside its destination and renamed over it, so a
// failed build never leaves a half-written dictionary behind.

#include "dictionaries/PrebuiltDictionaryBuilder.h"

#include <marisa.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: " << argv[0] << " <words.dic> <output.bin>\n";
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
    const std::vector<std::string> words = sulip::readHunspellWords(dic);
    marisa::Trie trie;
    sulip::buildPrebuiltDictionary(words, trie);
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
    std::filesystem::rename(partial, output);
    std::cout << output.string() << ": " << trie.num_keys() << " words\n";
  } catch (const std::exception& e) {
    std::cerr << "cannot build " << output.string() << ": " << e.what() << "\n";
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return 1;
  }
  return 0;
}

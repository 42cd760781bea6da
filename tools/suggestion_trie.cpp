// Builds the suggestion trie file that start-up reads instead of building
// the trie from the prebuilt dictionary (dictionaries/SuggestionTrieFile.h):
//   tool_suggestion_trie <data-root>
// It reads <data-root>/Dictionaries/Prebuilt/sulip_bn-BD.bin and writes
// sulip_bn-BD.trie beside it, first under another name and then renamed
// over it, so a failed build never leaves a half-written file behind.

#include "dictionaries/PrebuiltDictionary.h"
#include "dictionaries/SuggestionTrie.h"
#include "dictionaries/SuggestionTrieFile.h"

#include <marisa.h>
#include <marisa/iostream.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " <data-root>\n";
    return 2;
  }
  const std::filesystem::path dataRoot = argv[1];
  const std::filesystem::path dictionary = sulip::prebuiltDictionaryPath(dataRoot);
  const std::filesystem::path output = sulip::suggestionTrieFilePath(dataRoot);
  const std::filesystem::path partial = output.string() + ".partial";
  try {
    std::ifstream in(dictionary, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + dictionary.string());
    // The whole dictionary file is read into memory: a marisa trie image followed by a seal of
    // kPrebuiltDictionarySealSize bytes.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file shorter than the seal cannot hold one, and this check also keeps the subtraction
    // below from wrapping around.
    if (bytes.size() < sulip::kPrebuiltDictionarySealSize) throw std::runtime_error(dictionary.string() + " is damaged");
    const std::size_t imageSize = bytes.size() - sulip::kPrebuiltDictionarySealSize;
    const std::string seal = bytes.substr(imageSize);
    // The seal is recomputed over the image bytes and compared with the stored one, so a truncated
    // or altered dictionary is rejected before marisa parses it.
    if (seal != sulip::prebuiltDictionarySeal(std::string_view(bytes).substr(0, imageSize)))
      throw std::runtime_error(dictionary.string() + " is damaged (its seal does not match)");
    std::istringstream image(bytes.substr(0, imageSize));
    marisa::Trie words;
    marisa::read(image, &words);

    sulip::SuggestionTrie trie;
    sulip::addDictionaryWords(words, trie);
    // The dictionary's seal is written into the trie file, tying the file to the dictionary it was
    // built from.
    const std::string file = sulip::suggestionTrieImage(trie.frozen(), seal);
    // The size is checked before anything is written, so an oversized result never replaces an
    // existing trie file.
    if (file.size() > sulip::kMaxSuggestionTrieFileBytes)
      throw std::runtime_error("it would be larger than the " + std::to_string(sulip::kMaxSuggestionTrieFileBytes) +
                               " bytes the program reads");
    {
      std::ofstream out(partial, std::ios::binary | std::ios::trunc);
      out.write(file.data(), static_cast<std::streamsize>(file.size()));
      // Closing before the check flushes the stream, so write errors show in its state.
      out.close();
      if (!out) throw std::runtime_error("cannot write " + partial.string());
    }
    std::filesystem::rename(partial, output);
    std::cout << output.string() << ": " << trie.frozen().nodeCount() << " nodes, " << words.num_keys()
              << " words, " << file.size() << " bytes\n";
  } catch (const std::exception& e) {
    std::cerr << "cannot build " << output.string() << ": " << e.what() << "\n";
    std::error_code ignored;
    // The error_code overload keeps cleanup from throwing inside the handler, including when no
    // partial file was ever created.
    std::filesystem::remove(partial, ignored);
    return 1;
  }
  return 0;
}

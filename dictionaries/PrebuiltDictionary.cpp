#include "dictionaries/PrebuiltDictionary.h"

#include "dictionaries/DictionaryTrie.h"
#include "dictionaries/SuggestionTrie.h"
#include "dictionaries/SuggestionTrieFile.h"
#include "platform/FileSystem.h"
#include "platform/MemoryBuffer.h"
#include "platform/Services.h"

#include <marisa.h>
#include <marisa/iostream.h>

#include <algorithm>
#include <exception>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace sulip {

void addDictionaryWords(const marisa::Trie& dictionary, SuggestionTrie& suggestionTrie) {
  // Every key in the order of a predictive search from the empty prefix:
  // with the child order of the trie, this order decides every node's
  // children. Each key is added as the search reaches it, which gives the
  // same trie as gathering them in a list first without holding a third
  // copy of the dictionary.
  // Room for every word at once: growing the key list would copy it, and
  // start-up pays for every page touched. Bangla words run to about eight
  // letters of three bytes; room not used is never touched.
  constexpr std::size_t kTypicalWordBytes = 32;
  suggestionTrie.reserve(dictionary.num_keys(), dictionary.num_keys() * kTypicalWordBytes);
  marisa::Agent agent;
  agent.set_query("", 0);
  while (dictionary.predictive_search(agent)) {
    suggestionTrie.addWord(std::string_view(agent.key().ptr(), agent.key().length()));
  }
  suggestionTrie.freeze();
}

std::filesystem::path prebuiltDictionaryPath(const std::filesystem::path& dataRoot) {
  return dataRoot / "Dictionaries" / "Prebuilt" / "sulip_bn-BD.bin";
}

std::string prebuiltDictionarySeal(std::string_view image) {
  std::uint64_t hash = 14695981039346656037u;
  for (const char c : image) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211u;
  }
  std::string seal(kPrebuiltDictionarySealMagic);
  for (int i = 0; i < 8; ++i) seal += static_cast<char>((hash >> (8 * i)) & 0xFF);
  return seal;
}

PrebuiltDictionaryLoad loadPrebuiltDictionary(const std::filesystem::path& dataRoot, marisa::Trie& dictionaryTrie,
                                              SuggestionTrie& suggestionTrie, std::ostream& errors) {
  const std::filesystem::path path = prebuiltDictionaryPath(dataRoot);
  // A bounded read of a regular file: a pipe in the dictionary's place would
  // block start-up for ever, and a device or a huge file never ends. Read
  // whole into memory, not mapped; the trie is only handed over once it
  // loaded completely.
  std::string bytes;
  platform::FileRead read = platform::FileRead::Failed;
  try {
    read = platform::services().fileSystem->readFile(path, kMaxPrebuiltDictionaryBytes, bytes);
  } catch (const std::exception&) {
    // A path the file system cannot spell names no file.
  }
  if (read == platform::FileRead::Missing) return PrebuiltDictionaryLoad::Missing;

  marisa::Trie loaded;
  std::string seal;
  try {
    switch (read) {
      case platform::FileRead::Read: break;
      case platform::FileRead::NotAFile: throw std::runtime_error("it is not a regular file");
      case platform::FileRead::TooLarge:
        throw std::runtime_error("it is larger than " + std::to_string(kMaxPrebuiltDictionaryBytes) + " bytes");
      default: throw std::runtime_error("cannot read the file");
    }
    const std::size_t imageSize = bytes.size() - std::min(bytes.size(), kPrebuiltDictionarySealSize);
    const bool sealed = bytes.size() >= kPrebuiltDictionarySealSize &&
                        std::string_view(bytes).substr(imageSize, kPrebuiltDictionarySealMagic.size()) ==
                            kPrebuiltDictionarySealMagic;
    // Our builder always seals, and marisa trusts what it reads: an unsealed
    // file could be damaged anywhere, so it is never handed to marisa.
    if (!sealed) throw std::runtime_error("the file is damaged (it carries no seal)");
    if (std::string_view(bytes).substr(imageSize) != prebuiltDictionarySeal(std::string_view(bytes).substr(0, imageSize)))
      throw std::runtime_error("the file is damaged (its seal does not match)");
    seal = bytes.substr(imageSize);
    // marisa reads the image where it lies, without a second copy of it.
    platform::MemoryBuffer buffer(bytes.data(), imageSize);
    std::istream image(&buffer);
    marisa::read(image, &loaded);
    if (!image) throw std::runtime_error("cannot read the file");
    if (loaded.io_size() != imageSize) throw std::runtime_error("the file is damaged (wrong size)");
  } catch (const std::exception& e) {
    errors << "Sulip: cannot load the prebuilt dictionary " << path.string() << ": " << e.what() << std::endl;
    return PrebuiltDictionaryLoad::Failed;
  }

  // The finished trie kept beside the dictionary spares building it, when
  // it was built from this very dictionary and is whole.
  if (suggestionTrie.empty()) {
    if (std::optional<FrozenTrie> kept = loadSuggestionTrieFile(suggestionTrieFilePath(dataRoot), seal, errors)) {
      suggestionTrie.adopt(std::move(*kept));
      dictionaryTrie.swap(loaded);
      return PrebuiltDictionaryLoad::Loaded;
    }
  }
  addDictionaryWords(loaded, suggestionTrie);
  dictionaryTrie.swap(loaded);
  return PrebuiltDictionaryLoad::Loaded;
}

PrebuiltDictionaryLoad loadPrebuiltDictionary(const std::filesystem::path& dataRoot, DictionaryTrie& dictionaryTrie,
                                              SuggestionTrie& suggestionTrie, std::ostream& errors) {
  marisa::Trie loaded;
  const PrebuiltDictionaryLoad load = loadPrebuiltDictionary(dataRoot, loaded, suggestionTrie, errors);
  if (load == PrebuiltDictionaryLoad::Loaded) dictionaryTrie.swap(loaded);
  return load;
}

}  // namespace sulip

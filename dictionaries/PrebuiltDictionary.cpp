#include "dictionaries/PrebuiltDictionary.h"

#include "dictionaries/SuggestionTrie.h"

#include <marisa.h>
#include <marisa/iostream.h>

#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace sulip {

std::filesystem::path prebuiltDictionaryPath(const std::filesystem::path& dataRoot) {
  return dataRoot / "Dictionaries" / "Prebuilt" / "sulip_bn-BD.bin";
}

PrebuiltDictionaryLoad loadPrebuiltDictionary(const std::filesystem::path& dataRoot, marisa::Trie& dictionaryTrie,
                                              SuggestionTrie& suggestionTrie, std::ostream& errors) {
  const std::filesystem::path path = prebuiltDictionaryPath(dataRoot);
  std::error_code error;
  const auto status = std::filesystem::status(path, error);  // follows links
  if (error || !std::filesystem::exists(status) || std::filesystem::is_directory(status))
    return PrebuiltDictionaryLoad::Missing;

  // Opened through the native path, so that a data root outside the ANSI code
  // page still loads; read whole into memory, not mapped. The trie is only
  // handed over once it loaded completely.
  marisa::Trie loaded;
  try {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open the file");
    marisa::read(file, &loaded);
    if (!file) throw std::runtime_error("cannot read the file");
  } catch (const std::exception& e) {
    errors << "Sulip: cannot load the prebuilt dictionary " << path.string() << ": " << e.what() << std::endl;
    return PrebuiltDictionaryLoad::Failed;
  }

  // Every key in the order of a predictive search from the empty prefix:
  // with the child order of the trie, this order decides every node's
  // children. Each key is added as the search reaches it, which gives the
  // same trie as gathering them in a list first without holding a third
  // copy of the dictionary.
  marisa::Agent agent;
  agent.set_query("", 0);
  std::string key;
  while (loaded.predictive_search(agent)) {
    key.assign(agent.key().ptr(), agent.key().length());
    suggestionTrie.addWord(key);
  }
  suggestionTrie.freeze();
  dictionaryTrie.swap(loaded);
  return PrebuiltDictionaryLoad::Loaded;
}

}  // namespace sulip

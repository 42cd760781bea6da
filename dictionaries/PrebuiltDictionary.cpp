#include "dictionaries/PrebuiltDictionary.h"

#include "dictionaries/SuggestionTrie.h"

#include <marisa.h>
#include <marisa/iostream.h>

#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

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
  std::vector<std::string> keys;
  try {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open the file");
    marisa::read(file, &loaded);
    if (!file) throw std::runtime_error("cannot read the file");
    marisa::Agent agent;
    agent.set_query("", 0);
    while (loaded.predictive_search(agent)) keys.emplace_back(agent.key().ptr(), agent.key().length());
  } catch (const std::exception& e) {
    errors << "Sulip: cannot load the prebuilt dictionary " << path.string() << ": " << e.what() << std::endl;
    return PrebuiltDictionaryLoad::Failed;
  }

  // The predictive-search order, with the child order of the trie, decides
  // the order of every node's children.
  for (const std::string& key : keys) suggestionTrie.addWord(key);
  suggestionTrie.freeze();
  dictionaryTrie.swap(loaded);
  return PrebuiltDictionaryLoad::Loaded;
}

}  // namespace sulip

#pragma once
// Loading the prebuilt dictionary into the two word tries at start-up.

#include <filesystem>
#include <iosfwd>

namespace marisa {
class Trie;
}

namespace sulip {

class SuggestionTrie;

// <dataRoot>/Dictionaries/Prebuilt/sulip_bn-BD.bin
std::filesystem::path prebuiltDictionaryPath(const std::filesystem::path& dataRoot);

enum class PrebuiltDictionaryLoad {
  Loaded,
  Missing,  // no such file; nothing was attempted
  Failed,   // the file exists but is not a readable dictionary
};

// Loads the dictionary of `dataRoot` into `dictionaryTrie` and adds every key,
// in the order of a predictive search from the empty prefix, to
// `suggestionTrie`. On anything but Loaded both tries are left as they were
// and the caller requests termination: no search may run on an unloaded trie.
// A failed load also writes one line on `errors`.
PrebuiltDictionaryLoad loadPrebuiltDictionary(const std::filesystem::path& dataRoot, marisa::Trie& dictionaryTrie,
                                              SuggestionTrie& suggestionTrie, std::ostream& errors);

}  // namespace sulip

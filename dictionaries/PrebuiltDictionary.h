#pragma once
// Loading the prebuilt dictionary into the two word tries at start-up.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

namespace marisa {
class Trie;
}

namespace sulip {

class DictionaryTrie;
class SuggestionTrie;

// Adds every key of `dictionary`, in the order of a predictive search from
// the empty prefix, to `suggestionTrie`, and freezes it.
void addDictionaryWords(const marisa::Trie& dictionary, SuggestionTrie& suggestionTrie);

// <dataRoot>/Dictionaries/Prebuilt/sulip_bn-BD.bin
std::filesystem::path prebuiltDictionaryPath(const std::filesystem::path& dataRoot);

// marisa keeps no check of its own: a damaged file mostly loads and then
// crashes the first search that meets the damage. The dictionary builder
// therefore follows the marisa image with a seal, kPrebuiltDictionarySealSize
// bytes: the eight bytes of kPrebuiltDictionarySealMagic, then the 64-bit
// FNV-1a hash of the image, least significant byte first. marisa reads only
// the image, so a sealed file is still a marisa file. A file without a seal
// is refused like a damaged one.
inline constexpr std::string_view kPrebuiltDictionarySealMagic = "SulipDic";
inline constexpr std::size_t kPrebuiltDictionarySealSize = 16;
std::string prebuiltDictionarySeal(std::string_view image);

// Larger files are refused unread, as their size shows before the whole
// file is read into memory: the data root's dictionary of 137,000 words
// takes 0.4 MB, a list of 500,000 words 1.5 MB.
inline constexpr std::uintmax_t kMaxPrebuiltDictionaryBytes = std::uintmax_t{8} << 20;

enum class PrebuiltDictionaryLoad {
  Loaded,
  Missing,  // no such file; nothing was attempted
  Failed,   // something stands there but is no readable dictionary: not a
            // regular file, too large, or its seal is missing or shows it
            // damaged
};

// Loads the dictionary of `dataRoot`, read through the platform's file
// system, into `dictionaryTrie` and fills an empty `suggestionTrie` from the
// trie file kept beside it (SuggestionTrieFile.h) when that file was built
// from this dictionary and is whole; otherwise adds the words as
// addDictionaryWords does. On anything but Loaded both tries are left as they
// were and the caller requests termination: no search may run on an unloaded
// trie. A failed load also writes one line on `errors`.
PrebuiltDictionaryLoad loadPrebuiltDictionary(const std::filesystem::path& dataRoot, marisa::Trie& dictionaryTrie,
                                              SuggestionTrie& suggestionTrie, std::ostream& errors);
// The same into the program's dictionary, whose load moves the word data's
// generation on.
PrebuiltDictionaryLoad loadPrebuiltDictionary(const std::filesystem::path& dataRoot, DictionaryTrie& dictionaryTrie,
                                              SuggestionTrie& suggestionTrie, std::ostream& errors);

}  // namespace sulip

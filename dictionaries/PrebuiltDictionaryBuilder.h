#pragma once
// Building the prebuilt dictionary file from a hunspell word list.
//
// Used by the data builder and the benchmark, never at run time.

#include <iosfwd>
#include <string>
#include <vector>

namespace marisa {
class Trie;
}

namespace sulip {

// The words of a hunspell .dic file, in file order and byte for byte (never
// normalised): the leading word-count line, empty lines and each line's
// affix flags ("/...") or morphological fields (after a tab) are left out; a
// line break may be LF or CR LF.
std::vector<std::string> readHunspellWords(std::istream& dic);

// The marisa options the dictionary is built with. They decide the order in
// which a predictive search enumerates the keys, which fixes the child order
// of the suggestion trie and so the suggestions themselves, so they are pinned
// here instead of left to the library's defaults: three tries, the normal
// cache, text tails and weight order (the library's defaults at the time of
// writing, which its command-line builder also uses, so a dictionary built
// by either from the same list enumerates alike).
int prebuiltDictionaryConfig();

// Writes the dictionary file: the marisa image of `trie`, then its seal
// (PrebuiltDictionary.h), by which the loader tells a damaged file.
void writePrebuiltDictionary(std::ostream& out, const marisa::Trie& trie);

// Builds the dictionary from `words`, each with weight 1 and in the order
// given (repeats add up their weights, as marisa's keyset does).
void buildPrebuiltDictionary(const std::vector<std::string>& words, marisa::Trie& trie);
// The same with a weight for each word (`weights[i]` for `words[i]`): the
// weights order the completions of a prefix, heaviest branch first.
void buildPrebuiltDictionary(const std::vector<std::string>& words, const std::vector<float>& weights,
                             marisa::Trie& trie);

}  // namespace sulip

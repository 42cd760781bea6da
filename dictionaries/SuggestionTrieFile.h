#pragma once
// The finished suggestion trie kept as a file beside the prebuilt
// dictionary it was built from, so that start-up reads it and uses its
// arrays where they lie instead of building the trie word by word.
//
// The file is derived data: the data build writes it, the program only
// reads it, and a file that does not belong to the dictionary in place, or
// that is damaged, is ignored (the trie is then built from the dictionary).
// Layout, in the byte order of the machine that wrote it:
//   "SulipSgT", format version (u32), byte-order mark 0x01020304 (u32),
//   the 16-byte seal of the dictionary it was built from,
//   node count, word-entry count, key count, key bytes (u64 each),
//   code points [nodes], child begins [nodes + 1], word begins [nodes + 1],
//   word keys [word entries], key ends [keys] (u32 each), the key bytes,
//   zero padding to a multiple of eight bytes, and a 64-bit checksum of
//   everything before it.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dictionaries/TrieNode.h"

namespace sulip {

// <dataRoot>/Dictionaries/Prebuilt/sulip_bn-BD.trie
std::filesystem::path suggestionTrieFilePath(const std::filesystem::path& dataRoot);

// The file's bytes for `trie`, built from the dictionary whose seal is
// `dictionarySeal` (the last kPrebuiltDictionarySealSize bytes of its file).
std::string suggestionTrieImage(const FrozenTrie& trie, std::string_view dictionarySeal);

// Why a file was not taken.
enum class SuggestionTrieImageFault {
  None,
  Stale,    // another format, byte order or dictionary
  Damaged,  // cut short, checksum wrong, or its arrays out of bounds
};

// The trie the bytes hold, when they were written for the dictionary
// sealed `dictionarySeal` and are whole: every count agrees with the size,
// the checksum matches, and every index points inside its array, so that a
// walk can neither leave the arrays nor go round in a circle. Otherwise
// nullopt, with the reason in `fault` when given. The trie's arrays are
// views into `bytes`, which `holder` keeps alive; bytes not aligned to
// eight are copied first.
std::optional<FrozenTrie> readSuggestionTrieImage(std::shared_ptr<const void> holder, std::string_view bytes,
                                                  std::string_view dictionarySeal,
                                                  SuggestionTrieImageFault* fault = nullptr);
// The same over a copy of `bytes`.
std::optional<FrozenTrie> readSuggestionTrieImage(std::string_view bytes, std::string_view dictionarySeal,
                                                  SuggestionTrieImageFault* fault = nullptr);

// Larger files are refused unread, as their size shows before the whole
// file is read into memory: the data root's file for 137,000 words takes
// 7.2 MB, the file for a list of 500,000 words 31 MB.
inline constexpr std::uintmax_t kMaxSuggestionTrieFileBytes = std::uintmax_t{48} << 20;

// The trie kept at `path` for the dictionary sealed `dictionarySeal`, read
// through the platform's file system (a regular file of at most
// kMaxSuggestionTrieFileBytes): its header first, which alone refuses a
// file of another format, version or dictionary or one whose counts do not
// fit its size, then the whole file, read apart from it
// (FileSystem::readFileApart) and used in place: the trie holds the bytes
// read, so that whatever later happens to the file cannot change it.
// Nullopt when there is none to use; a file that is there but damaged also
// writes one line on `errors`.
std::optional<FrozenTrie> loadSuggestionTrieFile(const std::filesystem::path& path, std::string_view dictionarySeal,
                                                 std::ostream& errors);

}  // namespace sulip

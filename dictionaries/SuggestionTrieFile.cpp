#include "dictionaries/SuggestionTrieFile.h"

#include "dictionaries/PrebuiltDictionary.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace sulip {

namespace {

constexpr std::string_view kMagic = "SulipSgT";
// Raised whenever the layout or the way the trie is built changes: a file
// of another version is rebuilt, never read.
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kByteOrderMark = 0x01020304;
constexpr std::size_t kCountsAt = kMagic.size() + 4 + 4 + kPrebuiltDictionarySealSize;
constexpr std::size_t kHeaderSize = kCountsAt + 4 * 8;
constexpr std::size_t kChecksumSize = 8;

template <class T>
void appendValue(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T>
void appendArray(std::string& out, std::span<const T> values) {
  out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

template <class T>
T valueAt(std::string_view bytes, std::size_t at) {
  T value;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

// The `count` values at `at`, where they lie, and moves `at` past them. The
// bytes start at an address aligned for T and `at` is a multiple of its
// size.
template <class T>
std::span<const T> arrayAt(std::string_view bytes, std::size_t& at, std::size_t count) {
  const std::span<const T> values(reinterpret_cast<const T*>(bytes.data() + at), count);
  at += count * sizeof(T);
  return values;
}

constexpr std::size_t paddedToWords(std::size_t size) { return (size + 7) / 8 * 8; }

// FNV-1a over whole 64-bit words: each step is a bijection of the state, so
// a change confined to one word always changes the result, and it reads
// the file eight times faster than the byte-wise hash.
std::uint64_t checksum(std::string_view words) {
  std::uint64_t hash = 14695981039346656037u;
  for (std::size_t at = 0; at + 8 <= words.size(); at += 8) {
    hash ^= valueAt<std::uint64_t>(words, at);
    hash *= 1099511628211u;
  }
  return hash;
}

// The arrays of a frozen trie point only forwards and inside themselves:
// children come after their parent (so a walk ends), each node's children
// and words are one range inside their array, and every word is a key.
bool wellFormed(const FrozenTrie& trie) {
  const std::size_t nodes = trie.codePoints.size();
  if (trie.childBegin.size() != nodes + 1 || trie.wordBegin.size() != nodes + 1) return false;
  if (trie.codePoints[0] != 0 || trie.childBegin[0] != 1 || trie.wordBegin[0] != 0) return false;
  for (std::size_t i = 0; i < nodes; ++i) {
    if (trie.childBegin[i] <= i || trie.childBegin[i + 1] < trie.childBegin[i]) return false;
    if (trie.wordBegin[i + 1] < trie.wordBegin[i]) return false;
  }
  if (trie.childBegin[nodes] != nodes || trie.wordBegin[nodes] != trie.wordKeys.size()) return false;
  for (const std::uint32_t key : trie.wordKeys)
    if (key >= trie.keys.size()) return false;
  return true;
}

bool keyEndsWellFormed(std::span<const std::uint32_t> ends, std::size_t bytes) {
  std::uint32_t previous = 0;
  for (const std::uint32_t end : ends) {
    if (end < previous) return false;
    previous = end;
  }
  return previous == bytes;
}

// The four counts the header gives.
struct HeaderCounts {
  std::uint64_t nodes = 0;
  std::uint64_t wordEntries = 0;
  std::uint64_t keys = 0;
  std::uint64_t keyBytes = 0;
};

// What the header alone shows of a file of `fileSize` bytes whose first
// bytes are `header`: whether it is of this format and dictionary, and
// whether its counts agree with the size. A file can so be refused before
// the rest of it is read; the counts are set when None is returned.
SuggestionTrieImageFault headerFault(std::string_view header, std::uint64_t fileSize, std::string_view dictionarySeal,
                                     HeaderCounts& counts) {
  if (header.size() < kHeaderSize || fileSize < kHeaderSize + kChecksumSize) return SuggestionTrieImageFault::Damaged;
  if (header.substr(0, kMagic.size()) != kMagic || valueAt<std::uint32_t>(header, kMagic.size()) != kVersion ||
      valueAt<std::uint32_t>(header, kMagic.size() + 4) != kByteOrderMark ||
      header.substr(kMagic.size() + 8, kPrebuiltDictionarySealSize) != dictionarySeal)
    return SuggestionTrieImageFault::Stale;

  // Each count is checked against the size before any sum is formed, so the
  // sum cannot overflow; indices are 32 bits wide.
  std::uint64_t values[4];
  for (int i = 0; i < 4; ++i) {
    values[i] = valueAt<std::uint64_t>(header, kCountsAt + 8 * static_cast<std::size_t>(i));
    if (values[i] >= fileSize || values[i] >= UINT32_MAX) return SuggestionTrieImageFault::Damaged;
  }
  const auto [nodes, wordEntries, keys, keyBytes] = values;
  if (nodes == 0) return SuggestionTrieImageFault::Damaged;
  const std::uint64_t content = kHeaderSize + 4 * (nodes + 2 * (nodes + 1) + wordEntries + keys) + keyBytes;
  if (content > fileSize || paddedToWords(content) + kChecksumSize != fileSize) return SuggestionTrieImageFault::Damaged;
  counts = {nodes, wordEntries, keys, keyBytes};
  return SuggestionTrieImageFault::None;
}

void reportDamaged(const std::filesystem::path& path, std::ostream& errors) {
  errors << "Sulip: the suggestion trie file " << path.string()
         << " is damaged; the trie is built from the dictionary" << std::endl;
}

}  // namespace

std::filesystem::path suggestionTrieFilePath(const std::filesystem::path& dataRoot) {
  return dataRoot / "Dictionaries" / "Prebuilt" / "sulip_bn-BD.trie";
}

std::string suggestionTrieImage(const FrozenTrie& trie, std::string_view dictionarySeal) {
  if (dictionarySeal.size() != kPrebuiltDictionarySealSize)
    throw std::invalid_argument("a dictionary seal has " + std::to_string(kPrebuiltDictionarySealSize) + " bytes");
  const std::string_view keyBytes = trie.keys.bytes();
  const std::span<const std::uint32_t> keyEnds = trie.keys.ends();
  std::string out;
  out.reserve(paddedToWords(kHeaderSize + trie.memoryBytes()) + kChecksumSize);
  out += kMagic;
  appendValue(out, kVersion);
  appendValue(out, kByteOrderMark);
  out += dictionarySeal;
  appendValue<std::uint64_t>(out, trie.codePoints.size());
  appendValue<std::uint64_t>(out, trie.wordKeys.size());
  appendValue<std::uint64_t>(out, keyEnds.size());
  appendValue<std::uint64_t>(out, keyBytes.size());
  appendArray(out, trie.codePoints);
  appendArray(out, trie.childBegin);
  appendArray(out, trie.wordBegin);
  appendArray(out, trie.wordKeys);
  appendArray(out, keyEnds);
  out += keyBytes;
  out.resize(paddedToWords(out.size()), '\0');
  appendValue(out, checksum(out));
  return out;
}

std::optional<FrozenTrie> readSuggestionTrieImage(std::shared_ptr<const void> holder, std::string_view bytes,
                                                  std::string_view dictionarySeal, SuggestionTrieImageFault* fault) {
  const auto refuse = [fault](SuggestionTrieImageFault why) -> std::optional<FrozenTrie> {
    if (fault != nullptr) *fault = why;
    return std::nullopt;
  };
  if (fault != nullptr) *fault = SuggestionTrieImageFault::None;
  HeaderCounts counts;
  if (const SuggestionTrieImageFault why = headerFault(bytes, bytes.size(), dictionarySeal, counts);
      why != SuggestionTrieImageFault::None)
    return refuse(why);
  const auto [nodes, wordEntries, keys, keyBytes] = counts;
  const std::size_t checked = bytes.size() - kChecksumSize;
  if (checksum(bytes.substr(0, checked)) != valueAt<std::uint64_t>(bytes, checked))
    return refuse(SuggestionTrieImageFault::Damaged);

  // The arrays are used where they lie, which needs them aligned; bytes
  // that are not are copied to memory that is (a file read whole is not
  // copied again: the allocator aligns its blocks for any number type).
  if (reinterpret_cast<std::uintptr_t>(bytes.data()) % alignof(std::uint64_t) != 0) {
    auto aligned = std::make_shared<std::vector<std::uint64_t>>((bytes.size() + 7) / 8);
    std::memcpy(aligned->data(), bytes.data(), bytes.size());
    bytes = std::string_view(reinterpret_cast<const char*>(aligned->data()), bytes.size());
    holder = std::move(aligned);
  }
  std::size_t at = kHeaderSize;
  const auto codePoints = arrayAt<char32_t>(bytes, at, nodes);
  const auto childBegin = arrayAt<std::uint32_t>(bytes, at, nodes + 1);
  const auto wordBegin = arrayAt<std::uint32_t>(bytes, at, nodes + 1);
  const auto wordKeys = arrayAt<std::uint32_t>(bytes, at, wordEntries);
  const auto keyEnds = arrayAt<std::uint32_t>(bytes, at, keys);
  if (!keyEndsWellFormed(keyEnds, keyBytes)) return refuse(SuggestionTrieImageFault::Damaged);
  FrozenTrie trie(std::move(holder), codePoints, childBegin, wordBegin, wordKeys,
                  KeyView(bytes.substr(at, keyBytes), keyEnds));
  if (!wellFormed(trie)) return refuse(SuggestionTrieImageFault::Damaged);
  return trie;
}

std::optional<FrozenTrie> readSuggestionTrieImage(std::string_view bytes, std::string_view dictionarySeal,
                                                  SuggestionTrieImageFault* fault) {
  auto copy = std::make_shared<std::vector<std::uint64_t>>((bytes.size() + 7) / 8);
  if (!bytes.empty()) std::memcpy(copy->data(), bytes.data(), bytes.size());
  const std::string_view copied(reinterpret_cast<const char*>(copy->data()), bytes.size());
  return readSuggestionTrieImage(std::move(copy), copied, dictionarySeal, fault);
}

std::optional<FrozenTrie> loadSuggestionTrieFile(const std::filesystem::path& path, std::string_view dictionarySeal,
                                                 std::ostream& errors) {
  const platform::FileSystem& files = *platform::services().fileSystem;
  const auto unreadable = [&] {
    errors << "Sulip: the suggestion trie file " << path.string()
           << " cannot be read; the trie is built from the dictionary" << std::endl;
    return std::nullopt;
  };
  // The header first: a file of another version or dictionary, or one
  // whose counts do not fit its size, is refused without reading the rest,
  // however large it is.
  std::string header;
  std::uintmax_t size = 0;
  switch (files.readFileStart(path, kHeaderSize, header, size)) {
    case platform::FileRead::Read:
      break;
    case platform::FileRead::Missing:
      return std::nullopt;
    default:
      return unreadable();
  }
  if (size > kMaxSuggestionTrieFileBytes) return unreadable();
  HeaderCounts counts;
  if (const SuggestionTrieImageFault why = headerFault(header, size, dictionarySeal, counts);
      why != SuggestionTrieImageFault::None) {
    // A stale file is what a replaced dictionary leaves: no fault of anyone's.
    if (why == SuggestionTrieImageFault::Damaged) reportDamaged(path, errors);
    return std::nullopt;
  }

  // Read apart from the file, never used from a mapping of the file itself:
  // a data root rebuilt or reinstalled while the program runs rewrites or
  // truncates the file in place, and a mapping would then show the new
  // bytes unchecked, or fault on the pages cut off. The bytes read are
  // checked whole again, header included, as the file may have changed
  // since its header was read.
  std::shared_ptr<const platform::FileBytes> file;
  switch (files.readFileApart(path, kMaxSuggestionTrieFileBytes, file)) {
    case platform::FileRead::Read:
      break;
    case platform::FileRead::Missing:
      return std::nullopt;
    default:
      return unreadable();
  }
  SuggestionTrieImageFault fault = SuggestionTrieImageFault::None;
  const std::string_view bytes = file->bytes();
  std::optional<FrozenTrie> trie = readSuggestionTrieImage(file, bytes, dictionarySeal, &fault);
  if (fault == SuggestionTrieImageFault::Damaged) reportDamaged(path, errors);
  // The check read every page; a search reads only the few on its path,
  // so the rest need not stay in memory where the system can read them in
  // again.
  if (trie) file->releaseResidentPages();
  return trie;
}

}  // namespace sulip

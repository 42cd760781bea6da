#pragma once

// Reads the word list of a tesseract language file (Debian's
// tesseract-ocr-ben: /usr/share/tesseract-ocr/5/tessdata/ben.traineddata),
// the words tesseract's makers collected from web text. The file is a table
// of components; the word list is a DAWG (component "lstm-word-dawg") whose
// edges name characters by their number in the component "lstm-unicharset".
// Header-only: every .cpp in tools/ becomes a tool of its own.

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace sulip::tesseract {

inline constexpr int kUnicharsetComponent = 21;  // lstm-unicharset
inline constexpr int kWordDawgComponent = 19;    // lstm-word-dawg
inline constexpr int kDawgMagic = 42;

template <typename T>
std::optional<T> readLittleEndian(const std::string& bytes, std::size_t at) {
  if (at + sizeof(T) > bytes.size()) return std::nullopt;
  std::uint64_t value = 0;
  for (std::size_t i = sizeof(T); i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return static_cast<T>(value);
}

// The components of a language file: a count, one 64-bit offset per
// component (-1 for an absent one), then the components in offset order.
inline std::optional<std::string> component(const std::string& file, int index) {
  const auto count = readLittleEndian<std::int32_t>(file, 0);
  if (!count || *count <= index || *count > 1000) return std::nullopt;
  std::vector<std::int64_t> offsets;
  for (int i = 0; i < *count; ++i) {
    const auto offset = readLittleEndian<std::int64_t>(file, 4 + 8 * static_cast<std::size_t>(i));
    if (!offset) return std::nullopt;
    offsets.push_back(*offset);
  }
  const std::int64_t begin = offsets[static_cast<std::size_t>(index)];
  if (begin < 0 || static_cast<std::uint64_t>(begin) > file.size()) return std::nullopt;
  std::int64_t end = static_cast<std::int64_t>(file.size());
  for (const std::int64_t offset : offsets)
    if (offset > begin && offset < end) end = offset;
  return file.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

// The words of the language file at `path` (UTF-8), or nothing when the file
// cannot be read or is not laid out as expected.
inline std::optional<std::vector<std::string>> readWordList(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto unicharset = component(file, kUnicharsetComponent);
  const auto dawg = component(file, kWordDawgComponent);
  if (!unicharset || !dawg) return std::nullopt;

  // The character set: a count line, then one line per character whose first
  // field is its text ("NULL" for the space).
  std::vector<std::string> characters;
  std::istringstream lines(*unicharset);
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line)) characters.push_back(line.substr(0, line.find(' ')));

  const auto magic = readLittleEndian<std::int16_t>(*dawg, 0);
  const auto size = readLittleEndian<std::int32_t>(*dawg, 2);
  const auto edgeCount = readLittleEndian<std::int32_t>(*dawg, 6);
  if (!magic || *magic != kDawgMagic || !size || !edgeCount || *size <= 0 || *edgeCount <= 0 ||
      10 + 8 * static_cast<std::size_t>(*edgeCount) > dawg->size())
    return std::nullopt;
  // An edge holds the character number in its low bits, then three flags
  // (last edge of its node, backward, end of a word), then the next node.
  int letterBits = 0;
  for (int s = *size; s > 0; s >>= 1) ++letterBits;
  const std::uint64_t letterMask = (std::uint64_t{1} << letterBits) - 1;
  const auto edge = [&](std::size_t i) { return *readLittleEndian<std::uint64_t>(*dawg, 10 + 8 * i); };
  const std::size_t edges = static_cast<std::size_t>(*edgeCount);

  std::vector<std::string> words;
  bool damaged = false;
  std::function<void(std::size_t, const std::string&, int)> walk = [&](std::size_t node, const std::string& prefix,
                                                                       int depth) {
    if (depth > 64 || node >= edges) {
      damaged = true;
      return;
    }
    for (std::size_t i = node; i < edges; ++i) {
      const std::uint64_t e = edge(i);
      const std::uint64_t letter = e & letterMask;
      const unsigned flags = static_cast<unsigned>((e >> letterBits) & 7);
      const std::uint64_t next = e >> (letterBits + 3);
      if ((flags & 2) == 0) {  // forward edges only
        if (letter >= characters.size()) {
          damaged = true;
          return;
        }
        const std::string text = prefix + characters[letter];
        if (flags & 4) words.push_back(text);
        if (next != 0) walk(static_cast<std::size_t>(next), text, depth + 1);
      }
      if (flags & 1) break;
    }
  };
  walk(0, "", 0);
  if (damaged) return std::nullopt;
  return words;
}

}  // namespace sulip::tesseract

#pragma once
// The built-in word table as one binary image: tools/builtin_word_table
// writes it at build time and BuiltinWordImage.S assembles it into the
// program as read-only data, so the rows are neither compiled nor copied.
//
//   header     BuiltinWordImageHeader (28 bytes)
//   text       every key followed by its value, textSize bytes, then zero
//              bytes up to the next multiple of 4
//   places     rowCount BuiltinWordPlace, placesSize bytes
//   key order  the row indices by key, keyOrderSize bytes
//
// Every number is little-endian, as on every machine the program is built
// for; the image starts 16-byte aligned, so the places and the key order
// are read where they lie.

#include "dictionaries/BuiltinWordTable.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace sulip {

struct BuiltinWordImageHeader {
  char magic[8];
  std::uint32_t version;
  std::uint32_t rowCount;
  std::uint32_t textSize;
  std::uint32_t placesSize;
  std::uint32_t keyOrderSize;
};
static_assert(sizeof(BuiltinWordImageHeader) == 28);
static_assert(sizeof(BuiltinWordPlace) == 8 && alignof(BuiltinWordPlace) == 4);

inline constexpr char kBuiltinWordImageMagic[8] = {'S', 'u', 'l', 'i', 'p', 'B', 'W', 'T'};
// Raised whenever the layout above changes.
inline constexpr std::uint32_t kBuiltinWordImageVersion = 1;

// Where the places start: after the header and the text, on a multiple of 4.
constexpr std::uint64_t builtinWordImagePlacesOffset(std::uint32_t textSize) {
  return (sizeof(BuiltinWordImageHeader) + std::uint64_t{textSize} + 3) / 4 * 4;
}

// The rows of an image, or why they cannot be read from it.
struct BuiltinWordImageReading {
  std::optional<BuiltinWordRows> rows;
  std::string fault;  // empty when there are rows
};

// Checks the header against the image (magic, version, and sizes that fill
// the image exactly) without reading a row: the rows themselves are the
// writer's, and the dictionaries tests read every one of them.
BuiltinWordImageReading readBuiltinWordImage(std::span<const std::byte> image);

// The rows of the image built into the program. Its image cannot be wrong
// unless the build is broken, so a fault there is not a state the program
// can run in: it writes the fault to the standard error and aborts, rather
// than read rows from sizes it cannot trust.
BuiltinWordRows builtinWordRowsOrAbort(std::span<const std::byte> image);

}  // namespace sulip

/*
 * Checks a built-in word table image and, if its header fits the image, returns BuiltinWordRows
 * whose text, places and key order are views into the image, with nothing copied. The checks run
 * in order: size, magic, version, places size, key order size, total length, then alignment. The
 * first check that fails returns no rows and a one-line fault, which builtinWordRowsOrAbort prints
 * on standard error before aborting.
 */
#include "dictionaries/BuiltinWordImage.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sulip {

// The header is copied, and the places and key order are read as native integers, so a big-endian
// build would misread every number; such a build fails to compile here.
static_assert(std::endian::native == std::endian::little, "the image's numbers are little-endian");

BuiltinWordImageReading readBuiltinWordImage(std::span<const std::byte> image) {
  BuiltinWordImageHeader header;
  if (image.size() < sizeof header)
    return {std::nullopt, "the image has " + std::to_string(image.size()) + " bytes, fewer than its header"};
  std::memcpy(&header, image.data(), sizeof header);
  if (std::memcmp(header.magic, kBuiltinWordImageMagic, sizeof header.magic) != 0)
    return {std::nullopt, "the image does not begin with the built-in word table's magic"};
  if (header.version != kBuiltinWordImageVersion)
    return {std::nullopt, "the image has format version " + std::to_string(header.version) + ", not " +
                              std::to_string(kBuiltinWordImageVersion)};
  // The product is taken in 64 bits so that a large rowCount cannot wrap: 100 rows need exactly
  // 800 bytes of places.
  if (header.placesSize != std::uint64_t{header.rowCount} * sizeof(BuiltinWordPlace))
    return {std::nullopt, "the image's places (" + std::to_string(header.placesSize) + " bytes) do not hold " +
                              std::to_string(header.rowCount) + " rows"};
  // Each key's first row once: never more keys than rows.
  if (header.keyOrderSize % sizeof(std::uint32_t) != 0 ||
      header.keyOrderSize / sizeof(std::uint32_t) > header.rowCount)
    return {std::nullopt, "the image's key order (" + std::to_string(header.keyOrderSize) +
                              " bytes) is not a row index for at most each of its " +
                              std::to_string(header.rowCount) + " rows"};
  // Sums of 32-bit sizes in 64 bits cannot wrap. For example, textSize 10 puts the places at (28 +
  // 10 + 3) / 4 * 4 = 40, three 8-byte places put the key order at 64, and two keys end it at 72,
  // which must be the image's exact size.
  const std::uint64_t placesOffset = builtinWordImagePlacesOffset(header.textSize);
  const std::uint64_t keyOrderOffset = placesOffset + header.placesSize;
  const std::uint64_t end = keyOrderOffset + header.keyOrderSize;
  if (end != image.size())
    return {std::nullopt, "the image's parts take " + std::to_string(end) + " bytes, the image has " +
                              std::to_string(image.size())};
  // The places start on a multiple of 4 and hold 8-byte entries, so the key order is also
  // 4-aligned once the image's start is.
  if (reinterpret_cast<std::uintptr_t>(image.data()) % alignof(BuiltinWordPlace) != 0)
    return {std::nullopt, "the image does not start on a multiple of " + std::to_string(alignof(BuiltinWordPlace))};

  const std::byte* bytes = image.data();
  const std::u8string_view text(reinterpret_cast<const char8_t*>(bytes + sizeof header), header.textSize);
  const std::span places(reinterpret_cast<const BuiltinWordPlace*>(bytes + placesOffset), header.rowCount);
  const std::span keyOrder(reinterpret_cast<const std::uint32_t*>(bytes + keyOrderOffset),
                           header.keyOrderSize / sizeof(std::uint32_t));
  return {BuiltinWordRows(text, places, keyOrder), {}};
}

BuiltinWordRows builtinWordRowsOrAbort(std::span<const std::byte> image) {
  BuiltinWordImageReading reading = readBuiltinWordImage(image);
  if (!reading.rows) {
    std::fprintf(stderr, "The built-in word table built into this program is damaged (%s); rebuild the program.\n",
                 reading.fault.c_str());
    std::abort();
  }
  return *reading.rows;
}

}  // namespace sulip

// The built-in word table's image: a good one gives its rows, a damaged
// header gives a fault instead of rows read from sizes that cannot be trusted.

#include "dictionaries/BuiltinWordImage.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sulip {
namespace {

using Image = std::vector<std::byte>;

// Writes `value` as four little-endian bytes starting at `at`, so the image must already hold `at
// + 4` bytes.
void put(Image& image, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) image[at + i] = static_cast<std::byte>(value >> (8 * i));
}
void append(Image& image, std::uint32_t value) {
  image.resize(image.size() + 4);
  put(image, image.size() - 4, value);
}

// An image of `rows` and `keyOrder` laid out by hand as the header's
// comment describes it.
Image imageOf(const std::vector<std::pair<std::string, std::u8string>>& rows, const std::vector<std::uint32_t>& keyOrder) {
  // Keys and values are joined with no separators. Each row is found again only through its
  // place's start offset and its two lengths.
  std::string text;
  for (const auto& [key, value] : rows) text += key + std::string(value.begin(), value.end());
  // The 28-byte header is the 8-byte magic, then the version, row count, text size, places size
  // and key order size as 32-bit fields at offsets 8 to 24. Each place takes 8 bytes and each key
  // order entry takes 4.
  Image image(28);
  std::memcpy(image.data(), "SulipBWT", 8);
  put(image, 8, 1);
  put(image, 12, static_cast<std::uint32_t>(rows.size()));
  put(image, 16, static_cast<std::uint32_t>(text.size()));
  put(image, 20, static_cast<std::uint32_t>(rows.size() * 8));
  put(image, 24, static_cast<std::uint32_t>(keyOrder.size() * 4));
  for (const char c : text) image.push_back(static_cast<std::byte>(c));
  while (image.size() % 4 != 0) image.push_back(std::byte{0});
  // Running offset of the current row's key within the text.
  std::uint32_t begin = 0;
  for (const auto& [key, value] : rows) {
    append(image, begin);
    // A place is its 4-byte text offset, then one byte each for the key and value lengths, each
    // followed by a zero. The cast truncates, so a key or value of 256 bytes or more would not be
    // laid out correctly.
    image.push_back(static_cast<std::byte>(key.size()));
    image.push_back(std::byte{0});
    image.push_back(static_cast<std::byte>(value.size()));
    image.push_back(std::byte{0});
    begin += static_cast<std::uint32_t>(key.size() + value.size());
  }
  // The key order lists row indices, one for each distinct key, never for a second row of the same
  // key.
  for (const std::uint32_t row : keyOrder) append(image, row);
  return image;
}

// Two rows of "ami" (the first is the one found) and one of "tumi"; the
// text (43 bytes) needs one byte of padding before the places.
Image smallImage() {
  // The text is "ami" with 9 bytes, "ami" with 12 and "tumi" with 12, so 15 + 16 = 43 bytes in
  // all. The key order skips row 1 because its key repeats row 0's.
  return imageOf({{"ami", u8"\u0986\u09AE\u09BF"}, {"ami", u8"\u0986\u09AE\u09BF\u0993"}, {"tumi", u8"\u09A4\u09C1\u09AE\u09BF"}},
                 {0, 2});
}

TEST(BuiltinWordImage, AGoodImageGivesItsRows) {
  const Image image = smallImage();
  // 28 header + 44 padded text + 24 places + 8 key order = 104 bytes, the total the damage faults
  // below quote.
  ASSERT_EQ(image.size(), 28u + 44u + 3 * 8 + 2 * 4);
  const BuiltinWordImageReading reading = readBuiltinWordImage(image);
  ASSERT_TRUE(reading.rows) << reading.fault;
  EXPECT_EQ(reading.fault, "");
  const BuiltinWordRows& rows = *reading.rows;
  EXPECT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows.keyCount(), 2u);
  EXPECT_EQ(rows.key(1), "ami");
  EXPECT_EQ(rows.value(1), u8"\u0986\u09AE\u09BF\u0993");
  EXPECT_EQ(rows.key(2), "tumi");
  EXPECT_EQ(rows.value(2), u8"\u09A4\u09C1\u09AE\u09BF");
  // find gives the row index of the key's first row, and size() when no row has the key.
  EXPECT_EQ(rows.find("ami"), 0u);
  EXPECT_EQ(rows.find("tumi"), 2u);
  EXPECT_EQ(rows.find("tum"), rows.size());
}

// One damaged variant: the label that names a failing case, the change made to a good image, and
// the exact fault expected.
struct Damage {
  const char* name;
  std::function<void(Image&)> spoil;
  const char* fault;
};

TEST(BuiltinWordImage, ADamagedHeaderGivesAFaultAndNoRows) {
  // The totals are computed beyond 32 bits, with the text rounded up to 4. A text size of
  // 0xFFFFFFFF gives 28 + 4294967296 + 32 = 4294967356. A row count of 0x20000003 times 8 wraps to
  // 24 in 32 bits, and the reader must still reject it.
  const std::vector<Damage> damages = {
      {"no header", [](Image& image) { image.resize(27); }, "the image has 27 bytes, fewer than its header"},
      {"empty", [](Image& image) { image.clear(); }, "the image has 0 bytes, fewer than its header"},
      {"wrong magic", [](Image& image) { image[0] = std::byte{'s'}; },
       "the image does not begin with the built-in word table's magic"},
      {"wrong version", [](Image& image) { put(image, 8, 2); }, "the image has format version 2, not 1"},
      {"more rows than places", [](Image& image) { put(image, 12, 4); },
       "the image's places (24 bytes) do not hold 4 rows"},
      {"places overrun", [](Image& image) { put(image, 20, 32); }, "the image's places (32 bytes) do not hold 3 rows"},
      {"row count wraps the places' size", [](Image& image) { put(image, 12, 0x20000003); },
       "the image's places (24 bytes) do not hold 536870915 rows"},
      {"more keys than rows", [](Image& image) { put(image, 24, 16); },
       "the image's key order (16 bytes) is not a row index for at most each of its 3 rows"},
      {"key order in halves", [](Image& image) { put(image, 24, 6); },
       "the image's key order (6 bytes) is not a row index for at most each of its 3 rows"},
      {"text overruns", [](Image& image) { put(image, 16, 48); }, "the image's parts take 108 bytes, the image has 104"},
      {"text overruns past 4 GiB", [](Image& image) { put(image, 16, 0xFFFFFFFF); },
       "the image's parts take 4294967356 bytes, the image has 104"},
      {"truncated", [](Image& image) { image.pop_back(); }, "the image's parts take 104 bytes, the image has 103"},
      {"trailing bytes", [](Image& image) { image.resize(image.size() + 4); },
       "the image's parts take 104 bytes, the image has 108"},
  };
  for (const Damage& damage : damages) {
    // Each damage starts from a fresh image, so faults never stack.
    Image image = smallImage();
    damage.spoil(image);
    const BuiltinWordImageReading reading = readBuiltinWordImage(image);
    EXPECT_FALSE(reading.rows) << damage.name;
    EXPECT_EQ(reading.fault, damage.fault) << damage.name;
  }
}

// The places are read where they lie: never from an address they cannot
// stand at.
TEST(BuiltinWordImage, AnImageOffItsAlignmentGivesAFault) {
  Image shifted = smallImage();
  // Shifting by one byte and reading from index 1 puts the image at an address that is not a
  // multiple of 4.
  shifted.insert(shifted.begin(), std::byte{0});
  const BuiltinWordImageReading reading = readBuiltinWordImage(std::span(shifted).subspan(1));
  EXPECT_FALSE(reading.rows);
  EXPECT_EQ(reading.fault, "the image does not start on a multiple of 4");
}

TEST(BuiltinWordImage, TheProgramStopsOnADamagedImageWithTheFault) {
  EXPECT_EQ(builtinWordRowsOrAbort(smallImage()).size(), 3u);
  Image image = smallImage();
  // The version is the first header field that this change breaks. The death message must
  // therefore name the version fault, and its parentheses are escaped because EXPECT_DEATH matches
  // a regular expression.
  put(image, 8, 7);
  EXPECT_DEATH(builtinWordRowsOrAbort(image),
               "The built-in word table built into this program is damaged \\(the image has format version 7, not 1\\)");
}

}  // namespace
}  // namespace sulip

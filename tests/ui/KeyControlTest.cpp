// Where the key control puts its five legend texts.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "ui/KeyControlPlacement.h"

namespace sulip {
namespace {

struct PlacementCase {
  std::string what;
  std::int32_t keyWidth, keyHeight, margin;
  LegendSize size;  // the same for all five texts
  std::array<LegendPlace, kKeyLegendCount> expected;  // shift, shiftAltGr, base, normal, altGr
};

TEST(KeyControlPlacement, CornersKeepTheMarginAndTheCentreTruncates) {
  const PlacementCase cases[] = {
      {"even free space", 48, 48, 4, {10, 16}, {{{4, 4}, {34, 4}, {19, 16}, {4, 28}, {34, 28}}}},
      {"odd free space: the extra pixel right of and below the centre", 49, 47, 4, {10, 16},
       {{{4, 4}, {35, 4}, {19, 15}, {4, 27}, {35, 27}}}},
      {"wide key, margin 0", 120, 40, 0, {30, 14}, {{{0, 0}, {90, 0}, {45, 13}, {0, 26}, {90, 26}}}},
      {"larger margin", 60, 60, 10, {8, 8}, {{{10, 10}, {42, 10}, {26, 26}, {10, 42}, {42, 42}}}},
      // A text wider than the key overhangs on both sides, more to the right.
      {"text wider than the key", 20, 20, 4, {31, 25},
       {{{4, 4}, {-15, 4}, {-5, -2}, {4, -9}, {-15, -9}}}},
      {"empty texts", 48, 48, 4, {0, 0}, {{{4, 4}, {44, 4}, {24, 24}, {4, 44}, {44, 44}}}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (std::size_t i = 0; i < kKeyLegendCount; ++i) {
      EXPECT_EQ(placeLegend(static_cast<KeyLegend>(i), c.size, c.keyWidth, c.keyHeight, c.margin), c.expected[i])
          << "text " << i;
    }
  }
}

}  // namespace
}  // namespace sulip

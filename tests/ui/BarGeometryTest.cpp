// The bar's centring, work-area clamp, fade depth, switch width and glyphs.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "ui/BarGeometry.h"

namespace sulip {
namespace {

TEST(BarGeometryTest, CentringHalvesEachWidthOnItsOwn) {
  EXPECT_EQ(centredLeft(1920, 300), 810);
  EXPECT_EQ(centredLeft(1921, 301), 810);  // 960 - 150: both halves truncate
  // 1366 / 2 is 683 and 201 / 2 is 100, giving 583; halving the difference 1165 would give 582.
  EXPECT_EQ(centredLeft(1366, 201), 583);
}

TEST(BarGeometryTest, DragIsClampedToTheWorkAreaAtEveryEdge) {
  // A work area with a task bar of 40 pixels at the bottom and a side bar
  // of 60 on the left; the bar is 200 x 30.
  const platform::Rect work{60, 0, 1920, 1040};
  // From the cases, the bar's left may run from 60 to 1920 - 200 = 1720 and its top from 0 to 1040
  // - 30 = 1010.
  const platform::Size bar{200, 30};
  struct Case {
    const char* edge;
    Point dropped;
    Point expected;
  };
  // The case at the largest int32 left checks that the clamp still gives 1720 there, with no
  // overflow from adding the width.
  const Case cases[] = {
      {"inside", {500, 300}, {500, 300}},
      {"beyond the left", {-120, 300}, {60, 300}},
      {"beyond the right", {1800, 300}, {1720, 300}},
      {"above the top", {500, -25}, {500, 0}},
      {"below the bottom, over the task bar", {500, 1030}, {500, 1010}},
      {"bottom-right corner", {1900, 1100}, {1720, 1010}},
      {"top-left corner", {0, -5}, {60, 0}},
      {"exactly on the bottom-right", {1720, 1010}, {1720, 1010}},
      {"parked at the largest left edge", {std::numeric_limits<std::int32_t>::max(), 0}, {1720, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clampToWorkArea(c.dropped, bar, work), c.expected) << c.edge;
  }
}

TEST(BarGeometryTest, ABarWiderThanTheWorkAreaKeepsItsLeftAndTopEdges) {
  // The right limit 640 - 800 = -160 lies left of the area's left edge 0; the left edge wins, and
  // the top edge does the same.
  EXPECT_EQ(clampToWorkArea({-50, -50}, {800, 700}, {0, 0, 640, 480}), (Point{0, 0}));
  EXPECT_EQ(clampToWorkArea({300, 200}, {800, 700}, {0, 0, 640, 480}), (Point{0, 0}));
}

TEST(BarGeometryTest, FadeNeverGoesBelowATenth) {
  struct Case {
    std::int32_t percent;
    std::int32_t alpha;
  };
  // The values fit 255 × percent / 100 truncated: 50 gives 127 and 11 gives 28; from 10 down,
  // where 25 or less would result, the floor applies, and above 100 the value stays 255.
  const Case cases[] = {
      {100, 255}, {50, 127}, {11, 28}, {10, kMinimumFadeAlpha}, {9, kMinimumFadeAlpha},
      {0, kMinimumFadeAlpha}, {-5, kMinimumFadeAlpha}, {250, 255},
  };
  for (const Case& c : cases) EXPECT_EQ(fadedAlpha(c.percent), c.alpha) << c.percent << " %";
  // Together the two checks pin the floor to 26, the least value whose tenfold reaches 255.
  EXPECT_GE(kMinimumFadeAlpha * 10, 255) << "the floor is at least a tenth of opaque";
  EXPECT_LT((kMinimumFadeAlpha - 1) * 10, 255) << "and no more than needed";
}

TEST(BarGeometryTest, SwitchWidthFollowsTheWidthClass) {
  // Each row holds a width class, a full width and the expected width; the unknown class -1 keeps
  // the full width.
  const std::int32_t widths[][3] = {{0, 20, 7}, {1, 20, 11}, {2, 20, 14}, {3, 20, 20}, {-1, 9, 9}};
  for (const auto& w : widths) EXPECT_EQ(switchButtonWidth(w[0], w[1]), w[2]) << "class " << w[0];
}

TEST(BarGeometryTest, GlyphSetFollowsTheStyle) {
  // Only the two named styles get glyphs 5, 6, 7; every other name, including a change of case,
  // gets 0, 3, 4.
  EXPECT_EQ(barGlyphs(u"Sulip Yellow"), (BarGlyphs{5, 6, 7}));
  EXPECT_EQ(barGlyphs(u"Sulip Light Blue"), (BarGlyphs{5, 6, 7}));
  EXPECT_EQ(barGlyphs(u"Sulip Light"), (BarGlyphs{0, 3, 4}));
  EXPECT_EQ(barGlyphs(u"sulip yellow"), (BarGlyphs{0, 3, 4})) << "style names compare exactly";
  EXPECT_EQ(barGlyphs(u"Windows"), (BarGlyphs{0, 3, 4}));
}

}  // namespace
}  // namespace sulip

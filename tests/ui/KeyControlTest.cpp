// Where the key control puts its five legend texts.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "toolkit/TextMetrics.h"
#include "ui/KeyControl.h"
#include "ui/KeyControlPlacement.h"

namespace sulip {
namespace {

// Each case places all five texts at one size in one key and lists their expected top-left
// corners.
struct PlacementCase {
  std::string what;
  std::int32_t keyWidth, keyHeight, margin;
  LegendSize size;  // the same for all five texts
  std::array<LegendPlace, kKeyLegendCount> expected;  // shift, shiftAltGr, base, normal, altGr
};

// Corner texts sit at the margin from their edges, for example the right edge at width - margin -
// text width. The base text is centred with (key - text) / 2 truncated toward zero. With 48,
// margin 4 and 10x16 this gives 34, 28 and a centre of (19, 16). A 31x25 text in a 20 key gives
// (20 - 31) / 2 = -5, which overhangs 5 pixels left and 6 right.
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
      // The loop index is cast to the legend enum, so the expected array follows the enum's order.
      EXPECT_EQ(placeLegend(static_cast<KeyLegend>(i), c.size, c.keyWidth, c.keyHeight, c.margin), c.expected[i])
          << "text " << i;
    }
  }
}

// The key itself: its labels follow its size, margin and font.
class KeyControlTest : public ::testing::Test {
 protected:
  // The key is 60 by 50, and each emission of its changed signal counts as one repaint.
  KeyControlTest() {
    key.setBounds({0, 0, 60, 50});
    key.changed.connect([this] { ++repaints; });
  }
  toolkit::Bounds at(KeyLegend which) const { return key.legend(which).bounds(); }

  TSulipKBKey key{"SulipKBKey1"};
  int repaints = 0;
};

// A new key has margin 4, empty texts and exactly five child labels.
TEST_F(KeyControlTest, StartsWithMarginFourAndEmptyTexts) {
  EXPECT_EQ(key.KeyMargin(), 4);
  EXPECT_EQ(key.Key_ShiftState(), u"");
  EXPECT_EQ(key.Key_BaseLabel(), u"");
  EXPECT_EQ(key.children().size(), kKeyLegendCount);
  EXPECT_EQ(key.caption(), u"") << "the key's own caption is not one of the texts";
}

// Setting a text resizes its label at once but moves it only at updateUI, which repaints exactly
// once. The right-hand corner is at 60 - 4 - width.
TEST_F(KeyControlTest, ATextMovesOnlyAtTheNextUpdate) {
  key.updateUI();
  const std::int32_t emptyLeft = at(KeyLegend::altGr).left;
  EXPECT_EQ(emptyLeft, 60 - 4 - at(KeyLegend::altGr).width);

  key.setKey_AltGrState(u"\u098B\u098B");
  EXPECT_GT(at(KeyLegend::altGr).width, 0) << "the label sized itself";
  EXPECT_EQ(at(KeyLegend::altGr).left, emptyLeft) << "but did not move";
  repaints = 0;
  key.updateUI();
  EXPECT_EQ(at(KeyLegend::altGr).left, 60 - 4 - at(KeyLegend::altGr).width);
  EXPECT_EQ(repaints, 1);
}

// Setting the current margin again causes no repaint. A new margin moves the corners at once, for
// example the normal text's top to 50 - 7 - its height.
TEST_F(KeyControlTest, MarginChangesMoveTheCornersAndRepaintUnlessUnchanged) {
  key.setKey_ShiftState(u"a");
  key.setKey_NormalState(u"b");
  key.updateUI();
  repaints = 0;
  key.setKeyMargin(4);
  EXPECT_EQ(repaints, 0);
  key.setKeyMargin(7);
  EXPECT_GE(repaints, 1);
  EXPECT_EQ(at(KeyLegend::shift).left, 7);
  EXPECT_EQ(at(KeyLegend::shift).top, 7);
  EXPECT_EQ(at(KeyLegend::normal).top, 50 - 7 - at(KeyLegend::normal).height);
}

// Resizing places the texts again without an explicit updateUI: the base text is centred at (120 -
// width) / 2 and the right corner is at 120 - 4 - width.
TEST_F(KeyControlTest, ResizingPlacesTheTextsAgain) {
  key.setKey_BaseLabel(u"Q");
  key.updateUI();
  key.setBounds({0, 0, 120, 50});
  const toolkit::Bounds base = at(KeyLegend::base);
  EXPECT_EQ(base.left, (120 - base.width) / 2);
  EXPECT_EQ(at(KeyLegend::shiftAltGr).left, 120 - 4 - at(KeyLegend::shiftAltGr).width);
}

// Changing the key's font reaches all five labels. setKeyFont copies the given font, so later
// changes to the caller's font leave the key as it is.
TEST_F(KeyControlTest, TheFontReachesAllFiveLabelsAtOnce) {
  const toolkit::Font before = key.legend(KeyLegend::base).font();
  key.KeyFont().setSize(before.size() + 6);
  for (std::size_t i = 0; i < kKeyLegendCount; ++i) {
    EXPECT_EQ(key.legend(static_cast<KeyLegend>(i)).font().size(), before.size() + 6) << "label " << i;
  }
  toolkit::Font other;
  other.setName(u"Lohit Bengali");
  key.setKeyFont(other);
  EXPECT_EQ(key.KeyFont().name(), u"Lohit Bengali") << "copied into the key's own font";
  EXPECT_EQ(key.legend(KeyLegend::altGr).font().name(), u"Lohit Bengali");
  other.setSize(30);
  EXPECT_NE(key.KeyFont().size(), 30) << "the given font stays the caller's";
}

}  // namespace
}  // namespace sulip

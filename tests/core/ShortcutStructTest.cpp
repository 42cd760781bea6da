/*
 * Checks that ShortcutStruct, built from four integers, has a strict total order and an equality
 * that both use every field, so that it can key a std::map, and that a default one is all zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/base/KeySender.h"
#include "core/base/ShortcutStruct.h"

namespace sulip {
namespace {

// The fourth field decides first and compares as signed, so INT_MIN and -1 come before 0, and 255
// comes last. Ties fall to the first field, then the second, then the third, e.g. {0,0,1,0} <
// {0,1,0,0}. INT_MIN is written as -2147483647 - 1 because 2147483648 does not fit in an int.
TEST(ShortcutStruct, OrdersByKeycodeThenCtrlAltShift) {
  // In ascending order; every pair must compare accordingly.
  const std::vector<ShortcutStruct> ordered = {
      {1, 1, 1, -2147483647 - 1}, {1, 1, 1, -1}, {0, 0, 0, 0},   {0, 0, 1, 0},  {0, 1, 0, 0},
      {1, 0, 0, 0},               {1, 1, 1, 0},  {1, 1, 0, 0x41}, {0, 0, 0, 0x4B}, {0, 1, 0, 0x4B},
      {1, 0, 0, 0x4B},            {1, 0, 1, 0x4B}, {1, 1, 0, 0x4B}, {0, 0, 0, 0x5A}, {0, 0, 0, 255},
  };
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    for (std::size_t j = 0; j < ordered.size(); ++j) {
      SCOPED_TRACE(::testing::Message() << i << " vs " << j);
      // Checking every pair, each element against itself included, shows that < is irreflexive and
      // follows the list order, and that == holds only on the diagonal.
      EXPECT_EQ(ordered[i] < ordered[j], i < j);
      EXPECT_EQ(ordered[i] == ordered[j], i == j);
    }
  }
}

TEST(ShortcutStruct, EqualOnlyWhenAllFourFieldsAre) {
  const ShortcutStruct base{1, 1, 0, 0x4B};
  for (ShortcutStruct other : {ShortcutStruct{0, 1, 0, 0x4B}, ShortcutStruct{1, 0, 0, 0x4B},
                               ShortcutStruct{1, 1, 1, 0x4B}, ShortcutStruct{1, 1, 0, 0x4C}}) {
    EXPECT_FALSE(base == other);
    // Each other differs from base in one field, and that field alone must order the two one way
    // or the other.
    EXPECT_TRUE(base < other || other < base);
  }
  EXPECT_TRUE(base == (ShortcutStruct{1, 1, 0, 0x4B}));
}

TEST(ShortcutStruct, KeysAShortcutMap) {
  std::map<ShortcutStruct, std::u16string> byShortcut;
  byShortcut[{1, 0, 1, 0x4B}] = u"with shift";
  byShortcut[{1, 0, 0, 0x4B}] = u"without shift";
  byShortcut[{1, 1, 0, -5}] = u"negative";
  ASSERT_EQ(byShortcut.size(), 3u);
  auto it = byShortcut.begin();
  // The negative keycode sorts first. The two 0x4B keys then differ only in the third field, and 0
  // comes before 1.
  EXPECT_EQ((it++)->second, u"negative");
  EXPECT_EQ((it++)->second, u"without shift");
  EXPECT_EQ(it->second, u"with shift");
}

TEST(ShortcutStruct, StartsAtZero) {
  const ShortcutStruct fresh;
  EXPECT_EQ(fresh, (ShortcutStruct{0, 0, 0, 0}));
  EXPECT_EQ(hookHandled, 0);
}

}  // namespace
}  // namespace sulip

/*
 * Checks the `confusableLetters` table: the shape of its rows, the order of each key's
 * alternatives, and empty results for code points that are not keys. The first test walks every
 * row and totals keys, alternatives and multi-unit alternatives. The others query single code
 * points through `alternatives` and `isKey`.
 */
#include "dictionaries/ConfusableLetters.h"

#include <gtest/gtest.h>

#include <set>

namespace sulip {
namespace {

std::vector<std::u16string> alternativesOf(char32_t key) {
  std::vector<std::u16string> out;
  // Copies each view into an owning string so the result can be compared as a vector.
  for (std::u16string_view a : confusableLetters.alternatives(key)) out.emplace_back(a);
  return out;
}

TEST(ConfusableLetters, HoldsTwentyFiveBengaliKeysAndFortyThreeAlternatives) {
  std::set<char32_t> keys;
  std::size_t alternatives = 0;
  std::size_t longer = 0;
  for (const auto& row : confusableLetters.rows()) {
    keys.insert(row.key);
    EXPECT_GE(row.key, U'\u0980');
    EXPECT_LE(row.key, U'\u09FF');
    // Each row holds one to three alternatives, and each alternative is one to three UTF-16 units,
    // all inside the Bengali block U+0980–U+09FF.
    ASSERT_GE(row.count, 1u);
    ASSERT_LE(row.count, 3u);
    for (std::size_t i = 0; i < row.count; ++i) {
      const std::u16string_view a = row.alternatives[i];
      ASSERT_FALSE(a.empty());
      ASSERT_LE(a.size(), 3u);
      for (char16_t unit : a) {
        EXPECT_GE(unit, u'\u0980');
        EXPECT_LE(unit, u'\u09FF');
        // The precomposed nukta letters are deliberately absent.
        EXPECT_NE(unit, u'\u09DC');
        EXPECT_NE(unit, u'\u09DD');
        EXPECT_NE(unit, u'\u09DF');
      }
      if (a.size() > 1) ++longer;
    }
    alternatives += row.count;
  }
  // Fixed totals catch any row added, dropped or changed in length.
  EXPECT_EQ(keys.size(), 25u);
  EXPECT_EQ(alternatives, 43u);
  EXPECT_EQ(longer, 8u);
}

TEST(ConfusableLetters, ListsAlternativesInTheOrderTried) {
  // The whole vector is compared, so any change in the order alternatives are tried fails.
  EXPECT_EQ(alternativesOf(U'\u09C0'), (std::vector<std::u16string>{u"\u09BF", u"\u09C0"}));
  EXPECT_EQ(alternativesOf(U'\u09B0'),
            (std::vector<std::u16string>{u"\u09A1\u09BC", u"\u09A2\u09BC", u"\u09B0\u09CD"}));
  EXPECT_EQ(alternativesOf(U'\u09C7'), (std::vector<std::u16string>{u"\u09BF", u"\u09CD\u09AF\u09BE"}));
  EXPECT_EQ(alternativesOf(U'\u0987'), (std::vector<std::u16string>{u"\u0988", u"\u09C0", u"\u09C8"}));
  EXPECT_EQ(alternativesOf(U'\u0997'), (std::vector<std::u16string>{u"\u0997\u09CB"}));
  EXPECT_EQ(alternativesOf(U'\u09A4'), (std::vector<std::u16string>{u"\u099F", u"\u09A4\u09CD\u09A4"}));
  EXPECT_EQ(alternativesOf(U'\u09B8'), (std::vector<std::u16string>{u"\u09B6", u"\u09B7", u"\u099B"}));
}

TEST(ConfusableLetters, OtherCodePointsHaveNoAlternatives) {
  // Precomposed nukta letters, alternatives that are not keys themselves,
  // ASCII and zero.
  for (char32_t c : {U'\u09DC', U'\u09DD', U'\u09DF', U'\u09A8', U'\u09B7', U'\u0993', U'\u09C8', U'\u09C2',
                     U'\u09CC', U'\u099B', U'\u09AD', U'\u099D', U'a', U'K', char32_t{0}}) {
    EXPECT_FALSE(confusableLetters.isKey(c)) << std::hex << static_cast<std::uint32_t>(c);
    EXPECT_TRUE(confusableLetters.alternatives(c).empty());
  }
  // A positive case shows that `isKey` is not false for everything.
  EXPECT_TRUE(confusableLetters.isKey(U'\u0985'));
}

}  // namespace
}  // namespace sulip

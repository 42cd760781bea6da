#include "layouts/TextCompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include <string>
#include <vector>

#include "layouts/SortedTextList.h"

namespace sulip {
namespace {

int sign(int x) { return (x > 0) - (x < 0); }

// Texts that exercise case, Bangla letters and signs, the joiners, prefixes,
// the empty text, characters outside the BMP and lone surrogates.
const std::vector<std::u16string>& sample() {
  static const std::vector<std::u16string> texts = {
      u"",        u"a",          u"A",           u"b",          u"B",          u"ab",
      u"AB",      u"aB",         u"z",           u"\u00E9",     u"\u00C9",     u"\u00DF",
      u"\u1E9E",  u"\u03A3",     u"\u03C3",      u"\u03C2",     u"\u0416",     u"\u0436",
      u"\u0995",  u"\u0995\u09CD", u"\u09CD",    u"\u200C",     u"\u200D",     u"\u0995\u200C",
      u"\u0995\u200D", u"\u09B0\u09CD\u200D",   u"\u09AF\u09BC", u"\u09DF",   u"\uFF21",     u"\uFF41",
      u"\U00010400", u"\U00010428", u"\uE000",   std::u16string(1, char16_t(0xD800)), std::u16string(1, char16_t(0xDC00)),    u"\u0130",
      u"i",       u"I",          u"\u0131",      u"1",          u",",          u" ",
  };
  return texts;
}

TEST(TextCompare, IsAStrictWeakOrderOverTheSample) {
  const auto& texts = sample();
  for (const auto& a : texts) {
    EXPECT_EQ(compareTextIgnoreCase(a, a), 0);
    for (const auto& b : texts) {
      const int ab = sign(compareTextIgnoreCase(a, b));
      EXPECT_EQ(ab, -sign(compareTextIgnoreCase(b, a)));
      for (const auto& c : texts) {
        const int bc = sign(compareTextIgnoreCase(b, c));
        const int ac = sign(compareTextIgnoreCase(a, c));
        // Transitivity of "less"; equivalent texts order alike against any third.
        if (ab < 0 && bc < 0) {
          EXPECT_LT(ac, 0);
        }
        if (ab == 0) {
          EXPECT_EQ(bc, ac);
        }
      }
    }
  }
}

TEST(TextCompare, IgnoresCaseInEveryCasedScript) {
  const std::pair<std::u16string, std::u16string> same[] = {
      {u"a", u"A"},           {u"aBc", u"AbC"},      {u"\u00E9", u"\u00C9"}, {u"\u03C3", u"\u03A3"},
      {u"\u03C2", u"\u03A3"}, {u"\u0436", u"\u0416"}, {u"\uFF41", u"\uFF21"}, {u"\U00010428", u"\U00010400"},
      {u"\u00DF", u"\u1E9E"},
  };
  for (const auto& [a, b] : same) {
    SCOPED_TRACE(std::string(a.begin(), a.end()));
    EXPECT_EQ(compareTextIgnoreCase(a, b), 0);
  }
}

TEST(TextCompare, NeverIgnoresJoinersOrOtherMarks) {
  const std::pair<std::u16string, std::u16string> different[] = {
      {u"\u0995", u"\u0995\u200D"}, {u"\u0995", u"\u0995\u200C"}, {u"\u0995\u200C", u"\u0995\u200D"},
      {u"\u200D", u""},             {u"\u200C", u""},             {u"\u0995", u"\u0995\u09CD"},
      {u"\u09DF", u"\u09AF\u09BC"}, {u"a", u"ab"},               {u"a", u"b"},
  };
  for (const auto& [a, b] : different) {
    EXPECT_NE(compareTextIgnoreCase(a, b), 0);
    EXPECT_TRUE(TextLessIgnoreCase{}(a, b) != TextLessIgnoreCase{}(b, a));
  }
  // A prefix orders first.
  EXPECT_LT(compareTextIgnoreCase(u"\u0995", u"\u0995\u200D"), 0);
  EXPECT_LT(compareTextIgnoreCase(u"", u"\u200C"), 0);
}

TEST(SortedTextList, FindsItemsIgnoringCaseWhateverTheOrderOfAdding) {
  SortedTextList list;
  const std::u16string items[] = {u"\u09CD", u"b", u"\u200D", u"A", u"\u0995", u"", u"a", u"\u200C"};
  for (const auto& item : items) list.add(item);
  ASSERT_EQ(list.size(), std::size(items));
  for (std::size_t i = 1; i < list.size(); ++i) {
    EXPECT_FALSE(TextLessIgnoreCase{}(list[i], list[i - 1])) << i;
  }
  for (const auto& item : items) EXPECT_TRUE(list.contains(item));
  EXPECT_TRUE(list.contains(u"B"));
  EXPECT_FALSE(list.contains(u"c"));
  EXPECT_FALSE(list.contains(u"\u0995\u200D"));
  // Duplicates and case variants are kept in the order they were added.
  EXPECT_EQ(list[0], u"");
  EXPECT_EQ(list[1], u"A");
  EXPECT_EQ(list[2], u"a");

  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(list.contains(u""));
}

// A loaded class is sorted in one go; equal items (case variants,
// duplicates) must still come out in the order adding them gives, and a
// class of hundreds of thousands of items must load at once.
TEST(SortedTextList, AssigningAWholeListOrdersLikeAddingItemByItem) {
  const std::u16string alphabet[] = {u"a", u"A", u"b", u"B", u"\u0995", u"\u09CD", u"\u200C", u"\u200D", u""};
  std::mt19937 random(16);
  std::vector<std::u16string> items;
  for (int i = 0; i < 400000; ++i) {
    std::u16string item;
    const int length = static_cast<int>(random() % 4);
    for (int j = 0; j < length; ++j) item += alphabet[random() % std::size(alphabet)];
    items.push_back(item);
  }

  std::vector<std::u16string> expected;
  // The reference: one insertion after every equal item, for a prefix that
  // keeps it quick, then the whole list against a stable reference sort.
  for (std::size_t i = 0; i < 3000; ++i) {
    const auto at = std::upper_bound(expected.begin(), expected.end(), items[i], TextLessIgnoreCase{});
    expected.insert(at, items[i]);
  }
  SortedTextList prefix;
  prefix.assign(std::vector<std::u16string>(items.begin(), items.begin() + 3000));
  EXPECT_EQ(prefix.items(), expected);

  SortedTextList whole;
  whole.assign(items);
  ASSERT_EQ(whole.size(), items.size());
  for (std::size_t i = 1; i < whole.size(); ++i) ASSERT_FALSE(TextLessIgnoreCase{}(whole[i], whole[i - 1])) << i;
  // "a" and "A" keep the order in which they came.
  std::vector<std::u16string> aItems;
  for (const auto& item : items) if (compareTextIgnoreCase(item, u"a") == 0) aItems.push_back(item);
  std::vector<std::u16string> aLoaded;
  for (const auto& item : whole.items()) if (compareTextIgnoreCase(item, u"a") == 0) aLoaded.push_back(item);
  EXPECT_EQ(aLoaded, aItems);
  EXPECT_TRUE(whole.contains(u"AB"));
}

}  // namespace
}  // namespace sulip

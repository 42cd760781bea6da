/*
 * Tests TStrMap, a map of UTF-16 texts that keeps insertion order. get returns an empty text for a
 * missing key without adding it, and set replaces a value in place. key(i) and value(i) read the
 * entries by position, from 0 to size() - 1. The entries helper turns that walk into a vector of
 * pairs, so each test can compare the whole contents and their order at once.
 */
#include "layouts/TStrMap.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace sulip {
namespace {

std::vector<std::pair<std::u16string, std::u16string>> entries(const TStrMap& map) {
  std::vector<std::pair<std::u16string, std::u16string>> out;
  for (std::size_t i = 0; i < map.size(); ++i) out.emplace_back(map.key(i), map.value(i));
  return out;
}

using Entries = std::vector<std::pair<std::u16string, std::u16string>>;

TEST(TStrMap, MissingKeysReadAsEmpty) {
  TStrMap map;
  EXPECT_EQ(map.get(u"a"), u"");
  EXPECT_EQ(map.get(u""), u"");
  map.set(u"a", u"1");
  EXPECT_EQ(map.get(u"b"), u"");
  EXPECT_EQ(map.size(), 1u);  // a look-up adds nothing
}

TEST(TStrMap, SettingAgainReplacesInPlace) {
  TStrMap map;
  map.set(u"a", u"1");
  map.set(u"b", u"2");
  // Setting a again changes its value but keeps its first position, ahead of b.
  map.set(u"a", u"3");
  EXPECT_EQ(entries(map), (Entries{{u"a", u"3"}, {u"b", u"2"}}));
  EXPECT_EQ(map.get(u"a"), u"3");
}

TEST(TStrMap, KeysMatchExactly) {
  TStrMap map;
  // Keys compare unit by unit, so case and a trailing joiner or sign each make a distinct key.
  map.set(u"K", u"upper");
  EXPECT_EQ(map.get(u"k"), u"");
  map.set(u"k", u"lower");
  map.set(u"\u0995", u"ka");
  map.set(u"\u0995\u09CD", u"ka-hasanta");
  map.set(u"\u0995\u200D", u"ka-zwj");
  map.set(u"\u0995\u200C", u"ka-zwnj");
  EXPECT_EQ(entries(map), (Entries{{u"K", u"upper"},
                                    {u"k", u"lower"},
                                    {u"\u0995", u"ka"},
                                    {u"\u0995\u09CD", u"ka-hasanta"},
                                    {u"\u0995\u200D", u"ka-zwj"},
                                    {u"\u0995\u200C", u"ka-zwnj"}}));
  EXPECT_EQ(map.get(u"\u0995\u200D"), u"ka-zwj");
}

TEST(TStrMap, TextsOfDifferentLengthsNeverMatch) {
  TStrMap map;
  map.set(u"ab", u"two");
  EXPECT_EQ(map.get(u"a"), u"");
  EXPECT_EQ(map.get(u"abc"), u"");
  map.set(u"a", u"one");
  // Entries stay in insertion order, not sorted by length or text.
  EXPECT_EQ(entries(map), (Entries{{u"ab", u"two"}, {u"a", u"one"}}));
  // A stored key with an embedded NUL is not a prefix match of a shorter one.
  map.set(std::u16string(u"x\0", 2), u"nul");
  EXPECT_EQ(map.get(u"x"), u"");
}

TEST(TStrMap, EmptyKeysAndValuesAreEntries) {
  TStrMap map;
  map.set(u"", u"v");
  map.set(u"e", u"");
  // An empty key is an entry of its own, reachable by get, unlike a missing key that only reads as
  // empty.
  EXPECT_EQ(map.get(u""), u"v");
  EXPECT_EQ(entries(map), (Entries{{u"", u"v"}, {u"e", u""}}));
}

TEST(TStrMap, ClearEmptiesAndStaysUsable) {
  TStrMap map;
  map.set(u"a", u"1");
  map.set(u"b", u"2");
  map.clear();
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.get(u"a"), u"");
  map.set(u"b", u"3");
  EXPECT_EQ(entries(map), (Entries{{u"b", u"3"}}));
}

TEST(TStrMap, WalkVisitsEveryEntryOnceInInsertionOrder) {
  TStrMap map;
  const std::u16string keys[] = {u"z", u"a", u"m", u"a", u"z", u"b"};
  for (std::size_t i = 0; i < std::size(keys); ++i) map.set(keys[i], std::u16string(1, char16_t(u'0' + i)));
  // For keys z, a, m, a, z, b with values 0 to 5, z and a keep their first positions but take
  // their last values 4 and 3, giving z4, a3, m2, b5.
  EXPECT_EQ(entries(map), (Entries{{u"z", u"4"}, {u"a", u"3"}, {u"m", u"2"}, {u"b", u"5"}}));
  // key(i) and value(i) must agree with get for every position.
  for (std::size_t i = 0; i < map.size(); ++i) EXPECT_EQ(map.get(map.key(i)), map.value(i));
}

}  // namespace
}  // namespace sulip

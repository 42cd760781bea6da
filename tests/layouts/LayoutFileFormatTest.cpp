/*
 * Tests the small parsers that read layout file fields: a truth word, a keycode, the [comma]
 * escape and the four comma-separated outputs of a key. Each is a free function over UTF-16 text,
 * and bad input gives false, nullopt or four empty outputs.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "layouts/LayoutFileFormat.h"

namespace sulip {
namespace {

TEST(LayoutFileFormat, TruthWords) {
  struct Case {
    std::u16string_view text;
    bool expected;
  };
  // Only five exact lowercase words are true; nothing is trimmed or case-folded, so "True", "
  // true" and "enabled" are false.
  const Case cases[] = {
      {u"true", true},   {u"1", true},      {u"yes", true},   {u"on", true},       {u"enable", true},
      {u"True", false},  {u"TRUE", false},  {u" true", false}, {u"true ", false},  {u"0", false},
      {u"false", false}, {u"null", false},  {u"", false},     {u"enabled", false}, {u"01", false},
      {u"Yes", false},   {u"1.0", false},   {u"y", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseBool(c.text), c.expected) << std::string(c.text.begin(), c.text.end());
  }
}

TEST(LayoutFileFormat, KeycodeReadLikeStrtol) {
  struct Case {
    std::u16string_view text;
    std::optional<std::int32_t> expected;
  };
  // Leading C-locale blanks and one sign are accepted, and decimal digits are read up to the first
  // other character. A leading zero never means octal: "0075" is 75. No digits, or a value outside
  // int32, gives nullopt, while "1e2" reads as 1 and "7.5" as 7.
  const Case cases[] = {
      {u"75", 75},
      {u"  75", 75},
      {u"\t\n\v\f\r75", 75},
      {u"75abc", 75},
      {u"75 12", 75},
      {u"+75", 75},
      {u"-75", -75},
      {u"0075", 75},
      {u"0", 0},
      {u"2147483647", 2147483647},
      {u"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {u"2147483648", std::nullopt},
      {u"-2147483649", std::nullopt},
      {u"12345678901", std::nullopt},
      {u"99999999999999999999999", std::nullopt},
      {u"", std::nullopt},
      {u"K", std::nullopt},
      {u"a75", std::nullopt},
      {u"+", std::nullopt},
      {u"- 75", std::nullopt},
      {u"+-75", std::nullopt},
      {u"\u00A075", std::nullopt},  // no blank of the C locale
      {u"1e2", 1},
      {u"7.5", 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseKeycode(c.text), c.expected) << std::string(c.text.begin(), c.text.end());
  }
}

TEST(LayoutFileFormat, UnescapeComma) {
  EXPECT_EQ(unescapeComma(u"[comma]"), u",");
  EXPECT_EQ(unescapeComma(u"a[comma]b"), u"a,b");
  EXPECT_EQ(unescapeComma(u"[comma][comma]"), u",,");
  // Other spellings and an unclosed bracket are left as they are.
  EXPECT_EQ(unescapeComma(u"[COMMA]"), u"[COMMA]");
  EXPECT_EQ(unescapeComma(u"[Comma]"), u"[Comma]");
  EXPECT_EQ(unescapeComma(u"[comma"), u"[comma");
  // Left to right: the comma produced is not part of a new escape.
  EXPECT_EQ(unescapeComma(u"[[comma]comma]"), u"[,comma]");
  EXPECT_EQ(unescapeComma(u""), u"");
}

// The value is split on raw commas before unescaping, so "[comma],[comma],[comma]" has three parts
// and fails, while "[comma],<,," has four. Parts keep their spaces, and any count other than four
// gives four empty outputs.
TEST(LayoutFileFormat, KeyOutputsNeedExactlyFourParts) {
  struct Case {
    std::u16string_view value;
    KeyOutputs expected;
  };
  const Case cases[] = {
      {u"a,b,c,d", {u"a", u"b", u"c", u"d"}},
      {u",,,", {u"", u"", u"", u""}},
      {u"a,,,", {u"a", u"", u"", u""}},
      {u",,,d", {u"", u"", u"", u"d"}},
      {u" a , b,c ,d", {u" a ", u" b", u"c ", u"d"}},
      {u"[comma],<,,", {u",", u"<", u"", u""}},
      {u"a[comma]b,x,y,z", {u"a,b", u"x", u"y", u"z"}},
      {u"[COMMA],b,c,d", {u"[COMMA]", u"b", u"c", u"d"}},
      {u"\u09BE,\u0986,\u098B,", {u"\u09BE", u"\u0986", u"\u098B", u""}},
      // Wrong part counts: four empty outputs.
      {u"", {}},
      {u"a", {}},
      {u"a,b,c", {}},
      {u",,", {}},
      {u"a,b,c,d,e", {}},
      {u",,,,", {}},
      {u"a,b,c,d,", {}},
      {u"[comma],[comma],[comma]", {}},
  };
  for (const Case& c : cases) {
    const KeyOutputs outputs = parseKeyOutputs(c.value);
    // Building a std::string from the UTF-16 view narrows each unit, which is enough for a failure
    // label.
    const std::string label(c.value.begin(), c.value.end());
    EXPECT_EQ(outputs.normal, c.expected.normal) << label;
    EXPECT_EQ(outputs.shifted, c.expected.shifted) << label;
    EXPECT_EQ(outputs.altGr, c.expected.altGr) << label;
    EXPECT_EQ(outputs.shiftAltGr, c.expected.shiftAltGr) << label;
  }
}

}  // namespace
}  // namespace sulip

#include "core/TextConversions.h"

#include <gtest/gtest.h>

namespace sulip {
namespace {

std::string bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list) s.push_back(static_cast<char>(b));
  return s;
}

struct Utf8ToUtf32Case {
  const char* name;
  std::string input;
  std::u32string expected;
};

TEST(Utf8ToUtf32, DecodesByLeadByteWithoutValidation) {
  const Utf8ToUtf32Case cases[] = {
      {"empty", "", U""},
      {"ascii", "abc", U"abc"},
      {"bangla letter", bytes({0xE0, 0xA6, 0x95}), U"\u0995"},
      {"cut short by end", bytes({0xE0, 0xA6}), U""},
      {"ascii inside sequence", bytes({0xE0, 0x41, 0xA6, 0x95}), U"\u0041\u0995"},
      {"stray continuation", bytes({0x80, 0xA6, 0x41}), U"A"},
      {"cut by new lead", bytes({0xE0, 0xA6, 0xC3, 0xA9}), U"\u00E9"},
      {"encoded surrogate kept", bytes({0xED, 0xA0, 0xBD}), std::u32string(1, char32_t{0xD83D})},
      {"overlong kept", bytes({0xC0, 0x81}), std::u32string(1, char32_t{1})},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8ToUtf32(c.input), c.expected) << c.name;
  // Decoding into a buffer that held an earlier word gives the same.
  std::u32string reused = U"left over from an earlier word";
  for (const auto& c : cases) {
    utf8ToUtf32(c.input, reused);
    EXPECT_EQ(reused, c.expected) << c.name;
  }
}

TEST(Utf16ToUtf8, OneToThreeBytesPerUnit) {
  EXPECT_EQ(utf16ToUtf8(u"\u0995"), bytes({0xE0, 0xA6, 0x95}));
  EXPECT_EQ(utf16ToUtf8(u"\u00E9"), bytes({0xC3, 0xA9}));
  EXPECT_EQ(utf16ToUtf8(u"A"), "A");
  EXPECT_EQ(utf16ToUtf8(u"\U0001F600"), bytes({0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}));
}

TEST(Utf16ToUtf8, RoundTripsEveryUnitThroughUtf8ToUtf32) {
  for (char32_t u = 0; u <= 0xFFFF; ++u) {
    const std::u16string unit(1, static_cast<char16_t>(u));
    ASSERT_EQ(utf8ToUtf32(utf16ToUtf8(unit)), std::u32string(1, u)) << std::hex << static_cast<unsigned>(u);
  }
}

TEST(EdgeConversions, InvalidUtf8BecomesReplacementAndStopsAtNul) {
  EXPECT_EQ(toUtf16(bytes({0xE0, 0xA6, 0x95})), u"\u0995");
  EXPECT_EQ(toUtf16(bytes({0xE0, 0xA6})), u"\uFFFD");
  EXPECT_EQ(toUtf16(bytes({0x80, 0x41})), u"\uFFFDA");
  EXPECT_EQ(toUtf16(bytes({0xC0, 0x81})), u"\uFFFD\uFFFD");
  EXPECT_EQ(toUtf16(bytes({0xED, 0xA0, 0xBD})), u"\uFFFD");
  EXPECT_EQ(toUtf16(std::string("ab\0cd", 5)), u"ab");
  EXPECT_EQ(toUtf16(bytes({0xF0, 0x9F, 0x98, 0x80})), u"\U0001F600");
}

TEST(EdgeConversions, RoundTripsEveryBmpCharacterAndPairs) {
  for (char32_t u = 1; u <= 0xFFFF; ++u) {
    if (u >= 0xD800 && u <= 0xDFFF) continue;
    const std::u16string unit(1, static_cast<char16_t>(u));
    ASSERT_EQ(toUtf16(toUtf8(unit)), unit) << std::hex << static_cast<unsigned>(u);
  }
  EXPECT_EQ(toUtf16(toUtf8(u"\U0001F600")), u"\U0001F600");
  EXPECT_EQ(toUtf8(u"\xD83D"), bytes({0xEF, 0xBF, 0xBD}));
}

}  // namespace
}  // namespace sulip

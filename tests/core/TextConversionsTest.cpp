/*
 * Tests the UTF conversions: utf8ToUtf32, utf16ToUtf8 and utf32ToUtf8 (with appendUtf8) map bytes
 * or units by their bit patterns without validating, so surrogates, overlong forms and broken
 * sequences pass through, while toUtf16 and toUtf8 turn invalid input into U+FFFD.
 * utf8SequenceLength is checked for when a lead byte's length counts. Round trips over every
 * 16-bit unit and a sample of higher code points tie the encoders to the decoder.
 */
#include "core/base/TextConversions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace sulip {
namespace {

// Builds a byte string from int values, so that bytes above 0x7F can be listed as numbers and cast
// to char.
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

// Traced: E0 41 A6 95 emits A at once and then completes the pending sequence, (0 << 12) | (0x26
// << 6) | 0x15 = 0x0995. A new lead such as C3 drops an unfinished E0 A6, and a continuation with
// no pending lead yields nothing.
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
    // The buffer overload must replace what the buffer held, not append to it.
    utf8ToUtf32(c.input, reused);
    EXPECT_EQ(reused, c.expected) << c.name;
  }
}

// The decoder takes whole three-byte sequences in one step; on any bytes it
// must give what taking them one at a time gives.
TEST(Utf8ToUtf32, AnyBytesDecodeAsByteByByte) {
  // Reference decoder: ASCII is emitted without ending a pending sequence, and each continuation
  // shifts in six bits and emits when the count reaches zero. Every byte from 0xF0 up, 0xF8 and
  // 0xFF included, starts a four-byte sequence. A stray continuation drives remaining below zero,
  // so nothing is emitted until the next lead resets it.
  const auto byteByByte = [](std::string_view text) {
    std::u32string out;
    std::uint32_t value = 0;
    int remaining = 0;
    for (char c : text) {
      const auto b = static_cast<std::uint8_t>(c);
      if (b < 0x80) {
        out.push_back(b);
      } else if (b <= 0xBF) {
        value = (value << 6) | (b & 0x3F);
        if (--remaining == 0) out.push_back(value);
      } else if (b <= 0xDF) {
        value = b & 0x1F;
        remaining = 1;
      } else if (b <= 0xEF) {
        value = b & 0x0F;
        remaining = 2;
      } else {
        value = b & 0x07;
        remaining = 3;
      }
    }
    return out;
  };
  // Bytes that matter to the decoder: ASCII, continuations, every kind of lead.
  const int interesting[] = {0x41, 0x80, 0x95, 0xA6, 0xBF, 0xC3, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF8, 0xFF};
  // A fixed seed makes a failing string reproducible. Each text has 0 to 9 bytes drawn from the
  // list, and reused carries over between texts, so clearing is checked as well.
  std::mt19937 random(8);
  std::u32string reused;
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    const std::size_t length = random() % 10;
    for (std::size_t j = 0; j < length; ++j) text.push_back(static_cast<char>(interesting[random() % std::size(interesting)]));
    utf8ToUtf32(text, reused);
    ASSERT_EQ(reused, byteByByte(text)) << ::testing::PrintToString(text);
  }
}

// Each UTF-16 unit is encoded on its own, so the pair for U+1F600 becomes two three-byte
// sequences, one per surrogate, rather than one four-byte sequence.
TEST(Utf16ToUtf8, OneToThreeBytesPerUnit) {
  EXPECT_EQ(utf16ToUtf8(u"\u0995"), bytes({0xE0, 0xA6, 0x95}));
  EXPECT_EQ(utf16ToUtf8(u"\u00E9"), bytes({0xC3, 0xA9}));
  EXPECT_EQ(utf16ToUtf8(u"A"), "A");
  EXPECT_EQ(utf16ToUtf8(u"\U0001F600"), bytes({0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}));
}

// Surrogate units are included: since neither side validates, 0xD800 comes back as 0xD800.
TEST(Utf16ToUtf8, RoundTripsEveryUnitThroughUtf8ToUtf32) {
  for (char32_t u = 0; u <= 0xFFFF; ++u) {
    const std::u16string unit(1, static_cast<char16_t>(u));
    ASSERT_EQ(utf8ToUtf32(utf16ToUtf8(unit)), std::u32string(1, u)) << std::hex << static_cast<unsigned>(u);
  }
}

// toUtf16 validates. A cut-short sequence gives one U+FFFD, the overlong bytes C0 81 give two, and
// the encoded surrogate gives one. Decoding ends at a NUL, and a four-byte sequence becomes a
// surrogate pair.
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
  // Starts at 1, since a NUL would end the conversion as the NUL case above shows. Surrogates are
  // skipped because toUtf8 does not keep them when they stand alone.
  for (char32_t u = 1; u <= 0xFFFF; ++u) {
    if (u >= 0xD800 && u <= 0xDFFF) continue;
    const std::u16string unit(1, static_cast<char16_t>(u));
    ASSERT_EQ(toUtf16(toUtf8(unit)), unit) << std::hex << static_cast<unsigned>(u);
  }
  EXPECT_EQ(toUtf16(toUtf8(u"\U0001F600")), u"\U0001F600");
  // A lone surrogate comes out as the UTF-8 of U+FFFD.
  EXPECT_EQ(toUtf8(u"\xD83D"), bytes({0xEF, 0xBF, 0xBD}));
}

TEST(Utf32ToUtf8, OneToFourBytesByValueWithoutValidation) {
  const struct {
    const char* name;
    std::u32string input;
    std::string expected;
  } cases[] = {
      {"empty", U"", ""},
      {"ascii", U"a", "a"},
      {"two bytes", U"\u00E9", bytes({0xC3, 0xA9})},
      {"bangla letter", U"\u0995", bytes({0xE0, 0xA6, 0x95})},
      {"last of three bytes", U"\uFFFF", bytes({0xEF, 0xBF, 0xBF})},
      {"four bytes", U"\U0001F600", bytes({0xF0, 0x9F, 0x98, 0x80})},
      {"surrogate kept", std::u32string(1, char32_t{0xD83D}), bytes({0xED, 0xA0, 0xBD})},
      {"a word", U"\u0986\u09AE\u09BF", bytes({0xE0, 0xA6, 0x86, 0xE0, 0xA6, 0xAE, 0xE0, 0xA6, 0xBF})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf32ToUtf8(c.input), c.expected) << c.name;
    std::string appended = "x";
    // appendUtf8 must add after what the string already holds, leaving the x in front.
    for (const char32_t cp : c.input) appendUtf8(appended, cp);
    EXPECT_EQ(appended, "x" + c.expected) << c.name;
  }
  // Every code point comes back through the decoder.
  for (char32_t cp = 0; cp <= 0x10FFFF; cp += cp < 0x10000 ? 1 : 0x101) {
    ASSERT_EQ(utf8ToUtf32(utf32ToUtf8(std::u32string(1, cp))), std::u32string(1, cp)) << std::hex << unsigned(cp);
  }
}

// The length is the lead's count, even for an overlong lead such as C0, but only when that many
// continuation bytes follow. A cut-short sequence, ASCII inside a sequence, a stray continuation,
// F8 and FF all give 1.
TEST(Utf8SequenceLength, TheLeadBytesCountWhenItsContinuationsFollowElseOne) {
  const struct {
    const char* name;
    std::string text;
    std::size_t at;
    std::size_t expected;
  } cases[] = {
      {"ascii", "ab", 0, 1},
      {"two bytes", bytes({0xC3, 0xA9}), 0, 2},
      {"three bytes", bytes({0x41, 0xE0, 0xA6, 0x95}), 1, 3},
      {"four bytes", bytes({0xF0, 0x9F, 0x98, 0x80}), 0, 4},
      {"overlong lead still counts", bytes({0xC0, 0x81}), 0, 2},
      {"cut short by the end", bytes({0xE0, 0xA6}), 0, 1},
      {"cut short by ascii", bytes({0xE0, 0x41, 0x95}), 0, 1},
      {"stray continuation", bytes({0x80, 0x80}), 0, 1},
      {"no lead of any length", bytes({0xF8, 0x80, 0x80, 0x80, 0x80}), 0, 1},
      {"byte that is no UTF-8", bytes({0xFF}), 0, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8SequenceLength(c.text, c.at), c.expected) << c.name;
}

}  // namespace
}  // namespace sulip

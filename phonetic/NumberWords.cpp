/*
 * Spells a non-negative int32_t as number words in UTF-8. Numbers below 100 come whole from a
 * table of one hundred words. Larger numbers are broken down by koti, lakh, hajar and shata,
 * largest first: each count is spelled and followed by its place word, and the remainder below 100
 * ends the text. numify recurses only for the koti count, the only one that can reach the
 * hundreds. tableWord hands out a single table entry with bounds checking. The words are kept as
 * UTF-8 string views and copied byte for byte into the std::string result.
 */
#include "phonetic/NumberWords.h"

#include <array>

namespace sulip {

namespace {

// Entry i is the word for i. Kept as code points: a normalising editor must
// not turn the two code points of ya with nukta into the precomposed letter.
constexpr std::array<std::u8string_view, 100> kNumberWordTable = {
    u8"\u09B6\u09C2\u09A8\u09CD\u09AF",  // 0
    u8"\u098F\u0995",  // 1
    u8"\u09A6\u09C1\u0987",  // 2
    u8"\u09A4\u09BF\u09A8",  // 3
    u8"\u099A\u09BE\u09B0",  // 4
    u8"\u09AA\u09BE\u0981\u099A",  // 5
    u8"\u099B\u09AF\u09BC",  // 6
    u8"\u09B8\u09BE\u09A4",  // 7
    u8"\u0986\u099F",  // 8
    u8"\u09A8\u09AF\u09BC",  // 9
    u8"\u09A6\u09B6",  // 10
    u8"\u098F\u0997\u09BE\u09B0\u09CB",  // 11
    u8"\u09AC\u09BE\u09B0\u09CB",  // 12
    u8"\u09A4\u09C7\u09B0\u09CB",  // 13
    u8"\u099A\u09CC\u09A6\u09CD\u09A6",  // 14
    u8"\u09AA\u09A8\u09C7\u09B0\u09CB",  // 15
    u8"\u09B7\u09CB\u09B2",  // 16
    u8"\u09B8\u09A4\u09C7\u09B0\u09CB",  // 17
    u8"\u0986\u09A0\u09BE\u09B0\u09CB",  // 18
    u8"\u098A\u09A8\u09BF\u09B6",  // 19
    u8"\u09AC\u09BF\u09B6",  // 20
    u8"\u098F\u0995\u09C1\u09B6",  // 21
    u8"\u09AC\u09BE\u0987\u09B6",  // 22
    u8"\u09A4\u09C7\u0987\u09B6",  // 23
    u8"\u099A\u09AC\u09CD\u09AC\u09BF\u09B6",  // 24
    u8"\u09AA\u0981\u099A\u09BF\u09B6",  // 25
    u8"\u099B\u09BE\u09AC\u09CD\u09AC\u09BF\u09B6",  // 26
    u8"\u09B8\u09BE\u09A4\u09BE\u09B6",  // 27
    u8"\u0986\u09A0\u09BE\u09B6",  // 28
    u8"\u0989\u09A8\u09A4\u09CD\u09B0\u09BF\u09B6",  // 29
    u8"\u09A4\u09CD\u09B0\u09BF\u09B6",  // 30
    u8"\u098F\u0995\u09A4\u09CD\u09B0\u09BF\u09B6",  // 31
    u8"\u09AC\u09A4\u09CD\u09B0\u09BF\u09B6",  // 32
    u8"\u09A4\u09C7\u09A4\u09CD\u09B0\u09BF\u09B6",  // 33
    u8"\u099A\u09CC\u09A4\u09CD\u09B0\u09BF\u09B6",  // 34
    u8"\u09AA\u0981\u09AF\u09BC\u09A4\u09CD\u09B0\u09BF\u09B6",  // 35
    u8"\u099B\u09A4\u09CD\u09B0\u09BF\u09B6",  // 36
    u8"\u09B8\u09BE\u09A4\u09A4\u09CD\u09B0\u09BF\u09B6",  // 37
    u8"\u0986\u099F\u09A4\u09CD\u09B0\u09BF\u09B6",  // 38
    u8"\u0989\u09A8\u099A\u09B2\u09CD\u09B2\u09BF\u09B6",  // 39
    u8"\u099A\u09B2\u09CD\u09B2\u09BF\u09B6",  // 40
    u8"\u098F\u0995\u099A\u09B2\u09CD\u09B2\u09BF\u09B6",  // 41
    u8"\u09AC\u09BF\u09AF\u09BC\u09BE\u09B2\u09CD\u09B2\u09BF\u09B6",  // 42
    u8"\u09A4\u09C7\u09A4\u09BE\u09B2\u09CD\u09B2\u09BF\u09B6",  // 43
    u8"\u099A\u09C1\u09AF\u09BC\u09BE\u09B2\u09CD\u09B2\u09BF\u09B6",  // 44
    u8"\u09AA\u0981\u09AF\u09BC\u09A4\u09BE\u09B2\u09CD\u09B2\u09BF\u09B6",  // 45
    u8"\u099B\u09C7\u099A\u09B2\u09CD\u09B2\u09BF\u09B6",  // 46
    u8"\u09B8\u09BE\u09A4\u099A\u09B2\u09CD\u09B2\u09BF\u09B6",  // 47
    u8"\u0986\u099F\u099A\u09B2\u09CD\u09B2\u09BF\u09B6",  // 48
    u8"\u0989\u09A8\u09AA\u099E\u09CD\u099A\u09BE\u09B6",  // 49
    u8"\u09AA\u099E\u09CD\u099A\u09BE\u09B6",  // 50
    u8"\u098F\u0995\u09BE\u09A8\u09CD\u09A8",  // 51
    u8"\u09AC\u09BE\u09AF\u09BC\u09BE\u09A8\u09CD\u09A8",  // 52
    u8"\u09A4\u09BF\u09AA\u09CD\u09AA\u09BE\u09A8\u09CD\u09A8",  // 53
    u8"\u099A\u09C1\u09AF\u09BC\u09BE\u09A8\u09CD\u09A8",  // 54
    u8"\u09AA\u099E\u09CD\u099A\u09BE\u09A8\u09CD\u09A8",  // 55
    u8"\u099B\u09BE\u09AA\u09CD\u09AA\u09BE\u09A8\u09CD\u09A8",  // 56
    u8"\u09B8\u09BE\u09A4\u09BE\u09A8\u09CD\u09A8",  // 57
    u8"\u0986\u099F\u09BE\u09A8\u09CD\u09A8",  // 58
    u8"\u0989\u09A8\u09B7\u09BE\u099F",  // 59
    u8"\u09B7\u09BE\u099F",  // 60
    u8"\u098F\u0995\u09B7\u099F\u09CD\u099F\u09BF",  // 61
    u8"\u09AC\u09BE\u09B7\u099F\u09CD\u099F\u09BF",  // 62
    u8"\u09A4\u09C7\u09B7\u099F\u09CD\u099F\u09BF",  // 63
    u8"\u099A\u09CC\u09B7\u099F\u09CD\u099F\u09BF",  // 64
    u8"\u09AA\u0981\u09AF\u09BC\u09B7\u099F\u09CD\u099F\u09BF",  // 65
    u8"\u099B\u09C7\u09B7\u099F\u09CD\u099F\u09BF",  // 66
    u8"\u09B8\u09BE\u09A4\u09B7\u099F\u09CD\u099F\u09BF",  // 67
    u8"\u0986\u099F\u09B7\u099F\u09CD\u099F\u09BF",  // 68
    u8"\u0989\u09A8\u09B8\u09A4\u09CD\u09A4\u09B0",  // 69
    u8"\u09B8\u09A4\u09CD\u09A4\u09B0",  // 70
    u8"\u098F\u0995\u09BE\u09A4\u09CD\u09A4\u09B0",  // 71
    u8"\u09AC\u09BE\u09B9\u09BE\u09A4\u09CD\u09A4\u09B0",  // 72
    u8"\u09A4\u09BF\u09AF\u09BC\u09BE\u09A4\u09CD\u09A4\u09B0",  // 73
    u8"\u099A\u09C1\u09AF\u09BC\u09BE\u09A4\u09CD\u09A4\u09B0",  // 74
    u8"\u09AA\u0981\u099A\u09BE\u09A4\u09CD\u09A4\u09B0",  // 75
    u8"\u099B\u09BF\u09AF\u09BC\u09BE\u09A4\u09CD\u09A4\u09B0",  // 76
    u8"\u09B8\u09BE\u09A4\u09BE\u09A4\u09CD\u09A4\u09B0",  // 77
    u8"\u0986\u099F\u09BE\u09A4\u09CD\u09A4\u09B0",  // 78
    u8"\u0989\u09A8\u0986\u09B6\u09BF",  // 79
    u8"\u0986\u09B6\u09BF",  // 80
    u8"\u098F\u0995\u09BE\u09B6\u09BF",  // 81
    u8"\u09AC\u09BF\u09B0\u09BE\u09B6\u09BF",  // 82
    u8"\u09A4\u09BF\u09B0\u09BE\u09B6\u09BF",  // 83
    u8"\u099A\u09C1\u09B0\u09BE\u09B6\u09BF",  // 84
    u8"\u09AA\u0981\u099A\u09BE\u09B6\u09BF",  // 85
    u8"\u099B\u09BF\u09AF\u09BC\u09BE\u09B6\u09BF",  // 86
    u8"\u09B8\u09BE\u09A4\u09BE\u09B6\u09BF",  // 87
    u8"\u0986\u099F\u09BE\u09B6\u09BF",  // 88
    u8"\u0989\u09A8\u09A8\u09AC\u09CD\u09AC\u0987",  // 89
    u8"\u09A8\u09AC\u09CD\u09AC\u0987",  // 90
    u8"\u098F\u0995\u09BE\u09A8\u09AC\u09CD\u09AC\u0987",  // 91
    u8"\u09AC\u09BF\u09B0\u09BE\u09A8\u09AC\u09CD\u09AC\u0987",  // 92
    u8"\u09A4\u09BF\u09B0\u09BE\u09A8\u09AC\u09CD\u09AC\u0987",  // 93
    u8"\u099A\u09C1\u09B0\u09BE\u09A8\u09AC\u09CD\u09AC\u0987",  // 94
    u8"\u09AA\u0981\u099A\u09BE\u09A8\u09AC\u09CD\u09AC\u0987",  // 95
    u8"\u099B\u09BF\u09AF\u09BC\u09BE\u09A8\u09AC\u09CD\u09AC\u0987",  // 96
    u8"\u09B8\u09BE\u09A4\u09BE\u09A8\u09AC\u09CD\u09AC\u0987",  // 97
    u8"\u0986\u099F\u09BE\u09A8\u09AC\u09CD\u09AC\u0987",  // 98
    u8"\u09A8\u09BF\u09B0\u09BE\u09A8\u09AC\u09CD\u09AC\u0987",  // 99
};

// A place's size and the word that follows its count.
struct PlaceValue {
  std::int32_t value;
  std::u8string_view word;
};

// Largest first: numify takes each place's count before the remainder moves on to the next,
// smaller place.
constexpr std::array<PlaceValue, 4> kPlaceValues = {{
    {10000000, u8"\u0995\u09CB\u099F\u09BF"},        // koti
    {100000, u8"\u09B2\u0995\u09CD\u09B7"},          // lakh
    {1000, u8"\u09B9\u09BE\u099C\u09BE\u09B0"},      // hajar
    {100, u8"\u09B6\u09A4"},                         // shata
}};

// Copies the UTF-8 bytes unchanged; char8_t and char have the same size, so only the pointer type
// changes.
void append(std::string& text, std::u8string_view word) {
  text.append(reinterpret_cast<const char*>(word.data()), word.size());
}

}  // namespace

// at() throws std::out_of_range for n outside 0..99; a negative n becomes a huge index after the
// cast and is caught the same way.
std::u8string_view NumberWords::tableWord(std::int32_t n) {
  return kNumberWordTable.at(static_cast<std::size_t>(n));
}

std::string NumberWords::numify(std::int32_t n) const {
  // Negative numbers have no spelling here and give the empty text.
  if (n < 0) return {};
  std::string text;
  // Below 100 the table entry alone is the whole spelling, with no trailing space; n is known to
  // lie in 0..99, so plain indexing stays in range.
  if (n < 100) {
    append(text, kNumberWordTable[static_cast<std::size_t>(n)]);
    return text;
  }
  // Example: 12345678 gives the word for 1 and koti, rest 2345678; then 23 and lakh, rest 45678;
  // then 45 and hajar, rest 678; then 6 and shata, rest 78; then the word for 78.
  std::int32_t rest = n;
  for (const PlaceValue& place : kPlaceValues) {
    // A place the number does not reach adds nothing, so 1000050 writes 10 and lakh, then the word
    // for 50, with no hajar or shata.
    if (rest >= place.value) {
      // The count before koti may itself reach the hundreds; it is spelled by
      // the same rules, trailing space included.
      text += numify(rest / place.value);
      text += ' ';
      append(text, place.word);
      text += ' ';
    }
    // After each place the rest is below that place, so every later count is below 100 and is a
    // single table word; only the koti count can exceed 99, up to 214 for the largest int32_t.
    rest %= place.value;
  }
  // A rest of 0 adds no word, so the table's word for 0 is never used above 99, and 100 ends as
  // the word for 1, a space, shata and a space.
  if (rest > 0) append(text, kNumberWordTable[static_cast<std::size_t>(rest)]);
  return text;
}

}  // namespace sulip

// Number words: the worked values, and two cross-checks against sources
// written elsewhere: ICU's Hindi spell-out groups a number by the same
// Indian place values, and Debian's Bangla word list holds the base words.

#include <gtest/gtest.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PhoneticTestSupport.h"
#include "phonetic/NumberWords.h"

namespace sulip {
namespace {

using test::codePoints;

// Copies the table's UTF-8 view into a std::string of bytes, so it can be joined with plain byte
// literals and compared with numify's output.
std::string word(std::int32_t n) {
  const std::u8string_view w = NumberWords::tableWord(n);
  return std::string(w.begin(), w.end());
}

// The expected strings show that a place word keeps its trailing space even when nothing follows
// it (100, 200, 1000). The values exercise the ones, teens and tens, then each place value.
TEST(NumberWords, WorkedValues) {
  const NumberWords numbers;
  const std::vector<std::pair<std::int32_t, std::string>> cases = {
      {0, "09B6 09C2 09A8 09CD 09AF"},
      {1, "098F 0995"},
      {6, "099B 09AF 09BC"},  // ya with nukta as two code points
      {7, "09B8 09BE 09A4"},
      {19, "098A 09A8 09BF 09B6"},
      {21, "098F 0995 09C1 09B6"},
      {29, "0989 09A8 09A4 09CD 09B0 09BF 09B6"},
      {99, "09A8 09BF 09B0 09BE 09A8 09AC 09CD 09AC 0987"},
      {100, "098F 0995 0020 09B6 09A4 0020"},
      {105, "098F 0995 0020 09B6 09A4 0020 09AA 09BE 0981 099A"},
      {110, "098F 0995 0020 09B6 09A4 0020 09A6 09B6"},
      {200, "09A6 09C1 0987 0020 09B6 09A4 0020"},
      {999, "09A8 09AF 09BC 0020 09B6 09A4 0020 09A8 09BF 09B0 09BE 09A8 09AC 09CD 09AC 0987"},
      {1000, "098F 0995 0020 09B9 09BE 099C 09BE 09B0 0020"},
      {1100, "098F 0995 0020 09B9 09BE 099C 09BE 09B0 0020 098F 0995 0020 09B6 09A4 0020"},
      {99999, "09A8 09BF 09B0 09BE 09A8 09AC 09CD 09AC 0987 0020 09B9 09BE 099C 09BE 09B0 0020 "
               "09A8 09AF 09BC 0020 09B6 09A4 0020 09A8 09BF 09B0 09BE 09A8 09AC 09CD 09AC 0987"},
      {100000, "098F 0995 0020 09B2 0995 09CD 09B7 0020"},
      {10000000, "098F 0995 0020 0995 09CB 099F 09BF 0020"},
      // Two spaces before koti: the count 100 ends with its own.
      {1000000000, "098F 0995 0020 09B6 09A4 0020 0020 0995 09CB 099F 09BF 0020"},
  };
  // Comparing code-point listings makes a failure show which unit differs.
  for (const auto& [n, expected] : cases) EXPECT_EQ(codePoints(numbers.numify(n)), expected) << n;
}

// Worked example: 12345678 splits into 1 crore, 23 lakh, 45 thousand, 6 hundred and 78. Each count
// is followed by its place word.
TEST(NumberWords, GroupsJoinTheirTableWords) {
  const NumberWords numbers;
  const std::string koti = "\xE0\xA6\x95\xE0\xA7\x8B\xE0\xA6\x9F\xE0\xA6\xBF";
  const std::string lakh = "\xE0\xA6\xB2\xE0\xA6\x95\xE0\xA7\x8D\xE0\xA6\xB7";
  const std::string hajar = "\xE0\xA6\xB9\xE0\xA6\xBE\xE0\xA6\x9C\xE0\xA6\xBE\xE0\xA6\xB0";
  const std::string shata = "\xE0\xA6\xB6\xE0\xA6\xA4";
  EXPECT_EQ(numbers.numify(12345678), word(1) + " " + koti + " " + word(23) + " " + lakh + " " + word(45) +
                                          " " + hajar + " " + word(6) + " " + shata + " " + word(78));
  EXPECT_EQ(numbers.numify(999999999), word(99) + " " + koti + " " + word(99) + " " + lakh + " " + word(99) +
                                           " " + hajar + " " + word(9) + " " + shata + " " + word(99));
  // 2147483647, the largest int32, has 214 crores. That count is spelled with its own hundred, so
  // shata appears before koti.
  EXPECT_EQ(numbers.numify(2147483647), word(2) + " " + shata + " " + word(14) + " " + koti + " " + word(74) +
                                            " " + lakh + " " + word(83) + " " + hajar + " " + word(6) + " " +
                                            shata + " " + word(47));
  // The lakh and crore boundaries.
  EXPECT_EQ(numbers.numify(99999), word(99) + " " + hajar + " " + word(9) + " " + shata + " " + word(99));
  // Zero groups are skipped entirely: 100001 has no hajar and no shata.
  EXPECT_EQ(numbers.numify(100001), word(1) + " " + lakh + " " + word(1));
  EXPECT_EQ(numbers.numify(9999999), word(99) + " " + lakh + " " + word(99) + " " + hajar + " " + word(9) + " " +
                                         shata + " " + word(99));
  EXPECT_EQ(numbers.numify(10000001), word(1) + " " + koti + " " + word(1));
}

TEST(NumberWords, NegativeValuesGiveNothing) {
  const NumberWords numbers;
  // INT_MIN is included because its negation does not fit in std::int32_t.
  for (const std::int32_t n : {-1, -100, -10000000, INT_MIN}) EXPECT_EQ(numbers.numify(n), "") << n;
}

// Table words for 0 to 99 are non-empty, have no spaces, are all distinct and use only code points
// of the Bengali block.
TEST(NumberWords, TableWordsAreSingleWordsWithoutPrecomposedYa) {
  std::set<std::string> seen;
  for (std::int32_t n = 0; n < 100; ++n) {
    const std::string w = word(n);
    EXPECT_FALSE(w.empty()) << n;
    EXPECT_EQ(w.find(' '), std::string::npos) << n;
    // The byte sequence is the UTF-8 form of the code point that the message names.
    EXPECT_EQ(w.find("\xE0\xA7\x9F"), std::string::npos) << n << " holds U+09DF";
    EXPECT_TRUE(seen.insert(w).second) << n << " repeats an earlier word";
    for (const char32_t cp : utf8ToUtf32(w)) EXPECT_TRUE(cp >= 0x0980 && cp <= 0x09FF) << n;
  }
  // 19 begins with the long u, the other nines with the short one.
  EXPECT_EQ(codePoints(word(19)).substr(0, 4), "098A");
  for (const std::int32_t n : {29, 39, 49, 59, 69, 79, 89}) EXPECT_EQ(codePoints(word(n)).substr(0, 4), "0989") << n;
}

// A spelled number as (place value, count) pairs and the remainder below a
// hundred, read with the system's own words for 1 to 99.
struct Grouping {
  std::vector<std::pair<std::int64_t, std::int64_t>> groups;
  std::int64_t rest = 0;
  bool operator==(const Grouping&) const = default;
};

// Whitespace splitting collapses double and trailing spaces, so the spacing of round values has no
// effect on the reading.
std::vector<std::string> splitWords(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Gathers words until a place word appears, then reads the gathered words as that place's count.
// Words left over after the last place word are the remainder below a hundred.
Grouping readGrouping(const std::string& text, const std::map<std::string, std::int64_t>& places,
                      const std::map<std::string, std::int64_t>& counts) {
  Grouping grouping;
  std::string pending;
  for (const std::string& w : splitWords(text)) {
    if (const auto place = places.find(w); place != places.end()) {
      const auto count = counts.find(pending);
      if (count == counts.end()) ADD_FAILURE() << "unknown count before a place word in " << text;
      // An unreadable count is stored as -1, so the grouping comparison fails as well as the added
      // failure.
      grouping.groups.emplace_back(place->second, count == counts.end() ? -1 : count->second);
      pending.clear();
      continue;
    }
    if (!pending.empty()) pending += ' ';
    pending += w;
  }
  // For 12345678 the leftover word is word(78), which gives rest 78.
  if (!pending.empty()) {
    const auto count = counts.find(pending);
    if (count == counts.end()) ADD_FAILURE() << "unknown remainder in " << text;
    grouping.rest = count == counts.end() ? -1 : count->second;
  }
  return grouping;
}

TEST(NumberWords, PlaceGroupingAgreesWithIcuHindiSpellOut) {
  UErrorCode status = U_ZERO_ERROR;
  icu::RuleBasedNumberFormat hindi(icu::URBNF_SPELLOUT, icu::Locale("hi"), status);
  // Some ICU builds lack Hindi spell-out rules; the test is skipped instead of failing.
  if (U_FAILURE(status)) GTEST_SKIP() << "ICU has no Hindi spell-out: " << u_errorName(status);
  const auto spellHindi = [&](std::int64_t n) {
    icu::UnicodeString text;
    hindi.format(n, text);
    std::string utf8;
    return text.toUTF8String(utf8);
  };

  // crore, lakh, hazaar, sau
  const std::map<std::string, std::int64_t> hindiPlaces = {
      {"\xE0\xA4\x95\xE0\xA4\xB0\xE0\xA5\x8B\xE0\xA4\xA1\xE0\xA4\xBC", 10000000},
      {"\xE0\xA4\x95\xE0\xA4\xB0\xE0\xA5\x8B\xE0\xA5\x9C", 10000000},
      {"\xE0\xA4\xB2\xE0\xA4\xBE\xE0\xA4\x96", 100000},
      {"\xE0\xA4\xB9\xE0\xA4\x9C\xE0\xA4\xBC\xE0\xA4\xBE\xE0\xA4\xB0", 1000},
      {"\xE0\xA4\xB9\xE0\xA4\x9C\xE0\xA4\xBE\xE0\xA4\xB0", 1000},
      {"\xE0\xA4\xB9\xE0\xA5\x9B\xE0\xA4\xBE\xE0\xA4\xB0", 1000},
      {"\xE0\xA4\xB8\xE0\xA5\x8C", 100},
  };
  // The same byte strings used as koti, lakh, hajar and shata in GroupsJoinTheirTableWords.
  const std::map<std::string, std::int64_t> banglaPlaces = {
      {"\xE0\xA6\x95\xE0\xA7\x8B\xE0\xA6\x9F\xE0\xA6\xBF", 10000000},
      {"\xE0\xA6\xB2\xE0\xA6\x95\xE0\xA7\x8D\xE0\xA6\xB7", 100000},
      {"\xE0\xA6\xB9\xE0\xA6\xBE\xE0\xA6\x9C\xE0\xA6\xBE\xE0\xA6\xB0", 1000},
      {"\xE0\xA6\xB6\xE0\xA6\xA4", 100},
  };
  std::map<std::string, std::int64_t> hindiCounts, banglaCounts;
  // Reverse maps from spelling to value for 1 to 99. They make each count before a place word
  // readable in either language.
  for (std::int32_t n = 1; n < 100; ++n) {
    hindiCounts[spellHindi(n)] = n;
    banglaCounts[word(n)] = n;
  }
  // The check that ICU gives 99 distinct Hindi spellings keeps the reverse lookup unambiguous.
  ASSERT_EQ(hindiCounts.size(), 99u);

  // Fixed values sit on each side of every place boundary up to nine digits.
  std::vector<std::int32_t> values = {100, 101, 999, 1000, 1001, 9999, 10000, 99999, 100000, 100001,
                                      999999, 1000000, 9999999, 10000000, 10000001, 12345678, 999999999};
  std::mt19937 random(4106);
  for (int i = 0; i < 20000; ++i) {
    // Spread over every magnitude, not only the nine-digit values.
    const int digits = 3 + static_cast<int>(random() % 7);
    std::int32_t limit = 1;
    // limit is 10 to the power of digits, between 1000 and 1000000000, so it fits in int32 and
    // every drawn value stays below 1000000000.
    for (int d = 0; d < digits; ++d) limit *= 10;
    values.push_back(static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(limit)));
  }
  const NumberWords numbers;
  for (const std::int32_t n : values) {
    const std::string hindiText = spellHindi(n);
    // Zero can be drawn, and its single word is not in either counts map, so both sides use an
    // empty grouping.
    const Grouping expected = n == 0 ? Grouping{} : readGrouping(hindiText, hindiPlaces, hindiCounts);
    const Grouping actual = n == 0 ? Grouping{} : readGrouping(numbers.numify(n), banglaPlaces, banglaCounts);
    ASSERT_EQ(actual, expected) << n << ": " << hindiText;
  }
}

TEST(NumberWords, BaseWordsAreInTheHunspellWordList) {
  const std::filesystem::path dictionary = "/usr/share/hunspell/bn_BD.dic";
  std::ifstream in(dictionary, std::ios::binary);
  // The test is skipped when this system word list is absent.
  if (!in) GTEST_SKIP() << dictionary << " is not installed";
  std::set<std::string> words;
  std::string line;
  // The first line of a Hunspell .dic file is the entry count, not a word.
  std::getline(in, line);  // the entry count
  while (std::getline(in, line)) {
    // Strips the CR that CRLF line endings leave.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Keeps the word before any '/' affix flags.
    words.insert(line.substr(0, line.find('/')));
  }
  // Spellings the word list gives differently (37 with a candrabindu, 49 with
  // nga, 52 with ha) or lacks (50, 55, 88).
  const std::set<std::int32_t> variants = {37, 49, 50, 52, 55, 88};
  for (std::int32_t n = 0; n < 100; ++n) {
    if (variants.contains(n)) continue;
    std::string w = word(n);
    // The list writes ya with nukta precomposed; the table keeps two code
    // points on purpose. Compared in the list's spelling only.
    for (std::size_t at; (at = w.find("\xE0\xA6\xAF\xE0\xA6\xBC")) != std::string::npos;) {
      // Replaces the two 3-byte sequences (6 bytes) with the single 3-byte precomposed form.
      w.replace(at, 6, "\xE0\xA7\x9F");
    }
    // The message prints the table's own spelling, not the converted one.
    EXPECT_TRUE(words.contains(w)) << n << ": " << codePoints(word(n));
  }
}

}  // namespace
}  // namespace sulip

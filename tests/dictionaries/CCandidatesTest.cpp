/*
 * Checks that CCandidates looks up a typed Latin key exactly and returns the stored Bangla value
 * as UTF-8 bytes, and that any other input returns the constant `kNone`. Every test shares one
 * table reached through `table()`. Expected values are compared as raw bytes, so invisible joiners
 * and apostrophes must survive unchanged. The second test rebuilds the key set from
 * `builtinWordRows()` and checks both the table's size and each key's value against it.
 */
#include "dictionaries/CCandidates.h"
#include "dictionaries/BuiltinWordTable.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sulip {
namespace {

// Reinterprets a `char8_t` literal as `char` bytes so it can be compared with the `std::string`
// that `getCandidate` returns.
std::string bn(const char8_t* text) { return reinterpret_cast<const char*>(text); }

class BuiltinWords : public testing::Test {
 protected:
  static const CCandidates& table() {
    // Built once on first use and then shared by every test, so the table's construction cost is
    // paid a single time.
    static const CCandidates instance;
    return instance;
  }
};

TEST_F(BuiltinWords, FindsTheStoredWordUnchanged) {
  struct Case {
    const char* typed;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"abdar", bn(u8"\u0986\u09AC\u09A6\u09BE\u09B0")},
      {"zokhontokhoni", bn(u8"\u09AF\u0996\u09A8\u09A4\u0996\u09A8\u0987")},
      // the first of two rows wins: without the virama
      {"palta", bn(u8"\u09AA\u09BE\u09B2\u099F\u09BE")},
      // invisible joiners come back as stored
      {"options", bn(u8"\u0985\u09AA\u09B6\u09A8\u09CD\u200C\u09B8")},
      {"rack", bn(u8"\u09B0\u200D\u09CD\u09AF\u09BE\u0995")},
      {"sa:", bn(u8"\u09B8\u09BE\u09B2\u09CD\u09B2\u09BE\u09B2\u09CD\u09B2\u09BE\u09B9\u09C1 \u0986\u09B2\u09BE\u0987"
                  u8"\u09B9\u09BF \u0993\u09DF\u09BE\u09B8\u09BE\u09B2\u09CD\u09B2\u09BE\u09AE")},
      {"e-mail", bn(u8"\u0987-\u09AE\u09C7\u0987\u09B2")},
      {"email", bn(u8"\u0987\u09AE\u09C7\u0987\u09B2")},
      {"fa^ktal", bn(u8"\u09AB\u09BE\u0981\u0995\u09A4\u09BE\u09B2")},
      {"howrah", bn(u8"\u09B9\u09BE\u0993\u09DC\u09BE")},
      {"haora", bn(u8"\u09B9\u09BE\u0993\u09DC\u09BE")},
      {"saad", bn(u8"\u09B8\u09BE'\u09A6")},
  };
  for (const Case& c : cases) EXPECT_EQ(table().getCandidate(c.typed), c.expected) << c.typed;
  // Each Bangla code point is 3 bytes in UTF-8 and a space is 1, so 28 × 3 + 2 = 86.
  EXPECT_EQ(table().getCandidate("sa:").size(), 86u);  // the longest value: 28 Bangla code points, 2 spaces
}

// Every key of the table is found, with the value of its first row, and
// the count of keys is the count of distinct keys among the rows.
TEST_F(BuiltinWords, EveryKeyGivesItsFirstRow) {
  const BuiltinWordRows rows = builtinWordRows();
  std::unordered_map<std::string_view, std::u8string_view> first;
  // `try_emplace` leaves an existing entry alone, so a duplicated key keeps its first row's value,
  // the rule the lookup must match.
  for (const BuiltinWordRow& row : rows) first.try_emplace(row.key, row.value);
  EXPECT_EQ(table().size(), first.size());
  std::size_t wrong = 0;
  for (const auto& [key, value] : first) {
    const std::string found = table().getCandidate(std::string(key));
    // Every mismatch is counted, but only the first five are reported, so one bad table cannot
    // flood the output.
    if (found != std::string(reinterpret_cast<const char*>(value.data()), value.size()) && ++wrong <= 5)
      ADD_FAILURE() << key << " gives " << found;
  }
  EXPECT_EQ(wrong, 0u);
}

TEST_F(BuiltinWords, AnythingButTheExactKeyGivesThreeHyphens) {
  // Case changes, a prefix, an extension, surrounding spaces, a digit and an unlisted word all
  // miss, so matching is exact byte equality.
  for (const char* typed : {"", "Abdar", "ABDAR", "abda", "abdarr", " abdar", "abdar ", "closeup", "fa^kta",
                            "abdar1", "---"}) {
    EXPECT_EQ(table().getCandidate(typed), "---") << typed;
  }
  // A stored value is not itself a key, so lookup runs from Latin to Bangla only.
  EXPECT_EQ(table().getCandidate(bn(u8"\u0986\u09AC\u09A6\u09BE\u09B0")), "---");
  EXPECT_EQ(std::string(CCandidates::kNone), "---");
}

}  // namespace
}  // namespace sulip

// Checks the built-in word table's rows against the rules every row must
// keep, and that the image built in matches its data file.

#include "core/base/TextConversions.h"
#include "dictionaries/BuiltinWordTable.h"
#include "dictionaries/PrebuiltDictionaryBuilder.h"
#include "tools/DictionaryWords.h"
#include "tools/TesseractWordList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

namespace sulip {
namespace {

using Row = std::pair<std::string, std::u32string>;

std::u32string decode(std::u8string_view text) {
  return utf8ToUtf32(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

std::string encode(std::u32string_view text) { return utf32ToUtf8(text); }

const std::vector<Row>& rows() {
  static const std::vector<Row> all = [] {
    std::vector<Row> out;
    for (const BuiltinWordRow& row : builtinWordRows()) out.emplace_back(std::string(row.key), decode(row.value));
    return out;
  }();
  return all;
}

// The first value of each key, as the table's lookup finds it.
const std::map<std::string, std::u32string>& firstValues() {
  static const std::map<std::string, std::u32string> first = [] {
    std::map<std::string, std::u32string> out;
    for (const auto& [key, value] : rows()) out.emplace(key, value);
    return out;
  }();
  return first;
}

// Each key of `expected` finds its value, and each key of `keptByTheRules`
// has no row: the rules' text is what the typist gets.
void expectRows(std::span<const std::pair<const char*, std::u32string>> expected,
                std::span<const char* const> keptByTheRules = {}) {
  for (const auto& [key, value] : expected) {
    const auto found = firstValues().find(key);
    EXPECT_EQ(found == firstValues().end() ? std::u32string() : found->second, value) << key;
  }
  for (const char* key : keptByTheRules) EXPECT_EQ(firstValues().count(key), 0u) << key;
}

constexpr char32_t kVirama = 0x09CD, kZwnj = 0x200C, kZwj = 0x200D, kRa = 0x09B0, kYa = 0x09AF;

bool isBanglaConsonant(char32_t c) {
  return (c >= 0x0995 && c <= 0x09B9) || c == 0x09CE || c == 0x09DC || c == 0x09DD || c == 0x09DF;
}
bool isIndependentVowel(char32_t c) { return c >= 0x0985 && c <= 0x0994; }
bool contains(const std::u32string& text, char32_t c) { return text.find(c) != std::u32string::npos; }

// The rows quoted in the design, each with its exact value.
const std::map<std::string, std::u32string>& quotedRows() {
  static const std::map<std::string, std::u32string> quoted = {
      {"abdar", U"\u0986\u09AC\u09A6\u09BE\u09B0"},
      {"abdomen", U"\u0985\u09CD\u09AF\u09BE\u09AC\u09A1\u09CB\u09AE\u09C7\u09A8"},
      {"abhishek", U"\u0985\u09AD\u09BF\u09B7\u09C7\u0995"},
      {"abong", U"\u098F\u09AC\u0982"},
      {"academy", U"\u0985\u09CD\u09AF\u09BE\u0995\u09BE\u09A1\u09C7\u09AE\u09BF"},
      {"account", U"\u0985\u09CD\u09AF\u09BE\u0995\u09BE\u0989\u09A8\u09CD\u099F"},
      {"advanced", U"\u0985\u09CD\u09AF\u09BE\u09A1\u09AD\u09BE\u09A8\u09CD\u09B8\u09CD\u200C\u09A1"},
      {"cakri-bakri", U"\u099A\u09BE\u0995\u09B0\u09BF-\u09AC\u09BE\u0995\u09B0\u09BF"},
      {"can't", U"\u0995\u09CD\u09AF\u09BE\u09A8\u09CD\u099F"},
      {"check-post", U"\u099A\u09C7\u0995\u09AA\u09CB\u09B8\u09CD\u099F"},
      {"checkpost", U"\u099A\u09C7\u0995\u09AA\u09CB\u09B8\u09CD\u099F"},
      {"close-up", U"\u0995\u09CD\u09B2\u09CB\u09B8-\u0986\u09AA"},
      {"e-mail", U"\u0987-\u09AE\u09C7\u0987\u09B2"},
      {"email", U"\u0987\u09AE\u09C7\u0987\u09B2"},
      {"fa^ktal", U"\u09AB\u09BE\u0981\u0995\u09A4\u09BE\u09B2"},
      {"fa^ktale", U"\u09AB\u09BE\u0981\u0995\u09A4\u09BE\u09B2\u09C7"},
      {"ha^tenni", U"\u09B9\u09BE\u0981\u099F\u09C7\u09A8\u09A8\u09BF"},
      {"haora", U"\u09B9\u09BE\u0993\u09DC\u09BE"},
      {"howra", U"\u09B9\u09BE\u0993\u09DC\u09BE"},
      {"howrah", U"\u09B9\u09BE\u0993\u09DC\u09BE"},
      {"hi-fi", U"\u09B9\u09BE\u0987-\u09AB\u09BE\u0987"},
      {"kolkata", U"\u0995\u09B2\u0995\u09BE\u09A4\u09BE"},
      {"lotion", U"\u09B2\u09CB\u09B6\u09CB\u09A8\u09CD\u200C"},
      {"omrah", U"\u0993\u09AE\u09B0\u09BE\u09B9\u09CD\u200C"},
      {"palki-behara", U"\u09AA\u09BE\u09B2\u0995\u09BF-\u09AC\u09C7\u09B9\u09BE\u09B0\u09BE"},
      {"pha^ktal", U"\u09AB\u09BE\u0981\u0995\u09A4\u09BE\u09B2"},
      {"pha^ktale", U"\u09AB\u09BE\u0981\u0995\u09A4\u09BE\u09B2\u09C7"},
      {"rack", U"\u09B0\u200D\u09CD\u09AF\u09BE\u0995"},
      {"sa:", U"\u09B8\u09BE\u09B2\u09CD\u09B2\u09BE\u09B2\u09CD\u09B2\u09BE\u09B9\u09C1 "
              U"\u0986\u09B2\u09BE\u0987\u09B9\u09BF "
              U"\u0993\u09DF\u09BE\u09B8\u09BE\u09B2\u09CD\u09B2\u09BE\u09AE"},
      {"saad", U"\u09B8\u09BE'\u09A6"},
      {"samna-samni", U"\u09B8\u09BE\u09AE\u09A8\u09BE-\u09B8\u09BE\u09AE\u09A8\u09BF"},
      {"semi-final", U"\u09B8\u09C7\u09AE\u09BF-\u09AB\u09BE\u0987\u09A8\u09BE\u09B2"},
      {"settings", U"\u09B8\u09C7\u099F\u09BF\u0982\u09B8\u09CD\u200C"},
      {"tukra-takra", U"\u099F\u09C1\u0995\u09B0\u09BE-\u099F\u09BE\u0995\u09B0\u09BE"},
      {"won't", U"\u0993\u09A8\u09CD\u099F"},
      {"zokhontokhoni", U"\u09AF\u0996\u09A8\u09A4\u0996\u09A8\u0987"},
  };
  return quoted;
}

// Only these four keys have a second row, and a lookup gives the first.
TEST(BuiltinWordRows, FourKeysRepeatAndTheFirstRowWins) {
  std::map<std::string, int> keyRows;
  std::map<std::string, std::u32string> firstValue;
  for (const auto& [key, value] : rows()) {
    ++keyRows[key];
    firstValue.emplace(key, value);
  }

  std::vector<std::string> repeated;
  for (const auto& [key, count] : keyRows) {
    EXPECT_LE(count, 2) << key;
    if (count > 1) repeated.push_back(key);
  }
  EXPECT_EQ(repeated, (std::vector<std::string>{"ekrokomi", "option", "options", "palta"}));
  EXPECT_EQ(firstValue["palta"], U"\u09AA\u09BE\u09B2\u099F\u09BE");
  EXPECT_EQ(firstValue["options"], U"\u0985\u09AA\u09B6\u09A8\u09CD\u200C\u09B8");
  EXPECT_EQ(firstValue["option"], U"\u0985\u09AA\u09B6\u09A8");
  EXPECT_EQ(firstValue["ekrokomi"], U"\u098F\u0995\u09B0\u0995\u09AE\u0987");
}

TEST(BuiltinWordRows, QuotedRowsStandAsQuoted) {
  std::map<std::string, std::u32string> firstValue;
  for (const auto& [key, value] : rows()) firstValue.emplace(key, value);
  for (const auto& [key, value] : quotedRows()) EXPECT_EQ(firstValue[key], value) << key;
}

// The casual spellings that sort before the first quoted row ("aa" for AA
// at a word's start) or after the last one (z for JA) are keys as well.
TEST(BuiltinWordRows, KeysReachBeyondTheFirstAndLastQuotedRows) {
  std::map<std::string, std::u32string> firstValue;
  for (const auto& [key, value] : rows()) firstValue.emplace(key, value);
  EXPECT_LT(rows().front().first, "abdar");
  EXPECT_GT(rows().back().first, "zokhontokhoni");
  EXPECT_EQ(firstValue["aapni"], U"\u0986\u09AA\u09A8\u09BF");
  EXPECT_EQ(firstValue["zol"], U"\u099C\u09B2");
}

TEST(BuiltinWordRows, RowsAreInKeyOrderButForOneBlockAfterStatus) {
  const std::vector<std::string> block = {"hackers", "learners", "ramdisk", "tourism"};
  std::vector<std::string> keys;
  for (const auto& row : rows()) keys.push_back(row.first);
  const auto status = std::find(keys.begin(), keys.end(), "status");
  ASSERT_NE(status, keys.end());
  ASSERT_LT(status + 5, keys.end());
  EXPECT_EQ(std::vector<std::string>(status + 1, status + 5), block);
  EXPECT_EQ(*(status + 5), "steam");
  keys.erase(status + 1, status + 5);
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  for (const std::string& key : block) EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 0) << key;
}

TEST(BuiltinWordRows, KeysUseOnlyLowerCaseLettersSaveTheQuotedFew) {
  std::map<char, std::set<std::string>> keysWith;
  for (const auto& [key, value] : rows()) {
    // One word of one letter has a row: "o" for ও.
    EXPECT_GE(key.size(), key == "o" ? 1u : 2u) << key;
    EXPECT_LE(key.size(), 17u) << key;
    std::set<char> others;
    for (std::size_t i = 0; i < key.size(); ++i) {
      const char c = key[i];
      if (c >= 'a' && c <= 'z') continue;
      others.insert(c);
      keysWith[c].insert(key);
      if (c == '^') {
        EXPECT_TRUE(i > 0 && key[i - 1] == 'a') << key;
        EXPECT_NE(value.find(U"\u09BE\u0981"), std::u32string::npos) << key;
      }
    }
    EXPECT_LE(others.size(), 1u) << key;
  }
  EXPECT_EQ(keysWith['-'], (std::set<std::string>{"cakri-bakri", "check-post", "close-up", "e-mail", "hi-fi",
                                                   "palki-behara", "samna-samni", "semi-final", "tukra-takra"}));
  EXPECT_EQ(keysWith['\''], (std::set<std::string>{"can't", "won't"}));
  EXPECT_EQ(keysWith['^'], (std::set<std::string>{"fa^ktal", "fa^ktale", "ha^tenni", "pha^ktal", "pha^ktale"}));
  EXPECT_EQ(keysWith[':'], (std::set<std::string>{"sa:"}));
  EXPECT_EQ(keysWith.size(), 4u);
}

TEST(BuiltinWordRows, ValuesKeepTheRepertoireAndTheJoinerRules) {
  std::set<std::u32string> withZwnj, endingInZwnj, withHyphen, withApostrophe;
  std::set<std::string> keysWithZwj;
  for (const auto& [key, value] : rows()) {
    const std::string utf8 = encode(value);
    EXPECT_GE(value.size(), key == "o" ? 1u : 2u) << key;
    EXPECT_LE(value.size(), 30u) << key;
    EXPECT_LE(utf8.size(), 86u) << key;
    EXPECT_NE(utf8, "---") << key;
    ASSERT_FALSE(value.empty());
    EXPECT_TRUE(isBanglaConsonant(value[0]) || isIndependentVowel(value[0])) << key;
    for (std::size_t i = 0; i < value.size(); ++i) {
      const char32_t c = value[i];
      const bool bangla = c >= 0x0981 && c <= 0x09DF && c != 0x09BC && c != 0x09DD;
      EXPECT_TRUE(bangla || c == kZwnj || c == kZwj || c == '-' || c == '\'' || (c == ' ' && key == "sa:"))
          << key << " U+" << std::hex << static_cast<unsigned>(c);
      const char32_t before = i > 0 ? value[i - 1] : 0;
      const char32_t after = i + 1 < value.size() ? value[i + 1] : 0;
      if (c == kZwnj) {
        EXPECT_EQ(before, kVirama) << key;
      }
      if (c == kZwj) {
        EXPECT_EQ(before, kRa) << key;
        EXPECT_EQ(value.substr(i + 1, 2), (std::u32string{kVirama, kYa})) << key;
      }
      // A vowel sign stands after its consonant, never after a sign or a mark
      // (মিটিংয়ে, not মিটিংে; নওগাঁয়, not নওগাঁে).
      if (c >= 0x09BE && c <= 0x09CC) {
        EXPECT_TRUE(isBanglaConsonant(before)) << key;
      }
      // O and AU are single code points, never E followed by AA or the AU length mark
      if (c == 0x09C7) {
        EXPECT_TRUE(after != 0x09BE && after != 0x09D7) << key;
      }
    }
    if (contains(value, kZwnj)) withZwnj.insert(value);
    if (value.back() == kZwnj) endingInZwnj.insert(value);
    if (contains(value, '-')) withHyphen.insert(value);
    if (contains(value, '\'')) withApostrophe.insert(value);
    if (contains(value, kZwj)) keysWithZwj.insert(key);
  }
  EXPECT_EQ(withZwnj.size(), 30u);
  EXPECT_EQ(endingInZwnj.size(), 3u);
  EXPECT_EQ(withHyphen.size(), 8u);
  EXPECT_EQ(withApostrophe.size(), 1u);
  EXPECT_EQ(keysWithZwj, (std::set<std::string>{"rack", "racket", "ragging", "ramdisk"}));
  for (const std::string& key : keysWithZwj) {
    const auto row = std::find_if(rows().begin(), rows().end(), [&](const Row& r) { return r.first == key; });
    EXPECT_EQ(row->second.substr(0, 5), (std::u32string{kRa, kZwj, kVirama, kYa, 0x09BE})) << key;
  }
}

// Rows a typist relies on: everyday words in their casual spellings, and
// rows once wrong (a rare homograph, a word near a vulgar one).
TEST(BuiltinWordRows, EverydayWordsHoldTheirRows) {
  const std::pair<const char*, std::u32string> expected[] = {
      {"jor", U"\u099C\u09CB\u09B0"},                                   // not the rare জড়
      {"kata", U"\u0995\u09BE\u099F\u09BE"},                           // not কাঁটা
      {"cut", U"\u0995\u09BE\u099F"},
      {"amra", U"\u0986\u09AE\u09B0\u09BE"},                           // not আমড়া
      {"besi", U"\u09AC\u09C7\u09B6\u09BF"},
      {"jonno", U"\u099C\u09A8\u09CD\u09AF"},
      {"ekti", U"\u098F\u0995\u099F\u09BF"},
      {"apni", U"\u0986\u09AA\u09A8\u09BF"},
      {"kono", U"\u0995\u09CB\u09A8\u09CB"},
      {"jabe", U"\u09AF\u09BE\u09AC\u09C7"},
      {"moddhe", U"\u09AE\u09A7\u09CD\u09AF\u09C7"},
      {"shomoy", U"\u09B8\u09AE\u09DF"},
      {"nirbachon", U"\u09A8\u09BF\u09B0\u09CD\u09AC\u09BE\u099A\u09A8"},
      {"file", U"\u09AB\u09BE\u0987\u09B2"},
      {"text", U"\u099F\u09C7\u0995\u09CD\u09B8\u099F"},
      {"abong", U"\u098F\u09AC\u0982"},
      {"lok", U"\u09B2\u09CB\u0995"},
      {"shunyo", U"\u09B6\u09C2\u09A8\u09CD\u09AF"},                  // not the misspelt শূণ্য
      {"bishash", U"\u09AC\u09BF\u09B6\u09CD\u09AC\u09BE\u09B8"},     // not the misspelt বিশাস
      {"chestaa", U"\u099A\u09C7\u09B7\u09CD\u099F\u09BE"},           // not চেস্টা
      {"bakti", U"\u09AC\u09CD\u09AF\u0995\u09CD\u09A4\u09BF"},       // not ব্যাক্তি
      {"ghonta", U"\u0998\u09A3\u09CD\u099F\u09BE"},
      {"chal", U"\u099A\u09BE\u09B2"},                               // rice, not ছাল
      {"pet", U"\u09AA\u09C7\u099F"},                                // not পেত
      {"roja", U"\u09B0\u09CB\u099C\u09BE"},                        // রোজা, not রোযা
  };
  // The rules spell these by ear (বিদেশ, ধান, সচিব), not a rarer word or a
  // misspelling (বিদ্বেষ, ধ্যান, সচীব); and নামাজ as everyday text writes
  // it, not the one translation's নামায, counted more often.
  const char* keptByTheRules[] = {"bidesh", "dhan", "socib", "namaj", "namajer"};
  expectRows(expected, keptByTheRules);
}

// The rows of the commonest words follow one policy: a casual spelling the
// rules misread gets its word, a key whose rules' text is itself a common
// word keeps that word (no row), and English words typed the English way
// reach their Bangla spelling.
TEST(BuiltinWordRows, CasualSpellingsGetTheirWordButRuleWordsKeepTheirKey) {
  const std::pair<const char*, std::u32string> casual[] = {
      {"tomake", U"\u09A4\u09CB\u09AE\u09BE\u0995\u09C7"},              // the rules: তমাকে
      {"shobai", U"\u09B8\u09AC\u09BE\u0987"},                          // sh for SA
      {"cha", U"\u099A\u09BE"},                                         // ch for CA
      {"taka", U"\u099F\u09BE\u0995\u09BE"},                            // t for TTA
      {"bari", U"\u09AC\u09BE\u09DC\u09BF"},                            // r for RRA
      {"dhonnobad", U"\u09A7\u09A8\u09CD\u09AF\u09AC\u09BE\u09A6"},     // a doubled letter for the ya-phala
      // doubled for the ya-phala, w for the ba-phala: বিশ্ববিদ্যালয়ে
      {"bishwobiddaloye", U"\u09AC\u09BF\u09B6\u09CD\u09AC\u09AC\u09BF\u09A6\u09CD\u09AF\u09BE\u09B2\u09DF\u09C7"},
      {"friend", U"\u09AB\u09CD\u09B0\u09C7\u09A8\u09CD\u09A1"},
      {"school", U"\u09B8\u09CD\u0995\u09C1\u09B2"},
      {"phone", U"\u09AB\u09CB\u09A8"},
      {"please", U"\u09AA\u09CD\u09B2\u09BF\u099C"},
      {"paper", U"\u09AA\u09C7\u09AA\u09BE\u09B0"},                     // a loan word: the rules make চুপ of "cup"
      {"ichha", U"\u0987\u099A\u09CD\u099B\u09BE"},                    // chh for CA with CHA
      {"zinis", U"\u099C\u09BF\u09A8\u09BF\u09B8"},                    // z for JA
      {"bolcho", U"\u09AC\u09B2\u099B\u09CB"},                          // the verb's form with the O sign
      {"kuthay", U"\u0995\u09CB\u09A5\u09BE\u09DF"},                   // lossy: u for O
      {"dormo", U"\u09A7\u09B0\u09CD\u09AE"},                           // lossy: an aspirate without its h
      {"akhane", U"\u098F\u0996\u09BE\u09A8\u09C7"},                   // lossy: a for an initial E
      {"nie", U"\u09A8\u09BF\u09DF\u09C7"},                             // lossy: YYA left out
      {"shustho", U"\u09B8\u09C1\u09B8\u09CD\u09A5"},                  // sh for SA, but s before a dental
      {"shomossa", U"\u09B8\u09AE\u09B8\u09CD\u09AF\u09BE"},          // and doubled for the ya-phala
      {"shomosa", U"\u09B8\u09AE\u09B8\u09CD\u09AF\u09BE"},           // or the ya-phala not typed
      {"bebsha", U"\u09AC\u09CD\u09AF\u09AC\u09B8\u09BE"},            // "e" for the first ya-phala, sh for SA
      // lossy: "n" for a candrabindu, where the key is no other word's
      {"panch", U"\u09AA\u09BE\u0981\u099A"},                          // পাঁচ, not পাঞ্ছ
      {"chand", U"\u099A\u09BE\u0981\u09A6"},                          // চাঁদ, not ছান্দ
      {"bandho", U"\u09AC\u09A8\u09CD\u09A7"},                         // বন্ধ, not বাঁধ
      {"anti", U"\u0986\u09A8\u09CD\u099F\u09BF"},                    // আন্টি, not আঁটি
      // the web list's বেথা, the same misspelt, is no rival: ব্যথা
      {"betha", U"\u09AC\u09CD\u09AF\u09A5\u09BE"},
      // the ba- and ya-phala not typed, sh for SA but s before a dental: স্বাস্থ্য
      {"shastho", U"\u09B8\u09CD\u09AC\u09BE\u09B8\u09CD\u09A5\u09CD\u09AF"},
      {"kisu", U"\u0995\u09BF\u099B\u09C1"},                            // lossy: s for CHA
      {"korse", U"\u0995\u09B0\u099B\u09C7"},                           // lossy: s for CHA
      // Casual features combined in one key: v for BHA, sh for SA and the O sign
      {"valobasha", U"\u09AD\u09BE\u09B2\u09CB\u09AC\u09BE\u09B8\u09BE"},
      {"khelechhe", U"\u0996\u09C7\u09B2\u09C7\u099B\u09C7"},          // chh for CHA inside a word
      {"ashchhi", U"\u0986\u09B8\u099B\u09BF"},                        // sh for SA with chh for CHA
      {"zinishti", U"\u099C\u09BF\u09A8\u09BF\u09B8\u099F\u09BF"},      // z, sh for SA and t for TTA
      {"jomechhe", U"\u099C\u09AE\u09C7\u099B\u09C7"},                 // a web-list form with chh inside
      {"brizoti", U"\u09AC\u09CD\u09B0\u09BF\u099C\u099F\u09BF"},      // a web-list loan word with its ending
      {"ossukh", U"\u0985\u09B8\u09C1\u0996"},                          // the consonant after an initial vowel twice
      {"kichhu", U"\u0995\u09BF\u099B\u09C1"},                          // chh for CHA
      {"kace", U"\u0995\u09BE\u099B\u09C7"},                            // c for CHA
      {"dukkhito", U"\u09A6\u09C1\u0983\u0996\u09BF\u09A4"},          // the consonant after a visarga doubled
      {"dukhito", U"\u09A6\u09C1\u0983\u0996\u09BF\u09A4"},           // lossy: the visarga left out
      {"otoppor", U"\u0985\u09A4\u0983\u09AA\u09B0"},
      {"o", U"\u0993"},                                                // ও, a word of its own: the rules make অ
      // "wa" for O, YYA and AA with the inherent vowel typed: the rules make আবহাওা
      {"abohawa", U"\u0986\u09AC\u09B9\u09BE\u0993\u09DF\u09BE"},
      {"deowa", U"\u09A6\u09C7\u0993\u09DF\u09BE"},                // "owa" for them: the rules make দেওওা
      {"khaowar", U"\u0996\u09BE\u0993\u09DF\u09BE\u09B0"},
      // the rules' reading differs by "o" for the O sign only: বোন is twice as common as বন
      {"bon", U"\u09AC\u09CB\u09A8"},
      {"bani", U"\u09AC\u09BE\u09A3\u09C0"},                           // বাণী, not the rarer বানি
      // an English word typed the English way with a Bangla ending
      {"schoolgulo", U"\u09B8\u09CD\u0995\u09C1\u09B2\u0997\u09C1\u09B2\u09CB"},
  };
  // The rules turn these into common words (কাল, পরে, কি, হবে, না, আমি, করে),
  // and a lossy spelling ("a" for the inherent vowel) never takes a key whose
  // rules' text is a word (হাতে, not হতে; বাসে, not বসে; আসে, not আছে).
  // A word of hunspell-bn or the web word list that the texts never count
  // keeps its key as well, from every word not far commoner (জব, not যব;
  // অথ, not ওঠ).
  const char* ruleWords[] = {"kal", "pore", "ki", "hobe", "na", "ami", "kore", "hate", "base", "job", "oth", "ase"};
  expectRows(casual, ruleWords);
}

// A common word keeps its casual keys from spellings the texts rarely or
// never show: a word only the web word list holds yields to a counted word
// sixteen times commoner than its stem (babe: not বাবে; karar, "a" for the
// inherent vowel: not কারার); "o" for the O sign goes to the word twice as
// common as the rules' reading (shironama: 6 counts against 2); spellings of
// one word with NNA or NA, the long or the short I or U go to the commoner
// (dokkhin, dure), but for the final-O form where "o" was typed (kilo), and
// so does a counted misspelling with another sibilant that hunspell-bn
// lacks (mangsho: মাংস, not মাংশ), but SA for SHA, a loan's s (sel: সেল).
// Keys stay the rules' where those give a counted word nearly as common
// (mongol: মঙ্গল), the word itself (kichoo), another counted word
// (taroi: তারই beside তাঁরই) or a web word of a common stem (alur: আলুর).
TEST(BuiltinWordRows, CommonWordsKeepTheirKeysFromRareSpellings) {
  const std::pair<const char*, std::u32string> rowsOfCommonWords[] = {
      {"babe", U"\u09AD\u09BE\u09AC\u09C7"},                           // ভাবে
      {"kunoo", U"\u0995\u09CB\u09A8\u0993"},                          // কোনও, not কুনু
      {"hale", U"\u09B9\u09B2\u09C7"},                                  // হলে, not হালে
      {"karar", U"\u0995\u09B0\u09BE\u09B0"},                          // করার
      {"shironama", U"\u09B6\u09BF\u09B0\u09CB\u09A8\u09BE\u09AE\u09BE"},  // শিরোনামা, not শিরনামা
      {"dokkhin", U"\u09A6\u0995\u09CD\u09B7\u09BF\u09A3"},            // দক্ষিণ, not দক্ষিন
      {"proman", U"\u09AA\u09CD\u09B0\u09AE\u09BE\u09A3"},            // প্রমাণ, not প্রমান
      {"dure", U"\u09A6\u09C2\u09B0\u09C7"},                           // দূরে, not দুরে
      {"kilo", U"\u0995\u09BF\u09B2\u09CB"},                           // কিলো, not কীল
      {"mangsho", U"\u09AE\u09BE\u0982\u09B8"},                        // মাংস, not মাংশ
  };
  const char* keptByTheRules[] = {"mongol", "kichoo", "taroi", "alur", "sel"};
  expectRows(rowsOfCommonWords, keptByTheRules);
}

// Words that neither the texts count nor hunspell-bn holds get rows too: the
// case and classifier forms and the colloquial verb forms that the
// dictionary's generator makes (in today's spelling, with the final O where
// the rules read the older spelling: likhecho), the web word list's words in
// their commonest casual spellings (every inherent vowel typed, also with a
// phala typed as nothing; a verb form with today's final O, its older
// spelling uncounted: khabo; a hunspell-bn word the web list shows, spelt by
// ear, over the rules' word that only hunspell-bn holds: dal), and the
// spelling with the inherent vowel dropped at a compound's seam, as speech
// drops it; and any word of the dictionary typed with chh for CHA (any word
// of real text or generated form with aa for AA), or by ear where the rules'
// text misspells only it. A key whose rules' text is a word stays the rules'
// (জান্তা, not the generated যানটা; মাস্তি, not মাসটি).
TEST(BuiltinWordRows, GeneratedFormsWebWordsAndCompoundsGetTheirCasualKeys) {
  const std::pair<const char*, std::u32string> expected[] = {
      // forms only the dictionary's generator makes
      {"hoteltake", U"\u09B9\u09CB\u099F\u09C7\u09B2\u099F\u09BE\u0995\u09C7"},  // হোটেলটাকে
      {"londonta", U"\u09B2\u09A8\u09CD\u09A1\u09A8\u099F\u09BE"},              // লন্ডনটা
      {"podokgulo", U"\u09AA\u09A6\u0995\u0997\u09C1\u09B2\u09CB"},             // পদকগুলো
      {"dabitake", U"\u09A6\u09BE\u09AC\u09BF\u099F\u09BE\u0995\u09C7"},       // দাবিটাকে
      {"nitita", U"\u09A8\u09C0\u09A4\u09BF\u099F\u09BE"},                      // নীতিটা
      {"likhecho", U"\u09B2\u09BF\u0996\u09C7\u099B\u09CB"},                     // লিখেছো, not লিখেছ
      // the familiar second person of hunspell-bn's verb forms with today's O
      {"jegecho", U"\u099C\u09C7\u0997\u09C7\u099B\u09CB"},                      // জেগেছো, not জেগেছ
      {"bosiyecho", U"\u09AC\u09B8\u09BF\u09DF\u09C7\u099B\u09CB"},             // বসিয়েছো
      // a typed final "o" goes to the form with the O sign
      {"sunolo", U"\u09B6\u09C1\u09A8\u09B2\u09CB"},                              // শুনলো, not শুনল
      // also a web word's verb form whose older spelling the texts never count
      {"khabo", U"\u0996\u09BE\u09AC\u09CB"},                                       // খাবো, not খাব
      {"kinbo", U"\u0995\u09BF\u09A8\u09AC\u09CB"},                                // কিনবো
      {"likhlo", U"\u09B2\u09BF\u0996\u09B2\u09CB"},                               // লিখলো
      // a web word with every inherent vowel typed
      {"siddhantohinotay",
       U"\u09B8\u09BF\u09A6\u09CD\u09A7\u09BE\u09A8\u09CD\u09A4\u09B9\u09C0\u09A8\u09A4\u09BE\u09DF"},
      {"protishthanosomuh",
       U"\u09AA\u09CD\u09B0\u09A4\u09BF\u09B7\u09CD\u09A0\u09BE\u09A8\u09B8\u09AE\u09C2\u09B9"},
      // a phala typed as nothing, with every inherent vowel typed
      {"boboshthapona", U"\u09AC\u09CD\u09AF\u09AC\u09B8\u09CD\u09A5\u09BE\u09AA\u09A8\u09BE"},  // ব্যবস্থাপনা
      {"bishasojogo", U"\u09AC\u09BF\u09B6\u09CD\u09AC\u09BE\u09B8\u09AF\u09CB\u0997\u09CD\u09AF"},  // বিশ্বাসযোগ্য
      // the inherent vowel dropped at a compound's seam
      {"basketbol", U"\u09AC\u09BE\u09B8\u09CD\u0995\u09C7\u099F\u09AC\u09B2"},  // বাস্কেটবল
      {"lyaptop", U"\u09B2\u09CD\u09AF\u09BE\u09AA\u099F\u09AA"},                 // ল্যাপটপ
      {"nachghor", U"\u09A8\u09BE\u099A\u0998\u09B0"},                             // নাচঘর
      {"ekmot", U"\u098F\u0995\u09AE\u09A4"},                                       // একমত
      // a hunspell-bn word the web list shows, spelt by ear, where the
      // rules' text is a word only hunspell-bn holds
      {"dal", U"\u09A1\u09BE\u09B2"},                                            // ডাল, not দাল
      {"id", U"\u0988\u09A6"},                                                     // ঈদ, not ইদ
      {"bhugol", U"\u09AD\u09C2\u0997\u09CB\u09B2"},                           // ভূগোল
      // any word's spelling by ear with chh for CHA, where the same with ch
      // gives the word: a hunspell-bn word, and a web word typed with every
      // inherent vowel
      {"chhabbishe", U"\u099B\u09BE\u09AC\u09CD\u09AC\u09BF\u09B6\u09C7"},           // ছাব্বিশে
      {"chhotobelay", U"\u099B\u09CB\u099F\u09AC\u09C7\u09B2\u09BE\u09DF"},          // ছোটবেলায়
      // chh for CA-CHA, as "ch" for CA types it
      {"dekhachhilen", U"\u09A6\u09C7\u0996\u09BE\u099A\u09CD\u099B\u09BF\u09B2\u09C7\u09A8"},  // দেখাচ্ছিলেন
      // cch for CA-CA, as if it were CA-CHA
      {"uccho", U"\u0989\u099A\u09CD\u099A"},                                              // উচ্চ
      {"kacchi", U"\u0995\u09BE\u099A\u09CD\u099A\u09BF"},                               // কাচ্চি
      // a generated form with aa for AA beside sh for SA
      {"bhaalobaashi", U"\u09AD\u09BE\u09B2\u09CB\u09AC\u09BE\u09B8\u09BF"},         // ভালোবাসি
      // any word's spelling by ear whose rules' text is no word but the word
      // with a sound spelt the other way: মুদ্রাস্ফিতি, কাদলে
      {"mudrasfiti", U"\u09AE\u09C1\u09A6\u09CD\u09B0\u09BE\u09B8\u09CD\u09AB\u09C0\u09A4\u09BF"},  // মুদ্রাস্ফীতি
      {"kadle", U"\u0995\u09BE\u0981\u09A6\u09B2\u09C7"},                               // কাঁদলে
      // or the word with two consonants apart that the rules' text joins
      {"osabdhan", U"\u0985\u09B8\u09BE\u09AC\u09A7\u09BE\u09A8"},                      // অসাবধান, not অসাব্ধান
      {"anten", U"\u0986\u09A8\u09A4\u09C7\u09A8"},                                      // আনতেন, not আন্তেন
      // but a word that only a sound spelt the other way sets apart comes first
      {"jacchis", U"\u09AF\u09BE\u099A\u09CD\u099B\u09BF\u09B8"},                       // যাচ্ছিস, not যাচছিস
      // sh for SA, as it is said, where the same with s gives the word or its
      // spelling without the O sign; a word's own spelling by ear comes first
      {"hashchi", U"\u09B9\u09BE\u09B8\u099B\u09BF"},                                // হাসছি, not হাশ্ছি
      {"boshbo", U"\u09AC\u09B8\u09AC"},                                                // বসব, of বসবো
      {"bhashit", U"\u09AD\u09BE\u09B7\u09BF\u09A4"},                                // ভাষিত, not ভাসিত
  };
  // somoj: the web list's সময is a misspelling hunspell-bn lacks.
  const char* keptByTheRules[] = {"janta", "masti", "somoj"};
  expectRows(expected, keptByTheRules);
}

// A key goes to the commoner spelling of a word where both spellings' forms
// have it (NGA or ANUSVARA, NNA or NA, a long or short vowel), or to no word
// when the rules already give the commoner; a verb form in today's spelling
// with O inside takes the key that reads as its older spelling, while a
// pair of two words apart by the O keeps the rules' reading; and a lossy
// spelling yields to a word the key is a usual spelling of (a YA-phala typed
// as nothing: ব্যয়ের, not ভয়ের with the aspirate dropped); of two uncounted
// forms, the one of a held word as it is spelt.
TEST(BuiltinWordRows, KeysGoToTheCommonerSpellingAndTheUsualReading) {
  const std::pair<const char*, std::u32string> expected[] = {
      {"srilongkaake", U"\u09B6\u09CD\u09B0\u09C0\u09B2\u0999\u09CD\u0995\u09BE\u0995\u09C7"},  // শ্রীলঙ্কাকে
      {"shunyata", U"\u09B6\u09C2\u09A8\u09CD\u09AF\u09A4\u09BE"},                             // শূন্যতা
      {"vumikaay", U"\u09AD\u09C2\u09AE\u09BF\u0995\u09BE\u09DF"},                              // ভূমিকায়
      {"valobasun", U"\u09AD\u09BE\u09B2\u09CB\u09AC\u09BE\u09B8\u09C1\u09A8"},                // ভালোবাসুন
      {"bhalobaschilam",
       U"\u09AD\u09BE\u09B2\u09CB\u09AC\u09BE\u09B8\u099B\u09BF\u09B2\u09BE\u09AE"},          // ভালোবাসছিলাম
      {"boyero", U"\u09AC\u09CD\u09AF\u09DF\u09C7\u09B0"},                                      // ব্যয়ের
      {"pashcater", U"\u09AA\u09BE\u09B6\u09CD\u099A\u09BE\u09A4\u09CD\u09AF\u09C7\u09B0"},  // পাশ্চাত্যের
      // of two web words, the form of hunspell-bn's কলকাতা as it is spelt,
      // not কোলকাতায়, a form of it only with an O sign added
      {"kolkatay", U"\u0995\u09B2\u0995\u09BE\u09A4\u09BE\u09DF"},                       // কলকাতায়
      // and the form of the longer held word: রোগী's, not রোগির, রোগ with a
      // misspelt ending
      {"rogir", U"\u09B0\u09CB\u0997\u09C0\u09B0"},                                     // রোগীর
  };
  // The rules give the commoner spelling (দাবির, খুনির); বনের, কলের and জনের
  // are other words than বোনের, কোলের and জোনের.
  const char* keptByTheRules[] = {"dabir", "khunir", "boner", "koler", "joner"};
  expectRows(expected, keptByTheRules);
}

// Where no text counts either spelling, one that only makes the rules' short
// I or U long is no likelier the word meant (আলমারী for আলমারি): the rules'
// word stays, and so does another word's spelling with the short vowel,
// unless hunspell-bn holds only the long one (or only its stem), the texts
// count its stem more often, or the key types the long vowel doubled.
TEST(BuiltinWordRows, AnUncountedSpellingThatOnlyLengthensAVowelLeavesTheRulesWord) {
  const std::pair<const char*, std::u32string> expected[] = {
      {"rajniti", U"\u09B0\u09BE\u099C\u09A8\u09C0\u09A4\u09BF"},              // রাজনীতি, of hunspell-bn
      {"vumikay", U"\u09AD\u09C2\u09AE\u09BF\u0995\u09BE\u09DF"},              // ভূমিকায়, of the counted ভূমিকা
      {"noore", U"\u09A8\u09C2\u09B0\u09C7"},                                     // নূরে
      {"kormocharider",
       U"\u0995\u09B0\u09CD\u09AE\u099A\u09BE\u09B0\u09C0\u09A6\u09C7\u09B0"},  // কর্মচারীদের, of কর্মচারী
      // not চাকরীর: the short I the key typed outranks it here too
      {"chakrir", U"\u099A\u09BE\u0995\u09B0\u09BF\u09B0"},
  };
  // আলমারি, দুরুদ, বদলি, এজেন্সি: not আলমারী, দুরূদ, বদলী, এজেন্সী.
  const char* keptByTheRules[] = {"alomari", "durud", "bodli", "ejensi"};
  expectRows(expected, keptByTheRules);
}

// "i" typed for a verb's final YYA spells its first person as well: the key
// goes to the first person (চাই, not the texts' commoner চায়), or stays the
// rules' where they spell it (dei: দেই, pai: পাই), unless the third person
// is sixteen times commoner (hoi: হয়). A noun's locative in YYA is no verb
// form and keeps its key (নৌকায়, গলায়: real text has গলানো, never গলাবে).
TEST(BuiltinWordRows, ATypedIForAVerbsYyaSpellsItsFirstPerson) {
  const std::pair<const char*, std::u32string> expected[] = {
      {"chai", U"\u099A\u09BE\u0987"},                        // চাই
      {"pathai", U"\u09AA\u09BE\u09A0\u09BE\u0987"},        // পাঠাই
      {"bojhai", U"\u09AC\u09CB\u099D\u09BE\u0987"},        // বোঝাই
      {"hoi", U"\u09B9\u09DF"},                                // হয়
      {"noukai", U"\u09A8\u09CC\u0995\u09BE\u09DF"},        // নৌকায়
      {"golai", U"\u0997\u09B2\u09BE\u09DF"},                // গলায়
  };
  const char* keptByTheRules[] = {"dei", "pai", "koi"};
  expectRows(expected, keptByTheRules);
}

// A typed final "o" says a spoken final vowel: the key goes to a word that
// ends in O (পুরোনো, শোনো, জানো, আছো) rather than to a commoner word whose
// final inherent vowel is silent (পূরণ, সন, যান, আঁচ). The inherent vowel
// after the TA of a participle or adverb is spoken, so those words keep
// their keys (মৃত, not মৃত্য; বিশেষত, not বিশেষত্ব).
TEST(BuiltinWordRows, ATypedFinalOGoesToAWordWhoseFinalVowelIsSpoken) {
  const std::pair<const char*, std::u32string> expected[] = {
      {"purono", U"\u09AA\u09C1\u09B0\u09CB\u09A8\u09CB"},                  // পুরোনো
      {"shono", U"\u09B6\u09CB\u09A8\u09CB"},                                // শোনো
      {"jano", U"\u099C\u09BE\u09A8\u09CB"},                                 // জানো
      {"aacho", U"\u0986\u099B\u09CB"},                                       // আছো
      {"shekhano", U"\u09B6\u09C7\u0996\u09BE\u09A8\u09CB"},              // শেখানো
      {"mrito", U"\u09AE\u09C3\u09A4"},                                       // মৃত
      {"bisheshoto", U"\u09AC\u09BF\u09B6\u09C7\u09B7\u09A4"},            // বিশেষত
      {"gothito", U"\u0997\u09A0\u09BF\u09A4"},                              // গঠিত
  };
  // aco's one word was আঁচ, whose final vowel is silent: the rules' আচ stays.
  const char* keptByTheRules[] = {"aco"};
  expectRows(expected, keptByTheRules);
}

// A key that is an everyday word's casual spelling belongs to that word, not
// to a rare or unrelated word that spells it too: a final "o" for a last
// vowel that is said (যেন, not জেনো), "aa" for one AA of two (মারা, not
// মায়ারা), the particle typed after "aa" (তারও, not the plant টারো); and the
// rules' everyday word without a candrabindu keeps its key from the word with
// one (খা, হাসে, চাচা, গাও, not খাঁ, হাঁসে, চাঁচা, গাঁও), as from a word with a
// particle (মারাও, কিও, not মাড়াও, কিয়) and from an English loan (sale: সালে,
// "in the year", not সেল; ram: the name রাম, not র‍্যাম).
TEST(BuiltinWordRows, AnEverydayWordKeepsItsCasualSpellingFromARareWord) {
  const std::pair<const char*, std::u32string> everyday[] = {
      {"jeno", U"\u09AF\u09C7\u09A8"},                        // যেন
      {"ebongo", U"\u098F\u09AC\u0982"},                      // এবং
      {"maara", U"\u09AE\u09BE\u09B0\u09BE"},                // মারা
      {"taaro", U"\u09A4\u09BE\u09B0\u0993"},                // তারও
  };
  const char* keptByTheRules[] = {"kha", "khan", "khano", "hase", "hasote", "caca", "gao", "marao", "kio", "sale", "ram"};
  expectRows(everyday, keptByTheRules);
}

// A loan whose English spelling alone is left to the rules keeps the rows
// of the Bangla endings typed after it: "sale" is সালে, "in the year", but
// salegulo is সেলগুলো, not the rules' সালেগুল, and saley সেলে, not সালেয়;
// "saler" is the rules' word সালের.
TEST(BuiltinWordRows, ALoanLeftToTheRulesKeepsItsEndings) {
  const std::pair<const char*, std::u32string> endings[] = {
      {"salegulo", U"\u09B8\u09C7\u09B2\u0997\u09C1\u09B2\u09CB"},  // সেলগুলো
      {"saleta", U"\u09B8\u09C7\u09B2\u099F\u09BE"},                // সেলটা
      {"saleti", U"\u09B8\u09C7\u09B2\u099F\u09BF"},                // সেলটি
      {"saleke", U"\u09B8\u09C7\u09B2\u0995\u09C7"},                // সেলকে
      {"saleder", U"\u09B8\u09C7\u09B2\u09A6\u09C7\u09B0"},        // সেলদের
      {"saley", U"\u09B8\u09C7\u09B2\u09C7"},                        // সেলে
  };
  const char* keptByTheRules[] = {"sale", "saler"};
  expectRows(endings, keptByTheRules);
}

// The rows beyond the quoted ones are real words: most of them must be words
// of the prebuilt dictionary as its builder makes them (hunspell-bn's words,
// those counted in real text, the forms of the web word list the everyday
// forms come from and the inflected forms of the frequent words) or stand in
// that web word list.
TEST(BuiltinWordRows, SuppliedValuesAreMostlyDictionaryWords) {
  std::ifstream dictionary("/usr/share/hunspell/bn_BD.dic");
  if (!dictionary) GTEST_SKIP() << "hunspell-bn is not installed";
  const std::vector<std::string> hunspell = readHunspellWords(dictionary);
  std::ifstream counted(std::filesystem::path(SULIP_SOURCE_DIR) / "data" / "frequency" / "bn-words.tsv");
  ASSERT_TRUE(counted) << "the frequency list is missing";
  const auto frequent = dictionarywords::readFrequencyList(counted);
  const auto web = tesseract::readWordList("/usr/share/tesseract-ocr/5/tessdata/ben.traineddata");
  const std::vector<std::string> webWords = web ? *web : std::vector<std::string>{};
  dictionarywords::Added added;
  std::unordered_set<std::string> words(webWords.begin(), webWords.end());
  for (const auto& entry : dictionarywords::weightedDictionaryWords(hunspell, frequent, webWords, added))
    words.insert(entry.word);
  std::set<std::u32string> supplied;
  for (const auto& [key, value] : rows()) {
    if (!quotedRows().count(key)) supplied.insert(value);
  }
  const auto known =
      std::count_if(supplied.begin(), supplied.end(), [&](const std::u32string& v) { return words.count(encode(v)); });
  EXPECT_GE(known * 5, static_cast<std::ptrdiff_t>(supplied.size()) * 4)
      << known << " of " << supplied.size() << " supplied values are dictionary words";
}

// The image must be written again after every change to the data file.
TEST(BuiltinWordRows, GeneratedTableMatchesTheDataFile) {
  std::ifstream data(std::filesystem::path(SULIP_BUILTIN_WORDS_FILE), std::ios::binary);
  ASSERT_TRUE(data);
  std::vector<std::pair<std::string, std::string>> fromFile;
  std::string line;
  while (std::getline(data, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const auto tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    fromFile.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  ASSERT_EQ(fromFile.size(), rows().size());
  for (std::size_t i = 0; i < fromFile.size(); ++i) {
    EXPECT_EQ(fromFile[i].first, rows()[i].first) << "row " << i;
    EXPECT_EQ(fromFile[i].second, encode(rows()[i].second)) << "row " << i;
  }
}

}  // namespace
}  // namespace sulip

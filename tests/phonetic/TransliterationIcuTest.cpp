// An independent reading of the rule outputs: ICU's Bengali-Latin
// transliterator turns each output back into ISO 15919 romanisation, and that
// must be the plain reading of the rule's Latin pattern, except for a short
// list of rules that deliberately give something else.
//
// The plain reading of a pattern: its letters in the phonetic spelling map to
// ISO letters (kh to kh, Sh to s-dot, Ng to n-dot, v to bh ...), consonants
// that follow each other form a conjunct, n takes the place of articulation
// of a following velar or palatal, a vowel letter after the consonants is
// their vowel sign, and a pattern that ends in a consonant carries the
// inherent a. ICU writes a conjunct without a between its consonants and a
// consonant standing alone with its inherent a, so an output that is not a
// conjunct (ksh gives ka and sha side by side) reads differently from its
// pattern: those are the deliberate cases below.

#include <gtest/gtest.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "phonetic/PhoneticEngine.h"
#include "phonetic/TransliterationRules.h"

namespace sulip {
namespace {

// ISO 15919 letters as ICU writes them (precomposed).
constexpr std::string_view kNDotAbove = "\u1E45";   // velar nasal
constexpr std::string_view kNTilde = "\u00F1";      // palatal nasal
constexpr std::string_view kTDotBelow = "\u1E6D";
constexpr std::string_view kDDotBelow = "\u1E0D";
constexpr std::string_view kNDotBelow = "\u1E47";
constexpr std::string_view kSAcute = "\u015B";
constexpr std::string_view kSDotBelow = "\u1E63";
constexpr std::string_view kRDotBelow = "\u1E5B";
constexpr std::string_view kYDotAbove = "\u1E8F";
constexpr std::string_view kAMacron = "\u0101";
constexpr std::string_view kIMacron = "\u012B";
constexpr std::string_view kUMacron = "\u016B";
constexpr std::string_view kEMacron = "\u0113";
constexpr std::string_view kOMacron = "\u014D";

struct Letter {
  std::string iso;
  bool vowel = false;
};

// The phonetic spelling's letters, longest first where one begins another.
const std::vector<std::pair<std::string, Letter>>& spellingLetters() {
  auto consonant = [](std::string_view iso) { return Letter{std::string(iso), false}; };
  auto vowel = [](std::string_view iso) { return Letter{std::string(iso), true}; };
  static const std::vector<std::pair<std::string, Letter>> letters = {
      // The scheme's own spellings of two conjuncts.
      {"kkh", consonant(std::string("k").append(kSDotBelow))},
      {"gg", consonant(std::string("j").append(kNTilde))},
      {"GG", consonant(std::string("j").append(kNTilde))},
      {"Gg", consonant(std::string("j").append(kNTilde))},
      {"gG", consonant(std::string("j").append(kNTilde))},
      {"kh", consonant("kh")},
      {"gh", consonant("gh")},
      {"Gh", consonant("gh")},
      {"Ng", consonant(kNDotAbove)},
      {"NG", consonant(kNTilde)},
      {"ch", consonant("ch")},
      {"jh", consonant("jh")},
      {"Th", consonant(std::string(kTDotBelow).append("h"))},
      {"TH", consonant(std::string(kTDotBelow).append("h"))},
      {"Dh", consonant(std::string(kDDotBelow).append("h"))},
      {"th", consonant("th")},
      {"dh", consonant("dh")},
      {"ph", consonant("ph")},
      {"bh", consonant("bh")},
      {"sh", consonant(kSAcute)},
      {"Sh", consonant(kSDotBelow)},
      {"Rh", consonant(std::string(kRDotBelow).append("h"))},
      {"OI", vowel("ai")},
      {"OU", vowel("au")},
      {"k", consonant("k")},
      {"q", consonant("k")},
      {"g", consonant("g")},
      {"G", consonant("g")},
      {"c", consonant("c")},
      {"j", consonant("j")},
      {"J", consonant("j")},
      {"T", consonant(kTDotBelow)},
      {"D", consonant(kDDotBelow)},
      {"N", consonant(kNDotBelow)},
      {"t", consonant("t")},
      {"d", consonant("d")},
      {"n", consonant("n")},
      {"p", consonant("p")},
      {"f", consonant("ph")},
      {"b", consonant("b")},
      {"v", consonant("bh")},
      {"m", consonant("m")},
      {"r", consonant("r")},
      {"R", consonant(kRDotBelow)},
      {"l", consonant("l")},
      {"s", consonant("s")},
      {"S", consonant(kSAcute)},
      {"h", consonant("h")},
      {"H", consonant("h")},
      {"x", consonant(kSDotBelow)},
      {"z", consonant("y")},
      {"Y", consonant(kYDotAbove)},
      {"a", vowel(kAMacron)},
      {"i", vowel("i")},
      {"I", vowel(kIMacron)},
      {"u", vowel("u")},
      {"U", vowel(kUMacron)},
      {"e", vowel(kEMacron)},
      {"o", vowel("a")},  // the inherent vowel
      {"O", vowel(kOMacron)},
  };
  return letters;
}

// The plain ISO reading of a Latin pattern.
std::string plainReading(std::string_view pattern) {
  std::vector<std::pair<std::string, Letter>> parts;
  while (!pattern.empty()) {
    bool found = false;
    for (const auto& [latin, letter] : spellingLetters()) {
      if (pattern.starts_with(latin)) {
        parts.emplace_back(latin, letter);
        pattern.remove_prefix(latin.size());
        found = true;
        break;
      }
    }
    if (!found) return "(no plain reading)";
  }
  std::string iso;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::string piece = parts[i].second.iso;
    if (parts[i].first == "n" && i + 1 < parts.size() && !parts[i + 1].second.vowel) {
      const char place = parts[i + 1].second.iso[0];
      if (place == 'k' || place == 'g') piece = kNDotAbove;
      if (place == 'c' || place == 'j') piece = kNTilde;
    }
    iso += piece;
  }
  if (!parts.empty() && !parts.back().second.vowel) iso += "a";
  return iso;
}

class IcuReading {
 public:
  IcuReading() {
    UErrorCode status = U_ZERO_ERROR;
    transliterator_.reset(icu::Transliterator::createInstance("Bengali-Latin", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) transliterator_.reset();
  }
  bool available() const { return transliterator_ != nullptr; }
  std::string read(const std::string& bangla) const {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(bangla);
    transliterator_->transliterate(text);
    std::string result;
    text.toUTF8String(result);
    // ICU marks a syllable boundary with an apostrophe where its spelling
    // would be ambiguous (t'tha); that is no letter of the output.
    std::erase(result, '\'');
    return result;
  }

 private:
  std::unique_ptr<icu::Transliterator> transliterator_;
};

// Rules whose output is deliberately not the plain reading of the pattern,
// with what ICU reads in the output.
struct Deliberate {
  std::string icuReading;
  const char* why;
};

const std::map<std::string, Deliberate>& deliberateCases() {
  static const std::map<std::string, Deliberate> cases = {
      {"ksh", {std::string("ka").append(kSAcute).append("a"), "ka and sha side by side, no hasanta"}},
      {"nsh", {std::string("na").append(kSAcute).append("a"), "na and sha side by side, no hasanta"}},
      {"lkh", {"lakha", "la and kha side by side"}},
      {"lgh", {"lagha", "la and gha side by side"}},
      {"lph", {"lapha", "la and pha side by side"}},
      {"mpl", {"mapla", "ma followed by the conjunct pa-la"}},
      {"Ngr", {std::string(kNDotAbove).append("ara"), "nga and ra side by side"}},
      {"NGr", {std::string(kNTilde).append("ara"), "nya and ra side by side"}},
      // ICU writes the anusvara as n before a consonant.
      {"ngr", {"nra", "anusvara and ra"}},
      {"ng", {"\u1E41", "anusvara at the end of a syllable"}},
      {"ngoh", {"nha", "anusvara and ha"}},
      {"nghh", {"nha", "anusvara and ha"}},
      {"hmm", {"huma", "ha with the u sign, then ma"}},
      {"HH", {"\u1E25", "visarga"}},
      {"g``", {"", "a bare hasanta"}},
      {"t``", {"\u1E6F", "khanda ta"}},
      {"h``", {"\u200C", "hasanta and zero width non-joiner"}},
  };
  return cases;
}

struct NamedList {
  const char* name;
  RuleList rules;
};

const std::vector<NamedList>& contextFreeLists() {
  namespace r = transliterationRules;
  static const std::vector<NamedList> lists = {
      {"k", r::k},   {"g", r::g},   {"n", r::n},   {"c", r::c},   {"j", r::j},
      {"t", r::t},   {"d", r::d},   {"pf", r::pf}, {"bv", r::bv}, {"m", r::m},
      {"l", r::l},   {"h", r::h},   {"s", r::s},
  };
  return lists;
}

TEST(TransliterationIcu, ContextFreeRulesReadAsTheirPatterns) {
  const IcuReading icu;
  ASSERT_TRUE(icu.available()) << "ICU has no Bengali-Latin transliterator";
  const PhoneticEngine engine;
  std::set<std::string> deliberateSeen;
  for (const NamedList& list : contextFreeLists()) {
    for (const TransliterationRule& rule : list.rules) {
      const std::string pattern(rule.pattern);
      const std::string reading = icu.read(engine.ruleText(rule));
      const auto deliberate = deliberateCases().find(pattern);
      if (deliberate != deliberateCases().end()) {
        deliberateSeen.insert(pattern);
        EXPECT_EQ(reading, deliberate->second.icuReading)
            << "list " << list.name << ", pattern " << pattern << " (" << deliberate->second.why << ")";
        EXPECT_NE(reading, plainReading(pattern))
            << "pattern " << pattern << " now reads plainly; drop it from the deliberate cases";
      } else {
        EXPECT_EQ(reading, plainReading(pattern)) << "list " << list.name << ", pattern " << pattern;
      }
    }
  }
  for (const auto& [pattern, deliberate] : deliberateCases()) {
    EXPECT_TRUE(deliberateSeen.contains(pattern)) << "no rule has the pattern " << pattern;
  }
}

TEST(TransliterationIcu, ContextFreeDriverOutputsReadAsTheirWords) {
  const IcuReading icu;
  ASSERT_TRUE(icu.available());
  PhoneticEngine engine;
  // Digits come back as the same ASCII digits.
  for (char digit = '0'; digit <= '9'; ++digit) {
    const std::string word(1, digit);
    EXPECT_EQ(icu.read(engine.transliterate(word)), word);
  }
  for (const char* word : {"q", "z", "Y", "R", "Rg", "Rh"}) {
    EXPECT_EQ(icu.read(engine.transliterate(word)), plainReading(word)) << "word " << word;
  }
}

}  // namespace
}  // namespace sulip

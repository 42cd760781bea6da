// Whole words through the transliterator: the driver's own rules, the
// contexts it reads, and words that cross several handlers.

#include <gtest/gtest.h>

#include <string>

#include "PhoneticTestSupport.h"
#include "phonetic/PhoneticEngine.h"

namespace sulip {
namespace {

using test::codePoints;

// bangla is written as space-separated four-digit hex code points, in the form codePoints gives
// (for example "0995 09BE").
struct WordCase {
  const char* typed;   // as typed; normalised by the transliterator
  const char* bangla;  // expected code points
};

// All cases share one engine, so any state that one transliterate call left behind would show up
// in the words after it. The typed word is named in each failure.
void expectWords(PhoneticEngine& engine, std::initializer_list<WordCase> cases) {
  for (const WordCase& c : cases) {
    EXPECT_EQ(codePoints(engine.transliterate(c.typed)), c.bangla) << "word \"" << c.typed << "\"";
  }
}

// A vowel at the start of a word gives the independent letter (a gives 0986). After a consonant it
// gives the vowel sign (ka gives 09BE). A trailing backtick forces the sign form, so "a`" gives
// only 09BE. "ee" joins into ii (0988), and a third e starts a new letter (098F). Z writes hasanta
// and ya (09CD 09AF), and after a lone vowel it sits on the letter a (0985).
TEST(TransliterateWords, VowelsAndTheirContexts) {
  PhoneticEngine engine;
  expectWords(engine, {
      {"", ""},
      {"ami", "0986 09AE 09BF"},
      {"Ami", "0986 09AE 09BF"},
      {"kha", "0996 09BE"},  // the a follows the h that the k rule consumed
      {"a`", "09BE"},
      {"ki`", "0995 09BF"},
      {"k`a", "0995 0986"},  // a dropped backtick still separates
      {"aZ", "0985 09CD 09AF 09BE"},
      {"kaZ", "0995 0985 09CD 09AF 09BE"},
      {"kZa", "0995 09CD 09AF 09BE"},
      {"ee", "0988"},
      {"kee", "0995 09C0"},
      {"eee", "0988 098F"},
      {"ee`", "0988"},
      {"iu", "0987 0989"},
      {"ew", "098F 0993"},
      {"kI", "0995 09C0"},
      {"I", "0988"},
      {"kU", "0995 09C2"},
      {"U`", "09C2"},
      {"u", "0989"},
      {"e`", "09C7"},
      {"ke", "0995 09C7"},
      {"1a", "09E7 0986"},
  });
}

// w after a consonant becomes hasanta and ba (09CD 09AC), while alone or after a vowel it becomes
// the letter O (0993). x spells e with the conjunct k-hasanta-s. A plain r before Z or y takes a
// zero width joiner (200D) before the hasanta, while after a consonant r joins with hasanta and no
// joiner.
TEST(TransliterateWords, ConsonantsOfTheDriver) {
  PhoneticEngine engine;
  expectWords(engine, {
      {"wa", "0993 09DF 09BE"},
      {"we", "0993 09DF 09C7"},
      {"kw", "0995 09CD 09AC"},
      {"kwa", "0995 09CD 09AC 09BE"},
      {"1w", "09E7 0993"},
      {"w", "0993"},
      {"aw", "0986 0993"},
      {"x", "098F 0995 09CD 09B8"},
      {"ax", "0986 0995 09CD 09B8"},
      {"q", "0995"},
      {"Q", "0995"},
      {"z", "09AF"},
      {"ry", "09B0 200D 09CD 09AF"},
      {"arZ", "0986 09B0 200D 09CD 09AF"},
      {"krZ", "0995 09CD 09B0 09CD 09AF"},
      {"RZ", "09DC 09CD 09AF"},
      // Only a lower-case r y w x before the r makes it stand alone.
      {"Yry", "09DF 09CD 09B0 09CD 09AF"},
      {"wry", "0993 09B0 200D 09CD 09AF"},
      {"yrZ", "09DF 09B0 200D 09CD 09AF"},
      {"xrZ", "098F 0995 09CD 09B8 09B0 200D 09CD 09AF"},
      {"kY", "0995 09DF"},
      {"Ya", "09DF 09BE"},
      {"Z", "09CD 09AF"},
      {"y", "09DF"},
      {"ky", "0995 09CD 09AF"},
  });
}

// Two commas give hasanta and zero width non-joiner, and a third comma is copied as itself. Two
// colons give the visarga (0983) and a third is copied. A lone caret gives chandrabindu (0981),
// and a caret with a backtick stays a caret. A backtick alone writes nothing, and a sign no rule
// knows, such as ? # %, is copied.
TEST(TransliterateWords, PunctuationAndSigns) {
  PhoneticEngine engine;
  expectWords(engine, {
      {",,", "09CD 200C"},
      {",,,", "09CD 200C 002C"},
      {",", "002C"},
      {"::", "0983"},
      {":::", "0983 003A"},
      {":", "003A"},
      {"^`", "005E"},
      {"^", "0981"},
      {"$", "09F3"},
      {"`", ""},
      {"``", ""},
      {" ", "0020"},
      {"?", "003F"},
      {"a#", "0986 0023"},
      {"%", "0025"},
      {"0123456789", "09E6 09E7 09E8 09E9 09EA 09EB 09EC 09ED 09EE 09EF"},
  });
}

// The bytes 0xE0 0xA6 after the a are copied raw after its letter (E0 A6 86). The NUL test builds
// a std::string with an explicit length, so the leading zero byte is part of the word and is
// copied.
TEST(TransliterateWords, BytesNoRuleKnowsAreCopied) {
  PhoneticEngine engine;
  // Bytes from 0x80 up pass unchanged, even when they do not form UTF-8.
  EXPECT_EQ(engine.transliterate("a\xE0\xA6"), "\xE0\xA6\x86\xE0\xA6");
  EXPECT_EQ(engine.transliterate(std::string("\0a", 2)), std::string("\0\xE0\xA6\x86", 4));
}

// "rri" gives vocalic r (098B), or its sign (09C3) after a consonant or before a backtick. "rr"
// before a consonant, a digit or a period writes ra with hasanta (reph), while before a vowel, r
// or the end it writes two plain ra. R is 09DC, and Rh is 09DD.
TEST(TransliterateWords, RulesForR) {
  PhoneticEngine engine;
  expectWords(engine, {
      {"rri", "098B"},
      {"krri", "0995 09C3"},
      {"arri", "0986 098B"},
      {"arri`", "0986 09C3"},
      {"rri`", "09C3"},
      {"karrm", "0995 09BE 09B0 09CD 09AE"},
      {"karr", "0995 09BE 09B0 09B0"},
      {"arra", "0986 09B0 09B0 09BE"},
      {"arrr", "0986 09B0 09B0 09B0"},
      {"arrR", "0986 09B0 09CD 09DC"},
      {"arr1", "0986 09B0 09CD 09E7"},
      {"arr.", "0986 09B0 09CD 0964"},
      {"krrk", "0995 09CD 09B0 09B0 0995"},
      {"kr", "0995 09CD 09B0"},
      {"ar", "0986 09B0"},
      {"1r", "09E7 09B0"},
      {"r", "09B0"},
      {"yr", "09DF 09B0"},
      {"Zr", "09CD 09AF 09B0"},
      {"Yr", "09DF 09CD 09B0"},
      {"Rr", "09DC 09CD 09B0"},
      {"Rg", "09DC 09CD 0997"},
      {"Rh", "09DD"},
      {"RR", "09DC 09DC"},
      {"Rgh", "09DC 09CD 0997 09B9"},
      // The reph keeps its hasanta before the letters whose own rule starts
      // with one; both stay, as the rules are written.
      {"arrw", "0986 09B0 09CD 09CD 09AC"},
      {"arry", "0986 09B0 09CD 200D 09CD 09AF"},
  });
}

// One or two periods give dari (0964). A run of three becomes three ASCII periods, and the fourth
// and fifth then become dari again. A period between digits, or before a digit at the start, stays
// 002E, while a period after a digit at the end is dari.
TEST(TransliterateWords, RulesForThePeriod) {
  PhoneticEngine engine;
  expectWords(engine, {
      {".", "0964"},
      {"..", "0964 0964"},
      {"...", "002E 002E 002E"},
      {"....", "002E 002E 002E 0964"},
      {".....", "002E 002E 002E 0964 0964"},
      {".`", "002E"},
      {"1.5", "09E7 002E 09EB"},
      {"3.8", "09E9 002E 09EE"},
      {"1.", "09E7 0964"},
      {"3..5", "09E9 0964 0964 09EB"},
      {".5", "002E 09EB"},
  });
}

// With numpadDecimal set, every period is copied as 002E: after a digit at the end, in pairs, and
// between letters.
TEST(TransliterateWords, KeypadDecimalKeepsEveryPeriodAcrossWords) {
  PhoneticEngine engine;
  engine.numpadDecimal = true;
  expectWords(engine, {
      {"3.5", "09E9 002E 09EB"},
      {"..", "002E 002E"},
      {"1.", "09E7 002E"},
      {"a.b", "0986 002E 09AC"},
      {"...", "002E 002E 002E"},
  });
  // The transliterator never changes the flag itself.
  EXPECT_TRUE(engine.numpadDecimal);
  // Once the flag is cleared, the same words get dari again, so the flag is read on each call.
  engine.numpadDecimal = false;
  expectWords(engine, {{"..", "0964 0964"}, {"1.", "09E7 0964"}});
}

// o at the start of a word gives 0985, and after a consonant it writes nothing, being the inherent
// vowel. "oo" gives u (0989), or its sign 09C1 after a consonant. O gives 0993 or its sign 09CB,
// and OI and OU give 0990 and 0994 or their signs.
TEST(TransliterateWords, VowelsOAndCapitalO) {
  PhoneticEngine engine;
  expectWords(engine, {
      {"o", "0985"},
      {"oo", "0989"},
      {"ooo", "0989 0985"},
      {"ko", "0995"},
      {"koo", "0995 09C1"},
      {"ko`", "0995"},
      {"ao", "0986 0993"},
      {"Oo", "0993 0993"},
      {"1o", "09E7 0985"},
      {"o`", ""},
      {"o``", ""},
      {"O", "0993"},
      {"OI", "0990"},
      {"OU", "0994"},
      {"kO", "0995 09CB"},
      {"kOI", "0995 09C8"},
      {"kOU", "0995 09CC"},
      {"O`", "09CB"},
      {"aO", "0986 0993"},
      {"Oi", "0993 0987"},
      {"bOU`", "09AC 09CC"},
  });
}

// Typed capitals first go through normalizeCase, so K, C, M, V, B, L and E act as lower case. T,
// D, S and H stay capital. That is why "LT" conjoins l with retroflex T (09B2 09CD 099F), while
// "Lt" writes l and dental t side by side.
TEST(TransliterateWords, TypedCapitalsAfterNormalisation) {
  PhoneticEngine engine;
  expectWords(engine, {
      {"Kh", "0996"},
      {"Ch", "099B"},
      {"TM", "099F 09CD 09AE"},
      {"DV", "09A1 09AD"},
      {"PT", "09AA 09CD 099F"},
      {"BL", "09AC 09CD 09B2"},
      {"LK", "09B2 09CD 0995"},
      {"LT", "09B2 09CD 099F"},
      {"Lt", "09B2 09A4"},
      {"SC", "09B6 09CD 099A"},
      {"SH", "09B6 09B9"},
      {"ST", "09B6 099F"},
      {"E", "098F"},
      {"kE", "0995 09C7"},
  });
}

// Each word crosses more than one handler. In "ttt" the first two t form a conjunct and the third
// stands alone. In "bangla", ng after a vowel gives the anusvara (0982). In "HHH", two H give the
// visarga and the third gives ha.
TEST(TransliterateWords, RunsThroughSeveralHandlers) {
  PhoneticEngine engine;
  expectWords(engine, {
      {"ttt", "09A4 09CD 09A4 09A4"},
      {"ttth", "09A4 09CD 09A4 09A5"},
      {"Tt", "099F 09A4"},
      {"Dd", "09A1 09A6"},
      {"ddd", "09A6 09CD 09A6 09A6"},
      {"mppl", "09AE 09CD 09AA 09AA 09CD 09B2"},
      {"ff", "09AB 09AB"},
      {"ppp", "09AA 09CD 09AA 09AA"},
      {"bv", "09AC 09AD"},
      {"vb", "09AD 09AC"},
      {"vv", "09AD 09AD"},
      {"mmm", "09AE 09CD 09AE 09AE"},
      {"mTh", "09AE 09A0"},
      {"lll", "09B2 09CD 09B2 09B2"},
      {"lbhl", "09B2 09CD 09AD 09B2"},
      {"HHH", "0983 09B9"},
      {"hH", "09B9 09B9"},
      {"Hh", "09B9 09B9"},
      {"hmmm", "09B9 09C1 09AE 09AE"},
      {"ss", "09B8 09B8"},
      {"SS", "09B6 09B6"},
      {"kshN", "0995 09B6 09A3"},
      {"bangla", "09AC 09BE 0982 09B2 09BE"},
      {"amar", "0986 09AE 09BE 09B0"},
      {"sonar", "09B8 09A8 09BE 09B0"},  // o after s writes nothing
      {"shOnar", "09B6 09CB 09A8 09BE 09B0"},
  });
}

// Every word ends: the loop stops right past the last byte, for every word
// of up to three bytes over the letters, digits and signs the rules know.
TEST(TransliterateWords, EveryShortWordEndsPastItsLastByte) {
  PhoneticEngine engine;
  // 66 bytes in all: the 52 letters, four digits, eight signs including space and the backtick,
  // and two high bytes. That makes 66 one-byte, 4356 two-byte and 287496 three-byte words.
  const std::string alphabet =
      "aAbBcCdDeEfFgGhHiIjJkKlLmMnNoOpPqQrRsStTuUvVwWxXyYzZ0159.,:^$`~ \x80\xFF";
  std::string word;
  auto check = [&] {
    engine.transliterate(word);
    // An empty word ends at 2, as in the primitive test, and any other word ends at its size + 1
    // (for example "abc" ends at 4). A rule that stopped early or ran past the end would fail
    // here.
    ASSERT_EQ(engine.position, static_cast<std::int32_t>(word.empty() ? 2 : word.size() + 1))
        << "word \"" << word << "\"";
  };
  for (char a : alphabet) {
    word = std::string(1, a);
    check();
    for (char b : alphabet) {
      word = std::string{a, b};
      check();
      for (char c : alphabet) {
        word = std::string{a, b, c};
        check();
      }
    }
  }
}

}  // namespace
}  // namespace sulip

// The default layouts with the Traditional typing script: signs typed in the
// order they are drawn come out in Unicode order, and a sign typed after its
// consonant at the end of a word stays there.

#include <gtest/gtest.h>

#include "FixedLayoutFixture.h"

namespace sulip::testing {
namespace {

class TraditionalTypingTest : public FixedLayoutFixture {
 protected:
  void SetUp() override { useDefaultLayout("unijoy.skbl", true); }
};

TEST_F(TraditionalTypingTest, KeysToText) {
  // Unijoy keys: j KA, k TA, n SA, N SSA, v RA, d I-sign, c E-sign, C AI-sign,
  // x O-sign, X AU-sign, f AA-sign, g hasanta, Z ya-phala, z ra-phala,
  // A reph.
  struct Case {
    const char* keys;
    const char16_t* expected;
  };
  const Case cases[] = {
      {"dj", u"\u0995\u09BF"},                        // I-sign before KA: KA I-sign
      {"cjk", u"\u0995\u09C7\u09A4"},                 // E-sign comes out after KA, before TA
      {"Cj", u"\u0995\u09C8"},                        // AI-sign
      {"xj", u"\u0995\u09CB"},                        // O-sign in one code point
      {"Xj", u"\u0995\u09CC"},                        // AU-sign in one code point
      {"cjf", u"\u0995\u09C7\u09BE"},                 // O typed as its two parts
      {"cjgN", u"\u0995\u09CD\u09B7\u09C7"},          // the hasanta joins KSSA under the sign
      {"cjZ", u"\u0995\u09CD\u09AF\u09C7"},           // a ya-phala goes under the sign too
      {"dnzk", u"\u09B8\u09CD\u09B0\u09BF\u09A4"},    // and a ra-phala
      {"jA", u"\u09B0\u09CD\u0995"},                  // the reph typed after its consonant
      {"jAk", u"\u09B0\u09CD\u0995\u09A4"},
      {"dvgj", u"\u09B0\u09CD\u0995\u09BF"},          // the sign before RA hasanta KA: the hasanta takes it back
      {"gf", u"\u0986"},                              // hasanta + AA-sign: the vowel AA
      {"gd", u"\u0987"},                              // hasanta + I-sign: the vowel I
      {"jgk", u"\u0995\u09CD\u09A4"},                 // a hasanta without a held sign joins
      {"d j", u"\u09BF \u0995"},                      // a held sign is never dropped
      {"jd ", u"\u0995\u09BF "},                       // a sign after its consonant ends the word there
      {"dj\bd", u"\u0995"},                           // a sign after Backspace waits for its consonant
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    freshProcessor();
    desktop.application().setText(u"");
    typeUs(c.keys);
    EXPECT_EQ(text(), c.expected);
  }
}

// Probhat is typed in Unicode order; a sign at the end of a word comes out
// after its consonant whichever typing style is in force.
class ProbhatTypingTest : public FixedLayoutFixture {};

TEST_F(ProbhatTypingTest, ASignEndingAWordStaysAfterItsConsonantInEitherStyle) {
  // Probhat keys: v AA, m MA, k KA, t TTA, u U-sign, i I-sign, [ E-sign,
  // { AI-sign, ] O-sign, } AU-sign, a AA-sign, L anusvara, . danda, ,
  // comma, 1 digit one.
  struct Case {
    const char* keys;
    const char16_t* expected;
  };
  const Case cases[] = {
      {"vmi ", u"\u0986\u09AE\u09BF "},
      {"ki ", u"\u0995\u09BF "},
      {"k[ ", u"\u0995\u09C7 "},
      {"k{ ", u"\u0995\u09C8 "},
      {"k] ", u"\u0995\u09CB "},
      {"k} ", u"\u0995\u09CC "},
      {"ki\r", u"\u0995\u09BF\r"},
      {"vmi. tumi,", u"\u0986\u09AE\u09BF\u0964 \u099F\u09C1\u09AE\u09BF,"},
      {"ki1", u"\u0995\u09BF\u09E7"},
      {"kiL", u"\u0995\u09BF\u0982"},   // anusvara after the sign
      {"k[a ", u"\u0995\u09C7\u09BE "},  // O typed as its two parts, in their order
  };
  for (bool withScript : {false, true}) {
    useDefaultLayout("probhat.skbl", withScript);
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.keys << (withScript ? " traditional" : " default"));
      freshProcessor();
      desktop.application().setText(u"");
      typeUs(c.keys);
      EXPECT_EQ(text(), c.expected);
    }
  }
}

TEST_F(ProbhatTypingTest, TheTraditionalStyleStillPutsASignTypedFirstAfterTheNextConsonant) {
  useDefaultLayout("probhat.skbl", true);
  typeUs("vimk ");
  EXPECT_EQ(text(), u"\u0986\u09AE\u09BF\u0995 ");
}

}  // namespace
}  // namespace sulip::testing

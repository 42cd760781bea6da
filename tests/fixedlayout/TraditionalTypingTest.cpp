// The default Unijoy layout with the Traditional typing script: signs typed
// in the order they are drawn come out in Unicode order.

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
      {"d j", u" \u0995"},                            // Space drops the held sign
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

}  // namespace
}  // namespace sulip::testing

#include <gtest/gtest.h>

#include <algorithm>

#include "EncodingTestSupport.h"

namespace sulip {
namespace {

// Bangla letters by code point.
constexpr char16_t ka = u'\u0995', kha = u'\u0996', ssa = u'\u09B7', ra = u'\u09B0', ya = u'\u09AF';
constexpr char16_t hasanta = u'\u09CD', signI = u'\u09BF', signE = u'\u09C7', signAi = u'\u09C8';
constexpr char16_t signAa = u'\u09BE', auLength = u'\u09D7', signO = u'\u09CB', signAu = u'\u09CC';
constexpr char16_t candrabindu = u'\u0981';

struct OrderCase {
  std::u16string from;
  std::u16string to;
};

class EncodingConverterTest : public EncodingTest {
 protected:
  // The classes of the examples: Bangla consonants, pre "ি", "ে", "ৈ", post
  // "া", "ী", "ু", "ূ", "ৃ", "ৗ", extra "র", joiner "্".
  void loadReorder(const char* fixtureName) {
    ASSERT_TRUE(processor.readConverterEncoding(globals, install(fixtureName), false));
  }

  // An encoding of the reordering classes with the given cMap.
  void loadWithMap(std::string_view encoding, std::string_view cMapJson) {
    const std::string text = head(R"("Mapped")", encoding,
                                  std::string(R"("chars": [{"pre": "\u09BF,\u09C7", "cons": "\u0995", "joiner": "\u09CD", "extra": "\u09B0"}], "cMap": )") +
                                      std::string(cMapJson));
    ASSERT_TRUE(processor.readConverterEncoding(globals, write("mapped.enc", text), false));
  }
};

TEST_F(EncodingConverterTest, ToVisualOrder) {
  loadReorder("reorder-legacy.enc");
  const OrderCase cases[] = {
      {{ka, signI}, {signI, ka}},
      {{ka, hasanta, ka, signI}, {signI, ka, hasanta, ka}},
      {{ka, signI, ka, signI}, {signI, ka, signI, ka}},
      {{ra, hasanta, ka, signI}, {signI, ka, ra, hasanta}},
      {{ra, hasanta, ka, hasanta, ssa, signE}, {signE, ka, hasanta, ssa, ra, hasanta}},
      {{ra, hasanta, ka, signAa}, {ka, ra, hasanta, signAa}},
      // The "র" inside the conjunct "ক্র" forms no reph.
      {{ka, hasanta, ra, hasanta, ka, signI}, {signI, ka, hasanta, ra, hasanta, ka}},
      // A sign after a space moves in front of the space.
      {{ka, u' ', signI}, {ka, signI, u' '}},
      // A leading sign stays; one character is returned as it is.
      {{signI, ka}, {signI, ka}},
      {{signI}, {signI}},
      {{ka}, {ka}},
      {u"", u""},
      // A reph at the very end has no group to go behind.
      {{ka, ra, hasanta}, {ka, ra, hasanta}},
      // Two pre-base signs at the start used to swap back and forth for ever.
      {{signI, signI, signI}, {signI, signI, signI}},
      {{signAi, signE, signI}, {signE, signI, signAi}},
      {{ka, signI, signI}, {signI, signI, ka}},
      {{ka, signE, signI}, {signE, signI, ka}},
  };
  for (const OrderCase& c : cases) {
    EXPECT_EQ(processor.toVisualOrder(c.from), c.to) << "case of size " << c.from.size();
  }
}

TEST_F(EncodingConverterTest, ToVisualOrderAlwaysEndsAndKeepsTheCharacters) {
  loadReorder("reorder-legacy.enc");
  // Every text of up to four characters over the characters that drive the
  // reordering: no hang, no lost or added character.
  const std::u16string alphabet{ka, ra, hasanta, signI, signE, signAa, u' '};
  std::u16string text;
  const auto check = [&](const auto& self, std::size_t length) -> void {
    if (length == text.size()) {
      std::u16string visual = processor.toVisualOrder(text);
      std::u16string sortedIn = text;
      std::sort(sortedIn.begin(), sortedIn.end());
      std::sort(visual.begin(), visual.end());
      ASSERT_EQ(visual, sortedIn);
      return;
    }
    for (char16_t c : alphabet) {
      text.push_back(c);
      self(self, length);
      text.pop_back();
    }
  };
  for (std::size_t length = 1; length <= 4; ++length) check(check, length);
}

TEST_F(EncodingConverterTest, ToLogicalOrder) {
  loadReorder("reorder-unicode.enc");
  const OrderCase cases[] = {
      {{signI, ka}, {ka, signI}},
      {{signE, ka, signAa}, {ka, signO}},
      {{signE, ka, auLength}, {ka, signAu}},
      {{signE, ka, hasanta, ssa, signAa}, {ka, hasanta, ssa, signO}},
      {{ka, ra, hasanta}, {ra, hasanta, ka}},
      {{signI, ka, ra, hasanta}, {ra, hasanta, ka, signI}},
      {{ka, signAa, ra, hasanta}, {ra, hasanta, ka, signAa}},
      {{ka, signAa, hasanta, ya}, {ka, hasanta, ya, signAa}},
      {{ka, candrabindu, signAa}, {ka, signAa, candrabindu}},
      {{signI, u' ', ka}, {signI, u' ', ka}},
      {{ka, signI}, {ka, signI}},
      // A reph at the start has nothing before it; "র" in a conjunct is no reph.
      {{ra, hasanta, ka}, {ra, hasanta, ka}},
      {{ka, hasanta, ra, hasanta, signAa}, {ka, hasanta, ra, hasanta, signAa}},
      {u"", u""},
      {{signI}, {signI}},
  };
  for (const OrderCase& c : cases) {
    EXPECT_EQ(processor.toLogicalOrder(c.from), c.to) << "case of size " << c.from.size();
  }
}

TEST_F(EncodingConverterTest, SignTests) {
  loadReorder("reorder-legacy.enc");
  EXPECT_TRUE(EncodingProcessor::isDiacriticSign(u"\u0982"));
  EXPECT_TRUE(EncodingProcessor::isDiacriticSign(u"\u0983"));
  EXPECT_TRUE(EncodingProcessor::isDiacriticSign(u"\u0981"));
  EXPECT_FALSE(EncodingProcessor::isDiacriticSign(u"\u0981\u0981"));
  EXPECT_FALSE(EncodingProcessor::isDiacriticSign(u""));
  for (const char16_t* blank : {u" ", u"\t", u"\n", u"\r"}) EXPECT_TRUE(EncodingProcessor::isBlank(blank));
  for (const char16_t* other : {u"", u"  ", u"\v", u"\u00A0", u"a"}) EXPECT_FALSE(EncodingProcessor::isBlank(other));
  EXPECT_TRUE(processor.vowelSignAt(u"\u09BF", 2));
  EXPECT_FALSE(processor.vowelSignAt(u"\u09BF", 1));
  EXPECT_TRUE(processor.vowelSignAt(u"\u09BE", 1));
  EXPECT_FALSE(processor.vowelSignAt(u"\u0995", 5));
  EXPECT_FALSE(processor.vowelSignAt(u"", 5));
}

TEST_F(EncodingConverterTest, UnicodeToLegacyFixedSteps) {
  // With an empty cMap only the fixed steps and the reordering act.
  loadReorder("reorder-legacy.enc");
  const OrderCase cases[] = {
      // One leading dependent sign is dropped, a second one stays.
      {{signI, ka}, {ka}},
      {{signO, signI, ka}, {signI, ka}},
      {{signAa, ka}, {signAa, ka}},
      // o and au are split, then reordered.
      {{ka, signO}, {signE, ka, signAa}},
      {{ka, signAu}, {signE, ka, auLength}},
      // The nukta letters are joined into single code points.
      {u"\u09A1\u09BC\u09A2\u09BC\u09AF\u09BC", u"\u09DC\u09DD\u09DF"},
  };
  for (const OrderCase& c : cases) {
    EXPECT_EQ(processor.convertText(globals, c.from), c.to) << "case of size " << c.from.size();
  }
}

TEST_F(EncodingConverterTest, LegacyToUnicodeWithEmptyMapReordersOnly) {
  loadReorder("reorder-unicode.enc");
  EXPECT_EQ(processor.convertText(globals, std::u16string{signI, ka, signI, ka}), (std::u16string{ka, signI, ka, signI}));
  EXPECT_EQ(processor.convertText(globals, std::u16string{signE, ka, signAa}), (std::u16string{ka, signO}));
  // The direction is off while the converter's encoding name is empty.
  converterEncodingName.clear();
  EXPECT_EQ(processor.convertText(globals, std::u16string{signI, ka}), (std::u16string{signI, ka}));
}

TEST_F(EncodingConverterTest, NothingLoadedReturnsTheInput) {
  const std::u16string text{signO, ka, signI, u'.'};
  EXPECT_EQ(processor.convertText(globals, text), text);
  install("reorder-legacy.enc");
  processor.listConverterEncodings(globals);
  EXPECT_EQ(processor.convertText(globals, text), text);
}

TEST_F(EncodingConverterTest, CharacterMapAppliesKeysAsPatternsInFileOrder) {
  // Later keys see what earlier ones produced; "." is a pattern.
  loadWithMap(R"("Legacy")", R"([{"\u0995": "k"}, {"k": "K", "\u09BF": "i"}])");
  EXPECT_EQ(processor.convertText(globals, std::u16string{ka, signI}), u"iK");

  loadWithMap(R"("Legacy")", R"([{".": "x"}])");
  EXPECT_EQ(processor.convertText(globals, u"ab"), u"xx");

  // "$$" and "\\" in a value give the character itself; groups work.
  loadWithMap(R"("Legacy")", R"j([{"a": "$$"}, {"b": "\\\\"}, {"(c)(d)": "$2$1"}])j");
  EXPECT_EQ(processor.convertText(globals, u"abcd"), u"$\\dc");

  // A key that can only match the empty text does nothing.
  loadWithMap(R"("Legacy")", R"([{"x*": "y"}, {"^": "z"}])");
  EXPECT_EQ(processor.convertText(globals, u"ab"), u"ab");
}

TEST_F(EncodingConverterTest, RightQuotesAreLeftAloneOnlyIntoLegacy) {
  const char* map = R"([{"\u2019": "'", "\u201D": "\"", "\u2018": "`"}])";
  loadWithMap(R"("Legacy")", map);
  EXPECT_EQ(processor.convertText(globals, u"\u2018a\u2019 \u201Db\u201D"), u"`a\u2019 \u201Db\u201D");
  loadWithMap(R"("Unicode")", map);
  EXPECT_EQ(processor.convertText(globals, u"\u2018a\u2019 \u201Db\u201D"), u"`a' \"b\"");
}

TEST_F(EncodingConverterTest, EmptyOrInvalidKeyIsAnErrorTheCallerSees) {
  for (const char* map : {R"([{"(": "x"}])", R"([{"": "x"}])", R"([{"a": "b"}, {"[": "x"}])"}) {
    SCOPED_TRACE(map);
    loadWithMap(R"("Legacy")", map);
    EXPECT_THROW(processor.convertText(globals, u"abc"), RegexError);
    loadWithMap(R"("Unicode")", map);
    EXPECT_THROW(processor.convertText(globals, u"abc"), RegexError);
  }
  // The processor stays usable.
  loadWithMap(R"("Legacy")", R"([{"a": "b"}])");
  EXPECT_EQ(processor.convertText(globals, u"abc"), u"bbc");
}

TEST_F(EncodingConverterTest, LoneSurrogatesPassThrough) {
  loadWithMap(R"("Legacy")", R"([{"\u0995": "k"}])");
  const std::u16string text{ka, char16_t{0xD800}, ka, char16_t{0xDFFF}};
  EXPECT_EQ(processor.convertText(globals, text), (std::u16string{u'k', char16_t{0xD800}, u'k', char16_t{0xDFFF}}));
}

}  // namespace
}  // namespace sulip

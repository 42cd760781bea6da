// Sequence replacement over the typed history, and typing in the legacy
// typing encodings.

#include <gtest/gtest.h>

#include <random>

#include "FixedLayoutFixture.h"
#include "layouts/EncodingProcessor.h"

namespace sulip::testing {
namespace {

class SequencesTest : public FixedLayoutFixture {
 protected:
  SequencesTest() {
    useKeys({{u"A", u"a"},
             {u"B", u"b"},
             {u"C", u"c"},
             {u"P", u"p", u"pending"},
             {u"X", u"x", u"exchar"}});
  }
  // How many Backspaces the program sent since the last clear.
  int backspacesSent() {
    int count = 0;
    for (const auto& call : desktop.keyboard().sendInputCalls()) {
      for (const auto& input : call.inputs) {
        if (input.vk == vk::kBack && (input.flags & platform::kKeyeventfKeyUp) == 0) ++count;
      }
    }
    return count;
  }
};

TEST_F(SequencesTest, TheLongestMatchingSuffixIsReplaced) {
  struct Case {
    std::u16string from, to;
    const char* keys;
    std::u16string expected;
    int backspaces;
  };
  const Case cases[] = {
      {u"ab", u"X", "ab", u"X", 2},
      {u"ab", u"X", "cab", u"cX", 2},
      {u"abc", u"Y", "\rabc", u"\rY", 3},     // the line break before stays
      {u"a", u"A", "a", u"A", 1},              // one character: only as the whole history
      {u"a", u"A", "ba", u"ba", 0},
      {u"ab", u"X", "a\bb", u"b", 0},          // Backspace between breaks the match
      {u"ap", u"Q", "ap", u"Q", 1},            // the held sign is not in the application
      {u"x\u200Cb", u"Y", "xb", u"Y", 2},      // nor is the mark of the exchar key
      {u"px\u200C", u"Y", "px", u"Y", 1},      // the mark and the sign the key releases
      {u"ab", u"", "ab", u"ab", 0},            // an empty replacement never applies
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    useSequences({{c.from, c.to}});
    freshProcessor();
    desktop.application().setText(u"");
    desktop.keyboard().clearSendInputCalls();
    tapKeys(c.keys);
    EXPECT_EQ(text(), c.expected);
    EXPECT_EQ(backspacesSent(), c.backspaces);
  }
}

TEST_F(SequencesTest, ReplacementsChainAndStayInTheHistory) {
  useSequences({{u"ab", u"X"}, {u"Xc", u"Z"}});
  tapKeys("abc");
  EXPECT_EQ(text(), u"Z");
  EXPECT_EQ(processor().typedHistory, u"abXcZ");
  EXPECT_EQ(processor().currentWord, u"Z");
}

TEST_F(SequencesTest, AReplacementAfterAHeldSignKeepsItsPlace) {
  // p held, a typed and the sign released: the sequence "pa" is found in
  // the history, where the held sign stands before the consonant.
  useSequences({{u"apb", u"W"}});
  tapKeys("pab");
  EXPECT_EQ(text(), u"W");
}

TEST_F(SequencesTest, WithoutEncodingNameTheLayoutsSequencesApply) {
  useSequences({{u"ab", u"X"}});
  g->typingEncodingName = u"";
  tapKeys("ab");
  EXPECT_EQ(text(), u"X");
}

// Passes over suffixes longer than every key of the map are skipped. A key
// too long to ever match makes every pass run, as the plain search did: with
// it and without it, random typing gives the same text and the same state.
TEST_F(SequencesTest, SkippingSuffixesTooLongToMatchChangesNothing) {
  useKeys({{u"A", u"a"},
           {u"B", u"b"},
           {u"P", u"p", u"pending"},
           {u"Q", u"q", u"pending"},
           {u"J", u"j", u"charex2"},
           {u"Z", u"z", u"charex1"},
           {u"L", u"l", u"left"},
           {u"X", u"x", u"exchar"}});
  const std::u16string alphabet = u"abpqjzlx\u200C";
  const std::string keys = "abpqjzlx\b ";
  std::mt19937 random(20261213);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::pair<std::u16string, std::u16string>> sequences;
    for (int i = 0; i < 6; ++i) {
      std::u16string from;
      for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n) from += alphabet[random() % alphabet.size()];
      sequences.emplace_back(from, std::u16string(1, alphabet[random() % 4]) + u"R");
    }
    std::string typed;
    for (int i = 0; i < 30; ++i) typed += keys[random() % keys.size()];

    struct Outcome {
      std::u16string text, history, word, lastOutput;
      std::int32_t counter;
      bool operator==(const Outcome&) const = default;
    };
    auto run = [&](bool withUnmatchableKey) {
      TStrMap map;
      for (const auto& [from, to] : sequences) map.set(from, to);
      if (withUnmatchableKey) map.set(std::u16string(200, u'#'), u"never");
      g->currentLayout.sequences = map;
      freshProcessor();
      desktop.application().setText(u"");
      tapKeys(typed);
      const auto& p = processor();
      return Outcome{text(), p.typedHistory, p.currentWord, p.lastOutput, p.holdCounter};
    };
    SCOPED_TRACE(typed);
    EXPECT_TRUE(run(true) == run(false));
  }
}

class TypingEncodingTest : public FixedLayoutFixture,
                           public ::testing::WithParamInterface<const char16_t*> {
 protected:
  void SetUp() override {
    for (const char* file : {"Sulip.enc", "ANSI.enc"}) install(fs::path("data/encodings") / file, "Encodings");
    useDefaultLayout("unijoy.skbl", false);
    EncodingProcessor& encodings = g->encodingProcessor;
    encodings.listTypingEncodings(g->encodingGlobals());
    ASSERT_TRUE(encodings.selectTypingEncoding(g->encodingGlobals(), GetParam()));
    g->typingEncodingName = GetParam();
    g->unicodeOutput = false;
  }
  std::u16string legacy(std::u16string_view unicode) const { return g->currentTypingEncoding.cMap->get(unicode); }
};

TEST_P(TypingEncodingTest, KeyOutputsAreTypedInTheEncoding) {
  // J types KA, Z the ra-phala (hasanta + RA), both mapped; the digit one
  // is mapped too.
  ASSERT_FALSE(legacy(u"\u0995").empty());
  ASSERT_FALSE(legacy(u"\u09CD\u09B0").empty());
  tapKeys("j");
  EXPECT_EQ(text(), legacy(u"\u0995"));
  tapKeys("z");
  EXPECT_EQ(text(), legacy(u"\u0995") + legacy(u"\u09CD\u09B0"));

  // Outputs that are not one character, or two around a hasanta, stay as
  // they are.
  EXPECT_EQ(processor().toTypingEncoding(u"\u0995\u09BE"), u"\u0995\u09BE");
  EXPECT_EQ(processor().toTypingEncoding(u"\u0995\u09CD\u09B7"), u"\u0995\u09CD\u09B7");
  EXPECT_EQ(processor().toTypingEncoding(u"\u09CD\u09AF"), legacy(u"\u09CD\u09AF"));
}

TEST_P(TypingEncodingTest, TheEncodingsSequencesJoinAConjunct) {
  // KA, hasanta, SSA (J G Shift+N) in the encoding's own sequences.
  const std::u16string typed = legacy(u"\u0995") + legacy(u"\u09CD") + legacy(u"\u09B7");
  const std::u16string conjunct = g->currentTypingEncoding.sequences->get(typed);
  ASSERT_FALSE(conjunct.empty());
  tapKeys("jg");
  desktop.keyboard().press(vk::kShift);
  tapKeys("n");
  desktop.keyboard().release(vk::kShift);
  EXPECT_EQ(text(), conjunct);
}

INSTANTIATE_TEST_SUITE_P(Encodings, TypingEncodingTest, ::testing::Values(u"Sulip", u"ANSI"));

}  // namespace
}  // namespace sulip::testing

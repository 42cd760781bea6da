// The word buffer: separators and the commit they make, Backspace, fixed
// texts, the reset, and the suggestion work each change of the word starts.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "PhoneticTestSupport.h"
#include "SessionFixture.h"
#include "core/Keyboardhook.h"
#include "core/base/TextConversions.h"
#include "dictionaries/UserCandidates.h"
#include "phonetic/PhoneticEngine.h"
#include "platform/VirtualKeys.h"

namespace sulip {
namespace {

using test::u8str;

const std::u16string kAmi = u"\u0986\u09AE\u09BF";

TEST(FindSeparator, FirstSeparatorByteOfTheWord) {
  const PhoneticEngine engine;
  struct Case {
    std::string word;
    bool found;
    std::string separator;
  };
  std::vector<Case> cases = {
      {"", false, ""},
      {"ami", false, ""},
      {"k\xE2\x80\x8C" "a", false, ""},  // the zero-width non-joiner is not one
      {"a.b", false, ""},
      {"ami?", true, "?"},
      {"a(b)", true, "("},
      {"x\xE0", true, "\xE0"},  // the set's Bangla bytes count one by one
      {"x\x8D", true, "\x8D"},
  };
  for (const char c : std::string("?-<>[](){}|/\"=*_!@,")) cases.push_back({std::string("ab") + c, true, std::string(1, c)});
  for (const Case& c : cases) {
    lastSeparator = "stale";
    EXPECT_EQ(PhoneticEngine::findSeparator(c.word, engine.separators), c.found) << c.word;
    EXPECT_EQ(lastSeparator, c.separator) << c.word;
  }
  EXPECT_FALSE(PhoneticEngine::findSeparator("a?", ""));
  EXPECT_EQ(lastSeparator, "");
}

class WordBuffer : public test::SessionFixture {
 protected:
  const std::vector<std::string> rows = {u8str(u8"\u0986\u09AE\u09BF"), u8str(u8"\u0986\u09AE\u09C0"),
                                         u8str(u8"\u0993\u09AE\u09BF")};
  std::string learnt(const std::string& typed) { return g().userCandidates.getCandidate(typed); }
  bool learntFileExists() {
    application.processMessages();
    return std::filesystem::exists(userCandidatesPath());
  }
  // What a fresh start of the program would read back once the GUI thread
  // has run the work the keys left queued.
  std::string saved(const std::string& typed) {
    application.processMessages();
    return UserCandidates().getCandidate(typed);
  }
};

TEST_F(WordBuffer, SeparatorCommitsTheChosenRowAndLearnsIt) {
  offerRows(rows);
  type("ami");
  // The user moved to the second row.
  engine().selectedRow = 1;
  engine().output = rows[1];
  type("?");
  EXPECT_EQ(text(), u"\u0986\u09AE\u09C0?");
  EXPECT_EQ(learnt("ami"), rows[1]);  // the word before the separator
  EXPECT_EQ(saved("ami"), rows[1]);
  EXPECT_TRUE(engine().latinWord.empty());
  EXPECT_TRUE(engine().sentText.empty());
}

TEST_F(WordBuffer, FirstRowOnlyUpdatesAPairLearntBefore) {
  offerRows(rows);
  type("ami,");
  EXPECT_EQ(text(), kAmi + u",");
  EXPECT_EQ(learnt("ami"), "ami");
  EXPECT_FALSE(learntFileExists());  // nothing changed, nothing written

  g().userCandidates.learn(1, "ami", rows[2]);
  type("ami,");
  EXPECT_EQ(learnt("ami"), rows[0]);
  EXPECT_EQ(saved("ami"), rows[0]);
}

TEST_F(WordBuffer, FirstRowReplacesAWordLearntAsItself) {
  // The Latin row was chosen once, so "ami" is learnt as "ami".
  g().userCandidates.learn(1, "ami", "ami");
  offerRows(rows);
  type("ami");  // the user stays on the first row
  type(",");
  EXPECT_EQ(learnt("ami"), rows[0]);
  EXPECT_EQ(saved("ami"), rows[0]);
}

// The keyboard hook must answer quickly, so the learned words are written
// after the key that learns one, from the GUI thread's queue: that key
// returns before any write, and a save that fails (here every write does)
// is told then, while typing goes on.
TEST_F(WordBuffer, LearnedWordsAreSavedAfterTheKeyThatLearnsThem) {
  int writes = 0;
  g().userCandidates = UserCandidates([&writes](const std::filesystem::path&, std::string_view) {
    ++writes;
    return false;
  });
  int told = 0;
  g().userCandidates.setProblemReport([&told](const std::u16string&) { ++told; });
  offerRows(rows);
  const struct {
    const char* commit;
    std::uint32_t key;
    std::u16string typed;
  } cases[] = {
      {"separator", vk::kOem2, u"\u0986\u09AE\u09C0/"},
      {"Space", vk::kSpace, u"\u0986\u09AE\u09C0"},  // with the second row it only confirms
      {"Enter", vk::kReturn, u"\u0986\u09AE\u09C0\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.commit);
    desktop.application().setText(u"");
    type("ami");
    engine().selectedRow = 1;
    engine().output = rows[1];
    const int before = writes;
    tap(c.key);
    EXPECT_EQ(text(), c.typed);
    EXPECT_EQ(learnt("ami"), rows[1]);
    EXPECT_EQ(writes, before) << "written inside the key";
    application.processMessages();
    EXPECT_GT(writes, before);
    EXPECT_EQ(told, 1);
  }
}

TEST_F(WordBuffer, AutomaticPickIsTypedButNotLearnt) {
  search = [this] {
    engine().candidates = rows;
    engine().selectedRow = 2;
    engine().autoPicked = true;
    engine().setOutputAndSend(rows[2]);
  };
  type("ami");
  EXPECT_EQ(text(), u"\u0993\u09AE\u09BF");
  type("-");
  EXPECT_EQ(text(), u"\u0993\u09AE\u09BF-");
  EXPECT_EQ(learnt("ami"), "ami");
  EXPECT_FALSE(learntFileExists());
}

TEST_F(WordBuffer, WithoutSuggestionsTheTransliterationStays) {
  g().settings.sulipPhoneticSuggestions = false;
  offerRows(rows);
  type("ami?");
  EXPECT_EQ(text(), kAmi + u"?");
  EXPECT_EQ(searches, 0);
  EXPECT_EQ(placements, 0);
  EXPECT_EQ(learnt("ami"), "ami");
}

TEST_F(WordBuffer, SelectedRowOutsideTheListCommitsNothing) {
  offerRows(rows);
  type("ami");
  engine().selectedRow = 3;
  engine().output = "garbage";
  type("?");
  EXPECT_EQ(text(), kAmi + u"?");
  EXPECT_EQ(learnt("ami"), "ami");
}

TEST_F(WordBuffer, SeparatorsStandAsWordsOfTheirOwn) {
  offerRows(rows);
  type(",,");  // never a hasanta with a non-joiner
  EXPECT_EQ(text(), u",,");
  type("ami\"k");
  EXPECT_EQ(text(), u",," + kAmi + u"\"\u0995");
  EXPECT_TRUE(g().userCandidates.pairs().empty());
}

TEST_F(WordBuffer, BackspaceOnOneCharacterErasesItAndEndsTheWindow) {
  type("a");
  const int searchesBefore = searches;
  const int placementsBefore = placements;
  EXPECT_FALSE(tap(vk::kBack));  // swallowed
  EXPECT_EQ(text(), u"");
  EXPECT_TRUE(engine().latinWord.empty());
  EXPECT_GE(hides, 1);
  EXPECT_EQ(searches, searchesBefore + 1);  // a search still runs for the empty word
  EXPECT_EQ(placements, placementsBefore);
}

TEST_F(WordBuffer, BackspaceOnAnEmptyWordReachesTheApplication) {
  desktop.application().setText(u"xy");
  EXPECT_TRUE(tap(vk::kBack));
  EXPECT_EQ(text(), u"x");
}

TEST_F(WordBuffer, BackspaceOnAnEmptyWordErasesOnlyWhatWasTyped) {
  desktop.application().setText(u"xyz");
  // The window put one letter in place while `output` holds more.
  engine().setOutputAndSend(u8str(u8"\u0995"));
  engine().output = u8str(u8"\u0995\u0996\u0997");
  EXPECT_TRUE(tap(vk::kBack));
  // The engine's letter, then the application's own Backspace.
  EXPECT_EQ(text(), u"xy");
  EXPECT_TRUE(engine().sentText.empty());
}

TEST_F(WordBuffer, PlacementEveryFourthByte) {
  std::vector<int> after;
  for (const char c : std::string("abcdefghij")) {
    type(std::string(1, c));
    after.push_back(placements);
  }
  EXPECT_EQ(after, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3, 3}));
  EXPECT_EQ(searches, 10);
}

TEST_F(WordBuffer, NonJoinerCountsThreeBytesForThePlacement) {
  type("k");
  EXPECT_EQ(placements, 1);
  tapWithAltGr('Z');  // 4 bytes
  EXPECT_EQ(placements, 1);
  type("a");  // 5 bytes
  EXPECT_EQ(placements, 2);
}

// A run of letters without a break is retyped only in its last part: the
// engine's word stays short, yet the text is that of the whole word, also
// while Backspace takes the word back letter by letter.
TEST_F(WordBuffer, ALongWordIsWorkedOnInItsLastPartOnly) {
  constexpr std::size_t kLongestLive = 128 + 3;  // a key adds at most three bytes
  const auto longestKept = [this] {
    std::size_t longest = 0;
    for (const auto& kept : engine().keptTransliterations) {
      for (const auto& [word, text] : kept) longest = std::max(longest, word.size());
    }
    return longest;
  };

  std::u16string amis;
  for (int i = 0; i < 150; ++i) {
    type("ami");
    amis += kAmi;
  }
  EXPECT_EQ(text(), amis);
  EXPECT_LE(engine().latinWord.size(), kLongestLive);
  EXPECT_LE(longestKept(), kLongestLive) << "no text is kept for the whole word";
  EXPECT_EQ(placements, 113) << "every fourth byte of the whole word";
  for (int i = 0; i < 149 * 3; ++i) tap(vk::kBack);
  EXPECT_EQ(text(), kAmi);
  EXPECT_EQ(engine().latinWord, "ami");
  for (int i = 0; i < 3; ++i) tap(vk::kBack);
  EXPECT_EQ(text(), u"");
  desktop.application().setText(u"x");
  EXPECT_TRUE(tap(vk::kBack)) << "an empty word lets Backspace through";
  EXPECT_EQ(text(), u"");

  // Words of the bytes whose rules look around the cursor, a `~` standing
  // for the non-joiner (three bytes): the text is the whole word's, after
  // every key and every Backspace.
  const std::string bytes = "aeiouAEIOUkgGnNcjJtTdDpfbvmrrrRlhHsSzZyYwxq0123456789..`^::;'~";
  std::mt19937 random(45);
  for (int round = 0; round < 2; ++round) {
    engine().resetSession();
    desktop.application().setText(u"");
    std::string word;
    for (int i = 0; i < 240; ++i) {
      const char c = bytes[random() % bytes.size()];
      if (c == '~') {
        tapWithAltGr('Z');
        word += "\xE2\x80\x8C";
      } else {
        type(std::string(1, c));
        word += c;
      }
      ASSERT_EQ(toUtf8(text()), engine().transliterate(word)) << word;
      ASSERT_LE(engine().latinWord.size(), kLongestLive);
    }
    while (!word.empty()) {
      tap(vk::kBack);
      word.resize(word.size() - (static_cast<unsigned char>(word.back()) >= 0x80 ? 3 : 1));
      ASSERT_EQ(toUtf8(text()), engine().transliterate(word)) << word;
    }
  }
}

TEST_F(WordBuffer, LiteralEndsTheWordAndStandsAlone) {
  type("ami");
  tapWithAltGr('T');
  EXPECT_EQ(text(), kAmi + u"\u09CE");
  EXPECT_TRUE(engine().latinWord.empty());
  type("k");
  EXPECT_EQ(text(), kAmi + u"\u09CE\u0995");
}

TEST_F(WordBuffer, ResetKeepsTheRowTheFlagsAndTheTransliteration) {
  offerRows(rows);
  type("ami");
  PhoneticEngine& e = engine();
  e.selectedRow = 2;
  e.autoPicked = true;
  e.numpadDecimal = true;
  const int hidesBefore = hides;
  e.resetSession();
  EXPECT_TRUE(e.output.empty());
  EXPECT_TRUE(e.latinWord.empty());
  EXPECT_TRUE(e.sentText.empty());
  EXPECT_TRUE(e.candidates.empty());
  EXPECT_EQ(e.selectedRow, 2);
  EXPECT_TRUE(e.autoPicked);
  EXPECT_TRUE(e.numpadDecimal);
  EXPECT_EQ(e.wordBangla, rows[0]);
  EXPECT_EQ(hides, hidesBefore + 1);
  EXPECT_EQ(text(), kAmi);  // nothing erased
}

TEST_F(WordBuffer, WithoutAWindowNothingIsHidden) {
  engine().links.hideSuggestions = nullptr;
  type("a");
  tap(vk::kBack);
  engine().resetSession();
  EXPECT_EQ(hides, 0);
  EXPECT_EQ(text(), u"");
}

TEST_F(WordBuffer, KeyHandledDuringTheSearchCountsForThePlacement) {
  // The first search lets a second key in while the engine handles the
  // first: the outer update must see the word as the inner one left it.
  bool first = true;
  search = [this, &first] {
    if (!first) return;
    first = false;
    type("m");
  };
  type("a");
  EXPECT_EQ(text(), u"\u0986\u09AE");
  EXPECT_EQ(engine().latinWord, "am");
  EXPECT_EQ(placements, 0);  // length 2 when either update tested it
}

TEST_F(WordBuffer, EngineTypingIsNotSilencedByALeftoverSwallowFlag) {
  search = [this] {
    hookHandled = 1;  // as a nested key event may leave it
    engine().autoPicked = true;
    engine().setOutputAndSend(u8str(u8"\u0986\u09AE\u09C0"));
  };
  type("ami");
  EXPECT_EQ(text(), u"\u0986\u09AE\u09C0");
  EXPECT_EQ(toUtf16(engine().sentText), text());
}

}  // namespace
}  // namespace sulip

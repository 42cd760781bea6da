// Typing real sentences key by key with the default data root: the real
// dictionary, the default decoder model, the built-in words and the words
// learnt on the way. The data root is built by scripts/build-default-data.sh
// and named by the environment variable SULIP_DEFAULT_DATA_ROOT; without it
// these tests are skipped.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "DefaultDataSession.h"
#include "PhoneticTestSupport.h"
#include "decoder/LanguageModel.h"
#include "dictionaries/CCandidates.h"
#include "dictionaries/PrebuiltDictionary.h"

namespace sulip::test {
namespace {

namespace fs = std::filesystem;

class DefaultDataTyping : public DefaultDataSession {
 protected:
  // Checks, after a key of `word`, what the application shows and what the
  // window offers, against the rules of the rows and the automatic pick.
  void checkAfterKey(const std::u16string& committed, const std::string& word) {
    SCOPED_TRACE("after \"" + word + "\"");
    PhoneticEngine& e = engine();
    const std::string bangla = e.transliterate(word);
    ASSERT_EQ(e.latinWord, word);
    EXPECT_EQ(text(), committed + toUtf16(e.sentText));
    EXPECT_EQ(window->dataInput->caption(), toUtf16(word));

    const std::vector<std::string>& rows = e.candidates;
    ASSERT_GE(rows.size(), 1u);
    EXPECT_EQ(rows[0], bangla);
    if (bangla != word) {
      EXPECT_EQ(rows[1], word);
    }
    EXPECT_EQ(uniqueNonEmpty(rows), rows);
    for (std::size_t i = 2; i < rows.size(); ++i) {
      EXPECT_FALSE(std::isalpha(static_cast<unsigned char>(rows[i][0]))) << "row " << i << ": " << rows[i];
    }
    std::vector<std::string> shown(rows.begin(), rows.begin() + std::min<std::size_t>(rows.size(), 12));
    EXPECT_EQ(shownRows(), shown);

    const std::string learnt = g().userCandidates.getCandidate(word);
    const std::string builtin = g().builtinCandidates.getCandidate(word);
    std::string picked = bangla;
    if (learnt != word) {
      picked = learnt;
    } else if (builtin != CCandidates::kNone) {
      picked = builtin;
    }
    EXPECT_EQ(e.output, picked);
    EXPECT_EQ(e.autoPicked, picked != bangla || builtin != CCandidates::kNone || learnt != word);
    const auto at = std::find(rows.begin(), rows.end(), picked);
    EXPECT_EQ(e.selectedRow, at == rows.end() ? 0 : at - rows.begin());
    EXPECT_EQ(window->currentRow(), std::min(e.selectedRow, window->rowCount() - 1));
  }

  // Types a sentence key by key, checking after every letter; each word is
  // committed by the Space after it. Returns the words picked.
  std::vector<std::string> typeSentence(const std::string& sentence) {
    std::vector<std::string> picked;
    std::istringstream words(sentence);
    std::string word;
    while (words >> word) {
      const std::u16string committed = text();
      std::string typed;
      for (const char key : word) {
        typed += key;
        type(std::string(1, key));
        checkAfterKey(committed, typed);
      }
      picked.push_back(engine().output);
      type(" ");
      EXPECT_EQ(text(), committed + toUtf16(picked.back()) + u" ");
    }
    return picked;
  }
};

TEST_F(DefaultDataTyping, SentencesTypeTheirWordsAndRows) {
  // Each word is committed by its Space as the first row left it: its
  // transliteration, or the built-in word of a casual spelling ("manush";
  // "sonar", "tomay", "acho", "valo", "jabo" with their O sign; "bari" with
  // RRA, "taka" with TTA, "abohawa" with YYA, which the rules leave out
  // between the full O and the sign AA).
  struct Sentence {
    const char* typed;
    const char* expected;  // code points of the whole text, written out by hand
  };
  const Sentence sentences[] = {
      {"ami banglay gan gai",
       "0986 09AE 09BF 0020 09AC 09BE 0982 09B2 09BE 09DF 0020 0997 09BE 09A8 0020 0997 09BE 0987 0020"},
      {"amader desher manush onek porishrom kore",
       "0986 09AE 09BE 09A6 09C7 09B0 0020 09A6 09C7 09B6 09C7 09B0 0020 09AE 09BE 09A8 09C1 09B7 0020 "
       "0985 09A8 09C7 0995 0020 09AA 09B0 09BF 09B6 09CD 09B0 09AE 0020 0995 09B0 09C7 0020"},
      {"amar sonar bangla ami tomay bhalobasi",
       "0986 09AE 09BE 09B0 0020 09B8 09CB 09A8 09BE 09B0 0020 09AC 09BE 0982 09B2 09BE 0020 0986 09AE 09BF 0020 "
       "09A4 09CB 09AE 09BE 09DF 0020 09AD 09BE 09B2 09AC 09BE 09B8 09BF 0020"},
      {"tumi kemon acho", "09A4 09C1 09AE 09BF 0020 0995 09C7 09AE 09A8 0020 0986 099B 09CB 0020"},
      {"ajke abohawa khub valo",
       "0986 099C 0995 09C7 0020 0986 09AC 09B9 09BE 0993 09DF 09BE 0020 0996 09C1 09AC 0020 09AD 09BE 09B2 09CB 0020"},
      {"ekhon ami bari jabo",
       "098F 0996 09A8 0020 0986 09AE 09BF 0020 09AC 09BE 09DC 09BF 0020 09AF 09BE 09AC 09CB 0020"},
      {"ei boi 5 taka", "098F 0987 0020 09AC 0987 0020 09EB 0020 099F 09BE 0995 09BE 0020"},
  };
  for (const Sentence& sentence : sentences) {
    SCOPED_TRACE(sentence.typed);
    desktop.application().setText(u"");
    typeSentence(sentence.typed);
    EXPECT_EQ(codePoints(toUtf8(text())), sentence.expected);
  }
}

TEST_F(DefaultDataTyping, ANumberOffersItsWords) {
  type("25");
  EXPECT_EQ(engine().candidates, (std::vector<std::string>{u8str(u8"\u09E8\u09EB"), "25",
                                                            g().numberWords.numify(25)}));
  EXPECT_EQ(shownRows(), engine().candidates);
}

TEST_F(DefaultDataTyping, AChosenRowIsLearntAndPickedNextTime) {
  // "rojar" is transliterated without its o-sign and has no built-in word;
  // the dictionary has the word.
  const std::string wanted = u8str(u8"\u09B0\u09CB\u099C\u09BE\u09B0");
  const std::uint64_t placed = suggestionPlacementsHandled();
  type("rojar");
  const auto row = std::find(engine().candidates.begin(), engine().candidates.end(), wanted);
  ASSERT_NE(row, engine().candidates.end()) << "the dictionary offers " << codePoints(wanted);
  ASSERT_EQ(engine().output, engine().transliterate("rojar")) << "nothing picked yet";
  awaitPlacements(placed, 2);  // the window is shown
  for (auto i = engine().candidates.begin(); i != row; ++i) desktop.keyboard().tap(vk::kDown);
  type(" ");
  EXPECT_EQ(text(), toUtf16(wanted) + u" ");
  EXPECT_EQ(g().userCandidates.getCandidate("rojar"), wanted);
  application.processMessages();  // the save runs after the key
  EXPECT_TRUE(fs::exists(userCandidatesPath()));

  // Next time it is picked on its own and committed by the Space.
  const std::u16string before = text();
  std::string typed;
  for (const char key : std::string("rojar")) {
    typed += key;
    type(std::string(1, key));
    checkAfterKey(before, typed);
  }
  EXPECT_EQ(engine().output, wanted);
  EXPECT_TRUE(engine().autoPicked);
  type(" ");
  EXPECT_EQ(text(), before + toUtf16(wanted) + u" ");

  // And it survives a restart: the learnt words were saved. The placement
  // workers the keys started end before the window they read goes.
  application.processMessagesUntilWorkersEnd();
  _wndSuggest = nullptr;
  window.reset();
  globals.reset();
  globals.emplace();
  EXPECT_EQ(g().userCandidates.getCandidate("rojar"), wanted);
  window.emplace();
  _wndSuggest = &*window;
}

}  // namespace
}  // namespace sulip::test

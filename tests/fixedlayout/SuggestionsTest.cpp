// Completions of the typed word in the suggestion window, the arrow-key
// selection through them, and the search started by a key release.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FixedLayoutFixture.h"
#include "toolkit/Application.h"

namespace sulip::testing {
namespace {

// Bangla letters as UTF-8, so that rows read as words.
const std::string KA = "\xE0\xA6\x95";
const std::string KHA = "\xE0\xA6\x96";
const std::string AA = "\xE0\xA6\xBE";  // the vowel sign
const std::string LA = "\xE0\xA6\xB2";
const std::string MA = "\xE0\xA6\xAE";

std::vector<std::string> sorted(std::vector<std::string> words) {
  std::sort(words.begin(), words.end());
  return words;
}

class SuggestionsTest : public FixedLayoutFixture {
 protected:
  SuggestionsTest() {
    g->settings.sulipFixedSuggestions = true;
    window.emplace();
    _wndSuggest = &*window;
    useKeys({{u"J", u"\u0995"}, {u"F", u"\u09BE"}, {u"L", u"\u09B2"}, {u"M", u"\u09AE"}, {u"Q", u"q"}});
  }

  void useDictionary(const std::vector<std::string>& words) {
    marisa::Keyset keys;
    for (const auto& word : words) keys.push_back(word.c_str(), word.size());
    g->dictionaryTrie.build(keys);
    for (const auto& word : words) g->suggestionTrie.addWord(word);
  }
  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < window->rowCount(); ++i) out.push_back(toUtf8(window->cell(i)));
    return out;
  }
  // The rows after row 0, sorted: the dictionary's enumeration order is its own.
  std::vector<std::string> completions() const {
    auto found = rows();
    found.erase(found.begin());
    std::sort(found.begin(), found.end());
    return found;
  }
  void search(const std::string& word) {
    processor().currentWord = toUtf16(word);
    processor().showFixedSuggestions();
  }

  // A placement worker may still be reading the window through
  // _wndSuggest: end the workers before the window goes.
  ~SuggestionsTest() override {
    application.shutdownThreads(toolkit::Application::kShutdownWait);
    _wndSuggest = nullptr;
  }

  // Key releases start their searches on workers of this application.
  toolkit::Application application;
  std::optional<TwndSuggest> window;
};

TEST_F(SuggestionsTest, RowZeroIsTheWordThenItsCompletions) {
  useDictionary({KA, KA + AA, KA + AA + LA, KA + LA, KHA, MA});
  search(KA);
  // One letter is three bytes: only the dictionary's completions, the word
  // itself among them when it is a word.
  EXPECT_EQ(rows().front(), KA);
  EXPECT_EQ(completions(), sorted({KA, KA + AA, KA + AA + LA, KA + LA}));
  EXPECT_EQ(processor().suggestionCount, 4);
  EXPECT_TRUE(window->isSuggestionsShown());
  EXPECT_TRUE(window->visible());
  EXPECT_EQ(window->typedWord, u"\u0995");
  EXPECT_EQ(window->currentRow(), 0);
  EXPECT_EQ(processor().predictionKeys.size(), 0u);
}

TEST_F(SuggestionsTest, LongerWordsAlsoGetTheVariantsFirstWithoutRepeats) {
  useDictionary({KA + AA, KA + AA + LA, KA + AA + LA + AA, KHA + AA, KHA + AA + LA + AA});
  search(KA + AA);
  const auto found = rows();
  ASSERT_GE(found.size(), 3u);
  EXPECT_EQ(found[0], KA + AA);
  const std::vector<std::string> suggestions(found.begin() + 1, found.end());
  for (const auto& word : suggestions) {
    EXPECT_EQ(std::count(suggestions.begin(), suggestions.end(), word), 1) << word;
  }
  EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), KA + AA + LA), suggestions.end());
  // The variant look-up's own order comes first.
  const auto variants = g->suggestionTrie.lookupVariants(KA + AA);
  ASSERT_FALSE(variants.empty());
  EXPECT_EQ(suggestions.front(), variants.front());
}

TEST_F(SuggestionsTest, NothingFoundClearsAndHidesTheWindow) {
  useDictionary({MA});
  window->showSuggestionsIfInput();
  window->dataInput->setCaption(u"x");
  window->showSuggestionsIfInput();
  search(KA);
  EXPECT_EQ(rows(), std::vector<std::string>{""});
  EXPECT_FALSE(window->isSuggestionsShown());
}

TEST_F(SuggestionsTest, AnEmptyWordIsNotSearched) {
  useDictionary({KA});
  processor().selectedSuggestion = 3;
  search("");
  EXPECT_EQ(rows(), std::vector<std::string>{""});
  EXPECT_EQ(processor().selectedSuggestion, 3);
  EXPECT_FALSE(window->visible());
}

TEST_F(SuggestionsTest, AnUnloadedDictionaryGivesNoRows) {
  // One letter searches the dictionary only, two letters the variants too.
  for (const std::string& word : {KA, KA + AA}) {
    search(word);
    EXPECT_EQ(rows(), std::vector<std::string>{""});
    EXPECT_EQ(processor().suggestionCount, 0);
  }
}

TEST_F(SuggestionsTest, TwentySuggestionsShowElevenAndTheSelectionWraps) {
  std::vector<std::string> words;
  for (int i = 0; i < 20; ++i) words.push_back(KA + std::string(1, static_cast<char>('a' + i)));
  useDictionary(words);
  tapKeys("j");
  processor().showFixedSuggestions();
  EXPECT_EQ(window->rowCount(), 12);
  EXPECT_EQ(processor().suggestionCount, 20);

  tapKeys("^");  // Up from row 0
  EXPECT_EQ(processor().selectedSuggestion, 11);
  EXPECT_EQ(text(), window->cell(11));
  tapKeys("v");  // Down from row 11
  EXPECT_EQ(processor().selectedSuggestion, 0);
  EXPECT_EQ(text(), u"\u0995");
}

TEST_F(SuggestionsTest, ClassicListSelectsWithUpAndDown) {
  useDictionary({KA + AA, KA + LA, KA + MA});
  tapKeys("j");
  processor().showFixedSuggestions();
  ASSERT_EQ(window->rowCount(), 4);
  tapKeys("v");
  EXPECT_EQ(processor().selectedSuggestion, 1);
  EXPECT_EQ(text(), window->cell(1));
  EXPECT_EQ(processor().currentWord, window->cell(1));
  tapKeys("vvv");  // Down from row 3 wraps to row 0
  EXPECT_EQ(processor().selectedSuggestion, 0);
  EXPECT_EQ(text(), u"\u0995");
  tapKeys("^");  // Up from row 0 wraps to the last row
  EXPECT_EQ(processor().selectedSuggestion, 3);
  const std::u16string chosen = window->cell(3);
  tapKeys("f");  // typing on continues the chosen word
  EXPECT_EQ(processor().currentWord, chosen + u"\u09BE");
  EXPECT_EQ(text(), chosen + u"\u09BE");
  tapKeys(">");  // across the list: the word ends and the key passes on
  EXPECT_EQ(processor().currentWord, u"");
}

TEST_F(SuggestionsTest, ModernBarSelectsWithLeftAndRight) {
  g->modernSuggestionBar = true;
  useDictionary({KA + AA, KA + LA});
  tapKeys("j");
  processor().showFixedSuggestions();
  tapKeys(">");
  EXPECT_EQ(processor().selectedSuggestion, 1);
  EXPECT_EQ(text(), window->cell(1));
  tapKeys("<<");
  EXPECT_EQ(processor().selectedSuggestion, 2);
  EXPECT_EQ(text(), window->cell(2));

  // Up and Down close a shown bar and are swallowed; with the bar hidden
  // they pass on.
  ASSERT_TRUE(window->isSuggestionsShown());
  desktop.application().clearReceived();
  tapKeys("^");
  EXPECT_FALSE(window->isSuggestionsShown());
  tapKeys("v");
  std::vector<std::uint32_t> received;
  for (const auto& r : desktop.application().received()) {
    if (platform::isKeyDownMessage(r.message)) received.push_back(r.event.vkCode);
  }
  EXPECT_EQ(std::count(received.begin(), received.end(), vk::kUp), 0);
  EXPECT_GT(std::count(received.begin(), received.end(), vk::kDown), 0);
}

TEST_F(SuggestionsTest, AfterTheWordEndsTheSelectionKeysMoveTheCaret) {
  // The grid keeps the rows of the ended word; choosing one of them would
  // erase and retype text before the caret.
  useDictionary({KA + AA, KA + LA});
  for (const bool modern : {false, true}) {
    g->modernSuggestionBar = modern;
    for (const char* ending : {" ", "\r", "\t"}) {
      const std::string keys = modern ? "<>" : "^v";
      for (const char key : keys) {
        SCOPED_TRACE(std::string(modern ? "modern " : "classic ") + ending + key);
        desktop.application().setText(u"");
        freshProcessor();
        tapKeys("j");
        processor().showFixedSuggestions();
        ASSERT_EQ(window->rowCount(), 3);
        tapKeys(ending);
        const std::u16string before = text();
        desktop.application().clearReceived();
        tapKeys(std::string(1, key));
        EXPECT_EQ(text(), before);
        EXPECT_EQ(processor().selectedSuggestion, 0);
        EXPECT_EQ(processor().currentWord, u"");
        bool passed = false;
        for (const auto& r : desktop.application().received()) {
          if (platform::isKeyDownMessage(r.message) && r.event.vkCode == vkOf(key)) passed = true;
        }
        EXPECT_TRUE(passed);
      }
    }
  }
}

TEST_F(SuggestionsTest, AWordWithoutSuggestionsKeepsItsTextUnderTheSelectionKeys) {
  // The search found nothing and emptied row 0: choosing it would erase the
  // word.
  useDictionary({KA + AA});
  for (const bool modern : {false, true}) {
    g->modernSuggestionBar = modern;
    for (const char key : std::string(modern ? "<>" : "^v")) {
      SCOPED_TRACE(std::string(modern ? "modern " : "classic ") + key);
      desktop.application().setText(u"");
      freshProcessor();
      tapKeys("lm");
      processor().showFixedSuggestions();
      ASSERT_EQ(rows(), std::vector<std::string>{""});
      tapKeys(std::string(1, key));
      EXPECT_EQ(text(), u"\u09B2\u09AE");
      EXPECT_EQ(processor().currentWord, u"");
    }
  }
}

TEST_F(SuggestionsTest, OffWithAProfessionalUserOrALegacyEncoding) {
  useDictionary({KA + AA, KA + LA});
  tapKeys("j");
  processor().showFixedSuggestions();
  for (int setting = 0; setting < 3; ++setting) {
    g->settings.sulipFixedSuggestions = setting != 0;
    g->settings.env = setting == 1 ? 1 : 0;
    g->unicodeOutput = setting != 2;
    processor().selectedSuggestion = 0;
    processor().currentWord = u"\u0995";
    tapKeys("v");
    EXPECT_EQ(processor().selectedSuggestion, 0) << setting;
    EXPECT_EQ(processor().currentWord, u"") << setting;
  }
}

TEST_F(SuggestionsTest, AKeyReleaseSearchesOnTheGuiThreadAfterTheHook) {
  useDictionary({KA + AA, KA + LA});
  // Keys that end the word or move the selection start no search: nothing
  // waits for the GUI thread, and nothing queued for it searches.
  for (std::uint32_t key : {vk::kSpace, vk::kTab, vk::kReturn, vk::kLeft, vk::kRight, vk::kUp, vk::kDown}) {
    desktop.keyboard().tap(key);
  }
  EXPECT_EQ(application.liveThreadCount(), 0u);
  processor().currentWord = u"\u0995";  // what a queued search would show
  application.processMessages();
  EXPECT_EQ(window->dataInput->caption(), u"") << "a search was queued";
  processor().currentWord.clear();

  tapKeys("j");  // press and release: one search handed to the GUI thread
  EXPECT_EQ(window->rowCount(), 1) << "nothing searched inside the hook";
  // The placement of the window may hand work to the GUI thread as well.
  while (window->dataInput->caption().empty()) application.handleMessage();
  EXPECT_EQ(rows().front(), KA);
  EXPECT_EQ(completions(), sorted({KA + AA, KA + LA}));
  EXPECT_GT(window->suggestions->defaultColWidth(), 0);
}

}  // namespace
}  // namespace sulip::testing

// The search workers of the phonetic layout on the simulated desktop; the
// placement workers' tests stand with the placement (tests/ui).

#include <string>
#include <vector>

#include "LiveSessionFixture.h"
#include "PhoneticTestSupport.h"
#include "phonetic/SulipFstSearcher.h"
#include "toolkit/Thread.h"
#include "ui/SulipSuggestionGUIThread.h"

namespace sulip::test {
namespace {

using Workers = LiveSession;

// Each letter is typed as its own key, and the rows are read as soon as type returns. So the
// search of that exact prefix must already have finished: row 1 holds the prefix as typed, and row
// 0 holds its transliteration.
TEST_F(Workers, EveryKeySearchesItsOwnWordBeforeItReturns) {
  const std::string word = "amarsonar";
  std::string typed;
  for (const char key : word) {
    typed += key;
    type(std::string(1, key));
    SCOPED_TRACE(typed);
    EXPECT_EQ(window->dataInput->caption(), toUtf16(typed));
    ASSERT_GE(engine().candidates.size(), 2u);
    EXPECT_EQ(engine().candidates[1], typed);
    EXPECT_EQ(engine().candidates[0], engine().transliterate(typed));
  }
}

// With startPlacement replaced by an empty lambda, typing a whole word starts no system thread and
// leaves no live thread, so the search itself needs no worker thread.
TEST_F(Workers, ASearchWakesNoThread) {
  engine().links.startPlacement = [] {};
  type("amarsonar");
  ASSERT_GE(engine().candidates.size(), 2u);
  EXPECT_EQ(engine().candidates[1], "amarsonar");
  EXPECT_EQ(toolkit::Thread::systemThreads().started, 0u);
  EXPECT_EQ(application.liveThreadCount(), 0u);
}

// With env set to 1, typing starts no worker and leaves no rows, yet the text still receives the
// transliteration.
TEST_F(Workers, NoWorkersWhileSuggestionsAreOff) {
  g().settings.env = 1;
  type("amar");
  EXPECT_EQ(application.liveThreadCount(), 0u);
  EXPECT_TRUE(engine().candidates.empty());
  EXPECT_EQ(toUtf8(text()), engine().transliterate("amar"));
}

// Wrapping startSearch counts searcher starts: seventeen single-letter keys give seventeen starts,
// one per key.
TEST_F(Workers, AWordTooLongToSearchStartsNoSearcher) {
  int searchers = 0;
  engine().links.startSearch = [&] {
    ++searchers;
    SulipFstSearcher::start(engine());
  };
  const std::string word = "amarsonarbanglaamitomay";  // 23 letters
  type(word.substr(0, 17));
  EXPECT_EQ(searchers, 17);
  const std::vector<std::string> rows = engine().candidates;
  ASSERT_FALSE(rows.empty());

  // The six keys past byte 17 start no searcher. The caption, the kept rows, row 0 and the
  // transliterated text still come out as a search would leave them.
  type(word.substr(17));
  EXPECT_EQ(searchers, 17) << "a word over 17 bytes is never searched";
  // What the search of such a word does happens all the same: the window
  // shows the word typed, and the rows of the shorter word stay.
  EXPECT_EQ(window->dataInput->caption(), toUtf16(word));
  EXPECT_EQ(engine().candidates, rows);
  EXPECT_EQ(engine().selectedRow, 0);
  EXPECT_EQ(toUtf8(text()), engine().transliterate(word));
}

// Once threads are shut down, neither worker can start, but typing still writes the
// transliteration, with no rows.
TEST_F(Workers, TypingGoesOnWhenNoWorkerCanStart) {
  application.shutdownThreads(toolkit::Application::kShutdownWait);
  EXPECT_FALSE(SulipFstSearcher::start(engine()));
  EXPECT_FALSE(SulipSuggestionGUIThread::start());
  type("ami");
  EXPECT_EQ(toUtf8(text()), engine().transliterate("ami"));
  EXPECT_TRUE(engine().candidates.empty());
}

// The searcher is started, then shut down before messages are processed, so its queued search is
// dropped and no rows arrive.
TEST_F(Workers, ShutdownEndsASearcherWhoseSearchIsStillQueued) {
  engine().latinWord = "ami";
  ASSERT_TRUE(SulipFstSearcher::start(engine()));
  EXPECT_TRUE(application.shutdownThreads(toolkit::Application::kShutdownWait));
  application.processMessages();
  EXPECT_TRUE(engine().candidates.empty()) << "the dropped search never runs";
}

}  // namespace
}  // namespace sulip::test

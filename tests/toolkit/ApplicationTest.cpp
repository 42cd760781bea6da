/*
 * Checks the toolkit Application's loop on a simulated desktop: how terminate, post, hand-overs
 * and nested processMessages calls order the work, how caught exceptions become error boxes, the
 * GUI-thread check and the one-instance rule. Each test gets a fresh desktop and Application, and
 * trace records what ran, in order, so it can be compared with the expected list.
 */
#include "toolkit/Application.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Timer.h"


namespace sulip::toolkit {
namespace {

class ApplicationTest : public ::testing::Test {
 protected:
  // Declared before app, so it is built first and destroyed last.
  platform::SimulatedDesktop desktop;
  Application app;
  std::vector<std::string> trace;
};

// terminate only records the request. The second run returns at once; otherwise the test would
// never end.
TEST_F(ApplicationTest, TerminateBeforeRunEndsTheLoopAtItsFirstTurn) {
  app.terminate();
  EXPECT_FALSE(app.terminated());  // requested, not yet taken
  app.run();
  EXPECT_TRUE(app.terminated());
  app.run();  // a terminated application's loop does not start again
}

// "second" is posted after the request and still runs, because the loop ends only once nothing is
// pending.
TEST_F(ApplicationTest, MessagesPendingBeforeTheTerminateRequestStillRun) {
  app.post([&] { trace.push_back("first"); });
  app.terminate();
  app.post([&] { trace.push_back("second"); });
  app.run();
  EXPECT_EQ(trace, (std::vector<std::string>{"first", "second"}));
}

// Only what was queued when the call began runs. "posted by a" is queued during a, so it waits for
// the second call.
TEST_F(ApplicationTest, ProcessMessagesHandlesWhatIsPendingOnceAndNeverWaits) {
  app.processMessages();  // nothing pending: returns at once
  app.post([&] {
    trace.push_back("a");
    app.post([&] { trace.push_back("posted by a"); });
  });
  app.post([&] { trace.push_back("b"); });
  app.processMessages();
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));
  app.processMessages();
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "posted by a"}));
}

// The nested call inside a runs b and c, which are still queued ahead, then d, which a posted,
// before a resumes. The outer call then finds the queue empty.
TEST_F(ApplicationTest, NestedProcessMessagesKeepsTheQueueOrder) {
  app.post([&] {
    trace.push_back("a begins");
    app.post([&] { trace.push_back("d"); });
    app.processMessages();
    trace.push_back("a ends");
  });
  app.post([&] { trace.push_back("b"); });
  app.post([&] { trace.push_back("c"); });
  app.processMessages();
  app.processMessages();
  EXPECT_EQ(trace, (std::vector<std::string>{"a begins", "b", "c", "d", "a ends"}));
}

// What a key's handling serves inside the keyboard hook: the workers'
// hand-overs, in their order; posted work (a save, a report's box) and
// timers are left for the loop.
TEST_F(ApplicationTest, ProcessHandOversServesTheWorkersAndLeavesTheRestForTheLoop) {
  // The clock is moved on by the timer's full interval, so the timer is due before anything is
  // processed, yet it runs last. onTimer disables it, so it fires once.
  Timer timer("Timer", 100, true);
  timer.onTimer = [&] {
    timer.setEnabled(false);
    trace.push_back("timer");
  };
  desktop.clock().advance(100);
  app.post([&] { trace.push_back("posted"); });
  app.postHandOver([&] {
    trace.push_back("hand-over 1");
    app.postHandOver([&] { trace.push_back("queued by hand-over 1"); });
  });
  app.post([&] { trace.push_back("posted after"); });
  app.postHandOver([&] { trace.push_back("hand-over 2"); });
  // Only the two hand-overs pending at the call run. The one queued during them waits, and
  // processMessages later runs it after the posts made before it, in posting order.
  app.processHandOvers();
  EXPECT_EQ(trace, (std::vector<std::string>{"hand-over 1", "hand-over 2"}));
  app.processMessages();
  EXPECT_EQ(trace, (std::vector<std::string>{"hand-over 1", "hand-over 2", "posted", "posted after",
                                             "queued by hand-over 1", "timer"}));
}

// Termination is taken only after the pending message has run.
TEST_F(ApplicationTest, ProcessMessagesTakesTerminationOnceNothingIsPending) {
  app.post([&] { trace.push_back("pending"); });
  app.terminate();
  app.processMessages();
  EXPECT_EQ(trace, std::vector<std::string>{"pending"});
  EXPECT_TRUE(app.terminated());
}

// run waits for work; the post from the other thread wakes it, and the posted task's terminate
// ends it.
TEST_F(ApplicationTest, TaskPostedFromAnotherThreadWakesTheLoop) {
  std::thread poster([&] {
    app.post([&] {
      trace.push_back("posted");
      app.terminate();
    });
  });
  app.run();
  poster.join();
  EXPECT_EQ(trace, std::vector<std::string>{"posted"});
}

// The throw is caught around the task, so the next task still runs, and a single box with OK and
// the error icon reports it.
TEST_F(ApplicationTest, ExceptionInPostedTaskShowsOneErrorBoxAndTheLoopCarriesOn) {
  app.setTitle(u"Sulip");
  app.post([] { throw std::runtime_error("Disk full"); });
  app.post([&] {
    trace.push_back("after");
    app.terminate();
  });
  app.run();

  EXPECT_EQ(trace, std::vector<std::string>{"after"});
  const auto boxes = desktop.messageBoxes().log();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"Disk full");
  EXPECT_EQ(boxes[0].caption, u"Sulip");
  EXPECT_EQ(boxes[0].flags, platform::mb::kOk | platform::mb::kIconError);
}

// The caption is fixed when the error is caught. "Sulip" is the executable's file name without
// ".exe", and the first box keeps it even though it shows only after setTitle.
TEST_F(ApplicationTest, ErrorBoxCaptionIsTheExecutableNameUntilATitleIsSet) {
  desktop.shell().setExecutablePath("/opt/Sulip/Sulip.exe");
  app.runGuarded([] { throw std::runtime_error("one"); });
  app.setTitle(u"Installer");
  app.runGuarded([] { throw std::runtime_error("two"); });
  app.processMessages();  // the reports the loop shows
  const auto boxes = desktop.messageBoxes().log();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, u"Sulip");
  EXPECT_EQ(boxes[1].caption, u"Installer");
}

// Messages are read as UTF-8, with an invalid byte becoming U+FFFD. Anything not derived from
// std::exception shows kUnknownErrorText. The boxes come in the order of the throws.
TEST_F(ApplicationTest, ErrorBoxTextOfEachKindOfException) {
  struct Case {
    const char* name;
    void (*raise)();
    std::u16string text;
  };
  const Case cases[] = {
      {"UTF-8 message", [] { throw std::runtime_error("\xE0\xA6\x95 lost"); }, u"\u0995 lost"},
      {"invalid UTF-8", [] { throw std::runtime_error("a\xFF"); }, u"a\uFFFD"},
      {"empty message", [] { throw std::runtime_error(""); }, u""},
      {"logic error", [] { throw std::out_of_range("index"); }, u"index"},
      {"not a std::exception", [] { throw 42; }, std::u16string(Application::kUnknownErrorText)},
  };
  for (const Case& c : cases) {
    app.runGuarded(c.raise);
  }
  app.processMessages();  // the reports the loop shows
  const auto boxes = desktop.messageBoxes().log();
  ASSERT_EQ(boxes.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(boxes[i].text, cases[i].text) << cases[i].name;
  }
}

// The thread that built app is its GUI thread; a loop call from any other thread throws
// std::logic_error.
TEST_F(ApplicationTest, LoopRefusesToRunOffTheGuiThread) {
  bool refused = false;
  std::thread other([&] {
    try {
      app.processMessages();
    } catch (const std::logic_error&) {
      refused = true;
    }
  });
  other.join();
  EXPECT_TRUE(refused);
  EXPECT_EQ(app.guiThread(), std::this_thread::get_id());
}

// Built outside the fixture, so no Application is alive at the start. A second one made while the
// first lives throws and leaves current() unchanged.
TEST(ApplicationInstance, OneAtATimeAndAFreshOneAfterwards) {
  EXPECT_FALSE(Application::exists());
  EXPECT_THROW(Application::current(), std::logic_error);
  {
    Application first;
    EXPECT_EQ(&Application::current(), &first);
    EXPECT_THROW(Application second, std::logic_error);
    EXPECT_EQ(&Application::current(), &first);
  }
  EXPECT_FALSE(Application::exists());
  Application fresh;
  EXPECT_EQ(&Application::current(), &fresh);
  EXPECT_FALSE(fresh.terminated());
}

}  // namespace
}  // namespace sulip::toolkit

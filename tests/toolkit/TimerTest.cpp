// Timers fire from the message loop by due time on the platform clock.

#include "toolkit/Timer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"

namespace sulip::toolkit {
namespace {

class TimerTest : public ::testing::Test {
 protected:
  platform::SimulatedDesktop desktop;
  Application app;
  std::vector<std::string> trace;

  void advanceAndProcess(std::uint64_t ms) {
    desktop.clock().advance(ms);
    app.processMessages();
  }
};

TEST_F(TimerTest, FiresEachIntervalAndOnceForMissedOnes) {
  Timer timer("t", 100, true);
  int ticks = 0;
  timer.onTimer = [&] { ++ticks; };
  struct Step {
    std::uint64_t advance;
    int ticksAfter;
  };
  const std::vector<Step> steps{
      {0, 0}, {99, 0}, {1, 1}, {50, 1}, {50, 2}, {1000, 3} /* coalesced */, {99, 3}, {1, 4},
  };
  for (const Step& step : steps) {
    advanceAndProcess(step.advance);
    EXPECT_EQ(ticks, step.ticksAfter) << "at " << desktop.clock().tickCount();
  }
}

TEST_F(TimerTest, DisabledZeroIntervalAndDestroyedTimersNeverFire) {
  int ticks = 0;
  Timer disabled("d", 10, false);
  disabled.onTimer = [&] { ++ticks; };
  Timer zero("z", 0, true);
  zero.onTimer = [&] { ++ticks; };
  {
    Timer gone("g", 10, true);
    gone.onTimer = [&] { ++ticks; };
  }
  advanceAndProcess(1000);
  EXPECT_EQ(ticks, 0);
}

TEST_F(TimerTest, EnablingOrChangingTheIntervalStartsItAfresh) {
  Timer timer("t", 100, true);
  int ticks = 0;
  timer.onTimer = [&] { ++ticks; };
  advanceAndProcess(80);
  timer.setInterval(100);  // unchanged: keeps its due time
  advanceAndProcess(20);
  EXPECT_EQ(ticks, 1);
  advanceAndProcess(80);
  timer.setInterval(50);  // due 50 from now
  advanceAndProcess(40);
  EXPECT_EQ(ticks, 1);
  advanceAndProcess(10);
  EXPECT_EQ(ticks, 2);
  timer.setEnabled(false);
  advanceAndProcess(30);
  timer.setEnabled(true);
  advanceAndProcess(40);
  EXPECT_EQ(ticks, 2);
  advanceAndProcess(10);
  EXPECT_EQ(ticks, 3);
}

TEST_F(TimerTest, TimersComeAfterPendingMessagesAndInDueOrder) {
  Timer late("late", 30, true);
  Timer early("early", 20, true);
  late.onTimer = [&] { trace.push_back("late"); };
  early.onTimer = [&] { trace.push_back("early"); };
  app.post([&] { trace.push_back("message"); });
  advanceAndProcess(30);
  EXPECT_EQ(trace, (std::vector<std::string>{"message", "early", "late"}));
}

TEST_F(TimerTest, AHandlerThatStopsItselfOrThrowsLeavesTheLoopRunning) {
  Timer once("once", 10, true);
  once.onTimer = [&] {
    trace.push_back("once");
    once.setEnabled(false);
  };
  Timer failing("failing", 10, true);
  failing.onTimer = [&] { throw std::runtime_error("tick failed"); };
  advanceAndProcess(10);
  advanceAndProcess(10);
  EXPECT_EQ(trace, (std::vector<std::string>{"once"}));
  const auto boxes = desktop.messageBoxes().log();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, u"tick failed");
}

TEST_F(TimerTest, HandleMessageFiresADueTimerAndQuitComesBeforeTimers) {
  Timer timer("t", 10, true);
  timer.onTimer = [&] { trace.push_back("tick"); };
  desktop.clock().advance(10);
  app.handleMessage();
  EXPECT_EQ(trace, (std::vector<std::string>{"tick"}));
  desktop.clock().advance(10);
  app.terminate();
  app.handleMessage();
  EXPECT_TRUE(app.terminated());
  EXPECT_EQ(trace.size(), 1u);
}

TEST_F(TimerTest, AWorkerEnablingATimerWakesAWaitingLoop) {
  Timer timer("t", 5, false);
  timer.onTimer = [&] {
    trace.push_back("tick");
    app.terminate();
  };
  std::thread worker([&] {
    timer.setEnabled(true);
    desktop.clock().advance(5);
  });
  app.run();  // waits until the timer fires and the handler terminates
  worker.join();
  EXPECT_EQ(trace, (std::vector<std::string>{"tick"}));
}

}  // namespace
}  // namespace sulip::toolkit

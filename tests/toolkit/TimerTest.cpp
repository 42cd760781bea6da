// Timers fire from the message loop by due time on the platform clock.

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"
#include "toolkit/Timer.h"

namespace sulip::toolkit {
namespace {

// Each test gets a fresh simulated desktop, whose clock moves only when told, and an application
// whose message loop runs the timers; trace collects handler calls in the order they happen.
class TimerTest : public ::testing::Test {
 protected:
  platform::SimulatedDesktop desktop;
  Application app;
  std::vector<std::string> trace;

  // Moves the simulated clock first and only then drains the queue, so one processMessages call
  // sees every timer that became due during the jump.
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
  // In absolute times: 0, 99, a tick at 100, 150, a tick at 200, then a jump to 1200 that gives a
  // single tick for the missed intervals; the next due time is 1300, counted from that late tick
  // rather than from the start, so there is no tick at 1299 and one at 1300.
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
    // Destroyed at the closing brace before any time passes, so nothing of it may still be due
    // when the clock moves.
    Timer gone("g", 10, true);
    gone.onTimer = [&] { ++ticks; };
  }
  advanceAndProcess(1000);
  EXPECT_EQ(ticks, 0);
}

TEST_F(TimerTest, EnablingOrChangingTheIntervalStartsItAfresh) {
  // In absolute times: ticks at 100 and, after the interval change at 180, at 230; disabled from
  // 230 to 260, and on re-enabling at 260 it is due at 310, not at 280 or 300.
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
  // The message is posted before either timer is due, yet the loop handles it first; both timers
  // are due by 30 and fire by due time, 20 before 30, not in the order they were created.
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
  // At 10 both fire: once disables itself inside its own handler, and failing throws, so a message
  // box shows the exception text; at 20 only failing fires, which gives the second box.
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
  // Quit is pending while the timer is due again at 20, so this handleMessage must end the loop
  // without calling the handler.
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
  // The worker enables the timer and moves the clock while run may already be waiting; enabling
  // must wake the loop, or run would go on waiting without seeing that a timer is due.
  std::thread worker([&] {
    timer.setEnabled(true);
    desktop.clock().advance(5);
  });
  app.run();  // waits until the timer fires and the handler terminates
  worker.join();
  EXPECT_EQ(trace, (std::vector<std::string>{"tick"}));
}

// A clock standing still at a tick, that says whether it moves by itself.
class StillClock final : public platform::Clock {
 public:
  // tickCount never changes, so the time left until the timer is due stays its full interval from
  // creation.
  explicit StillClock(bool real) : real_(real) {}
  std::uint64_t tickCount() const override { return 1000; }
  bool movesWithRealTime() const override { return real_; }

 private:
  bool real_;
};

// Records how long the loop asks it to wait, and returns at once.
class WaitRecorder final : public EventLoopHost {
 public:
  std::vector<std::chrono::milliseconds> waits;
  // Returns without waiting or dispatching, so a single handleMessage records exactly one limit
  // and comes straight back.
  void waitAndDispatch(std::chrono::milliseconds limit) override { waits.push_back(limit); }
  void wakeUp() override {}
};

TEST_F(TimerTest, TheLoopWaitsUntilTheNextDueTimeOnlyOnARealClock) {
  struct Case {
    bool realClock;
    std::uint32_t interval;
    std::chrono::milliseconds wait;
  };
  // On a real clock the wait runs to the due tick; on a clock that does not move with real time it
  // is at most 50 ms, so 500 becomes 50 while 20 stays 20.
  const std::vector<Case> cases{
      {true, 500, std::chrono::milliseconds(500)},      // an idle program wakes when the timer is due
      {true, 60'000, std::chrono::milliseconds(60'000)},
      {false, 500, std::chrono::milliseconds(50)},      // a test's clock is looked at again
      {false, 20, std::chrono::milliseconds(20)},
  };
  for (const Case& c : cases) {
    StillClock clock(c.realClock);
    platform::Services services = platform::services();
    // install returns the services it replaced; they are put back after each case so the still
    // clock does not outlive it.
    const platform::Services previous = platform::install([&] {
      services.clock = &clock;
      return services;
    }());
    WaitRecorder host;
    app.setEventLoopHost(&host);
    {
      // The timer lives for a single handleMessage and is gone before the host and the previous
      // services are restored.
      Timer timer("t", c.interval, true);
      app.handleMessage();
    }
    app.setEventLoopHost(nullptr);
    platform::install(previous);
    EXPECT_EQ(host.waits, std::vector<std::chrono::milliseconds>{c.wait})
        << (c.realClock ? "real" : "manual") << " clock, interval " << c.interval;
  }
}

}  // namespace
}  // namespace sulip::toolkit

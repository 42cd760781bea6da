#include "toolkit/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <latch>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"
#include "toolkit/ThreadError.h"

namespace sulip::toolkit {
namespace {

// Long enough never to be reached when the code is right; a wrong result
// shows up as a false return, not as a slow test.
constexpr std::chrono::seconds kAmpleTime{60};

// A worker whose body and release are given by the test.
class Worker final : public Thread {
 public:
  using Body = std::function<void(Worker&)>;
  explicit Worker(Body body, std::function<void()> onRelease = {})
      : body_(std::move(body)), onRelease_(std::move(onRelease)) {}
  ~Worker() override {
    if (onRelease_) onRelease_();
  }

 protected:
  void execute() override { body_(*this); }

 private:
  Body body_;
  std::function<void()> onRelease_;
};

void startWorker(Worker::Body body, std::function<void()> onRelease = {}) {
  Thread::start(std::make_unique<Worker>(std::move(body), std::move(onRelease)));
}

// What a worker saw of a hand-over that shutdown cut short.
struct Cut {
  bool threadError = false;
  bool terminated = false;
};

class ThreadTest : public ::testing::Test {
 protected:
  platform::SimulatedDesktop desktop;
  Application app;
};

TEST_F(ThreadTest, SynchronizeRunsTheTaskOnTheGuiThread) {
  std::promise<std::thread::id> workerThread;
  std::thread::id taskThread;
  startWorker([&](Worker&) {
    workerThread.set_value(std::this_thread::get_id());
    Thread::synchronize([&] {
      taskThread = std::this_thread::get_id();
      app.terminate();
    });
  });
  app.run();
  EXPECT_EQ(taskThread, std::this_thread::get_id());
  EXPECT_NE(workerThread.get_future().get(), std::this_thread::get_id());
}

TEST_F(ThreadTest, ExceptionInTheHandOverComesBackToTheWorker) {
  struct CaretError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  std::promise<std::string> caught;
  startWorker([&](Worker&) {
    try {
      Thread::synchronize([] { throw CaretError("no caret"); });
      caught.set_value("nothing");
    } catch (const CaretError& e) {
      caught.set_value(e.what());
    } catch (...) {
      caught.set_value("another exception");
    }
  });
  app.handleMessage();  // waits for the hand-over and runs it
  EXPECT_EQ(caught.get_future().get(), "no caret");
  EXPECT_TRUE(app.shutdownThreads(kAmpleTime));
  EXPECT_TRUE(desktop.messageBoxes().log().empty());  // the worker's to handle, not the box's
}

TEST_F(ThreadTest, SynchronizeOnTheGuiThreadRunsTheTaskAtOnce) {
  std::thread::id taskThread;
  Thread::synchronize([&] { taskThread = std::this_thread::get_id(); });
  EXPECT_EQ(taskThread, std::this_thread::get_id());
  EXPECT_THROW(Thread::synchronize([] { throw std::runtime_error("direct"); }),
               std::runtime_error);
  EXPECT_TRUE(desktop.messageBoxes().log().empty());
}

TEST_F(ThreadTest, WorkerReleasesItselfWhateverItsBodyDoes) {
  const Worker::Body bodies[] = {
      [](Worker&) {},
      [](Worker&) { throw std::runtime_error("lost"); },
      [](Worker&) { throw 7; },
  };
  std::atomic<int> released{0};
  for (const auto& body : bodies) {
    startWorker(body, [&] { ++released; });
  }
  // Nothing here holds or deletes the workers: once they are gone they
  // released themselves.
  EXPECT_TRUE(app.shutdownThreads(kAmpleTime));
  EXPECT_EQ(released.load(), static_cast<int>(std::size(bodies)));
  EXPECT_EQ(app.liveThreadCount(), 0u);
  EXPECT_TRUE(desktop.messageBoxes().log().empty());  // a worker's failure shows nothing
}

TEST_F(ThreadTest, ShutdownReleasesAWorkerBlockedInSynchronize) {
  std::promise<Cut> cut;
  bool handOverRan = false;
  startWorker([&](Worker& self) {
    try {
      Thread::synchronize([&] { handOverRan = true; });
      cut.set_value({});
    } catch (const ThreadError&) {
      cut.set_value({true, self.terminated()});
    }
  });
  app.waitMessage();  // the hand-over is queued and the worker waits for it
  bool postedRan = false;
  app.post([&] { postedRan = true; });

  EXPECT_TRUE(app.shutdownThreads(kAmpleTime));
  const Cut seen = cut.get_future().get();
  EXPECT_TRUE(seen.threadError);
  EXPECT_TRUE(seen.terminated);

  app.processMessages();
  EXPECT_FALSE(handOverRan);  // dropped, not run late
  EXPECT_TRUE(postedRan);     // plain posted tasks are kept
}

TEST_F(ThreadTest, ShutdownDrainsLiveWorkersAndRefusesHandOversAfterwards) {
  constexpr int kWorkers = 4;
  std::latch gate(1);
  std::atomic<int> cutShort{0};
  std::atomic<int> sawTerminated{0};
  std::atomic<int> released{0};
  for (int i = 0; i < kWorkers; ++i) {
    startWorker(
        [&](Worker& self) {
          gate.wait();
          if (self.terminated()) ++sawTerminated;
          try {
            Thread::synchronize([] {});
          } catch (const ThreadError&) {
            ++cutShort;
          }
        },
        [&] { ++released; });
  }
  EXPECT_EQ(app.liveThreadCount(), static_cast<std::size_t>(kWorkers));
  EXPECT_FALSE(app.shutdownThreads(std::chrono::milliseconds(0)));  // all held at the gate

  gate.count_down();
  EXPECT_TRUE(app.shutdownThreads(kAmpleTime));
  EXPECT_EQ(released.load(), kWorkers);
  EXPECT_EQ(sawTerminated.load(), kWorkers);
  EXPECT_EQ(cutShort.load(), kWorkers);  // refused at once, the GUI thread never pumped
  EXPECT_EQ(app.liveThreadCount(), 0u);
}

TEST_F(ThreadTest, ShutdownRefusesNewWorkers) {
  ASSERT_TRUE(app.shutdownThreads(kAmpleTime));
  bool executed = false;
  bool released = false;
  EXPECT_THROW(startWorker([&](Worker&) { executed = true; }, [&] { released = true; }),
               ThreadError);
  EXPECT_FALSE(executed);
  EXPECT_TRUE(released);
  EXPECT_EQ(app.liveThreadCount(), 0u);
}

// A hand-over with nobody waiting: queued in order with the other
// messages, dropped unrun by the shutdown, refused after it.
TEST_F(ThreadTest, AHandOverWithoutAWorkerKeepsQueueOrderAndEndsWithTheWorkers) {
  std::string order;
  app.post([&] { order += 'a'; });
  app.postHandOver([&] { order += 'b'; });
  app.post([&] { order += 'c'; });
  EXPECT_EQ(order, "");
  app.processMessages();
  EXPECT_EQ(order, "abc");
  EXPECT_EQ(app.liveThreadCount(), 0u);

  order.clear();
  app.postHandOver([&] { order += 'x'; });
  app.post([&] { order += 'y'; });
  ASSERT_TRUE(app.shutdownThreads(kAmpleTime));
  EXPECT_THROW(app.postHandOver([&] { order += 'z'; }), ThreadError);
  app.processMessages();
  EXPECT_EQ(order, "y") << "the queued hand-over is dropped, the posted task kept";
}

TEST_F(ThreadTest, WorkerStartedByAWorkerHandsOverToTheSameGuiThread) {
  std::thread::id taskThread;
  startWorker([&](Worker&) {
    startWorker([&](Worker&) {
      Thread::synchronize([&] {
        taskThread = std::this_thread::get_id();
        app.terminate();
      });
    });
  });
  app.run();
  EXPECT_EQ(taskThread, std::this_thread::get_id());
  EXPECT_TRUE(app.shutdownThreads(kAmpleTime));
}

// Polls `condition` until it holds or kAmpleTime has passed.
bool eventually(const std::function<bool()>& condition) {
  const auto until = std::chrono::steady_clock::now() + kAmpleTime;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A worker's hand-over that nobody waits for: the worker ends before the
// GUI thread has run it, which then runs it in queue order.
TEST_F(ThreadTest, APostedHandOverLetsTheWorkerEndAtOnce) {
  std::thread::id taskThread;
  startWorker([&](Worker&) { Thread::postHandOver([&] { taskThread = std::this_thread::get_id(); }); });
  ASSERT_TRUE(eventually([&] { return app.liveThreadCount() == 0; })) << "the worker waits for nothing";
  EXPECT_EQ(taskThread, std::thread::id());
  app.processMessages();
  EXPECT_EQ(taskThread, std::this_thread::get_id());

  startWorker([&](Worker&) { Thread::postHandOver([&] { taskThread = std::thread::id(); }); });
  ASSERT_TRUE(eventually([&] { return app.liveThreadCount() == 0; }));
  ASSERT_TRUE(app.shutdownThreads(kAmpleTime));
  app.processMessages();
  EXPECT_EQ(taskThread, std::this_thread::get_id()) << "the shutdown drops it while still queued";
  EXPECT_THROW(Thread::postHandOver([] {}), ThreadError);
}

TEST_F(ThreadTest, IdleSystemThreadsRunTheNextWorkersAndNewOnesStartOnlyWhenAllAreBusy) {
  // Two workers at once need two threads.
  std::latch bothRunning(2);
  std::latch gate(1);
  std::mutex idsMutex;
  std::set<std::thread::id> busyIds;
  for (int i = 0; i < 2; ++i) {
    startWorker([&](Worker&) {
      {
        std::lock_guard lock(idsMutex);
        busyIds.insert(std::this_thread::get_id());
      }
      bothRunning.count_down();
      gate.wait();
    });
  }
  bothRunning.wait();
  EXPECT_EQ(busyIds.size(), 2u);
  EXPECT_EQ(Thread::systemThreads().started, 2u);
  gate.count_down();
  ASSERT_TRUE(eventually([] { return Thread::systemThreads().idle == 2; }));
  EXPECT_EQ(app.liveThreadCount(), 0u);  // idle threads are no workers

  // One after another, many workers run on those two threads.
  for (int i = 0; i < 50; ++i) {
    std::promise<std::thread::id> ran;
    startWorker([&](Worker&) { ran.set_value(std::this_thread::get_id()); });
    EXPECT_EQ(busyIds.count(ran.get_future().get()), 1u);
    ASSERT_TRUE(eventually([] { return Thread::systemThreads().idle == 2; }));
  }
  // Three at once: the two idle ones and a third, new one.
  std::latch threeRunning(3);
  std::latch release(1);
  for (int i = 0; i < 3; ++i) {
    startWorker([&](Worker&) {
      threeRunning.count_down();
      release.wait();
    });
  }
  threeRunning.wait();
  const SystemThreadCounts busy = Thread::systemThreads();
  EXPECT_EQ(busy.started, 3u);
  EXPECT_EQ(busy.running, 3u);
  EXPECT_EQ(busy.idle, 0u);
  release.count_down();
  EXPECT_TRUE(app.shutdownThreads(kAmpleTime));
  // Shutdown lets the idle threads go at once, whatever their retirement.
  EXPECT_TRUE(eventually([] { return Thread::systemThreads().running == 0; }));
  EXPECT_EQ(Thread::systemThreads().retired, 3u);
}

TEST_F(ThreadTest, IdleSystemThreadsRetireAfterAWhileAndTheNextWorkerStartsAFreshOne) {
  std::latch bothRunning(2);
  std::latch gate(1);
  for (int i = 0; i < 2; ++i) {
    startWorker([&](Worker&) {
      bothRunning.count_down();
      gate.wait();
    });
  }
  bothRunning.wait();
  gate.count_down();
  ASSERT_TRUE(eventually([] { return Thread::systemThreads().idle == 2; }));
  // Idle threads see a shorter limit at once.
  Thread::setIdleRetirement(std::chrono::milliseconds(20));
  ASSERT_TRUE(eventually([] { return Thread::systemThreads().running == 0; }));
  EXPECT_EQ(Thread::systemThreads().retired, 2u);
  EXPECT_EQ(Thread::systemThreads().idle, 0u);

  std::promise<void> ran;
  startWorker([&](Worker&) { ran.set_value(); });
  ran.get_future().get();
  EXPECT_EQ(Thread::systemThreads().started, 3u);
  EXPECT_TRUE(app.shutdownThreads(kAmpleTime));
}

TEST_F(ThreadTest, AWorkerOnAReusedThreadIsStillCutShortByShutdown) {
  std::promise<void> warm;
  startWorker([&](Worker&) { warm.set_value(); });
  warm.get_future().get();
  ASSERT_TRUE(eventually([] { return Thread::systemThreads().idle == 1; }));

  std::promise<Cut> cut;
  startWorker([&](Worker& self) {
    try {
      Thread::synchronize([] {});
      cut.set_value({});
    } catch (const ThreadError&) {
      cut.set_value({true, self.terminated()});
    }
  });
  app.waitMessage();  // the hand-over is queued and the worker waits for it
  EXPECT_EQ(Thread::systemThreads().started, 1u);
  EXPECT_TRUE(app.shutdownThreads(kAmpleTime));
  const Cut seen = cut.get_future().get();
  EXPECT_TRUE(seen.threadError);
  EXPECT_TRUE(seen.terminated);
  EXPECT_EQ(app.liveThreadCount(), 0u);
}

TEST(ThreadLifetime, DestroyingTheApplicationReleasesAWaitingWorker) {
  platform::SimulatedDesktop desktop;
  std::promise<Cut> cut;
  {
    Application app;
    startWorker([&](Worker& self) {
      try {
        Thread::synchronize([] {});
        cut.set_value({});
      } catch (const ThreadError&) {
        cut.set_value({true, self.terminated()});
      }
    });
    app.waitMessage();
  }  // the destructor shuts the workers down
  const Cut seen = cut.get_future().get();
  EXPECT_TRUE(seen.threadError);
  EXPECT_TRUE(seen.terminated);

  bool releasedUnstarted = false;
  EXPECT_THROW(startWorker([](Worker&) {}, [&] { releasedUnstarted = true; }), std::logic_error);
  EXPECT_TRUE(releasedUnstarted);
}

}  // namespace
}  // namespace sulip::toolkit

namespace sulip::toolkit {
namespace {

TEST_F(ThreadTest, SettlingWaitsForThreadedWorkersAndTheirHandOvers) {
  std::vector<std::string> order;
  startWorker([&](Worker&) {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    Thread::synchronize([&] { order.push_back("hand-over"); });
  });
  app.processMessagesUntilWorkersEnd();
  order.push_back("settled");
  EXPECT_EQ(app.liveThreadCount(), 0u);
  EXPECT_EQ(order, (std::vector<std::string>{"hand-over", "settled"}));
}

}  // namespace
}  // namespace sulip::toolkit

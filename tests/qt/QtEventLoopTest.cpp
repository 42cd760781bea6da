#include "toolkit/qt/QtEventLoop.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <thread>

#include "QtTestSupport.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"

namespace sulip::test {
namespace {

class QtEventLoopTest : public ::testing::Test {
 protected:
  QtEventLoopTest() { qtApplication(); }

  platform::SimulatedDesktop desktop;
  toolkit::Application application;
};

TEST_F(QtEventLoopTest, QtEventsRunWhileTheApplicationWaitsAndAWorkersPostWakesIt) {
  toolkit::qt::QtEventLoop loop(application);
  bool qtTimerFired = false;
  bool taskRan = false;
  std::thread worker;
  // The Qt timer can only fire if the toolkit loop lets Qt run while it
  // waits; the worker's post must then wake that wait.
  QTimer::singleShot(0, [&] {
    qtTimerFired = true;
    worker = std::thread([&] {
      application.post([&] {
        taskRan = true;
        application.terminate();
      });
    });
  });
  loop.run();
  worker.join();
  EXPECT_TRUE(qtTimerFired);
  EXPECT_TRUE(taskRan);
  EXPECT_TRUE(application.terminated());
}

TEST_F(QtEventLoopTest, ANestedLoopKeepsQtAlive) {
  toolkit::qt::QtEventLoop loop(application);
  // A modal loop is a nested run of handleMessage; the Qt event that ends
  // it must arrive while it waits.
  bool done = false;
  application.post([&] {
    QTimer::singleShot(0, [&] { application.post([&] { done = true; }); });
    while (!done) application.handleMessage();
    application.terminate();
  });
  loop.run();
  EXPECT_TRUE(done);
}

TEST_F(QtEventLoopTest, PumpRunsPendingWorkWithoutWaiting) {
  toolkit::qt::QtEventLoop loop(application);
  int order = 0, qtAt = 0, taskAt = 0;
  QTimer::singleShot(0, [&] { qtAt = ++order; });
  application.post([&] { taskAt = ++order; });
  loop.pump();
  EXPECT_EQ(qtAt, 1);
  EXPECT_EQ(taskAt, 2);
  loop.pump();  // nothing pending: returns at once
  EXPECT_EQ(order, 2);
}

TEST_F(QtEventLoopTest, WithoutTheDriverTheApplicationBlocksAsBefore) {
  {
    toolkit::qt::QtEventLoop loop(application);
  }
  std::thread worker([&] { application.post([&] { application.terminate(); }); });
  application.run();
  worker.join();
  EXPECT_TRUE(application.terminated());
}

}  // namespace
}  // namespace sulip::test

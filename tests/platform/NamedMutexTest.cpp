#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "TempFolder.h"
#include "platform/simulated/FlockMutexes.h"

namespace sulip::platform {
namespace {

using testing::TempFolder;

// Runs `child` in a forked process and returns its exit code.
template <typename Body>
int inChild(Body child) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(child());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class NamedMutexTest : public ::testing::Test {
 protected:
  TempFolder folder;
  FlockMutexes mutexes{folder.path()};
};

TEST_F(NamedMutexTest, ExistsWhileAnyHandleIsOpen) {
  CreatedMutex first = mutexes.create(u"Sulip");
  ASSERT_NE(first.handle, nullptr);
  EXPECT_FALSE(first.alreadyExisted);

  CreatedMutex second = mutexes.create(u"Sulip");
  ASSERT_NE(second.handle, nullptr);
  EXPECT_TRUE(second.alreadyExisted);
  EXPECT_FALSE(mutexes.create(u"Other").alreadyExisted) << "names are separate";

  first.handle.reset();
  EXPECT_TRUE(mutexes.create(u"Sulip").alreadyExisted) << "the second handle keeps it alive";
  second.handle.reset();
  EXPECT_FALSE(mutexes.create(u"Sulip").alreadyExisted);
}

TEST_F(NamedMutexTest, ANotOwnedMutexCannotBeReleased) {
  CreatedMutex created = mutexes.create(u"Sulip");
  ASSERT_NE(created.handle, nullptr);
  EXPECT_FALSE(created.handle->release());
}

TEST_F(NamedMutexTest, WorksAcrossProcesses) {
  CreatedMutex mine = mutexes.create(u"Sulip");
  ASSERT_FALSE(mine.alreadyExisted);
  EXPECT_EQ(inChild([&] { return FlockMutexes(folder.path()).create(u"Sulip").alreadyExisted ? 1 : 0; }), 1)
      << "another process sees the mutex this one holds";
  mine.handle.reset();
  EXPECT_EQ(inChild([&] { return FlockMutexes(folder.path()).create(u"Sulip").alreadyExisted ? 1 : 0; }), 0);
}

TEST_F(NamedMutexTest, AChildsMutexIsSeenUntilTheChildEnds) {
  int toParent[2], toChild[2];
  ASSERT_EQ(::pipe(toParent), 0);
  ASSERT_EQ(::pipe(toChild), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    CreatedMutex held = FlockMutexes(folder.path()).create(u"Sulip");
    char byte = held.alreadyExisted ? 'x' : 'k';
    (void)!::write(toParent[1], &byte, 1);
    (void)!::read(toChild[0], &byte, 1);  // hold it until the parent has looked
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(toParent[0], &byte, 1), 1);
  EXPECT_EQ(byte, 'k');
  EXPECT_TRUE(mutexes.create(u"Sulip").alreadyExisted);
  ASSERT_EQ(::write(toChild[1], "g", 1), 1);
  ::waitpid(pid, nullptr, 0);
  EXPECT_FALSE(mutexes.create(u"Sulip").alreadyExisted) << "the child's end closed its handle";
  for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) ::close(fd);
}

// Whether the thread `thread` of this process is blocked in flock(2) now.
bool waitsInFlock(pid_t thread) {
  std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/syscall");
  long number = -1;
  in >> number;
  return number == SYS_flock;
}

// A held mutex is owned by one thread at a time, of this process or of
// another: a second hold waits until the owner releases it, or ends
// without releasing it.
TEST_F(NamedMutexTest, AHeldMutexHasOneOwnerAtATime) {
  for (const bool otherProcess : {false, true}) {
    SCOPED_TRACE(otherProcess ? "another process, which ends holding it" : "another thread");
    // The owner says 'h' once it holds the mutex and lets it go at a byte
    // from the test.
    int toTest[2], toOwner[2];
    ASSERT_EQ(::pipe(toTest), 0);
    ASSERT_EQ(::pipe(toOwner), 0);
    const auto own = [&] {
      const std::unique_ptr<HeldMutex> owned = FlockMutexes(folder.path()).hold(u"Install");
      char byte = owned ? 'h' : 'x';
      (void)!::write(toTest[1], &byte, 1);
      (void)!::read(toOwner[0], &byte, 1);
      if (otherProcess) ::_exit(0);
    };
    std::thread ownerThread;
    pid_t child = -1;
    if (otherProcess) {
      child = ::fork();
      if (child == 0) own();
    } else {
      ownerThread = std::thread(own);
    }
    char byte = 0;
    EXPECT_EQ(::read(toTest[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'h');

    std::atomic<pid_t> waiterId{0};
    std::atomic<bool> got{false};
    std::thread waiter([&] {
      waiterId = static_cast<pid_t>(::syscall(SYS_gettid));
      got = mutexes.hold(u"Install") != nullptr;
    });
    // Bounded, so that a hold that does not wait fails rather than hangs.
    bool waits = false;
    for (int look = 0; look < 10000 && !waits && !got; ++look) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      waits = waiterId != 0 && waitsInFlock(waiterId);
    }
    EXPECT_TRUE(waits) << "the second hold did not wait";
    EXPECT_FALSE(got);

    EXPECT_EQ(::write(toOwner[1], "g", 1), 1);
    if (otherProcess) {
      ::waitpid(child, nullptr, 0);
    } else {
      ownerThread.join();
    }
    waiter.join();
    EXPECT_TRUE(got) << "the mutex was not taken once free";
    for (int fd : {toTest[0], toTest[1], toOwner[0], toOwner[1]}) ::close(fd);
  }
}

}  // namespace
}  // namespace sulip::platform

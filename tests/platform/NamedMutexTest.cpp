/*
 * Tests FlockMutexes, which make named mutexes in a folder and report whether each name already
 * existed. Each test gets a fresh folder, so names never carry over from another test. The
 * cross-process cases fork: either a short child whose exit code carries what it found, or a child
 * that holds a mutex while two pipes set the order of the parent's checks.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "TempFolder.h"
#include "platform/simulated/FlockMutexes.h"

namespace sulip::platform {
namespace {

using testing::TempFolder;

// Runs `child` in a forked process and returns its exit code.
template <typename Body>
int inChild(Body child) {
  const pid_t pid = ::fork();
  // _exit ends the child without running atexit handlers or flushing stdio buffers copied from the
  // parent, so their output is not repeated.
  if (pid == 0) ::_exit(child());
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by a signal yields -1, which never matches the 0 or 1 the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class NamedMutexTest : public ::testing::Test {
 protected:
  TempFolder folder;
  // Declared after folder, so it is built from a folder that already exists, since members
  // initialize in declaration order.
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
  // Blocks until the child has created its mutex, so the parent's check below sees it held.
  ASSERT_EQ(::read(toParent[0], &byte, 1), 1);
  EXPECT_EQ(byte, 'k');
  EXPECT_TRUE(mutexes.create(u"Sulip").alreadyExisted);
  ASSERT_EQ(::write(toChild[1], "g", 1), 1);
  ::waitpid(pid, nullptr, 0);
  EXPECT_FALSE(mutexes.create(u"Sulip").alreadyExisted) << "the child's end closed its handle";
  for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) ::close(fd);
}

}  // namespace
}  // namespace sulip::platform

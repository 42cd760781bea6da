// Locks on files, as installs into one folder take them: one holder at a
// time, in this process or another, and a refusal, never a wait or a link
// followed, for anything at the name that is no file the user may open.

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "TempFolder.h"
#include "platform/simulated/LocalFileSystem.h"

namespace sulip::platform {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::writeFile;

// The user the attempts of "another user" run as when the tests run as
// root, who may open anything.
constexpr uid_t kNobody = 65534;

// What an attempt on `path` made in a child process gives, as another user
// when this one is root (`anotherUser`); the child holds nothing after.
LockResult lockAttemptInChild(const fs::path& path, bool anotherUser) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (anotherUser && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(100);
    }
    ::_exit(static_cast<int>(LocalFileSystem().lockFile(path, false).result));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 100) throw std::runtime_error("the child failed");
  return static_cast<LockResult>(WEXITSTATUS(status));
}

// Whether the thread `thread` of this process is blocked in flock(2) now.
bool blockedInFlock(pid_t thread) {
  std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/syscall");
  long number = -1;
  in >> number;
  return number == SYS_flock;
}

class FileLockTest : public ::testing::Test {
 protected:
  FileLockTest() {
    // Another user must reach the files inside.
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
  }
  fs::path lockPath() const { return folder / "install.lock"; }

  TempFolder folder;
  LocalFileSystem files;
};

TEST_F(FileLockTest, OneHolderAtATimeInThisProcessOrAnother) {
  // Made for every user whatever the umask, so that another user who may
  // install can lock it too.
  const mode_t umask = ::umask(077);
  LockAttempt held = files.lockFile(lockPath(), false);
  ::umask(umask);
  ASSERT_EQ(held.result, LockResult::Taken);
  ASSERT_NE(held.lock, nullptr);
  EXPECT_EQ(fs::status(lockPath()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write |
                fs::perms::others_read | fs::perms::others_write);

  const LockAttempt again = files.lockFile(lockPath(), false);
  EXPECT_EQ(again.result, LockResult::Held) << "another open file of this process";
  EXPECT_EQ(again.lock, nullptr);
  EXPECT_EQ(lockAttemptInChild(lockPath(), false), LockResult::Held) << "another process";
  EXPECT_EQ(lockAttemptInChild(lockPath(), true), LockResult::Held) << "another user";

  held.lock.reset();
  EXPECT_EQ(lockAttemptInChild(lockPath(), true), LockResult::Taken) << "once let go";
  EXPECT_EQ(files.lockFile(lockPath(), false).result, LockResult::Taken);
  EXPECT_TRUE(fs::is_regular_file(lockPath())) << "the file stays for the next";
}

// A waiting attempt waits while another process holds the lock, and takes
// it once that process ends without letting it go.
TEST_F(FileLockTest, AWaitingAttemptTakesTheLockOnceItsHolderEnds) {
  int toTest[2], toHolder[2];
  ASSERT_EQ(::pipe(toTest), 0);
  ASSERT_EQ(::pipe(toHolder), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const LockAttempt held = LocalFileSystem().lockFile(lockPath(), false);
    char byte = held.result == LockResult::Taken ? 'h' : 'x';
    (void)!::write(toTest[1], &byte, 1);
    (void)!::read(toHolder[0], &byte, 1);
    ::_exit(0);  // the lock goes with the process
  }
  char byte = 0;
  ASSERT_EQ(::read(toTest[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'h');

  std::atomic<pid_t> waiterId{0};
  std::atomic<bool> returned{false};
  LockResult got = LockResult::Failed;
  std::thread waiter([&] {
    waiterId = static_cast<pid_t>(::syscall(SYS_gettid));
    got = files.lockFile(lockPath(), true).result;
    returned = true;
  });
  // Bounded, so that an attempt that does not wait fails rather than hangs.
  bool waits = false;
  for (int look = 0; look < 10000 && !waits && !returned; ++look) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    waits = waiterId != 0 && blockedInFlock(waiterId);
  }
  EXPECT_TRUE(waits) << "the attempt did not wait";
  EXPECT_FALSE(returned);

  ASSERT_EQ(::write(toHolder[1], "g", 1), 1);
  ::waitpid(holder, nullptr, 0);
  waiter.join();
  EXPECT_EQ(got, LockResult::Taken);
  for (int fd : {toTest[0], toTest[1], toHolder[0], toHolder[1]}) ::close(fd);
}

// Whatever stands at the name, the attempt answers at once, follows no
// link and says why no lock could be had. The cases of another user run as
// nobody when the tests run as root, who may open anything.
TEST_F(FileLockTest, NothingButAFileTheUserMayOpenIsLocked) {
  const fs::path target = folder / "target";
  struct Case {
    const char* name;
    std::function<fs::path()> prepare;  // the path to lock
    bool anotherUser;
    LockResult result;
  };
  const Case cases[] = {
      {"a folder", [&] { fs::create_directory(folder / "folder"); return folder / "folder"; }, false,
       LockResult::NotAFile},
      {"a dangling link", [&] { fs::create_symlink(target, folder / "dangling"); return folder / "dangling"; }, false,
       LockResult::NotAFile},
      {"a link to a file",
       [&] {
         writeFile(folder / "linked", "");
         fs::create_symlink(folder / "linked", folder / "link");
         return folder / "link";
       },
       false, LockResult::NotAFile},
      {"a pipe",
       [&] {
         ::mkfifo((folder / "pipe").c_str(), 0666);
         return folder / "pipe";
       },
       false, LockResult::NotAFile},
      {"a missing folder", [&] { return folder / "missing" / "install.lock"; }, false, LockResult::Failed},
      {"a folder the user may not write",
       [&] {
         fs::create_directory(folder / "read-only");
         fs::permissions(folder / "read-only", fs::perms::owner_write, fs::perm_options::remove);
         fs::permissions(folder / "read-only", fs::perms::others_read | fs::perms::others_exec,
                         fs::perm_options::add);
         return folder / "read-only" / "install.lock";
       },
       true, LockResult::NoAccess},
      {"a file the user may not read",
       [&] {
         writeFile(folder / "unreadable", "");
         fs::permissions(folder / "unreadable", fs::perms::none);
         return folder / "unreadable";
       },
       true, LockResult::NoAccess},
      {"a file the user may only read",
       [&] {
         writeFile(folder / "read-only file", "");
         fs::permissions(folder / "read-only file", fs::perms::owner_read | fs::perms::others_read);
         return folder / "read-only file";
       },
       true, LockResult::Taken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = c.prepare();
    EXPECT_EQ(lockAttemptInChild(path, c.anotherUser), c.result);
    if (!c.anotherUser) {
      const LockAttempt attempt = files.lockFile(path, true);  // a wait too answers at once
      EXPECT_EQ(attempt.result, c.result);
      EXPECT_EQ(attempt.lock != nullptr, c.result == LockResult::Taken);
    }
  }
  EXPECT_FALSE(fs::exists(target)) << "a dangling link was followed";
  EXPECT_EQ(files.lockFile(folder / "linked", false).result, LockResult::Taken) << "a link was followed";
}

}  // namespace
}  // namespace sulip::platform

// Writing bytes whole a write at a time, and waiting within a bound for a
// reader that takes nothing for a while: a typing run's output on a
// non-blocking pipe whose reader is slow.

#include "platform/WholeWrite.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/simulated/LocalFileSystem.h"

namespace sulip::platform {
namespace {

// A reader that is merely slow is waited for: a write that takes nothing is
// tried again after pauses that grow, and the wait starts anew whenever the
// reader takes bytes; only a reader that takes nothing for the whole bound
// ends the writing. Without a wait, the first write that takes nothing ends
// it. The pauses are counted, not slept.
TEST(WholeWrite, WaitsForASlowReaderWithinABound) {
  const std::string text = "\xE0\xA6\x86\xE0\xA6\xAE\xE0\xA6\xBF and more";  // আমি and more
  // Pauses of 1, 2, 4, 8, 8, 8, 8 and the 1 left of the bound make 40.
  const std::vector<unsigned> wholeBound{1, 2, 4, 8, 8, 8, 8, 1};
  struct Case {
    const char* name;
    bool waits;
    // Each write's outcome in turn: the bytes it takes at most, or -1 for
    // a write that fails. The last one repeats.
    std::vector<int> writes;
    // A write of more bytes than it may take takes none, as a pipe of
    // Wine's that does not block takes a write only whole.
    bool wholeOnly;
    WholeWrite result;
    std::size_t took;  // the bytes taken when it ended
    std::vector<unsigned> pauses;
  };
  const Case cases[] = {
      {"a reader that takes all at once", true, {1 << 20}, false, WholeWrite::Written, text.size(), {}},
      {"a slow reader", true, {4, 0, 0, 4, 0, 0, 0, 1 << 20}, false, WholeWrite::Written, text.size(), {1, 2, 1, 2, 4}},
      {"a reader that reads on just before the bound",
       true,
       {3, 0, 0, 0, 0, 0, 0, 0, 0, 1 << 20},
       false,
       WholeWrite::Written,
       text.size(),
       wholeBound},
      {"a reader that stops", true, {3, 0}, false, WholeWrite::NothingTaken, 3, wholeBound},
      {"a reader that never reads", true, {0}, false, WholeWrite::NothingTaken, 0, wholeBound},
      {"a failed write while waited for", true, {3, 0, 0, -1}, false, WholeWrite::Failed, 3, {1, 2}},
      // 18 bytes offered, then 9, then 4, which are taken; 8 then 4, and so on.
      {"a pipe that takes only whole writes of 5 bytes at most",
       true,
       {5},
       true,
       WholeWrite::Written,
       text.size(),
       {1, 2, 1, 1, 1}},
      {"no wait: a slow reader", false, {4, 0, 1 << 20}, false, WholeWrite::NothingTaken, 4, {}},
      {"no wait: a reader that takes a little at a time", false, {4}, false, WholeWrite::Written, text.size(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<unsigned> pauses;
    const ReaderWait wait{.pause = [&](unsigned milliseconds) { pauses.push_back(milliseconds); },
                          .firstPause = 1,
                          .longestPause = 8,
                          .giveUpAfter = 40};
    std::string taken;
    std::size_t calls = 0;
    const WholeWrite result = writeWhole(
        text,
        [&](const char* bytes, std::size_t count, std::size_t& written) {
          const int outcome = c.writes[std::min(calls, c.writes.size() - 1)];
          // A writer tried again for ever is stopped here, so that the test
          // fails rather than hangs.
          if (++calls > 1000 || outcome < 0) return false;
          const std::size_t most = static_cast<std::size_t>(outcome);
          written = c.wholeOnly && count > most ? 0 : std::min(count, most);
          taken.append(bytes, written);
          return true;
        },
        c.waits ? &wait : nullptr);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(taken, text.substr(0, c.took));
    EXPECT_EQ(pauses, c.pauses);
  }
}

// A pipe that holds 4 KiB, whose writing end does not block (O_NONBLOCK,
// as a parent may hand one over for the standard output).
class NonBlockingPipe : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe(fds_), 0);
    ::fcntl(fds_[1], F_SETPIPE_SZ, 4096);
    ASSERT_EQ(::fcntl(fds_[1], F_SETFL, ::fcntl(fds_[1], F_GETFL) | O_NONBLOCK), 0);
  }
  void TearDown() override {
    for (int fd : fds_) ::close(fd);
  }
  int reader() const { return fds_[0]; }
  int writer() const { return fds_[1]; }

  // Many times what the pipe holds, every byte telling its place.
  static std::string longText() {
    std::string text(256 * 1024, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return text;
  }

 private:
  int fds_[2] = {-1, -1};
};

// With real pauses: a reader that reads a little, pauses (once for longer
// than the longest pause of the writer) and reads on receives the whole
// text, in order.
TEST_F(NonBlockingPipe, ASlowReaderReceivesTheWholeText) {
  const std::string text = longText();
  std::future<bool> written = std::async(std::launch::async, [&] {
    const ReaderWait wait = sleepingReaderWait();
    return writeWhole(writer(), text, &wait);
  });
  std::string received;
  char buffer[1500];
  // Until the writer has ended and the pipe is empty.
  ASSERT_EQ(::fcntl(reader(), F_SETFL, O_NONBLOCK), 0);
  while (received.size() < text.size()) {
    const ssize_t got = std::max<ssize_t>(::read(reader(), buffer, sizeof buffer), 0);
    if (got == 0 && written.wait_for(std::chrono::seconds(0)) == std::future_status::ready) break;
    received.append(buffer, static_cast<std::size_t>(got));
    const bool halfway = got > 0 && received.size() > text.size() / 2 &&
                         received.size() <= text.size() / 2 + static_cast<std::size_t>(got);
    std::this_thread::sleep_for(std::chrono::milliseconds(halfway ? 300 : 1));
  }
  EXPECT_TRUE(written.get());
  EXPECT_EQ(received.size(), text.size());
  EXPECT_TRUE(received == text) << "the text arrived changed";
}

// A reader that takes nothing to the end of the wait (its pauses counted
// here, not slept) ends the writing with EAGAIN; without a wait the first
// write that takes nothing ends it.
TEST_F(NonBlockingPipe, AReaderThatTakesNothingEndsTheWritingWithEagain) {
  for (const bool waits : {true, false}) {
    SCOPED_TRACE(waits ? "waited for" : "not waited for");
    unsigned paused = 0;
    const ReaderWait wait{.pause = [&](unsigned milliseconds) { paused += milliseconds; }};
    errno = 0;
    EXPECT_FALSE(writeWhole(writer(), longText(), waits ? &wait : nullptr));
    EXPECT_EQ(errno, EAGAIN);
    EXPECT_EQ(paused, waits ? wait.giveUpAfter : 0);
    // Emptied for the next case.
    char buffer[4096];
    ASSERT_EQ(::fcntl(reader(), F_SETFL, O_NONBLOCK), 0);
    while (::read(reader(), buffer, sizeof buffer) > 0) {
    }
  }
}

}  // namespace
}  // namespace sulip::platform

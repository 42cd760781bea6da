#pragma once
// Writing bytes whole to a file or pipe a write at a time, waiting within a
// bound for a reader that takes nothing for a while: the output of a typing
// run on a non-blocking pipe whose reader is slow.

#include <cstddef>
#include <functional>
#include <string_view>

namespace sulip::platform {

// How a writer waits for a reader that takes nothing (a non-blocking pipe
// that is full until its reader reads on): a write that takes no byte is
// tried again after a pause, each pause twice the last up to `longestPause`;
// once the reader has taken nothing for `giveUpAfter` in all, the writing
// ends. A write that takes bytes starts the wait anew. In milliseconds.
struct ReaderWait {
  // Sleeps for that long; a test counts instead.
  std::function<void(unsigned milliseconds)> pause;
  unsigned firstPause = 1;
  unsigned longestPause = 100;
  unsigned giveUpAfter = 5000;
};
// The wait with real sleeps.
ReaderWait sleepingReaderWait();

// One write of no more than `count` bytes from `bytes`, setting `written`
// to the number it took (0 for a reader that takes nothing now); false when
// it failed, the system's error then saying why.
using WriteCall = std::function<bool(const char* bytes, std::size_t count, std::size_t& written)>;

enum class WholeWrite {
  Written,
  Failed,        // a write failed
  NothingTaken,  // a write took nothing, and `wait` is given up or absent
};

// Writes `bytes` whole through `write`. A write that takes nothing is waited
// on as `wait` says, the next one offering fewer bytes; without a wait it
// ends the writing at once, since a handle that takes nothing would
// otherwise be written to for ever.
WholeWrite writeWhole(std::string_view bytes, const WriteCall& write, const ReaderWait* wait);

}  // namespace sulip::platform

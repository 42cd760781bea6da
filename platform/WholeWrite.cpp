#include "platform/WholeWrite.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace sulip::platform {

ReaderWait sleepingReaderWait() {
  return ReaderWait{
      .pause = [](unsigned milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }};
}

WholeWrite writeWhole(std::string_view bytes, const WriteCall& write, const ReaderWait* wait) {
  // Never a pause of nothing, which would wait for ever without waiting.
  const unsigned firstPause = wait ? std::max(wait->firstPause, 1u) : 0;
  unsigned pause = firstPause;
  unsigned waited = 0;  // since the reader last took a byte
  // A non-blocking pipe may take a write only whole, and only while that
  // much of it is free (Wine's do): while waited on, a write that takes
  // nothing is tried again with half as many bytes, down to one, and a
  // write that takes bytes lets the next try twice as many.
  const std::size_t mostAtOnce = bytes.size();
  std::size_t atOnce = mostAtOnce;
  while (!bytes.empty()) {
    const std::size_t count = std::min(atOnce, bytes.size());
    std::size_t written = 0;
    if (!write(bytes.data(), count, written)) return WholeWrite::Failed;
    if (written > 0) {
      bytes.remove_prefix(std::min(written, bytes.size()));
      waited = 0;
      pause = firstPause;
      atOnce = atOnce > mostAtOnce / 2 ? mostAtOnce : atOnce * 2;
      continue;
    }
    if (!wait || waited >= wait->giveUpAfter) return WholeWrite::NothingTaken;
    atOnce = std::max<std::size_t>(count / 2, 1);
    const unsigned thisPause = std::min(pause, wait->giveUpAfter - waited);
    wait->pause(thisPause);
    waited += thisPause;
    pause = std::min(pause * 2, std::max(wait->longestPause, firstPause));
  }
  return WholeWrite::Written;
}

}  // namespace sulip::platform

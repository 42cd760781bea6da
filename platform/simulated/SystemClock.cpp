/*
 * Counts whole milliseconds since this clock was constructed, on the monotonic steady clock.
 */
#include "platform/simulated/SystemClock.h"

namespace sulip::platform {

std::uint64_t SystemClock::tickCount() const {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count());
}

}  // namespace sulip::platform

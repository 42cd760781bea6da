/*
 * Sleeping moves the clock forward at once instead of waiting.
 */
#include "platform/simulated/ManualClock.h"

namespace sulip::platform {

void ManualClock::sleep(std::uint32_t milliseconds) {
  ++sleepCalls_;
  slept_ += milliseconds;
  now_ += milliseconds;
}

}  // namespace sulip::platform

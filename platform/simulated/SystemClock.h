#pragma once
#include <chrono>
#include <cstdint>

#include "platform/Services.h"

namespace sulip::platform {

// The clock of a program that runs for a person: the monotonic clock. The
// simulated desktop's own clock is a manual one for tests; the program puts
// this one in its place.
class SystemClock final : public Clock {
 public:
  std::uint64_t tickCount() const override;
  bool movesWithRealTime() const override { return true; }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace sulip::platform

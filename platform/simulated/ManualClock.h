#pragma once
#include <atomic>
#include <cstdint>

#include "platform/Services.h"

namespace sulip::platform {

// A clock that only moves when told to, so tests run without timing.
class ManualClock final : public Clock {
 public:
  std::uint64_t tickCount() const override { return now_.load(); }

  void advance(std::uint64_t milliseconds) { now_ += milliseconds; }

 private:
  std::atomic<std::uint64_t> now_{0};
};

}  // namespace sulip::platform

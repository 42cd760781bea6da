#pragma once
#include <atomic>
#include <cstdint>

#include "platform/Services.h"

namespace sulip::platform {

// A clock that only moves when told to: sleep advances it at once and never
// waits, so tests run without timing.
class ManualClock final : public Clock {
 public:
  void sleep(std::uint32_t milliseconds) override;
  std::uint64_t tickCount() const override { return now_.load(); }

  void advance(std::uint64_t milliseconds) { now_ += milliseconds; }
  // How many times sleep was called, and for how long in all.
  std::uint64_t sleepCalls() const { return sleepCalls_.load(); }
  std::uint64_t sleptMilliseconds() const { return slept_.load(); }

 private:
  std::atomic<std::uint64_t> now_{0};
  std::atomic<std::uint64_t> sleepCalls_{0};
  std::atomic<std::uint64_t> slept_{0};
};

}  // namespace sulip::platform

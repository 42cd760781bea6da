#pragma once
// The clock of a run without a screen: the system's time, and pauses that
// return at once.
//
// The key sender pauses after each Backspace and each key it taps so that a
// real application has taken the key before the next one comes. In a run
// without a screen the keys reach the simulated application, which has
// handled each one before the send returns: the pauses would wait for
// nothing, and they cost a millisecond or more per key (100 kB of text took
// minutes).

#include <cstdint>

#include "platform/Services.h"

namespace sulip {

class TypingRunClock final : public platform::Clock {
 public:
  // `time` gives the ticks; it must outlive this clock.
  explicit TypingRunClock(const platform::Clock& time) : time_(time) {}

  void sleep(std::uint32_t) override {}
  std::uint64_t tickCount() const override { return time_.tickCount(); }
  bool movesWithRealTime() const override { return time_.movesWithRealTime(); }

 private:
  const platform::Clock& time_;
};

}  // namespace sulip

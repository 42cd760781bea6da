#pragma once
// The application's armed timers by due time on the platform clock; part
// of the message loop. Thread-safe: timers are armed and disarmed from any
// thread, fired on the GUI thread.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

namespace sulip::toolkit {

class Timer;

class TimerQueue {
 public:
  // Arms (or re-arms) a timer to fire at `due` and every `interval` after
  // the firing.
  void arm(Timer& timer, std::uint64_t due, std::uint32_t interval);
  void disarm(Timer& timer);
  bool armed(const Timer& timer) const;

  // Fires every timer due at `now`, earliest due first, each once; a timer
  // disarmed by an earlier handler is skipped. Returns how many fired.
  std::size_t fireDue(const std::function<std::uint64_t()>& now);
  // Fires the earliest timer due at `now`; false when none is due.
  bool fireOne(std::uint64_t now);
  // The earliest due time; empty when nothing is armed.
  std::optional<std::uint64_t> nextDue() const;

 private:
  struct Armed {
    std::uint64_t due;
    std::uint32_t interval;
  };
  // Takes the earliest timer due at `now` and re-arms it for now + interval.
  Timer* takeDue(std::uint64_t now);

  mutable std::mutex mutex_;
  std::map<Timer*, Armed> armed_;
};

}  // namespace sulip::toolkit

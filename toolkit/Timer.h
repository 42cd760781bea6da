#pragma once
// A timer (TTimer): while enabled with a non-zero interval, its OnTimer
// runs on the GUI thread each time the interval has passed on the
// platform clock. The application's message loop fires it as a message of
// the lowest priority (after the posted messages and a quit request), and
// elapsed intervals that were missed fire once, as WM_TIMER coalesces; so
// a test advances a ManualClock and calls processMessages.
//
// Enabling or disabling may happen on any thread (the caret queries switch
// the suggestion window's timer on a worker); the handler runs only on the
// GUI thread. Enabling, or changing the interval of an enabled timer,
// starts the interval afresh. Without an application the timer keeps its
// state but never fires.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace sulip::toolkit {

class TimerQueue;

class Timer {
 public:
  using TimerHandler = std::function<void()>;

  // The class library's default interval.
  static constexpr std::uint32_t kDefaultInterval = 1000;

  explicit Timer(std::string name = {}, std::uint32_t interval = kDefaultInterval, bool enabled = false);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  const std::string& name() const { return name_; }
  std::uint32_t interval() const { return interval_.load(); }
  void setInterval(std::uint32_t milliseconds);
  bool enabled() const { return enabled_.load(); }
  void setEnabled(bool enabled);

  TimerHandler onTimer;

  // One tick: runs onTimer guarded. The message loop calls it.
  void tick();

 private:
  void reschedule();

  std::string name_;
  std::atomic<std::uint32_t> interval_;
  std::atomic<bool> enabled_;
  std::mutex mutex_;                 // guards queue_
  std::weak_ptr<TimerQueue> queue_;  // where the timer is armed
};

}  // namespace sulip::toolkit

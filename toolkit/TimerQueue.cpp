/*
 * Maps each armed timer's address to its due time and interval, under one mutex. takeDue picks the
 * earliest entry due at or before now and pushes it forward by its interval before the lock is
 * released. So tick runs without the lock, and a handler may arm or disarm timers, including its
 * own. fireDue reads the clock once, so each timer fires at most once per call.
 */
#include "toolkit/TimerQueue.h"

#include "toolkit/Timer.h"

namespace sulip::toolkit {

void TimerQueue::arm(Timer& timer, std::uint64_t due, std::uint32_t interval) {
  std::lock_guard lock(mutex_);
  armed_[&timer] = Armed{due, interval};
}

void TimerQueue::disarm(Timer& timer) {
  std::lock_guard lock(mutex_);
  armed_.erase(&timer);
}

bool TimerQueue::armed(const Timer& timer) const {
  std::lock_guard lock(mutex_);
  // The map's key is a non-const pointer, so the const reference is cast only to look the key up.
  return armed_.count(const_cast<Timer*>(&timer)) != 0;
}

Timer* TimerQueue::takeDue(std::uint64_t now) {
  std::lock_guard lock(mutex_);
  Timer* earliest = nullptr;
  std::uint64_t earliestDue = 0;
  for (const auto& [timer, entry] : armed_) {
    // The strict < keeps the first one found when due times are equal. The map is ordered by
    // address, so ties go to the lower address.
    if (entry.due <= now && (earliest == nullptr || entry.due < earliestDue)) {
      earliest = timer;
      earliestDue = entry.due;
    }
  }
  if (earliest != nullptr) {
    Armed& entry = armed_[earliest];
    // The next due time is counted from now, not from the old due time, so missed intervals
    // collapse into one firing. For example, due 100, interval 50 and now 230 give a next due time
    // of 280.
    entry.due = now + entry.interval;
  }
  return earliest;
}

bool TimerQueue::fireOne(std::uint64_t now) {
  Timer* timer = takeDue(now);
  if (timer == nullptr) return false;
  timer->tick();
  return true;
}

std::size_t TimerQueue::fireDue(const std::function<std::uint64_t()>& now) {
  const std::uint64_t start = now();
  std::size_t fired = 0;
  // Each timer at most once: a re-armed timer is due at start + interval,
  // after `start` unless its interval is 0, which arming never allows.
  while (Timer* timer = takeDue(start)) {
    timer->tick();
    ++fired;
  }
  return fired;
}

std::optional<std::uint64_t> TimerQueue::nextDue() const {
  std::lock_guard lock(mutex_);
  std::optional<std::uint64_t> next;
  for (const auto& [timer, entry] : armed_) {
    if (!next || entry.due < *next) next = entry.due;
  }
  return next;
}

}  // namespace sulip::toolkit

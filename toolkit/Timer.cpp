/*
 * Keeps a timer's interval and enabled flag in atomics and mirrors them into the application's
 * TimerQueue. Each change that really alters a value disarms the old queue entry and, when the
 * timer can fire, arms a fresh one due one interval after the current tick count. The mutex
 * serialises rearming against destruction, which disarms the timer so the queue never holds a dead
 * timer.
 */
#include "toolkit/Timer.h"

#include "platform/Services.h"
#include "toolkit/Application.h"
#include "toolkit/Dispatch.h"
#include "toolkit/TimerQueue.h"

namespace sulip::toolkit {

Timer::Timer(std::string name, std::uint32_t interval, bool enabled)
    : name_(std::move(name)), interval_(interval), enabled_(enabled) {
  reschedule();
}

Timer::~Timer() {
  std::lock_guard lock(mutex_);
  if (std::shared_ptr<TimerQueue> queue = queue_.lock()) queue->disarm(*this);
}

void Timer::setInterval(std::uint32_t milliseconds) {
  // exchange stores and tests in one step, so setting the value the timer already has leaves its
  // running interval untouched.
  if (interval_.exchange(milliseconds) == milliseconds) return;
  reschedule();
}

void Timer::setEnabled(bool enabled) {
  if (enabled_.exchange(enabled) == enabled) return;
  reschedule();
}

void Timer::tick() { fire(onTimer); }

void Timer::reschedule() {
  std::lock_guard lock(mutex_);
  if (std::shared_ptr<TimerQueue> queue = queue_.lock()) queue->disarm(*this);
  queue_.reset();
  const std::uint32_t interval = interval_.load();
  // By this point the queue record is already cleared, so a disabled timer, a zero interval or a
  // missing application or services leaves the timer unarmed.
  if (!enabled_.load() || interval == 0 || !Application::exists() || !platform::servicesInstalled()) return;
  Application& app = Application::current();
  std::shared_ptr<TimerQueue> queue = app.timerQueue();
  queue->arm(*this, platform::services().clock->tickCount() + interval, interval);
  queue_ = queue;
  // The loop is woken so that a loop already waiting learns of the new due time.
  app.wake();
}

}  // namespace sulip::toolkit

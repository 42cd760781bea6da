#include "toolkit/WorkerRegistry.h"

#include "toolkit/Thread.h"
#include "toolkit/ThreadError.h"

namespace sulip::toolkit {

void WorkerRegistry::enter(Thread& worker) {
  std::lock_guard lock(mutex_);
  if (closed_) {
    throw ThreadError("The application is shutting down and starts no more threads.");
  }
  live_.insert(&worker);
}

void WorkerRegistry::leave(Thread& worker) {
  std::lock_guard lock(mutex_);
  live_.erase(&worker);
  ++releasing_;
}

void WorkerRegistry::released() {
  std::lock_guard lock(mutex_);
  --releasing_;
  // Notified under the lock: a waiter that wakes may destroy the registry
  // as soon as it can take the lock, and this thread touches nothing after.
  emptied_.notify_all();
}

void WorkerRegistry::close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  for (Thread* worker : live_) {
    worker->terminated_.store(true);
  }
}

bool WorkerRegistry::closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

bool WorkerRegistry::waitUntilEmpty(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return emptied_.wait_for(lock, limit, [&] { return live_.empty() && releasing_ == 0; });
}

std::size_t WorkerRegistry::liveCount() const {
  std::lock_guard lock(mutex_);
  return live_.size() + releasing_;
}

}  // namespace sulip::toolkit

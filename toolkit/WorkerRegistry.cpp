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
  ++threads_.workers;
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
  if (emptiedListener_ && live_.empty() && releasing_ == 0) emptiedListener_();
}

void WorkerRegistry::close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
  for (Thread* worker : live_) {
    worker->terminated_.store(true);
  }
  handedOver_.notify_all();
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

bool WorkerRegistry::handToIdleThread(Thread& worker) {
  {
    std::lock_guard lock(mutex_);
    // Each idle thread takes one worker; those handed over already are
    // spoken for.
    if (threads_.idle <= handedOverWorkers_.size()) return false;
    handedOverWorkers_.push_back(&worker);
  }
  // After the unlock: the thread woken must not block at once on the mutex
  // held here. The caller holds the registry, so it outlives the call.
  handedOver_.notify_one();
  return true;
}

void WorkerRegistry::threadStarting() {
  std::lock_guard lock(mutex_);
  ++threads_.running;
  ++threads_.started;
}

void WorkerRegistry::threadNotStarted() {
  std::lock_guard lock(mutex_);
  --threads_.running;
  --threads_.started;
}

Thread* WorkerRegistry::nextWorker() {
  std::unique_lock lock(mutex_);
  const auto idleSince = std::chrono::steady_clock::now();
  ++threads_.idle;
  for (;;) {
    // A worker handed over is taken even after the registry closed: it was
    // entered before, and shutdown waits for it.
    if (!handedOverWorkers_.empty()) {
      Thread* worker = handedOverWorkers_.front();
      handedOverWorkers_.pop_front();
      --threads_.idle;
      return worker;
    }
    // Read anew on each wake: a changed limit applies to idle threads too.
    const auto retireAt = idleSince + idleRetirement_;
    if (closed_ || std::chrono::steady_clock::now() >= retireAt) break;
    handedOver_.wait_until(lock, retireAt);
  }
  --threads_.idle;
  --threads_.running;
  ++threads_.retired;
  return nullptr;
}

void WorkerRegistry::setIdleRetirement(std::chrono::milliseconds after) {
  std::lock_guard lock(mutex_);
  idleRetirement_ = after;
  handedOver_.notify_all();
}

SystemThreadCounts WorkerRegistry::systemThreads() const {
  std::lock_guard lock(mutex_);
  return threads_;
}

}  // namespace sulip::toolkit

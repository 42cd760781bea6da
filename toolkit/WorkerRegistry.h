#pragma once
// The workers that are alive, so that shutdown can refuse new ones and wait
// for the running ones.
//
// Shared through a shared_ptr by the application and each worker: the last
// thing a worker does is leave the registry, which must still exist then.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <unordered_set>

namespace sulip::toolkit {

class Thread;

class WorkerRegistry {
 public:
  WorkerRegistry() = default;
  WorkerRegistry(const WorkerRegistry&) = delete;
  WorkerRegistry& operator=(const WorkerRegistry&) = delete;

  // Records a worker that is about to start; throws ThreadError once the
  // registry is closed.
  void enter(Thread& worker);
  // A worker leaves in two steps around the release of its object, so that
  // a shutdown that sees no worker left knows their destructors have run.
  void leave(Thread& worker);
  void released();

  // Refuses every later worker and marks each live one as terminated.
  void close();
  bool closed() const;

  // Waits at most `limit` for every live worker to leave and be released;
  // true when none is left.
  bool waitUntilEmpty(std::chrono::milliseconds limit);

  std::size_t liveCount() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable emptied_;
  std::unordered_set<Thread*> live_;
  std::size_t releasing_ = 0;  // left, object not yet released
  bool closed_ = false;
};

}  // namespace sulip::toolkit

#pragma once
// The workers that are alive, so that shutdown can refuse new ones and wait
// for the running ones; and the operating-system threads that run them.
//
// Starting a system thread costs about as much as a whole suggestion search,
// and the phonetic layout starts a worker on almost every key. So a system
// thread that has run its worker stays for a while, idle, and runs the next
// worker handed to it; a new one starts only when every one is busy, and an
// idle one retires after kIdleRetirement without work, or at once when the
// registry closes.
//
// Shared through a shared_ptr by the application, each worker and each
// system thread: the last thing a system thread does is leave the registry,
// which must still exist then.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <unordered_set>

namespace sulip::toolkit {

class Thread;

// What the registry's system threads are doing, for tests and benchmarks.
struct SystemThreadCounts {
  std::size_t running = 0;  // started and not retired, busy or idle
  std::size_t idle = 0;     // waiting for a worker
  std::size_t started = 0;  // ever started
  std::size_t retired = 0;  // ever retired
  std::size_t workers = 0;  // workers ever started on them
};

class WorkerRegistry {
 public:
  static constexpr std::chrono::milliseconds kIdleRetirement{30000};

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

  // Refuses every later worker, marks each live one as terminated and lets
  // the idle system threads retire.
  void close();
  bool closed() const;

  // Waits at most `limit` for every live worker to leave and be released;
  // true when none is left. Idle system threads are no workers.
  bool waitUntilEmpty(std::chrono::milliseconds limit);

  std::size_t liveCount() const;

  // Called, under the registry's lock, each time the last live worker has
  // been released; it must not call back into the registry. Set before any
  // worker starts.
  void setEmptiedListener(std::function<void()> listener) { emptiedListener_ = std::move(listener); }

  // --- System threads ----------------------------------------------------

  // Gives an entered worker to an idle system thread; false, leaving the
  // worker to the caller, when none is free.
  bool handToIdleThread(Thread& worker);
  // Counts a system thread about to be started for a worker; the caller
  // calls threadNotStarted() when the system refuses it.
  void threadStarting();
  void threadNotStarted();
  // Called by a system thread whose worker is done: waits, idle, for the
  // next worker; nullptr when the thread is to retire (it then counts as
  // retired already).
  Thread* nextWorker();

  void setIdleRetirement(std::chrono::milliseconds after);
  SystemThreadCounts systemThreads() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable emptied_;
  std::function<void()> emptiedListener_;
  std::unordered_set<Thread*> live_;
  std::size_t releasing_ = 0;  // left, object not yet released
  bool closed_ = false;

  std::condition_variable handedOver_;
  std::deque<Thread*> handedOverWorkers_;  // given to idle threads, not yet taken
  std::chrono::milliseconds idleRetirement_ = kIdleRetirement;
  SystemThreadCounts threads_;
};

}  // namespace sulip::toolkit

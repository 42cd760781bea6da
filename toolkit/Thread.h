#pragma once
// A worker thread in the manner of the class library's TThread.
//
// A worker is created running: Thread::start takes the object, starts its
// thread and lets go of it; the caller keeps no reference. The thread runs
// execute() once and then releases the object itself. Nothing thrown by
// execute() leaves the thread: the catch-all around it drops the exception
// silently, as the class library keeps it where nobody reads it.
//
// Workers belong to the current Application: its shutdown refuses new ones,
// releases those blocked in synchronize() and waits for the live ones.
//
// The operating-system thread under a worker is one the application keeps
// for reuse (see WorkerRegistry): a worker sees a thread of its own for as
// long as execute() runs, but the thread may have run other workers before.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "toolkit/WorkerRegistry.h"

namespace sulip::toolkit {

class MessageQueue;

class Thread {
 public:
  virtual ~Thread() = default;
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Starts the worker on a thread of its own: an idle one of the
  // application's, or a new one when all are busy. Throws ThreadError when
  // the system cannot create the thread or the application is shutting its
  // workers down; the worker is then released without running. Needs a
  // current Application (std::logic_error otherwise) unless called on a
  // worker, which starts the new one for its own application.
  static void start(std::unique_ptr<Thread> worker);

  // Runs `task` on the GUI thread and blocks until it has returned; an
  // exception thrown by the task is caught there and rethrown here. Called
  // on the GUI thread it runs the task at once. Throws ThreadError when the
  // application is shutting its workers down, also to a worker that was
  // already waiting. Usable from any code running on a worker.
  static void synchronize(const std::function<void()>& task);
  // Queues `task` for the GUI thread as synchronize does, but returns at
  // once: nobody waits for it, so the GUI thread wakes no waiting worker
  // when it has run it. The shutdown drops it while it is still queued.
  // Throws ThreadError when the application is shutting its workers down.
  static void postHandOver(std::function<void()> task);

  // The current application's system threads under its workers, and how
  // long an idle one waits for work before it retires (for tests).
  static SystemThreadCounts systemThreads();
  static void setIdleRetirement(std::chrono::milliseconds after);

  // Set once the application shuts its workers down.
  bool terminated() const { return terminated_.load(); }

  // The name given with nameThreadForDebugging, "" until then.
  const std::string& debugName() const { return debugName_; }

 protected:
  Thread() = default;

  // The worker's body, run once on its own thread.
  virtual void execute() = 0;

  void nameThreadForDebugging(std::string name) { debugName_ = std::move(name); }

 private:
  friend class WorkerRegistry;

  // The body of a system thread: runs `first`, then every worker handed to
  // it, until it retires.
  static void systemThreadMain(std::shared_ptr<WorkerRegistry> registry, Thread* first);
  // Runs the worker once and releases it.
  static void run(Thread* self);
  static std::shared_ptr<WorkerRegistry> currentRegistry();

  std::atomic<bool> terminated_{false};
  std::string debugName_;
  std::shared_ptr<MessageQueue> queue_;
  std::shared_ptr<WorkerRegistry> registry_;
};

}  // namespace sulip::toolkit

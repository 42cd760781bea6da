#pragma once
// The GUI thread's queue: tasks posted from any thread, synchronous
// hand-overs from workers, and the quit request.
//
// The application and every worker that may hand work over hold the queue
// through a shared_ptr, so a worker that outlives the application still
// finds a valid queue (which then refuses it) instead of freed memory.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace sulip::toolkit {

class MessageQueue {
 public:
  using Task = std::function<void()>;

  explicit MessageQueue(std::thread::id guiThread);
  MessageQueue(const MessageQueue&) = delete;
  MessageQueue& operator=(const MessageQueue&) = delete;

  std::thread::id guiThread() const { return guiThread_; }
  bool onGuiThread() const { return std::this_thread::get_id() == guiThread_; }

  // Queues a task for the GUI thread; callable from any thread.
  void post(Task task);

  // Runs the task on the GUI thread and waits until it has returned; an
  // exception it throws is rethrown here. On the GUI thread itself the task
  // runs at once. Throws ThreadError when hand-overs are closed, also for a
  // request that was still waiting in the queue when they were closed.
  void synchronize(const Task& task);

  // Queues a hand-over that nobody waits for: it runs in queue order like
  // any message, and closeHandOvers() drops it unrun while it is still
  // queued. Throws ThreadError when hand-overs are closed.
  void postHandOver(Task task);

  // Asks the loop to end; the request is taken once nothing else is pending.
  void requestQuit();

  // The serial the next queued message will get; a message queued before
  // this call has a smaller one.
  std::uint64_t nextSerial() const;

  // Messages are handed out as tasks. A hand-over's task never throws: the
  // exception of the work it carries goes back to the waiting worker.

  // Takes the oldest message when it was queued before `limit`.
  std::optional<Task> takeBefore(std::uint64_t limit);
  // Takes the oldest hand-over queued before `limit`, passing the posted
  // tasks queued before it by.
  std::optional<Task> takeHandOverBefore(std::uint64_t limit);

  // Takes the quit request when one is pending and nothing else is queued.
  bool takeQuitIfIdle();

  // Blocks until a message or the quit request is pending, then takes the
  // oldest message, or the quit request (nullopt) when nothing else is queued.
  std::optional<Task> waitNext();

  // Blocks until a message or the quit request is pending; takes nothing.
  void waitPending() const;
  // As waitPending, but returns after `limit` at the latest, or when
  // wake() was called meanwhile.
  void waitPendingFor(std::chrono::milliseconds limit);
  // Ends a waitPendingFor early, so that the loop looks at its timers again.
  void wake();

  // Called, from the thread that queued it and outside the queue's lock,
  // after each message, quit request or wake(): lets an outside event loop
  // that waits in the queue's place return (see EventLoopHost).
  void setArrivalListener(std::function<void()> listener);

  // Refuses every later hand-over and releases the workers whose requests
  // are still queued, each with a ThreadError. Posted tasks stay queued.
  void closeHandOvers();

  std::size_t pendingCount() const;

 private:
  struct HandOver;
  struct Entry {
    std::uint64_t serial;
    Task run;
    std::shared_ptr<HandOver> handOver;
  };

  void push(Task run, std::shared_ptr<HandOver> handOver);  // lock held
  Task take();                                              // lock held, queue not empty
  void complete(HandOver& handOver, std::exception_ptr error);
  void notifyArrival();

  const std::thread::id guiThread_;
  mutable std::mutex mutex_;
  mutable std::condition_variable arrived_;      // wakes the GUI thread
  std::condition_variable handOverDone_;   // wakes waiting workers
  std::deque<Entry> entries_;
  std::uint64_t nextSerial_ = 0;
  bool quitRequested_ = false;
  bool handOversClosed_ = false;
  bool woken_ = false;
  std::mutex listenerMutex_;
  std::function<void()> arrivalListener_;
};

}  // namespace sulip::toolkit

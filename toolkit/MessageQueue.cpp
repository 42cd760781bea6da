/*
 * Queues tasks for the GUI thread, filled from any thread and guarded by one mutex. Each entry
 * carries a rising serial, so the GUI loop can drain only the entries queued before a point.
 * Hand-overs also carry a shared HandOver marker: synchronize blocks on it until its task has run,
 * and closeHandOvers uses it to find and drop queued hand-overs at shutdown. arrived_ wakes
 * threads waiting for work, handOverDone_ wakes blocked synchronize callers, and the arrival
 * listener is called after mutex_ is released. A quit request is a flag, taken only once the queue
 * is empty.
 */
#include "toolkit/MessageQueue.h"

#include <utility>

#include "toolkit/ThreadError.h"

namespace sulip::toolkit {

// Shared between the waiting caller and the queued request; kDropped means the application shut
// down before the request ran.
struct MessageQueue::HandOver {
  enum class State { kWaiting, kDone, kDropped };
  State state = State::kWaiting;
  std::exception_ptr error;
};

MessageQueue::MessageQueue(std::thread::id guiThread) : guiThread_(guiThread) {}

// Plain posts are never refused, even after closeHandOvers.
void MessageQueue::post(Task task) {
  {
    std::lock_guard lock(mutex_);
    push(std::move(task), nullptr);
  }
  notifyArrival();
}

void MessageQueue::synchronize(const Task& task) {
  // On the GUI thread the task runs at once, because that thread drains the queue and would
  // otherwise wait forever on itself.
  if (onGuiThread()) {
    task();
    return;
  }
  auto handOver = std::make_shared<HandOver>();
  std::unique_lock lock(mutex_);
  // The check and the push happen under the same lock, so closeHandOvers cannot slip in between
  // and leave this request waiting.
  if (handOversClosed_) {
    throw ThreadError("The application is shutting down and takes no more hand-overs.");
  }
  // `task` outlives the request: this thread waits below until the request
  // has run or has been dropped from the queue unrun.
  push(
      [this, handOver, &task] {
        // The exception is caught on the GUI thread and carried back, so it is rethrown on the
        // calling thread instead.
        std::exception_ptr error;
        try {
          task();
        } catch (...) {
          error = std::current_exception();
        }
        complete(*handOver, std::move(error));
      },
      handOver);
  // notifyArrival runs the listener, so mutex_ is released first and taken back only for the wait.
  lock.unlock();
  notifyArrival();
  lock.lock();
  // The predicate covers spurious wake-ups; only complete() or closeHandOvers() moves the state
  // away from kWaiting.
  handOverDone_.wait(lock, [&] { return handOver->state != HandOver::State::kWaiting; });
  if (handOver->state == HandOver::State::kDropped) {
    throw ThreadError("The application shut down before the hand-over ran.");
  }
  // Taken out under the lock, so that the worker holds the only reference:
  // the GUI thread's copy of the request, destroyed later, then no longer
  // shares the exception object the worker is reading.
  if (std::exception_ptr error = std::move(handOver->error)) {
    std::rethrow_exception(error);
  }
}

void MessageQueue::postHandOver(Task task) {
  {
    std::lock_guard lock(mutex_);
    if (handOversClosed_) {
      throw ThreadError("The application is shutting down and takes no more hand-overs.");
    }
    // The marker only lets closeHandOvers() find and drop the request.
    push(std::move(task), std::make_shared<HandOver>());
  }
  notifyArrival();
}

void MessageQueue::requestQuit() {
  {
    std::lock_guard lock(mutex_);
    quitRequested_ = true;
    arrived_.notify_all();
  }
  notifyArrival();
}

// The serial the next entry will get. A caller can use it as the limit for takeBefore: with 10
// here, entries 0 to 9 are taken and later posts stay queued.
std::uint64_t MessageQueue::nextSerial() const {
  std::lock_guard lock(mutex_);
  return nextSerial_;
}

std::optional<MessageQueue::Task> MessageQueue::takeBefore(std::uint64_t limit) {
  std::lock_guard lock(mutex_);
  // Serials rise from front to back, so checking the front entry is enough.
  if (entries_.empty() || entries_.front().serial >= limit) {
    return std::nullopt;
  }
  return take();
}

std::optional<MessageQueue::Task> MessageQueue::takeHandOverBefore(std::uint64_t limit) {
  std::lock_guard lock(mutex_);
  // Only entries older than the limit are scanned, and plain posts are skipped, so a hand-over can
  // run ahead of older plain posts.
  for (auto entry = entries_.begin(); entry != entries_.end() && entry->serial < limit; ++entry) {
    if (!entry->handOver) continue;
    Task run = std::move(entry->run);
    entries_.erase(entry);
    return run;
  }
  return std::nullopt;
}

bool MessageQueue::takeQuitIfIdle() {
  std::lock_guard lock(mutex_);
  // The quit request waits until every queued task has been taken.
  if (!quitRequested_ || !entries_.empty()) {
    return false;
  }
  quitRequested_ = false;
  return true;
}

std::optional<MessageQueue::Task> MessageQueue::waitNext() {
  std::unique_lock lock(mutex_);
  // Queued tasks come before the quit request. The request is only consumed, and nullopt returned,
  // once the queue is empty.
  arrived_.wait(lock, [&] { return !entries_.empty() || quitRequested_; });
  if (entries_.empty()) {
    quitRequested_ = false;
    return std::nullopt;
  }
  return take();
}

void MessageQueue::waitPending() const {
  std::unique_lock lock(mutex_);
  arrived_.wait(lock, [&] { return !entries_.empty() || quitRequested_; });
}

void MessageQueue::waitPendingFor(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  // Returns on a timeout as well. woken_ is read only here and is cleared whether or not it caused
  // the return.
  arrived_.wait_for(lock, limit, [&] { return !entries_.empty() || quitRequested_ || woken_; });
  woken_ = false;
}

void MessageQueue::wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
    arrived_.notify_all();
  }
  notifyArrival();
}

void MessageQueue::setArrivalListener(std::function<void()> listener) {
  std::lock_guard lock(listenerMutex_);
  arrivalListener_ = std::move(listener);
}

void MessageQueue::notifyArrival() {
  std::lock_guard lock(listenerMutex_);
  if (arrivalListener_) arrivalListener_();
}

void MessageQueue::closeHandOvers() {
  std::lock_guard lock(mutex_);
  handOversClosed_ = true;
  std::deque<Entry> kept;
  // Plain posts keep their order. Dropped hand-overs are discarded unrun; any synchronize caller
  // waiting on one wakes below and throws ThreadError.
  for (auto& entry : entries_) {
    if (entry.handOver) {
      entry.handOver->state = HandOver::State::kDropped;
    } else {
      kept.push_back(std::move(entry));
    }
  }
  entries_ = std::move(kept);
  handOverDone_.notify_all();
}

std::size_t MessageQueue::pendingCount() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

void MessageQueue::push(Task run, std::shared_ptr<HandOver> handOver) {
  // The caller holds mutex_.
  entries_.push_back(Entry{nextSerial_++, std::move(run), std::move(handOver)});
  arrived_.notify_all();
}

MessageQueue::Task MessageQueue::take() {
  // The caller holds mutex_ and has checked that the queue is not empty.
  Task run = std::move(entries_.front().run);
  entries_.pop_front();
  return run;
}

void MessageQueue::complete(HandOver& handOver, std::exception_ptr error) {
  // The state is changed under mutex_, so the waiter's predicate in synchronize sees it once it is
  // notified.
  std::lock_guard lock(mutex_);
  handOver.state = HandOver::State::kDone;
  handOver.error = std::move(error);
  handOverDone_.notify_all();
}

}  // namespace sulip::toolkit

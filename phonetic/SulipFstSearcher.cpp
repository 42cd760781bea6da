#include "phonetic/SulipFstSearcher.h"

#include <chrono>
#include <exception>
#include <iostream>

#include "core/GlobalObjects.h"
#include "toolkit/Application.h"

namespace sulip {

namespace {

// How often a waiting searcher looks whether the application is shutting
// its workers down; only shutdown ever waits for it.
constexpr std::chrono::milliseconds kShutdownCheck{20};

// Held by the queued request: released when the request has run or when
// the queue drops it unrun, and either way it settles the searcher's wait.
template <typename Progress>
struct Ticket {
  explicit Ticket(std::shared_ptr<Progress> progress) : progress(std::move(progress)) {}
  Ticket(const Ticket&) = delete;
  Ticket& operator=(const Ticket&) = delete;
  ~Ticket() { progress->settle(); }

  std::shared_ptr<Progress> progress;
};

}  // namespace

void SulipFstSearcher::Progress::settle() {
  {
    std::lock_guard lock(mutex_);
    done_ = true;
  }
  // Notified after the unlock, so that the searcher it wakes does not block
  // at once on the mutex this thread still holds; the ticket that calls
  // this keeps the progress alive.
  settled_.notify_all();
}

bool SulipFstSearcher::Progress::waitSettled(const toolkit::Thread& worker) {
  std::unique_lock lock(mutex_);
  while (!settled_.wait_for(lock, kShutdownCheck, [this] { return done_; })) {
    if (worker.terminated()) {
      abandoned_ = true;
      return false;
    }
  }
  return true;
}

bool SulipFstSearcher::Progress::abandoned() {
  std::lock_guard lock(mutex_);
  return abandoned_;
}

bool SulipFstSearcher::start() noexcept {
  try {
    if (!toolkit::Application::exists()) return false;
    toolkit::Application& application = toolkit::Application::current();
    auto progress = std::make_shared<Progress>();
    // The worker first: a searcher that cannot start takes no search.
    toolkit::Thread::start(std::unique_ptr<SulipFstSearcher>(new SulipFstSearcher(progress)));
    auto ticket = std::make_shared<Ticket<Progress>>(std::move(progress));
    application.post([ticket] {
      // A search whose searcher was ended by the shutdown is dropped, as a
      // pending hand-over is.
      if (!ticket->progress->abandoned()) runSearch();
    });
    return true;
  } catch (...) {
    // No searcher, no search: the key is handled all the same.
    return false;
  }
}

void SulipFstSearcher::runSearch() noexcept {
  try {
    globals().phoneticEngine.searchSuggestions();
  } catch (const std::exception& error) {
    std::cerr << "Phonetic suggestions: " << error.what() << std::endl;
  } catch (...) {
    std::cerr << "Phonetic suggestions: unknown error" << std::endl;
  }
}

void SulipFstSearcher::execute() { progress_->waitSettled(*this); }

}  // namespace sulip

#pragma once
// The worker through which each suggestion search of the phonetic layout
// is started: the search is handed to the GUI thread, the worker waits
// until the GUI thread has run it, and ends.

#include <condition_variable>
#include <memory>
#include <mutex>

#include "toolkit/Thread.h"

namespace sulip {

class SulipFstSearcher : public toolkit::Thread {
 public:
  // Starts one searcher and queues its search for the GUI thread at once,
  // so that the engine's next handling of messages, still inside the key,
  // runs it: a search always belongs to the key that started it, and a
  // commit never sees the rows of an earlier word. Call it on the GUI
  // thread. False, and no search, when no searcher can be started (no
  // application, the application shutting its workers down, or no thread
  // to be had).
  static bool start() noexcept;

  // The search of the word as it stands, on the GUI thread. Nothing it
  // throws goes further: the problem is written to the standard error
  // stream.
  static void runSearch() noexcept;

 protected:
  void execute() override;

 private:
  // Settled once the queued search has run, or has been dropped unrun.
  class Progress {
   public:
    void settle();
    // False when the application shut its workers down first; the search
    // is then abandoned.
    bool waitSettled(const toolkit::Thread& worker);
    bool abandoned();

   private:
    std::mutex mutex_;
    std::condition_variable settled_;
    bool done_ = false;
    bool abandoned_ = false;
  };

  explicit SulipFstSearcher(std::shared_ptr<Progress> progress) : progress_(std::move(progress)) {}

  std::shared_ptr<Progress> progress_;
};

}  // namespace sulip

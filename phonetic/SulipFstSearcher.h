#pragma once
// The worker through which each suggestion search of the phonetic layout
// is started: it hands the search to the GUI thread, waits until the GUI
// thread has run it, and ends.

#include <atomic>
#include <memory>

#include "toolkit/Thread.h"

namespace sulip {

class SulipFstSearcher : public toolkit::Thread {
 public:
  // Starts one searcher and handles the GUI thread's messages until its
  // search has run there, so that the search belongs to the key being
  // handled and a commit never sees the rows of an earlier word. Call it on
  // the GUI thread. False, and no search, when no searcher can be started
  // (no application, the application shutting its workers down, or no
  // thread to be had).
  static bool start() noexcept;

  // The search of the word as it stands, on the GUI thread. Nothing it
  // throws goes further: the problem is written to the standard error
  // stream.
  static void runSearch() noexcept;

 protected:
  void execute() override;

 private:
  // Set once the search has run, or once the searcher gave up on it.
  struct Progress {
    std::atomic<bool> settled{false};
  };

  explicit SulipFstSearcher(std::shared_ptr<Progress> progress) : progress_(std::move(progress)) {}

  std::shared_ptr<Progress> progress_;
};

}  // namespace sulip

#pragma once
// The short-lived worker that places the suggestion window: it asks where
// the caret of the application in front stands, on its own thread, and
// hands the rest of the placement to the GUI thread, which alone touches
// the window. Every placement gets a new worker.

#include <cstdint>

#include "toolkit/Thread.h"

namespace sulip {

class SulipSuggestionGUIThread : public toolkit::Thread {
 public:
  static constexpr const char* kThreadName = "SulipSuggestionGUIThread";

  // Starts one placement. False when no worker can be started; that
  // placement is then skipped. Call it on the GUI thread: placements are
  // numbered in the order they are started there.
  static bool start() noexcept;

 protected:
  void execute() override;

 private:
  explicit SulipSuggestionGUIThread(std::uint64_t serial) : serial_(serial) {}

  std::uint64_t serial_;
};

}  // namespace sulip

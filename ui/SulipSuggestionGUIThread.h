#pragma once
// The short-lived worker that places the suggestion window: it asks where
// the caret of the application in front stands, on its own thread, and
// queues the rest of the placement for the GUI thread, which alone touches
// the window. Every placement gets a new worker, started by the GUI
// thread's loop after the key that asked for it: the key itself neither
// wakes a thread nor waits for one (the caret query can be slow).

#include <cstdint>

#include "toolkit/Thread.h"

namespace sulip {

class SulipSuggestionGUIThread : public toolkit::Thread {
 public:
  static constexpr const char* kThreadName = "SulipSuggestionGUIThread";

  // Asks for one placement: its number is taken now, and its worker starts
  // when the GUI thread's loop comes to the request. False when the
  // application has shut its workers down (or there is none); a worker
  // that cannot start later skips its placement. Call it on the GUI
  // thread: placements are numbered in the order they are asked for there.
  static bool start() noexcept;

  // While on, the loop's turn that would start a placement's worker places
  // the window itself, with no worker: for a run whose application in front
  // is the program's own simulated one (the typing run), whose caret is
  // read at once, so that a worker would only add a thread's round trip
  // to every placement. GUI thread only.
  static void placeOnGuiThread(bool on) noexcept;

 protected:
  void execute() override;

 private:
  explicit SulipSuggestionGUIThread(std::uint64_t serial) : serial_(serial) {}
  static void startWorker(std::uint64_t serial) noexcept;
  // The placement a worker would make, made on this thread.
  static void placeHere(std::uint64_t serial) noexcept;

  std::uint64_t serial_;
};

}  // namespace sulip

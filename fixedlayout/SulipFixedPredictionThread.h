#pragma once
// How the fixed-layout suggestion search that a key release starts reaches
// the GUI thread, after the keyboard hook has returned.
//
// The search is a request in the GUI thread's own queue, of the kind a
// worker's synchronous hand-over puts there, with no worker thread behind
// it: the worker would only have waited for the GUI thread to run the
// search. The order of effects stays that of the hand-over: the request is
// queued when the key release starts it, the loop runs it once the hook
// has returned, and the workers' shutdown drops a request still queued.

namespace sulip {

class FixedLayoutProcessor;

class SulipFixedPredictionThread {
 public:
  // Queues one search of the word as it will stand when it runs. Call it
  // on the GUI thread. False, and no search, when no application exists or
  // it has shut its workers down.
  static bool start(FixedLayoutProcessor& processor) noexcept;

  // The search itself, on the GUI thread. Nothing it throws goes further:
  // the problem is written to the standard error stream.
  static void runSearch(FixedLayoutProcessor& processor) noexcept;
};

}  // namespace sulip

#pragma once
// How each suggestion search of the phonetic layout reaches the GUI thread.
//
// A searcher is a request in the GUI thread's own queue, of the kind a
// worker's synchronous hand-over puts there, with no worker thread behind
// it: the worker would only have waited for the GUI thread to run the
// search, and waking it and then the worker again cost more than the
// search. The order of effects stays that of the hand-over: the request is
// queued when the key starts it, the engine's next handling of messages,
// still inside the key, runs it, and the workers' shutdown drops a request
// still queued.

namespace sulip {

class PhoneticEngine;

class SulipFstSearcher {
 public:
  // Queues one search of the engine's word as it will stand when it runs.
  // Call it on the GUI thread. False, and no search, when no application
  // exists or it has shut its workers down.
  static bool start(PhoneticEngine& engine) noexcept;

  // The search of the word as it stands, on the GUI thread. Nothing it
  // throws goes further: the problem is written to the standard error
  // stream.
  static void runSearch(PhoneticEngine& engine) noexcept;
};

}  // namespace sulip

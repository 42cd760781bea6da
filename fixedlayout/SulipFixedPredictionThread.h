#pragma once
// The worker that a key release starts so that the fixed-layout suggestion
// search runs after the keyboard hook has returned: it hands the search to
// the GUI thread, waits for it and ends.

#include "toolkit/Thread.h"

namespace sulip {

class SulipFixedPredictionThread : public toolkit::Thread {
 public:
  SulipFixedPredictionThread() = default;

  // The search itself, on the GUI thread. Nothing it throws goes further:
  // the problem is written to the standard error stream.
  static void runSearch();

 protected:
  void execute() override;
};

}  // namespace sulip

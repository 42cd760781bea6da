#include "phonetic/SulipSuggestionGUIThread.h"

#include <memory>

#include "phonetic/PhoneticEngine.h"
#include "phonetic/SuggestionPlacement.h"

namespace sulip {

bool SulipSuggestionGUIThread::start() noexcept {
  try {
    std::unique_ptr<SulipSuggestionGUIThread> worker(new SulipSuggestionGUIThread(takePlacementSerial()));
    toolkit::Thread::start(std::move(worker));
    return true;
  } catch (...) {
    return false;
  }
}

void SulipSuggestionGUIThread::execute() {
  nameThreadForDebugging(kThreadName);
  PhoneticEngine::placeSuggestionWindow(serial_);
}

}  // namespace sulip

#include "phonetic/SulipSuggestionGUIThread.h"

#include <memory>

#include "phonetic/PhoneticEngine.h"
#include "phonetic/SuggestionPlacement.h"
#include "toolkit/Application.h"

namespace sulip {

bool SulipSuggestionGUIThread::start() noexcept {
  try {
    if (!toolkit::Application::exists()) return false;
    const std::uint64_t serial = takePlacementSerial();
    // A hand-over, so that the workers' shutdown drops a request still
    // queued.
    toolkit::Application::current().postHandOver([serial] { startWorker(serial); });
    return true;
  } catch (...) {
    return false;
  }
}

void SulipSuggestionGUIThread::startWorker(std::uint64_t serial) noexcept {
  try {
    toolkit::Thread::start(std::unique_ptr<SulipSuggestionGUIThread>(new SulipSuggestionGUIThread(serial)));
  } catch (...) {
    // No worker: this placement is skipped.
  }
}

void SulipSuggestionGUIThread::execute() {
  nameThreadForDebugging(kThreadName);
  PhoneticEngine::placeSuggestionWindow(serial_);
}

}  // namespace sulip

#include "ui/SulipSuggestionGUIThread.h"

#include <memory>

#include "toolkit/Application.h"
#include "ui/SuggestionPlacement.h"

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
  placeSuggestionWindow(serial_);
}

}  // namespace sulip

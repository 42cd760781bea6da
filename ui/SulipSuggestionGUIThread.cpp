#include "ui/SulipSuggestionGUIThread.h"

#include <memory>

#include "toolkit/Application.h"
#include "ui/SuggestionPlacement.h"

namespace sulip {

namespace {

// GUI thread only.
bool placingOnGuiThread = false;

}  // namespace

bool SulipSuggestionGUIThread::start() noexcept {
  try {
    if (!toolkit::Application::exists()) return false;
    const std::uint64_t serial = takePlacementSerial();
    // A hand-over, so that the workers' shutdown drops a request still
    // queued.
    toolkit::Application::current().postHandOver([serial] {
      if (placingOnGuiThread) {
        placeHere(serial);
      } else {
        startWorker(serial);
      }
    });
    return true;
  } catch (...) {
    return false;
  }
}

void SulipSuggestionGUIThread::placeOnGuiThread(bool on) noexcept { placingOnGuiThread = on; }

void SulipSuggestionGUIThread::placeHere(std::uint64_t serial) noexcept {
  try {
    applySuggestionPlacement(serial, readCaret());
  } catch (...) {
    // As a worker's failure: this placement is skipped.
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

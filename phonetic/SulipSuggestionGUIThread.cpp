#include "phonetic/SulipSuggestionGUIThread.h"

#include <atomic>
#include <memory>

#include "phonetic/PhoneticEngine.h"

namespace sulip {

namespace {

std::atomic<std::uint64_t> nextSerial{1};

}  // namespace

bool SulipSuggestionGUIThread::start() noexcept {
  try {
    toolkit::Thread::start(std::unique_ptr<SulipSuggestionGUIThread>(new SulipSuggestionGUIThread(nextSerial++)));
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

#include "fixedlayout/SulipFixedPredictionThread.h"

#include <exception>
#include <iostream>

#include "core/GlobalObjects.h"
#include "toolkit/ThreadError.h"

namespace sulip {

void SulipFixedPredictionThread::runSearch() {
  try {
    globals().fixedLayoutProcessor.showFixedSuggestions();
  } catch (const std::exception& error) {
    std::cerr << "Fixed-layout suggestions: " << error.what() << std::endl;
  } catch (...) {
    std::cerr << "Fixed-layout suggestions: unknown error" << std::endl;
  }
}

void SulipFixedPredictionThread::execute() {
  try {
    synchronize(&SulipFixedPredictionThread::runSearch);
  } catch (const toolkit::ThreadError&) {
    // The application is shutting its workers down: no search is due.
  }
}

}  // namespace sulip

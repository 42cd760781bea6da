#include "fixedlayout/SulipFixedPredictionThread.h"

#include <exception>
#include <iostream>

#include "core/GlobalObjects.h"
#include "toolkit/Application.h"

namespace sulip {

bool SulipFixedPredictionThread::start() noexcept {
  try {
    if (!toolkit::Application::exists()) return false;
    toolkit::Application::current().postHandOver(&SulipFixedPredictionThread::runSearch);
    return true;
  } catch (...) {
    // No search: the key is handled all the same.
    return false;
  }
}

void SulipFixedPredictionThread::runSearch() noexcept {
  try {
    globals().fixedLayoutProcessor.showFixedSuggestions();
  } catch (const std::exception& error) {
    std::cerr << "Fixed-layout suggestions: " << error.what() << std::endl;
  } catch (...) {
    std::cerr << "Fixed-layout suggestions: unknown error" << std::endl;
  }
}

}  // namespace sulip

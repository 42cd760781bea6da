/*
 * Queues the fixed-layout suggestion search on the GUI thread's loop and runs it there: start
 * posts a request that calls runSearch, which runs the processor's search and writes any exception
 * to standard error.
 */
#include "fixedlayout/SulipFixedPredictionThread.h"

#include <exception>
#include <iostream>

#include "fixedlayout/FixedLayoutProcessor.h"
#include "toolkit/Application.h"

namespace sulip {

bool SulipFixedPredictionThread::start(FixedLayoutProcessor& processor) noexcept {
  try {
    if (!toolkit::Application::exists()) return false;
    // The request holds a reference to the processor, so the processor must still exist when the
    // loop runs it.
    toolkit::Application::current().postHandOver([&processor] { runSearch(processor); });
    return true;
  } catch (...) {
    // No search: the key is handled all the same.
    return false;
  }
}

void SulipFixedPredictionThread::runSearch(FixedLayoutProcessor& processor) noexcept {
  try {
    processor.showFixedSuggestions();
  } catch (const std::exception& error) {
    std::cerr << "Fixed-layout suggestions: " << error.what() << std::endl;
  } catch (...) {
    std::cerr << "Fixed-layout suggestions: unknown error" << std::endl;
  }
}

}  // namespace sulip

/*
 * Runs suggestion searches on the GUI thread through its hand-over queue. Neither entry point lets
 * an exception out.
 */
#include "phonetic/SulipFstSearcher.h"

#include <exception>
#include <iostream>

#include "phonetic/PhoneticEngine.h"
#include "toolkit/Application.h"

namespace sulip {

bool SulipFstSearcher::start(PhoneticEngine& engine) noexcept {
  try {
    if (!toolkit::Application::exists()) return false;
    // The request holds the engine by reference: the engine must still exist when the queue runs
    // it.
    toolkit::Application::current().postHandOver([&engine] { runSearch(engine); });
    return true;
  } catch (...) {
    // No search: the key is handled all the same.
    return false;
  }
}

void SulipFstSearcher::runSearch(PhoneticEngine& engine) noexcept {
  try {
    engine.searchSuggestions();
  } catch (const std::exception& error) {
    std::cerr << "Phonetic suggestions: " << error.what() << std::endl;
  } catch (...) {
    std::cerr << "Phonetic suggestions: unknown error" << std::endl;
  }
}

}  // namespace sulip

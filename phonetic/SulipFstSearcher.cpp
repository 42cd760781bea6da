#include "phonetic/SulipFstSearcher.h"

#include <exception>
#include <iostream>

#include "core/GlobalObjects.h"
#include "toolkit/Application.h"

namespace sulip {

bool SulipFstSearcher::start() noexcept {
  try {
    if (!toolkit::Application::exists()) return false;
    toolkit::Application& application = toolkit::Application::current();
    auto progress = std::make_shared<Progress>();
    toolkit::Thread::start(std::unique_ptr<SulipFstSearcher>(new SulipFstSearcher(progress)));
    // The searcher's request may reach the queue after other messages; the
    // wait ends as soon as it has run. The searcher always either queues it
    // or, giving up, wakes this thread.
    while (!progress->settled.load()) {
      application.waitMessage();
      application.processMessages();
    }
    return true;
  } catch (...) {
    // No searcher, no search: the key is handled all the same.
    return false;
  }
}

void SulipFstSearcher::runSearch() noexcept {
  try {
    globals().phoneticEngine.searchSuggestions();
  } catch (const std::exception& error) {
    std::cerr << "Phonetic suggestions: " << error.what() << std::endl;
  } catch (...) {
    std::cerr << "Phonetic suggestions: unknown error" << std::endl;
  }
}

void SulipFstSearcher::execute() {
  const std::shared_ptr<Progress> progress = progress_;
  try {
    synchronize([&progress] {
      runSearch();
      progress->settled.store(true);
    });
  } catch (...) {
    // The application is shutting its workers down and dropped the request.
    progress->settled.store(true);
    try {
      if (toolkit::Application::exists()) toolkit::Application::current().post([] {});
    } catch (...) {
    }
  }
}

}  // namespace sulip

#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace sulip::platform {

// The simulated desktop serves the program on Linux for as long as it runs,
// so its records of keys and injected events must not grow without end. It
// keeps at least the newest kHistoryLimit entries and never more than twice
// as many: the older half goes at once, which keeps an append cheap.
inline constexpr std::size_t kHistoryLimit = 4096;

template <class Entry>
void appendToHistory(std::vector<Entry>& history, Entry entry) {
  history.push_back(std::move(entry));
  if (history.size() > 2 * kHistoryLimit) {
    history.erase(history.begin(), history.end() - static_cast<std::ptrdiff_t>(kHistoryLimit));
  }
}

}  // namespace sulip::platform

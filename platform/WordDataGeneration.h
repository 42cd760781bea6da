#pragma once
// One count of the changes to the word data that suggestion searches read:
// the decoder's model, the prebuilt dictionary and the suggestion trie each
// move it on whenever they change, so that what was kept from a search is
// good exactly while the count stays where it was. A source replaced by
// another of the same size moves it on all the same.

#include <atomic>
#include <cstdint>

namespace sulip::platform {

namespace detail {
inline std::atomic<std::uint64_t>& wordDataChanges() {
  static std::atomic<std::uint64_t> changes{0};
  return changes;
}
}  // namespace detail

// The count now.
inline std::uint64_t wordDataGeneration() { return detail::wordDataChanges().load(); }

// Called by a source of the word data each time it changes.
inline void wordDataChanged() { ++detail::wordDataChanges(); }

}  // namespace sulip::platform

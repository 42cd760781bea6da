#pragma once
// The bounded candidate heap of the variant look-up.
//
// Every candidate scores zero, so all entries tie and only slot positions
// decide which words survive and in which order they come back. Those
// positions are the ones a binary heap produces on ties (an inserted entry
// never rises past an equal parent; a hole sinks along right children), and
// callers depend on them, so they are written out here instead of being left
// to a standard heap whose tie behaviour is unspecified.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sulip {

class CandidateHeap {
 public:
  // A candidate is a word handle; the trie hands out indices of its keys so
  // that no word is copied until the read-out.
  using Entry = std::uint32_t;

  bool empty() const { return slots_.empty(); }
  std::size_t size() const { return slots_.size(); }
  Entry top() const { return slots_.front(); }
  const std::vector<Entry>& slots() const { return slots_; }

  // The new entry takes the next free slot and stays there.
  void push(Entry entry) { slots_.push_back(entry); }

  // Removes slot 0 along the removal path; entries off the path keep their
  // slots. Does nothing on an empty heap.
  void removeTop();

  // Reads the heap out by repeated removal of the top and reverses the
  // result: the order the look-up returns its words in.
  std::vector<Entry> drainReversed();

 private:
  std::vector<Entry> slots_;
};

}  // namespace sulip

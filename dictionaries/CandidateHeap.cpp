#include "dictionaries/CandidateHeap.h"

#include <algorithm>

namespace sulip {

void CandidateHeap::removeTop() {
  const std::size_t n = slots_.size();
  if (n == 0) return;
  if (n == 1) {
    slots_.clear();
    return;
  }
  // Walk the hole down the path, pulling each path entry one slot up: from
  // slot p the path goes to the right child while that child is not the last
  // slot, then to the lone left child when the right child would be exactly
  // the last slot. The last entry fills the final hole.
  std::size_t hole = 0;
  while (2 * hole + 2 < n - 1) {
    slots_[hole] = slots_[2 * hole + 2];
    hole = 2 * hole + 2;
  }
  if (2 * hole + 2 == n - 1) {
    slots_[hole] = slots_[n - 2];
    hole = n - 2;
  }
  slots_[hole] = slots_[n - 1];
  slots_.pop_back();
}

std::vector<CandidateHeap::Entry> CandidateHeap::drainReversed() {
  std::vector<Entry> out;
  out.reserve(slots_.size());
  while (!slots_.empty()) {
    out.push_back(slots_.front());
    removeTop();
  }
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace sulip

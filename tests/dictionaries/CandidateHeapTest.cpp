/*
 * Checks CandidateHeap as the collection uses it: each word is pushed, and the top is removed
 * whenever the size exceeds a limit. Tests compare the slot array left behind and the order
 * `drainReversed` returns. A randomized test requires the same slots as `literal::Heap` when all
 * scores are equal.
 */
#include "dictionaries/CandidateHeap.h"

#include "LiteralSuggestionTrie.h"

#include <gtest/gtest.h>

#include <random>

namespace sulip {
namespace {

// Feeds words 1..count into a heap limited to `limit` entries, as the
// collection does.
CandidateHeap collect(std::size_t limit, std::uint32_t count) {
  CandidateHeap heap;
  for (std::uint32_t w = 1; w <= count; ++w) {
    heap.push(w);
    // Keeps at most `limit` entries; with a limit of 0, every push is removed at once and the heap
    // stays empty.
    if (heap.size() > limit) heap.removeTop();
  }
  return heap;
}

struct HeapCase {
  std::size_t limit;
  std::uint32_t inserted;
  // `slots` is the heap's array order after collection; `returned` is what `drainReversed` yields
  // before the heap is empty.
  std::vector<std::uint32_t> slots;
  std::vector<std::uint32_t> returned;
};

TEST(CandidateHeap, KeepsAndReturnsWordsByTheirSlots) {
  const HeapCase cases[] = {
      {3, 3, {1, 2, 3}, {3, 2, 1}},
      {3, 6, {5, 2, 6}, {6, 2, 5}},
      {6, 4, {1, 2, 3, 4}, {4, 2, 3, 1}},
      {6, 6, {1, 2, 3, 4, 5, 6}, {4, 2, 5, 6, 3, 1}},
      {6, 9, {7, 2, 8, 4, 5, 9}, {4, 2, 5, 9, 8, 7}},
      {9, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {4, 2, 5, 8, 6, 9, 7, 3, 1}},
      {12, 13, {3, 2, 7, 4, 5, 6, 13, 8, 9, 10, 11, 12}, {4, 2, 5, 8, 6, 9, 10, 11, 12, 13, 7, 3}},
      {1, 5, {5}, {5}},
      {2, 5, {4, 5}, {5, 4}},
      {0, 5, {}, {}},
  };
  for (const HeapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "N=" << c.limit << " inserted=" << c.inserted);
    CandidateHeap heap = collect(c.limit, c.inserted);
    EXPECT_EQ(heap.slots(), c.slots);
    EXPECT_EQ(heap.drainReversed(), c.returned);
    EXPECT_TRUE(heap.empty());
  }
}

TEST(CandidateHeap, RemovalPathFollowsRightChildrenThenTheLoneLeftOne) {
  // n = 7 removes along slots 0, 2, 5; n = 4 along 0, 2; the other slots stay.
  CandidateHeap seven = collect(7, 7);
  seven.removeTop();
  // Start with 1..7; slot 0 takes 3 from slot 2, slot 2 takes 6 from slot 5, and the last word, 7,
  // fills slot 5, giving {3,2,6,4,5,7}.
  EXPECT_EQ(seven.slots(), (std::vector<std::uint32_t>{3, 2, 6, 4, 5, 7}));
  CandidateHeap four = collect(4, 4);
  four.removeTop();
  EXPECT_EQ(four.slots(), (std::vector<std::uint32_t>{3, 2, 4}));
  CandidateHeap none;
  // Removing from an empty heap must do nothing rather than fail.
  none.removeTop();
  EXPECT_TRUE(none.empty());
}

TEST(CandidateHeap, MatchesASiftingBinaryHeapOnEqualScores) {
  // A fixed seed makes all 300 rounds reproducible; limits range over 0..39 and counts over
  // 0..199.
  std::mt19937 random(13);
  for (int round = 0; round < 300; ++round) {
    const std::size_t limit = random() % 40;
    const std::uint32_t count = random() % 200;
    SCOPED_TRACE(testing::Message() << "N=" << limit << " inserted=" << count);
    CandidateHeap heap;
    literal::Heap sifting;
    for (std::uint32_t w = 0; w < count; ++w) {
      heap.push(w);
      // The words go in as strings because `literal::Heap` holds strings; with equal scores, only
      // the slot layout can differ.
      sifting.push(std::to_string(w));
      if (heap.size() > limit) heap.removeTop();
      if (sifting.size() > limit) sifting.pop();
    }
    std::vector<std::string> slots;
    for (std::uint32_t w : heap.slots()) slots.push_back(std::to_string(w));
    ASSERT_EQ(slots, sifting.slotWords());
  }
}

}  // namespace
}  // namespace sulip

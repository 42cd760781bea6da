#include "decoder/NBestSearch.h"

#include <algorithm>
#include <utility>

#include <fst/reverse.h>
#include <fst/shortest-distance.h>

namespace sulip {

namespace {

using StateId = fst::StdArc::StateId;
using Weight = fst::TropicalWeight;

// One node of the search tree: a partial path, linked to the node it extends
// by the arc (in the lattice's forward direction) that it adds.
struct SearchNode {
  std::int32_t parent;
  fst::StdArc arc;
};

}  // namespace

std::size_t searchNBest(const fst::StdVectorFst& lattice, std::vector<Weight>& distance, UniquePathFilter& filter,
                        std::int32_t beam, const NBestSearchOptions& options, bool accumulate) {
  if (options.nshortest <= 0) return 0;
  fst::ShortestDistance(lattice, &distance, options);
  if (distance.size() == 1 && !distance[0].Member()) return 0;

  ReversedLattice reversed;
  fst::Reverse(lattice, &reversed);

  Weight best = Weight::Zero();
  for (fst::ArcIterator<ReversedLattice> arcs(reversed, 0); !arcs.Done(); arcs.Next()) {
    const auto& arc = arcs.Value();
    const auto state = static_cast<std::size_t>(arc.nextstate - 1);
    if (state < distance.size()) best = fst::Plus(best, fst::Times(arc.weight.Reverse(), distance[state]));
  }

  distance.insert(distance.begin(), best);
  const std::size_t nodes = findUniqueNBestPaths(reversed, distance, beam, options.nshortest, filter, accumulate,
                                                 options.delta, options.weight_threshold, options.state_threshold);
  distance.erase(distance.begin());
  return nodes;
}

std::size_t findUniqueNBestPaths(const ReversedLattice& reversed, const std::vector<Weight>& distance,
                                 std::int32_t beam, std::int32_t nbest, UniquePathFilter& filter, bool accumulate,
                                 float delta, Weight weightThreshold, StateId stateThreshold) {
  if (nbest <= 0) return 0;
  const StateId start = reversed.Start();
  const fst::NaturalLess<Weight> less;
  if (start == fst::kNoStateId || distance.size() <= static_cast<std::size_t>(start) ||
      distance[start] == Weight::Zero() || less(weightThreshold, Weight::One()) || stateThreshold == 0) {
    return 0;
  }

  // Node 0 stands for the tree's start state and node 1 is the root, so that
  // the node count is the number of states of the equivalent search tree.
  // pairs[n] is (reversed state, weight so far) of node n; a complete path
  // stands at kNoStateId. OpenFst's own comparison orders the heap, so that
  // ties leave it as in the library's n-shortest-paths search.
  std::vector<std::pair<StateId, Weight>> pairs{{fst::kNoStateId, Weight::Zero()}, {start, Weight::One()}};
  std::vector<SearchNode> nodes{{-1, fst::StdArc()}, {-1, fst::StdArc()}};
  const fst::internal::ShortestPathCompare<StateId, Weight> compare(pairs, distance, fst::kNoStateId, delta);
  std::vector<std::int32_t> heap{1};
  const Weight limit = fst::Times(distance[start], weightThreshold);
  // pops[u + 1] counts the pops of reversed state u; pops[0] counts complete paths.
  std::vector<std::int32_t> pops;

  const auto push = [&](std::int32_t parent, StateId state, Weight weight, const fst::StdArc& arc) {
    pairs.emplace_back(state, weight);
    nodes.push_back({parent, arc});
    heap.push_back(static_cast<std::int32_t>(nodes.size() - 1));
    std::push_heap(heap.begin(), heap.end(), compare);
  };

  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), compare);
    const std::int32_t node = heap.back();
    heap.pop_back();
    const auto [state, weight] = pairs[node];
    const Weight toState = state == fst::kNoStateId ? Weight::One()
                           : static_cast<std::size_t>(state) < distance.size() ? distance[state]
                                                                                : Weight::Zero();
    // The tree never shrinks: once it is full, no later node is expanded
    // or offered either.
    if (stateThreshold != fst::kNoStateId && static_cast<StateId>(nodes.size()) >= stateThreshold) break;
    if (less(limit, fst::Times(toState, weight))) continue;
    const auto count = static_cast<std::size_t>(state + 1);
    if (pops.size() <= count) pops.resize(count + 1, 0);
    ++pops[count];

    if (state == fst::kNoStateId) {
      PronunciationPath path;
      for (std::int32_t n = node; n != 1; n = nodes[n].parent) filter.extendPath(path, nodes[n].arc);
      if (filter.offer(path, accumulate) && filter.size() == static_cast<std::size_t>(nbest)) break;
      if (pops[count] == beam) break;
      continue;
    }
    if (pops[count] > beam) continue;

    for (fst::ArcIterator<ReversedLattice> arcs(reversed, state); !arcs.Done(); arcs.Next()) {
      const auto& reversedArc = arcs.Value();
      const Weight arcWeight = reversedArc.weight.Reverse();
      push(node, reversedArc.nextstate, fst::Times(weight, arcWeight),
           fst::StdArc(reversedArc.ilabel, reversedArc.olabel, arcWeight, 0));
    }
    const Weight finalWeight = reversed.Final(state).Reverse();
    if (finalWeight != Weight::Zero())
      push(node, fst::kNoStateId, fst::Times(weight, finalWeight), fst::StdArc(0, 0, finalWeight, 0));
  }
  return nodes.size();
}

}  // namespace sulip

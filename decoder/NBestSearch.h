#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <fst/arc.h>
#include <fst/arcfilter.h>
#include <fst/queue.h>
#include <fst/shortest-path.h>

#include "decoder/UniquePathFilter.h"
#include "decoder/VectorFst.h"

namespace sulip {

// Comparison and quantisation delta of the decoder's distances and heap.
inline constexpr float kDecoderDelta = 1.0f / 1024.0f;

// The most search-tree nodes one search of a word may make, whatever the
// model: the search runs on the GUI thread for every key. The default model
// makes under 200 for the longest words; beyond the cap the search ends with
// the spellings it has found.
inline constexpr fst::StdArc::StateId kMaxSearchNodes = 10000;

using LatticeQueue = fst::AutoQueue<fst::StdArc::StateId>;
using NBestSearchOptions = fst::ShortestPathOptions<fst::StdArc, LatticeQueue, fst::AnyArcFilter<fst::StdArc>>;
using ReversedLattice = fst::VectorFst<fst::ReverseArc<fst::StdArc>>;

// Finds the lightest complete paths of `lattice` and keeps in `filter` the
// first options.nshortest distinct spellings among them. `distance` is left
// holding the shortest distance from the start to each lattice state. Each
// lattice state is expanded at most `beam` times and at most `beam` complete
// paths are examined; paths heavier than the best one plus
// options.weight_threshold are dropped. Once the search tree holds
// options.state_threshold nodes nothing more is expanded. Returns the number
// of nodes made: the work of the search.
std::size_t searchNBest(const fst::StdVectorFst& lattice, std::vector<fst::TropicalWeight>& distance,
                 UniquePathFilter& filter, std::int32_t beam, const NBestSearchOptions& options, bool accumulate);

// The search itself, on the lattice reversed with a super-initial state.
// distance[0] is the weight of the best complete path, distance[u] for u >= 1
// the shortest distance from the lattice's start to reversed state u.
// Returns the number of search-tree nodes made.
std::size_t findUniqueNBestPaths(const ReversedLattice& reversed, const std::vector<fst::TropicalWeight>& distance,
                          std::int32_t beam, std::int32_t nbest, UniquePathFilter& filter, bool accumulate,
                          float delta, fst::TropicalWeight weightThreshold, fst::StdArc::StateId stateThreshold);

}  // namespace sulip

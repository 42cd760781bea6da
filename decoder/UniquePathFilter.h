#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <fst/arc.h>

#include "decoder/LabelSequence.h"
#include "decoder/PronunciationPath.h"

namespace sulip {

// The distinct spellings that the n-best search has found for one word, in
// the order of their first appearance, each with the record of the path that
// first produced it.
class UniquePathFilter {
 public:
  UniquePathFilter(const SymbolClusterMap& outputClusters, const std::unordered_set<std::int32_t>& vetoLabels)
      : outputClusters(outputClusters), vetoLabels(vetoLabels) {}

  // Appends one arc of a complete path, taken in the lattice's forward order,
  // to its record. An epsilon arc of weight exactly zero is no arc of the
  // path; other epsilon arcs (back-off, final weight) are kept but spell nothing.
  void extendPath(PronunciationPath& path, const fst::StdArc& arc) const;

  // Offers the record of a complete path. A new spelling is kept and true is
  // returned; a repeat is dropped, after adding its probability to the kept
  // record when `accumulate` is set.
  bool offer(const PronunciationPath& path, bool accumulate);

  std::size_t size() const { return orderedKeys.size(); }

  std::unordered_map<LabelSequence, PronunciationPath, LabelSequenceHash> paths;
  std::vector<LabelSequence> orderedKeys;
  const SymbolClusterMap& outputClusters;
  const std::unordered_set<std::int32_t>& vetoLabels;
};

}  // namespace sulip

/*
 * Builds each complete path's record arc by arc, then keeps one record per spelling, keyed by
 * uniqueOutputLabels; offer reads that key, so it must see a record only after all its arcs.
 */
#include "decoder/UniquePathFilter.h"

#include <fst/float-weight.h>

namespace sulip {

void UniquePathFilter::extendPath(PronunciationPath& path, const fst::StdArc& arc) const {
  const float weight = arc.weight.Value();
  if (arc.ilabel == 0 && arc.olabel == 0 && weight == 0.0f) return;
  const auto parts = outputClusters.find(arc.olabel);
  // Labels absent from outputClusters, such as 0 and 1, add no spelling part, yet the arc is still
  // recorded.
  if (parts != outputClusters.end()) {
    for (const std::int32_t part : parts->second)
      if (vetoLabels.count(part) == 0) path.uniqueOutputLabels.push_back(part);
  }
  path.inputLabels.push_back(arc.ilabel);
  path.outputLabels.push_back(arc.olabel);
  path.weights.push_back(weight);
  path.weight = path.weight + weight;
}

bool UniquePathFilter::offer(const PronunciationPath& path, bool accumulate) {
  const auto kept = paths.find(path.uniqueOutputLabels);
  if (kept != paths.end()) {
    if (accumulate) {
      // Log-semiring sum: -log(e^-a + e^-b), so two repeats of 0.693 give about 0.
      kept->second.weight =
          fst::Plus(fst::LogWeight(kept->second.weight), fst::LogWeight(path.weight)).Value();
    }
    return false;
  }
  paths.emplace(path.uniqueOutputLabels, path);
  orderedKeys.push_back(path.uniqueOutputLabels);
  return true;
}

}  // namespace sulip

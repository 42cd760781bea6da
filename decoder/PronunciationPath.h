#pragma once

#include <cstdint>
#include <vector>

namespace sulip {

// One spelling proposed by the decoder for a typed word. `uniqueOutputLabels`
// identifies the spelling (output labels split into their cluster parts, the
// labels that never count as output left out); the other lists hold the kept
// arcs of the path that first produced it, one entry per arc.
struct PronunciationPath {
  // Tropical path weight (a negative log probability); normalised over the
  // result list when the decoder was asked to cut it at a probability mass.
  float weight = 0.0f;
  std::vector<float> weights;
  std::vector<std::int32_t> inputLabels;
  std::vector<std::int32_t> outputLabels;
  std::vector<std::int32_t> uniqueOutputLabels;
};

}  // namespace sulip

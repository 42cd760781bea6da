#pragma once

#include <cstdint>
#include <vector>

#include "decoder/LabelSequence.h"
#include "decoder/VectorFst.h"

namespace sulip {

// Fills the empty `acceptor` with the linear acceptor of `labels`, in which
// every run of up to `maxInputCluster` labels that forms an input cluster
// symbol may also be read in one step. A state's arcs come single label first,
// then clusters by increasing length. An empty list gives one state that is
// both start and final.
void buildInputAcceptor(const std::vector<std::int32_t>& labels, fst::StdVectorFst& acceptor,
                        std::int32_t maxInputCluster, const ClusterIdMap& inputClusterIds);

}  // namespace sulip

/*
 * Builds the typed word's linear acceptor: state i stands before label i, each label has an arc to
 * state i + 1, and each run of 2 to maxInputCluster labels found in inputClusterIds adds one arc
 * from i to i + k.
 */
#include "decoder/InputAcceptor.h"

namespace sulip {

void buildInputAcceptor(const std::vector<std::int32_t>& labels, fst::StdVectorFst& acceptor,
                        std::int32_t maxInputCluster, const ClusterIdMap& inputClusterIds) {
  const auto n = static_cast<std::int32_t>(labels.size());
  acceptor.SetStart(acceptor.AddState());
  LabelSequence run;
  for (std::int32_t i = 0; i < n; ++i) {
    acceptor.AddArc(i, fst::StdArc(labels[i], labels[i], fst::TropicalWeight::One(), i + 1));
    for (std::int32_t k = 2; k <= maxInputCluster && i + k <= n; ++k) {
      run.assign(labels.begin() + i, labels.begin() + i + k);
      const auto cluster = inputClusterIds.find(run);
      if (cluster != inputClusterIds.end())
        acceptor.AddArc(i, fst::StdArc(cluster->second, cluster->second, fst::TropicalWeight::One(), i + k));
    }
    // One state is added per label, so after the loop states 0 to n exist and state n can be made
    // final.
    acceptor.AddState();
  }
  acceptor.SetFinal(n, fst::TropicalWeight::One());
}

}  // namespace sulip

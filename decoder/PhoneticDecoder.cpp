#include "decoder/PhoneticDecoder.h"

#include <fst/arcsort.h>

#include "decoder/SymbolClusters.h"

namespace sulip {

PhoneticDecoder phoneticDecoder;

PhoneticDecoder::PhoneticDecoder() = default;

PhoneticDecoder::~PhoneticDecoder() = default;

void PhoneticDecoder::prepareModel() {
  if (model.InputSymbols() == nullptr || model.OutputSymbols() == nullptr) {
    clearModel();
    return;
  }
  fst::ArcSort(&model, fst::ILabelCompare<fst::StdArc>());
  inputSymbols = model.InputSymbols();
  outputSymbols = model.OutputSymbols();

  inputClusterIds.clear();
  outputClusters.clear();
  vetoLabels.clear();

  SymbolClusterMap inputClusters;
  maxInputCluster = collectSymbolClusters(*inputSymbols, inputClusters, inputClusterIds);

  ClusterIdMap outputClusterIds;
  collectSymbolClusters(*outputSymbols, outputClusters, outputClusterIds);

  vetoLabels.insert({0, 1, 2});
}

void PhoneticDecoder::clearModel() {
  inputSymbols = nullptr;
  outputSymbols = nullptr;
  model = fst::StdVectorFst();
  inputClusterIds.clear();
  maxInputCluster = 0;
  outputClusters.clear();
  vetoLabels.clear();
}

}  // namespace sulip

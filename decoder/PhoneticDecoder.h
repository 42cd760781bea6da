#pragma once

#include <cstdint>
#include <unordered_set>

#include <fst/symbol-table.h>
#include "decoder/VectorFst.h"

#include "decoder/LabelSequence.h"

namespace sulip {

// Everything the phonetic decoder needs: the model transducer (Latin letters
// and clusters to Bangla graphemes and clusters) and what is derived from its
// symbol tables once, right after it is loaded. Without a model the symbol
// tables are null and decoding yields nothing.
class PhoneticDecoder {
 public:
  PhoneticDecoder();
  ~PhoneticDecoder();

  // The symbol-table pointers point into `model`, so the object is never copied.
  PhoneticDecoder(const PhoneticDecoder&) = delete;
  PhoneticDecoder& operator=(const PhoneticDecoder&) = delete;

  // Sorts the freshly installed model for composition on its input side and
  // derives the cluster maps and the veto labels from its symbol tables.
  void prepareModel();

  // Back to the state of a decoder without a model.
  void clearModel();

  const fst::SymbolTable* inputSymbols = nullptr;
  const fst::SymbolTable* outputSymbols = nullptr;
  fst::StdVectorFst model;
  ClusterIdMap inputClusterIds;
  std::int32_t maxInputCluster = 0;
  SymbolClusterMap outputClusters;
  // Labels that never count as output: epsilon, the tie and the skip symbol.
  std::unordered_set<std::int32_t> vetoLabels;
};

// The one decoder of the program, filled at start-up by loadLanguageModel.
extern PhoneticDecoder phoneticDecoder;

}  // namespace sulip

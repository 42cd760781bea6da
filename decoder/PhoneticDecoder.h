#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include <fst/symbol-table.h>
#include "decoder/VectorFst.h"

#include "decoder/LabelSequence.h"
#include "decoder/PronunciationPath.h"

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
  // Both this and clearModel move the word data's generation on
  // (platform/WordDataGeneration.h).
  void prepareModel();

  // Back to the state of a decoder without a model.
  void clearModel();

  // The at most `nbest` most likely distinct spellings of a typed word, in the
  // order the search first found them. Characters without an input symbol
  // are left out. `beam` caps how often the search expands one lattice state
  // and how many complete paths it examines, and kMaxSearchNodes the whole
  // work of the search; paths heavier than the best by more than `threshold` are
  // dropped. With `accumulate`, a spelling found again adds its probability to
  // the first record of it. With `pmass` below 99 the weights are normalised
  // over the list and the list ends once it holds more than e^-pmass of the
  // probability. `writeFsts` also writes the word's acceptor and lattice to
  // the working directory (a debugging aid). `searchNodes`, when given,
  // receives the number of search-tree nodes the search made, its work.
  // Without a model: an empty list. Throws utf8::exception when the word is
  // not valid UTF-8.
  std::vector<PronunciationPath> decodeWord(const std::string& word, std::int32_t nbest, std::int32_t beam,
                                            float threshold, bool writeFsts, bool accumulate, double pmass,
                                            std::size_t* searchNodes = nullptr) const;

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

/*
 * Turns a typed word into a list of spellings: its characters become input labels,
 * buildInputAcceptor makes an acceptor from them with the input cluster map, composeLattice joins
 * that with the model into a lattice, and searchNBest gathers the distinct spellings in a
 * UniquePathFilter. prepareModel must run after a model is installed, because it sets the symbol
 * pointers, cluster maps and veto labels that decodeWord reads; clearModel resets all of them.
 * Optionally the list is normalised and cut at a probability mass.
 */
#include "decoder/PhoneticDecoder.h"

#include <string_view>

#include <fst/arcsort.h>
#include <fst/float-weight.h>

#include "decoder/InputAcceptor.h"
#include "decoder/LatticeComposition.h"
#include "decoder/NBestSearch.h"
#include "decoder/SymbolClusters.h"
#include "decoder/UniquePathFilter.h"
#include "platform/WordDataGeneration.h"

namespace sulip {

PhoneticDecoder phoneticDecoder;

namespace {

// Writes a transducer of one decode beside the working directory's files, for
// inspection. The typed word names the file, so a word that would lead out of
// the working directory is not written; a failed write is ignored.
void writeDebugFst(const fst::StdVectorFst& transducer, const std::string& word, std::string_view suffix) {
  // A slash or backslash would make the file name reach into another directory.
  if (word.find_first_of("/\\") != std::string::npos) return;
  transducer.Write(word + std::string(suffix));
}

}  // namespace

PhoneticDecoder::PhoneticDecoder() = default;

PhoneticDecoder::~PhoneticDecoder() = default;

void PhoneticDecoder::prepareModel() {
  platform::wordDataChanged();
  // Without both tables no clusters can be derived, so the decoder reverts to having no model.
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
  // The input side keeps the reverse map and its longest cluster length for the acceptor; the
  // output side keeps the forward map, which the filter uses to split output labels into parts.
  maxInputCluster = collectSymbolClusters(*inputSymbols, inputClusters, inputClusterIds);

  ClusterIdMap outputClusterIds;
  collectSymbolClusters(*outputSymbols, outputClusters, outputClusterIds);

  // These three labels are left out of every spelling key.
  vetoLabels.insert({0, 1, 2});
}

void PhoneticDecoder::clearModel() {
  platform::wordDataChanged();
  inputSymbols = nullptr;
  outputSymbols = nullptr;
  model = fst::StdVectorFst();
  inputClusterIds.clear();
  maxInputCluster = 0;
  outputClusters.clear();
  vetoLabels.clear();
}

std::vector<PronunciationPath> PhoneticDecoder::decodeWord(const std::string& word, std::int32_t nbest,
                                                           std::int32_t beam, float threshold, bool writeFsts,
                                                           bool accumulate, double pmass,
                                                           std::size_t* searchNodes) const {
  // Zeroed first so that a caller sees 0 when there is no model.
  if (searchNodes) *searchNodes = 0;
  std::vector<PronunciationPath> result;
  if (inputSymbols == nullptr) return result;

  const std::vector<std::int32_t> labels = symbolsToIds(word, *inputSymbols);
  fst::StdVectorFst acceptor;
  buildInputAcceptor(labels, acceptor, maxInputCluster, inputClusterIds);
  acceptor.SetInputSymbols(inputSymbols);
  acceptor.SetOutputSymbols(inputSymbols);
  if (writeFsts) writeDebugFst(acceptor, word, ".fst");

  fst::StdVectorFst lattice;
  composeLattice(acceptor, model, lattice);
  if (writeFsts) writeDebugFst(lattice, word, ".lat.fst");

  std::vector<fst::TropicalWeight> distance;
  // The queue keeps a pointer to `distance`, which searchNBest fills, so both must live through
  // the search.
  LatticeQueue queue(lattice, &distance, fst::AnyArcFilter<fst::StdArc>());
  UniquePathFilter filter(outputClusters, vetoLabels);
  // Library uniqueness is off: UniquePathFilter decides uniqueness by spelling instead.
  const NBestSearchOptions options(&queue, fst::AnyArcFilter<fst::StdArc>(), nbest, false, false, kDecoderDelta,
                                   false, fst::TropicalWeight(threshold), kMaxSearchNodes);
  const std::size_t nodes = searchNBest(lattice, distance, filter, beam, options, accumulate);
  if (searchNodes) *searchNodes = nodes;

  if (pmass < 99.0) {
    // Both sums start at 99 rather than at +inf: a constant mass of e^-99
    // takes part in the normaliser and in the running share.
    fst::LogWeight total(99.0f);
    for (const LabelSequence& key : filter.orderedKeys)
      total = fst::Plus(total, fst::LogWeight(filter.paths.at(key).weight));
    float acc = 99.0f;
    for (const LabelSequence& key : filter.orderedKeys) {
      const PronunciationPath& kept = filter.paths.at(key);
      // The path's weight minus the total is -log of its share of the summed probability.
      const double normalised = static_cast<double>(kept.weight) - static_cast<double>(total.Value());
      acc = static_cast<float>(fst::Plus(fst::Log64Weight(acc), fst::Log64Weight(normalised)).Value());
      PronunciationPath& path = result.emplace_back(kept);
      path.weight = static_cast<float>(normalised);
      // The path that crosses the mass is kept before the break. E.g. two spellings of weight
      // 0.693 (0.5 each): total is about 0, each keeps 0.693, and acc after the first is 0.693;
      // pmass 1.0 stops with one spelling, pmass 0.5 keeps both.
      if (pmass > static_cast<double>(acc)) break;
    }
  } else {
    // With pmass 99 or more the records keep their raw tropical weights.
    for (const LabelSequence& key : filter.orderedKeys) result.push_back(filter.paths.at(key));
  }
  return result;
}

}  // namespace sulip

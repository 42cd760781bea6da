#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <fst/symbol-table.h>

#include "decoder/LabelSequence.h"

namespace sulip {

// A model's symbol table may hold cluster symbols: part symbols joined by the
// tie text (the text of label 1), e.g. "k|h". Fills `clusters` with every
// label's parts and `clusterIds` with the reverse map; returns the number of
// parts of the longest cluster symbol, at least 1.
std::int32_t collectSymbolClusters(const fst::SymbolTable& table, SymbolClusterMap& clusters,
                                   ClusterIdMap& clusterIds);

// One byte string per code point. Throws utf8::exception on invalid UTF-8.
std::vector<std::string> splitUtf8Symbols(const std::string& text);

// The input labels of the word's characters; characters without a symbol are
// left out, silently.
std::vector<std::int32_t> symbolsToIds(const std::string& word, const fst::SymbolTable& table);

}  // namespace sulip

#pragma once

#include "decoder/VectorFst.h"

namespace sulip {

// The word's lattice: `acceptor` composed with `model` (sorted on its input
// labels), trimmed to the states on a complete path, with the automatic
// composition filter. A word the model cannot read gives an empty lattice.
void composeLattice(const fst::StdVectorFst& acceptor, const fst::StdVectorFst& model, fst::StdVectorFst& lattice);

}  // namespace sulip

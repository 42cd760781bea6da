#pragma once

#include "decoder/VectorFst.h"

namespace sulip {

// True when arcs that read no input (input label 0) lead from some state, in
// one or more steps, back to itself. Composed with a typed word such a cycle
// can be walked any number of times without reading a letter, so the search
// meets endless paths of one word; a model with one is refused at load.
bool hasInputEpsilonCycle(const fst::StdVectorFst& model);

}  // namespace sulip

// Compiled as C++17 (see decoder/CMakeLists.txt): OpenFst 1.7's composition
// caches its states through fst/memory.h's PoolAllocator, which relies on
// members of std::allocator that C++20 removed. Keep this unit's header free
// of anything newer than C++17.

#include "decoder/LatticeComposition.h"

#include <fst/compose.h>

namespace sulip {

void composeLattice(const fst::StdVectorFst& acceptor, const fst::StdVectorFst& model, fst::StdVectorFst& lattice) {
  fst::Compose(acceptor, model, &lattice, fst::ComposeOptions(true, fst::AUTO_FILTER));
}

}  // namespace sulip

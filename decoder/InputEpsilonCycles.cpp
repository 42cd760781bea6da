#include "decoder/InputEpsilonCycles.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace sulip {

bool hasInputEpsilonCycle(const fst::StdVectorFst& model) {
  using StateId = fst::StdArc::StateId;
  const StateId count = model.NumStates();
  // A depth-first walk over the epsilon arcs of every state, with an explicit
  // stack so that a long chain cannot exhaust the thread's stack. A state on
  // the current walk reached again closes a cycle.
  enum : std::uint8_t { kUnseen, kOnWalk, kDone };
  std::vector<std::uint8_t> mark(static_cast<std::size_t>(count), kUnseen);
  std::vector<std::pair<StateId, std::size_t>> walk;  // state, next arc to look at
  for (StateId root = 0; root < count; ++root) {
    if (mark[root] != kUnseen) continue;
    mark[root] = kOnWalk;
    walk.emplace_back(root, 0);
    while (!walk.empty()) {
      const StateId state = walk.back().first;
      fst::ArcIterator<fst::StdVectorFst> arcs(model, state);
      arcs.Seek(walk.back().second);
      while (!arcs.Done() && arcs.Value().ilabel != 0) arcs.Next();
      if (arcs.Done()) {
        mark[state] = kDone;
        walk.pop_back();
        continue;
      }
      const StateId next = arcs.Value().nextstate;
      walk.back().second = arcs.Position() + 1;
      if (next < 0 || next >= count) continue;
      if (mark[next] == kOnWalk) return true;
      if (mark[next] == kUnseen) {
        mark[next] = kOnWalk;
        walk.emplace_back(next, 0);
      }
    }
  }
  return false;
}

}  // namespace sulip

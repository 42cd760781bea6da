#include "dictionaries/CCandidates.h"

#include "dictionaries/BuiltinWordTable.h"

namespace sulip {

// The rows and their order by key are constant data of the program: the
// table costs nothing until a word is looked up.
CCandidates::CCandidates() = default;

std::string CCandidates::getCandidate(const std::string& typed) const {
  const BuiltinWordRows rows = builtinWordRows();
  const std::size_t found = rows.find(typed);
  if (found == rows.size()) return kNone;
  const std::u8string_view value = rows.value(found);
  return std::string(reinterpret_cast<const char*>(value.data()), value.size());
}

std::size_t CCandidates::size() const { return builtinWordRows().keyCount(); }

}  // namespace sulip

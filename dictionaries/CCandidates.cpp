#include "dictionaries/CCandidates.h"

#include "dictionaries/BuiltinWordTable.h"

namespace sulip {

CCandidates::CCandidates() {
  for (const BuiltinWordRow& row : builtinWordRows()) {
    // emplace keeps the stored value of a key that is already there
    words_.emplace(std::string(row.key),
                   std::string(reinterpret_cast<const char*>(row.value.data()), row.value.size()));
  }
}

std::string CCandidates::getCandidate(const std::string& typed) const {
  const auto found = words_.find(typed);
  return found != words_.end() ? found->second : std::string(kNone);
}

}  // namespace sulip

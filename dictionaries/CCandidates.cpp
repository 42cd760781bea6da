#include "dictionaries/CCandidates.h"

#include <algorithm>
#include <cstdint>

#include "dictionaries/BuiltinWordTable.h"

namespace sulip {

CCandidates::CCandidates() : order_(builtinWordKeyOrder()) {}

std::string CCandidates::getCandidate(const std::string& typed) const {
  const BuiltinWordRows rows = builtinWordRows();
  const auto found = std::lower_bound(order_.begin(), order_.end(), std::string_view(typed),
                                      [&](std::uint32_t row, std::string_view key) { return rows[row].key < key; });
  if (found == order_.end() || rows[*found].key != typed) return std::string(kNone);
  const std::u8string_view value = rows[*found].value;
  return std::string(reinterpret_cast<const char*>(value.data()), value.size());
}

}  // namespace sulip

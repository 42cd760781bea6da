#include "dictionaries/CCandidates.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "dictionaries/BuiltinWordTable.h"

namespace sulip {

CCandidates::CCandidates() {
  const auto rows = builtinWordRows();
  // Rows in key order, a repeated key's rows in table order. The table is
  // almost sorted already, so its ascending run is kept as it is and only
  // the few rows out of order are sorted and merged in: no full sort of
  // tens of thousands of rows at every start.
  const auto before = [&](std::uint32_t a, std::uint32_t b) {
    const std::string_view keyA = rows.key(a);
    const std::string_view keyB = rows.key(b);
    return keyA != keyB ? keyA < keyB : a < b;
  };
  std::vector<std::uint32_t> run, outOfOrder;
  run.reserve(rows.size());
  for (std::uint32_t i = 0; i < rows.size(); ++i) {
    if (run.empty() || before(run.back(), i)) run.push_back(i);
    else outOfOrder.push_back(i);
  }
  std::sort(outOfOrder.begin(), outOfOrder.end(), before);
  std::vector<std::uint32_t> order;
  order.reserve(rows.size());
  std::merge(run.begin(), run.end(), outOfOrder.begin(), outOfOrder.end(), std::back_inserter(order), before);

  words_.reserve(rows.size());
  for (const std::uint32_t i : order) {
    const std::string_view key = rows.key(i);
    if (!words_.empty() && words_.back().first == key) continue;  // the first row of a key wins
    const std::u8string_view value = rows.value(i);
    words_.emplace_back(key, std::string_view(reinterpret_cast<const char*>(value.data()), value.size()));
  }
}

std::string CCandidates::getCandidate(const std::string& typed) const {
  const auto found = std::lower_bound(words_.begin(), words_.end(), std::string_view(typed),
                                      [](const auto& row, std::string_view key) { return row.first < key; });
  return found != words_.end() && found->first == typed ? std::string(found->second) : std::string(kNone);
}

}  // namespace sulip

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
    return rows[a].key != rows[b].key ? rows[a].key < rows[b].key : a < b;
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

  // The first row of a key wins.
  const auto sameKey = [&](std::uint32_t a, std::uint32_t b) { return rows[a].key == rows[b].key; };
  order.erase(std::unique(order.begin(), order.end(), sameKey), order.end());
  order.shrink_to_fit();
  order_ = std::move(order);
}

std::string CCandidates::getCandidate(const std::string& typed) const {
  const BuiltinWordRows rows = builtinWordRows();
  const auto found = std::lower_bound(order_.begin(), order_.end(), std::string_view(typed),
                                      [&](std::uint32_t row, std::string_view key) { return rows[row].key < key; });
  if (found == order_.end() || rows[*found].key != typed) return std::string(kNone);
  const std::u8string_view value = rows[*found].value;
  return std::string(reinterpret_cast<const char*>(value.data()), value.size());
}

}  // namespace sulip

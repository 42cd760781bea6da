#include "layouts/SortedTextList.h"

#include <algorithm>

#include "layouts/TextCompare.h"

namespace sulip {

void SortedTextList::add(std::u16string_view text) {
  const auto at = std::upper_bound(items_.begin(), items_.end(), text, TextLessIgnoreCase{});
  items_.emplace(at, text);
}

bool SortedTextList::contains(std::u16string_view text) const {
  return std::binary_search(items_.begin(), items_.end(), text, TextLessIgnoreCase{});
}

}  // namespace sulip

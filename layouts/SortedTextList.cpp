/*
 * Keeps items_ ordered by TextLessIgnoreCase, through sorted insertion and bulk sorting, and
 * searches it with the same comparator.
 */
#include "layouts/SortedTextList.h"

#include <algorithm>

#include "layouts/TextCompare.h"

namespace sulip {

void SortedTextList::add(std::u16string_view text) {
  const auto at = std::upper_bound(items_.begin(), items_.end(), text, TextLessIgnoreCase{});
  items_.emplace(at, text);
}

void SortedTextList::assign(std::vector<std::u16string> items) {
  std::stable_sort(items.begin(), items.end(), TextLessIgnoreCase{});
  items_ = std::move(items);
}

bool SortedTextList::contains(std::u16string_view text) const {
  // Correct only while items_ stays sorted by this comparator, which add and assign keep.
  return std::binary_search(items_.begin(), items_.end(), text, TextLessIgnoreCase{});
}

}  // namespace sulip

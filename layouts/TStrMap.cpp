#include "layouts/TStrMap.h"

namespace sulip {

std::ptrdiff_t TStrMap::indexOf(std::u16string_view key) const {
  // The maps hold a few hundred entries at most and are filled once per file
  // load, so a linear scan is cheaper than keeping an index in step.
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i] == key) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

std::u16string TStrMap::get(std::u16string_view key) const {
  const std::ptrdiff_t i = indexOf(key);
  return i < 0 ? std::u16string() : values_[static_cast<std::size_t>(i)];
}

void TStrMap::set(std::u16string_view key, std::u16string_view value) {
  const std::ptrdiff_t i = indexOf(key);
  if (i >= 0) {
    values_[static_cast<std::size_t>(i)] = value;
    return;
  }
  keys_.emplace_back(key);
  values_.emplace_back(value);
}

void TStrMap::clear() {
  keys_.clear();
  values_.clear();
}

}  // namespace sulip

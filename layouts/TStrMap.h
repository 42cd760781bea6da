#pragma once
// A map from text to text that keeps its entries in the order their keys were
// first stored. The encoding converter applies a cMap entry by entry in this
// order, so the order is part of what the map means.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sulip {

class TStrMap {
 public:
  // The value stored under `key`, or "" when no key matches.
  std::u16string get(std::u16string_view key) const;

  // Replaces the value of a matching key in place (the key keeps its text and
  // position), or appends a new entry at the end.
  void set(std::u16string_view key, std::u16string_view value);

  void clear();

  // Walking by index visits every entry once, in insertion order.
  std::size_t size() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }
  const std::u16string& key(std::size_t index) const { return keys_.at(index); }
  const std::u16string& value(std::size_t index) const { return values_.at(index); }

 private:
  // Keys match only when they are equal code unit for code unit: exact and
  // case-sensitive, and texts of different lengths never match.
  std::ptrdiff_t indexOf(std::u16string_view key) const;

  // Item i of values_ belongs to item i of keys_.
  std::vector<std::u16string> keys_;
  std::vector<std::u16string> values_;
};

}  // namespace sulip

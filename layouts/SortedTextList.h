#pragma once
// A list of texts kept in the order of compareTextIgnoreCase: the character
// classes of an encoding file (consonants, vowel signs, joiners...). The
// converter asks only whether a character is one of the items, by binary
// search, so the list is kept sorted: a whole class value is sorted once when
// it is loaded (a class can hold hundreds of thousands of items, and the
// typing side loads inside the keyboard hook).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sulip {

class SortedTextList {
 public:
  // Inserts after every item that orders with it, so duplicates and items
  // equal but for case are all kept, in the order they were added.
  void add(std::u16string_view text);

  // Replaces the items by `items`, sorted once. The sort is stable, so the
  // order is the one that adding them one by one would give.
  void assign(std::vector<std::u16string> items);

  // True when some item equals `text` ignoring case.
  bool contains(std::u16string_view text) const;

  void clear() { items_.clear(); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const std::u16string& operator[](std::size_t index) const { return items_.at(index); }
  const std::vector<std::u16string>& items() const { return items_; }

 private:
  std::vector<std::u16string> items_;
};

}  // namespace sulip

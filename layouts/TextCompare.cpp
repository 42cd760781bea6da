#include "layouts/TextCompare.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <cstddef>

namespace sulip {

namespace {

// Yields the code units of the case-folded text one at a time, so that a
// comparison allocates nothing and stops at the first difference.
class FoldedUnits {
 public:
  explicit FoldedUnits(std::u16string_view text) : text_(text) {}

  // False at the end of the text.
  bool next(char16_t& unit) {
    if (pendingCount_ == 0) {
      if (pos_ == text_.size()) return false;
      UChar32 cp;
      // A lone surrogate comes out as itself and folds to itself.
      U16_NEXT(text_.data(), pos_, text_.size(), cp);
      const UChar32 folded = u_foldCase(cp, U_FOLD_CASE_DEFAULT);
      std::size_t length = 0;
      U16_APPEND_UNSAFE(pending_, length, folded);
      pendingCount_ = length;
      pendingPos_ = 0;
    }
    unit = pending_[pendingPos_++];
    if (pendingPos_ == pendingCount_) pendingCount_ = 0;
    return true;
  }

 private:
  std::u16string_view text_;
  std::size_t pos_ = 0;
  char16_t pending_[U16_MAX_LENGTH] = {};
  std::size_t pendingCount_ = 0;
  std::size_t pendingPos_ = 0;
};

}  // namespace

int compareTextIgnoreCase(std::u16string_view a, std::u16string_view b) {
  FoldedUnits left(a);
  FoldedUnits right(b);
  for (;;) {
    char16_t x = 0;
    char16_t y = 0;
    const bool hasX = left.next(x);
    const bool hasY = right.next(y);
    if (!hasX || !hasY) return static_cast<int>(hasX) - static_cast<int>(hasY);
    if (x != y) return x < y ? -1 : 1;
  }
}

}  // namespace sulip

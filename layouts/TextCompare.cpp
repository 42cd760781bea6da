#include "layouts/TextCompare.h"

#include <cstddef>

#include "platform/CaseFolding.h"
#include "platform/Utf16.h"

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
      // A lone surrogate comes out as itself and folds to itself.
      const char32_t folded = platform::foldCase(nextCodePoint());
      pendingCount_ = static_cast<std::size_t>(platform::toUtf16Units(folded, pending_));
      pendingPos_ = 0;
    }
    unit = pending_[pendingPos_++];
    if (pendingPos_ == pendingCount_) pendingCount_ = 0;
    return true;
  }

 private:
  char32_t nextCodePoint() {
    const char16_t lead = text_[pos_++];
    if (lead >= 0xD800 && lead <= 0xDBFF && pos_ < text_.size()) {
      const char16_t trail = text_[pos_];
      if (trail >= 0xDC00 && trail <= 0xDFFF) {
        ++pos_;
        return 0x10000 + ((static_cast<char32_t>(lead) - 0xD800) << 10) + (static_cast<char32_t>(trail) - 0xDC00);
      }
    }
    return lead;
  }

  std::u16string_view text_;
  std::size_t pos_ = 0;
  char16_t pending_[2] = {};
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

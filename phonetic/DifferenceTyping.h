#pragma once
// The edit that brings the text typed for a word to the text that should
// stand for it: Backspaces for everything after the common prefix, then the
// new tail. Both texts are compared as UTF-16, since one Backspace erases
// one UTF-16 unit in the application, whatever its UTF-8 length.

#include <cstdint>
#include <string>
#include <string_view>

namespace sulip {

// UTF-8 to UTF-16, ending at the first NUL; a malformed sequence becomes
// U+FFFD. Never throws: a failure gives the empty text.
std::u16string utf8ToWide(std::string_view utf8) noexcept;

struct TypingDifference {
  std::int32_t backspaces = 0;  // UTF-16 units to erase before the caret
  std::u16string tail;          // then typed

  friend bool operator==(const TypingDifference&, const TypingDifference&) = default;
};

// From `sent` to `wanted`. With `retypeLast` the last unit of `sent` never
// counts as shared, so at least one unit is erased and typed again: an
// automatically picked word replaces what stands there even when it looks
// the same. An empty `sent` is typed whole without Backspaces.
TypingDifference typingDifference(std::u16string_view sent, std::u16string_view wanted, bool retypeLast);

}  // namespace sulip

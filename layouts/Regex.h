#pragma once
// Regular-expression replacement over UTF-16 text, as the encoding converter
// applies the keys of a character map.
//
// A pattern is compiled once (PCRE2, 16-bit) in UTF mode, case-sensitively,
// with any line-break sequence as a line end and without multi-line
// matching, so "^" matches only at the start of the text. Subjects may hold
// lone surrogates (user text pasted from anywhere): they never match a
// character class but cannot make matching fail either. A match is never
// empty, so a pattern that can only match the empty text changes nothing.
//
// The replacement text uses the class library's syntax rather than PCRE2's:
//   "\\", "\$" and "$$"         the character itself
//   "$n", "\n" (one or two digits) the text of group n; a second digit is
//                                taken only when that group exists
//   "${n}", "${name}"            the text of a numbered or named group
// A group that does not exist or did not take part gives the empty text;
// every other character, a lone "\" or "$" included, stands for itself.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sulip {

// An empty or invalid pattern, or a failure while matching.
class RegexError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Regex {
 public:
  // Throws RegexError for an empty or invalid pattern. PCRE2 itself would
  // accept an empty pattern, but a map key that is empty is a broken file.
  explicit Regex(std::u16string_view pattern);

  // Every match, from left to right, replaced by `replacement`.
  std::u16string replace(std::u16string_view subject, std::u16string_view replacement) const;

  // As replace(), in place; false, leaving `text` alone, when nothing
  // matched (the common case when a whole character map runs over a word).
  bool replaceIn(std::u16string& text, std::u16string_view replacement) const;

  // Compiles `pattern` and replaces in one go.
  static std::u16string replace(std::u16string_view subject, std::u16string_view pattern,
                                std::u16string_view replacement);

 private:
  struct Code;
  // Appends the replaced subject to `out`; false when nothing matched, with
  // `out` untouched.
  bool replaceInto(std::u16string_view subject, std::u16string_view replacement, std::u16string& out) const;

  std::shared_ptr<const Code> code_;
};

}  // namespace sulip

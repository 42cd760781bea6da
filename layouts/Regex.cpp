/*
 * Compiles a pattern twice with PCRE2 and rewrites each match of a subject through a replacement
 * template. The constructor builds one shared Code holding both compiled forms and the group
 * count. replaceInto checks the subject's UTF-16 once and picks the compiled form to use. It then
 * walks the matches from left to right, copies the gaps between them and expands the template for
 * each match. replace and replaceIn wrap it to return a copy or to swap the result in place. Match
 * data is kept per thread and only grows, so the ovector pointer taken at the start of replaceInto
 * stays valid through its loop.
 */
#include "layouts/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <algorithm>
#include <cstdint>

namespace sulip {

namespace {

PCRE2_SPTR16 units(std::u16string_view text) {
  return reinterpret_cast<PCRE2_SPTR16>(text.data());
}

std::string errorText(int code) {
  // A negative result from PCRE2 skips the loop and gives an empty text; the size passed is in
  // code units, 256, not bytes.
  PCRE2_UCHAR16 buffer[256];
  const int length = pcre2_get_error_message_16(code, buffer, sizeof buffer / sizeof buffer[0]);
  std::string text;
  // The messages are ASCII.
  for (int i = 0; i < length; ++i) text += static_cast<char>(buffer[i] < 0x80 ? buffer[i] : '?');
  return text;
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// No unpaired surrogate.
bool isValidUtf16(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < 0xD800 || c > 0xDFFF) continue;
    // A trail unit first (above 0xDBFF) or a lead as the last unit fails; a valid pair skips its
    // trail with the ++i below.
    if (c > 0xDBFF || i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
    ++i;
  }
  return true;
}

}  // namespace

struct Regex::Code {
  pcre2_code_16* code = nullptr;
  // The same pattern for subjects known to be valid UTF-16. PCRE2 checks a
  // subject from the start offset to its end on every match call, which
  // makes replacing every match quadratic; a pattern compiled for invalid
  // subjects ignores PCRE2_NO_UTF_CHECK, so valid subjects are checked once
  // here and matched with this one. Null when it did not compile.
  pcre2_code_16* validCode = nullptr;
  // Capture groups, not counting group 0; the match data is sized from it and group numbers are
  // bounded by it.
  std::uint32_t groupCount = 0;

  // Every copy of a Regex shares this through code_, and it is freed once with the last copy;
  // pcre2_code_free_16 accepts a null pointer, so a null validCode is fine here.
  ~Code() {
    pcre2_code_free_16(code);
    pcre2_code_free_16(validCode);
  }
};

Regex::Regex(std::u16string_view pattern) {
  if (pattern.empty()) throw RegexError("empty regular expression");

  std::unique_ptr<pcre2_compile_context_16, decltype(&pcre2_compile_context_free_16)> context(
      pcre2_compile_context_create_16(nullptr), &pcre2_compile_context_free_16);
  if (!context) throw std::bad_alloc();
  pcre2_set_newline_16(context.get(), PCRE2_NEWLINE_ANY);

  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  auto code = std::make_shared<Code>();
  code->code = pcre2_compile_16(units(pattern), pattern.size(), PCRE2_UTF | PCRE2_MATCH_INVALID_UTF,
                                &error, &errorOffset, context.get());
  if (!code->code) {
    throw RegexError("invalid regular expression at offset " + std::to_string(errorOffset) + ": " +
                     errorText(error));
  }
  // A failure here only leaves validCode null, and every subject then goes through the first form;
  // the error values it overwrites are not read.
  code->validCode = pcre2_compile_16(units(pattern), pattern.size(), PCRE2_UTF, &error, &errorOffset, context.get());
  pcre2_pattern_info_16(code->code, PCRE2_INFO_CAPTURECOUNT, &code->groupCount);
  code_ = std::move(code);
}

namespace {

// Match data with room for at least `pairs` offset pairs. It is kept per
// thread and reused: a fresh one would allocate PCRE2's frame memory again
// for every replacement, which dominates converting short texts.
pcre2_match_data_16* matchDataFor(std::uint32_t pairs) {
  using Owned = std::unique_ptr<pcre2_match_data_16, decltype(&pcre2_match_data_free_16)>;
  thread_local Owned data(nullptr, &pcre2_match_data_free_16);
  if (!data || pcre2_get_ovector_count_16(data.get()) < pairs) {
    // Never below 16 pairs and only ever grown, so patterns with few groups reuse one block in
    // turn.
    data.reset(pcre2_match_data_create_16(std::max<std::uint32_t>(pairs, 16), nullptr));
    if (!data) throw std::bad_alloc();
  }
  return data.get();
}

}  // namespace

std::u16string Regex::replace(std::u16string_view subject, std::u16string_view replacement) const {
  std::u16string out;
  if (!replaceInto(subject, replacement, out)) out.assign(subject);
  return out;
}

bool Regex::replaceIn(std::u16string& text, std::u16string_view replacement) const {
  std::u16string out;
  if (!replaceInto(text, replacement, out)) return false;
  text.swap(out);
  return true;
}

bool Regex::replaceInto(std::u16string_view subject, std::u16string_view replacement, std::u16string& out) const {
  pcre2_match_data_16* matchData = matchDataFor(code_->groupCount + 1);
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer_16(matchData);

  const auto group = [&](std::uint32_t number) -> std::u16string_view {
    if (number > code_->groupCount) return {};
    const PCRE2_SIZE start = ovector[2 * number];
    const PCRE2_SIZE end = ovector[2 * number + 1];
    // An unset group gives the empty text, as does one whose end lies before its start.
    if (start == PCRE2_UNSET || end < start) return {};
    return subject.substr(start, end - start);
  };

  // Appends the replacement for the current match.
  const auto expand = [&](std::u16string& out) {
    std::size_t i = 0;
    while (i < replacement.size()) {
      const char16_t c = replacement[i];
      const bool more = i + 1 < replacement.size();
      if ((c == u'\\' || c == u'$') && more) {
        const char16_t next = replacement[i + 1];
        if ((c == u'\\' && (next == u'\\' || next == u'$')) || (c == u'$' && next == u'$')) {
          out += next;
          i += 2;
          continue;
        }
        if (isDigit(next)) {
          std::uint32_t number = next - u'0';
          std::size_t used = 2;
          // With 12 groups "$12" takes group 12; with 5 groups it takes group 1 and leaves "2" to
          // be copied as text.
          if (i + 2 < replacement.size() && isDigit(replacement[i + 2])) {
            const std::uint32_t twoDigits = number * 10 + (replacement[i + 2] - u'0');
            if (twoDigits <= code_->groupCount) {
              number = twoDigits;
              used = 3;
            }
          }
          out += group(number);
          i += used;
          continue;
        }
        if (c == u'$' && next == u'{') {
          const std::size_t close = replacement.find(u'}', i + 2);
          // "${}" or "${" without a closing "}" is not a reference: the "$" falls through and is
          // copied as itself.
          if (close != std::u16string_view::npos && close > i + 2) {
            const std::u16string_view name = replacement.substr(i + 2, close - i - 2);
            bool numeric = true;
            std::uint32_t number = 0;
            for (char16_t d : name) {
              // Stops before number can overflow; such a long digit run is then looked up as a
              // name, finds none and gives the empty text.
              if (!isDigit(d) || number > 1000000) {
                numeric = false;
                break;
              }
              number = number * 10 + (d - u'0');
            }
            if (!numeric) {
              // The name lookup needs a terminated string, which this owned copy provides.
              const std::u16string terminated(name);
              const int found = pcre2_substring_number_from_name_16(code_->code, units(terminated));
              // An unknown name maps to groupCount + 1, which group() turns into the empty text.
              number = found > 0 ? static_cast<std::uint32_t>(found) : code_->groupCount + 1;
            }
            out += group(number);
            i = close + 1;
            continue;
          }
        }
      }
      out += c;
      ++i;
    }
  };

  const bool checkedOnce = code_->validCode != nullptr && isValidUtf16(subject);
  pcre2_code_16* const code = checkedOnce ? code_->validCode : code_->code;
  const std::uint32_t options = PCRE2_NOTEMPTY | (checkedOnce ? PCRE2_NO_UTF_CHECK : 0);
  bool matched = false;
  PCRE2_SIZE copied = 0;
  PCRE2_SIZE offset = 0;
  // The test is <= so that a last call at the end offset ends in NOMATCH; since empty matches are
  // refused, nothing can match there.
  while (offset <= subject.size()) {
    const int rc = pcre2_match_16(code, units(subject), subject.size(), offset, options, matchData, nullptr);
    if (rc == PCRE2_ERROR_NOMATCH) break;
    if (rc < 0) throw RegexError("regular expression match failed: " + errorText(rc));
    const PCRE2_SIZE start = ovector[0];
    const PCRE2_SIZE end = ovector[1];
    // A match always moves forward (empty matches are refused and \K is not
    // allowed inside assertions), but a loop that could stall must not.
    if (end <= start || start < copied) throw RegexError("regular expression matched backwards");
    if (!matched) {
      // Reserved only on the first match, so a subject with no match allocates nothing.
      out.reserve(subject.size() + replacement.size());
      matched = true;
    }
    // Copies the text between the previous match and this one. Example: "ab" with "[$0]" over
    // "abcab" appends "[ab]", then "c" and "[ab]", then the empty rest, giving "[ab]c[ab]".
    out.append(subject.substr(copied, start - copied));
    expand(out);
    copied = end;
    offset = end;
  }
  if (!matched) return false;
  out.append(subject.substr(copied));
  return true;
}

std::u16string Regex::replace(std::u16string_view subject, std::u16string_view pattern,
                              std::u16string_view replacement) {
  return Regex(pattern).replace(subject, replacement);
}

}  // namespace sulip

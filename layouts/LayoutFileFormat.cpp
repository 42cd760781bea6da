/*
 * Converts the text of layout-file entries into typed values. parseKeyOutputs splits a mappings
 * value at its raw commas first and only then runs unescapeComma on each part, so a "[comma]"
 * becomes an output's comma and never a separator.
 */
#include "layouts/LayoutFileFormat.h"

#include <array>
#include <limits>

namespace sulip {

bool parseBool(std::u16string_view text) {
  constexpr std::array<std::u16string_view, 5> kTrue = {u"true", u"1", u"yes", u"on", u"enable"};
  for (std::u16string_view word : kTrue) {
    if (text == word) return true;
  }
  return false;
}

std::optional<std::int32_t> parseKeycode(std::u16string_view text) {
  std::size_t i = 0;
  // The blanks of the C locale's isspace.
  while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) ++i;
  bool negative = false;
  // Only one sign is taken: in "+-5" the digit scan meets "-", finds no digit and gives nothing.
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  const std::size_t firstDigit = i;
  // The magnitude can reach 2^31 for the most negative value; anything beyond
  // stops counting, since it is out of range either way.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    // Counting stops just past kLimit, which keeps the int64 far from overflow. "-2147483648"
    // reaches exactly kLimit and is accepted, while "2147483648" fails the range check below.
    if (magnitude <= kLimit) magnitude = magnitude * 10 + (text[i] - u'0');
  }
  if (i == firstDigit) return std::nullopt;
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

std::u16string unescapeComma(std::u16string_view text) {
  constexpr std::u16string_view kEscape = u"[comma]";
  std::u16string result;
  result.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t found = text.find(kEscape); found != std::u16string_view::npos;
       found = text.find(kEscape, start)) {
    result.append(text.substr(start, found - start));
    result.push_back(u',');
    start = found + kEscape.size();
  }
  result.append(text.substr(start));
  return result;
}

KeyOutputs parseKeyOutputs(std::u16string_view value) {
  if (value.empty()) return {};
  std::array<std::u16string_view, 4> parts;
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = value.find(u',', start);
    // This check runs before the store, so "a,b,c,d,e" returns here instead of writing past the
    // four slots.
    if (count == parts.size()) return {};  // a fifth part
    parts[count++] = value.substr(start, comma == std::u16string_view::npos ? std::u16string_view::npos
                                                                             : comma - start);
    if (comma == std::u16string_view::npos) break;
    start = comma + 1;
  }
  if (count != parts.size()) return {};
  // For example, "a,[comma],c,d" gives the normal output "a" and the shifted output ",".
  return {unescapeComma(parts[0]), unescapeComma(parts[1]), unescapeComma(parts[2]), unescapeComma(parts[3])};
}

}  // namespace sulip

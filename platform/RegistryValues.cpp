/*
 * Turns raw key paths and stored value data into the forms every backend reads alike: joined path
 * parts, little-endian numbers and UTF-16 text.
 */
#include "platform/RegistryValues.h"

namespace sulip::platform {

std::u16string normalisedRegistryPath(std::u16string_view path) {
  std::u16string out;
  std::size_t start = 0;
  // The <= lets the part after the last backslash through: for a\b (size 3) the second pass takes
  // b with end 3.
  while (start <= path.size()) {
    std::size_t end = path.find(u'\\', start);
    if (end == std::u16string_view::npos) end = path.size();
    if (end > start) {
      if (!out.empty()) out += u'\\';
      out += path.substr(start, end - start);
    }
    start = end + 1;
  }
  return out;
}

std::optional<std::int32_t> registryInteger(RegistryType type, const std::vector<std::uint8_t>& data) {
  if (type != RegistryType::DWord || data.size() != 4) return std::nullopt;
  // Little-endian: bytes 01 00 00 80 give 0x80000001, a negative number once cast.
  return static_cast<std::int32_t>(std::uint32_t{data[0]} | std::uint32_t{data[1]} << 8 |
                                   std::uint32_t{data[2]} << 16 | std::uint32_t{data[3]} << 24);
}

std::optional<std::u16string> registryString(RegistryType type, const std::vector<std::uint8_t>& data) {
  if (type != RegistryType::String && type != RegistryType::ExpandString) return std::nullopt;
  std::u16string text;
  // Takes the bytes in little-endian pairs; an odd last byte is dropped.
  for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
    const auto unit = static_cast<char16_t>(data[i] | data[i + 1] << 8);
    if (unit == 0) break;
    text += unit;
  }
  return text;
}

}  // namespace sulip::platform

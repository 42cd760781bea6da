// Writes the built-in word table's rows as the binary image the program
// holds (dictionaries/BuiltinWordImage.h describes its layout):
//
//   tool_builtin_word_table <build>/dictionaries/generated/builtin_words.tsv <build>/BuiltinWordTable.bin
//
// The build runs it (dictionaries/CMakeLists.txt); it uses no library of the
// program, only the image's layout, so that the dictionaries library can be
// built from its output. Each line of the input is a key, a tab and a value
// (UTF-8); empty lines and lines that begin with "#" are skipped. The image
// keeps the input's order and the bytes of every value as they are; it also
// holds the rows' order by key, so the program never sorts them. The input
// is checked only for what would make the image wrong (a missing tab, an
// empty key, a non-ASCII key, malformed UTF-8, a row or a text too long for
// its size fields); the table's own rules are checked by the dictionaries
// tests.

#include "dictionaries/BuiltinWordImage.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Row {
  std::string key;
  std::string value;
};

// The code points of `text`, or nothing when it is not well-formed UTF-8.
std::optional<std::u32string> decodeUtf8(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
      c = lead;
    } else if ((lead & 0xE0) == 0xC0 && lead >= 0xC2) {
      extra = 1;
      c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4) {
      extra = 3;
      c = lead & 0x07;
    } else {
      return std::nullopt;
    }
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= text.size()) return std::nullopt;
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (next & 0x3F);
    }
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMinimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    out += c;
    i += 1 + extra;
  }
  return out;
}

// The image's numbers are little-endian whatever machine writes them.
void appendNumber(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tool_builtin_word_table <rows.tsv> <output.bin>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << argv[1] << '\n';
    return 1;
  }
  std::vector<Row> rows;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const auto tab = line.find('\t');
    Row row;
    if (tab != std::string::npos) row = {line.substr(0, tab), line.substr(tab + 1)};
    bool asciiKey = !row.key.empty();
    for (const char c : row.key) asciiKey = asciiKey && c > 0x20 && c < 0x7F;
    if (tab == std::string::npos || !asciiKey || row.value.empty() || !decodeUtf8(row.value) ||
        row.value.find('\t') != std::string::npos) {
      std::cerr << argv[1] << ':' << number << ": expected <ASCII key> TAB <UTF-8 value>\n";
      return 1;
    }
    rows.push_back(std::move(row));
  }

  std::string text, places;
  for (const Row& row : rows) {
    if (row.key.size() > UINT16_MAX || row.value.size() > UINT16_MAX) {
      std::cerr << argv[1] << ": the row of " << row.key << " is longer than " << UINT16_MAX << " bytes\n";
      return 1;
    }
    appendNumber(places, text.size(), 4);
    appendNumber(places, row.key.size(), 2);
    appendNumber(places, row.value.size(), 2);
    text += row.key;
    text += row.value;
  }
  if (text.size() > UINT32_MAX || places.size() > UINT32_MAX) {
    std::cerr << argv[1] << ": the table's text or places are longer than " << UINT32_MAX << " bytes\n";
    return 1;
  }
  // The rows by key, a repeated key's rows in table order; only the first
  // of them is kept, the one a lookup gives.
  std::vector<std::uint32_t> keyOrder(rows.size());
  for (std::uint32_t i = 0; i < keyOrder.size(); ++i) keyOrder[i] = i;
  std::stable_sort(keyOrder.begin(), keyOrder.end(),
                   [&rows](std::uint32_t a, std::uint32_t b) { return rows[a].key < rows[b].key; });
  keyOrder.erase(std::unique(keyOrder.begin(), keyOrder.end(),
                             [&rows](std::uint32_t a, std::uint32_t b) { return rows[a].key == rows[b].key; }),
                 keyOrder.end());

  std::string out(sulip::kBuiltinWordImageMagic, sizeof sulip::kBuiltinWordImageMagic);
  appendNumber(out, sulip::kBuiltinWordImageVersion, 4);
  appendNumber(out, rows.size(), 4);
  appendNumber(out, text.size(), 4);
  appendNumber(out, places.size(), 4);
  appendNumber(out, keyOrder.size() * 4, 4);
  out += text;
  out.resize(sulip::builtinWordImagePlacesOffset(static_cast<std::uint32_t>(text.size())), '\0');
  out += places;
  for (const std::uint32_t row : keyOrder) appendNumber(out, row, 4);

  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  file << out;
  file.close();
  if (!file) {
    std::cerr << "cannot write " << argv[2] << '\n';
    return 1;
  }
  std::cerr << rows.size() << " rows\n";
  return 0;
}

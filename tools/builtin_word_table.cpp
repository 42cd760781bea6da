// Writes the built-in word table's rows as C++ source:
//
//   tool_builtin_word_table data/builtin_words.tsv <build>/BuiltinWordTable.cpp
//
// The build runs it (dictionaries/CMakeLists.txt); it uses no library of the
// program, so that the dictionaries library can be built from its output.
// Each line of the input is a key, a tab and a value (UTF-8); empty lines and
// lines that begin with "#" are skipped. The output keeps the input's order
// and writes every non-ASCII code point of a value as a \u escape, so the
// generated source holds no Bangla glyph that an editor could normalise. The
// input is checked only for what would make the source wrong (a missing tab,
// an empty key, a non-ASCII key, malformed UTF-8); the table's own rules are
// checked by the dictionaries tests.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <numeric>
#include <optional>
#include <sstream>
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

std::string literal(const std::u32string& text) {
  std::string out = "\"";
  for (const char32_t c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char escape[12];
      if (c <= 0xFFFF) std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
      else std::snprintf(escape, sizeof escape, "\\U%08X", static_cast<unsigned>(c));
      out += escape;
    }
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tool_builtin_word_table <rows.tsv> <output.cpp>\n";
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

  // All the texts in one array, each row's key then value, and per row where
  // they lie: offsets rather than pointers, so that the loader has nothing
  // to relocate (see BuiltinWordTable.h).
  std::ostringstream text;
  std::ostringstream places;
  std::uint64_t offset = 0;
  for (const Row& row : rows) {
    if (row.key.size() > 0xFFFF || row.value.size() > 0xFFFF) {
      std::cerr << argv[1] << ": a row longer than 65535 bytes: " << row.key << '\n';
      return 1;
    }
    const std::u32string key(row.key.begin(), row.key.end());
    // One literal per text: an escape never runs on into the next text.
    text << "    u8" << literal(key) << " u8" << literal(*decodeUtf8(row.value)) << "\n";
    places << "    {" << offset << ", " << offset + row.key.size() << ", " << row.key.size() << ", "
           << row.value.size() << "},\n";
    offset += row.key.size() + row.value.size();
  }
  if (offset > 0xFFFFFFFFu) {
    std::cerr << argv[1] << ": more than 4 GB of text\n";
    return 1;
  }

  // The rows by key, one per key, the first row of a repeated key winning:
  // worked out here, so that a start of the program reads none of the table.
  std::vector<std::uint32_t> keyOrder(rows.size());
  std::iota(keyOrder.begin(), keyOrder.end(), 0u);
  std::stable_sort(keyOrder.begin(), keyOrder.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return rows[a].key < rows[b].key; });
  keyOrder.erase(std::unique(keyOrder.begin(), keyOrder.end(),
                             [&](std::uint32_t a, std::uint32_t b) { return rows[a].key == rows[b].key; }),
                 keyOrder.end());
  std::ostringstream order;
  for (std::size_t i = 0; i < keyOrder.size(); ++i) order << (i % 16 == 0 ? "\n    " : " ") << keyOrder[i] << ',';

  std::ostringstream out;
  out << "// Generated by tools/builtin_word_table from data/builtin_words.tsv at build time.\n"
         "\n"
         "#include \"dictionaries/BuiltinWordTable.h\"\n"
         "\n"
         "namespace sulip {\n"
         "\n"
         "namespace {\n"
         "\n"
         "constexpr char8_t kText[] =\n"
      << text.str() << "    u8\"\";\n"
         "\n"
         "constexpr BuiltinWordPlace kPlaces[] = {\n"
      << places.str()
      << "};\n"
         "\n"
         "constexpr std::uint32_t kKeyOrder[] = {"
      << order.str()
      << "\n};\n"
         "\n"
         "}  // namespace\n"
         "\n"
         "BuiltinWordRows builtinWordRows() { return {kPlaces, {kText, sizeof kText - 1}}; }\n"
         "\n"
         "std::span<const std::uint32_t> builtinWordKeyOrder() { return kKeyOrder; }\n"
         "\n"
         "}  // namespace sulip\n";

  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  file << out.str();
  file.close();
  if (!file) {
    std::cerr << "cannot write " << argv[2] << '\n';
    return 1;
  }
  std::cerr << rows.size() << " rows\n";
  return 0;
}

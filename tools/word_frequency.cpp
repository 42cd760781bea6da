// Counts the Bangla words of real text into a frequency list:
//
//   tool_word_frequency [--min-count N] <output.tsv> <source>...
//
// Each source is a file or a folder (read whole, recursively, in name order).
// The sources are the Bangla translations that Debian's packages install:
// gettext catalogues (.mo), Fluent and .properties files, configuration XML.
// Only runs of Bangla text are counted, so a catalogue's English message ids
// and a file's markup count for nothing; each word is folded to the
// spellings the program writes and kept only when it is a well-formed word
// (tools/BanglaWords.h). scripts/build-word-frequency.sh fetches the sources
// and runs this tool.
//
// The output is "word TAB count" lines, commonest first (ties in code point
// order), after "#" lines that say how it was made; words seen fewer than
// N times (default 2) are left out as too rare to tell from typing errors.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/BanglaWords.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  long minimum = 2;
  if (args.size() >= 2 && args[0] == "--min-count") {
    minimum = std::strtol(args[1].c_str(), nullptr, 10);
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() < 2 || minimum < 1) {
    std::cerr << "usage: tool_word_frequency [--min-count N] <output.tsv> <source>...\n";
    return 2;
  }
  const fs::path output = args[0];
  std::vector<fs::path> files;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const fs::path source = args[i];
    std::error_code error;
    if (fs::is_directory(source, error)) {
      for (const auto& entry : fs::recursive_directory_iterator(source, error))
        if (entry.is_regular_file() && !entry.is_symlink()) files.push_back(entry.path());
    } else if (fs::is_regular_file(source, error)) {
      files.push_back(source);
    } else {
      std::cerr << "cannot read " << source.string() << "\n";
      return 1;
    }
  }
  std::sort(files.begin(), files.end());

  std::map<std::u32string, long> counts;
  long tokens = 0;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::u32string& word : sulip::banglawords::wordsOf(bytes)) {
      ++counts[word];
      ++tokens;
    }
  }

  std::vector<std::pair<std::u32string, long>> rows;
  for (const auto& [word, count] : counts)
    if (count >= minimum) rows.emplace_back(word, count);
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });

  const fs::path partial = output.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << "# Bangla word frequencies: word TAB count, commonest first.\n"
        << "# Written by tools/word_frequency.cpp (scripts/build-word-frequency.sh) from " << files.size()
        << " files, " << tokens << " words, " << counts.size() << " distinct;\n"
        << "# words seen fewer than " << minimum << " times are left out. Sources: data/README.md.\n";
    for (const auto& [word, count] : rows) out << sulip::banglawords::toUtf8(word) << '\t' << count << '\n';
    out.close();
    if (!out) {
      std::cerr << "cannot write " << partial.string() << "\n";
      return 1;
    }
  }
  fs::rename(partial, output);
  std::cerr << output.string() << ": " << rows.size() << " words\n";
  return 0;
}

// Counts the Bangla words of real text into a frequency list:
//
//   tool_word_frequency [--min-count N] <output.tsv> [--weight W] <source>... [--weight W <source>...]...
//
// Each source is a file or a folder (read whole, recursively, in name order).
// "--weight W" starts a group of sources that makes up the share W of the
// mix: each group's counts are taken relative to its own number of words, so
// a small group of everyday prose weighs as much as its weight says against
// a large one of software strings. Sources before the first "--weight" form a
// group of weight 1. A piece of text (between line breaks or NULs) that
// occurs again, in the same file or another, counts once: many packages ship
// the same strings.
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
#include <cmath>
#include <map>
#include <unordered_set>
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
  struct Group {
    double weight = 1.0;
    std::vector<fs::path> files;
    std::map<std::u32string, long> counts;
    long tokens = 0;
  };
  std::vector<Group> groups(1);
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--weight") {
      char* end = nullptr;
      const double weight = i + 1 < args.size() ? std::strtod(args[i + 1].c_str(), &end) : 0.0;
      if (end == nullptr || *end != '\0' || !(weight > 0.0)) {
        std::cerr << "--weight needs a positive number\n";
        return 2;
      }
      if (!groups.back().files.empty()) groups.emplace_back();
      groups.back().weight = weight;
      ++i;
      continue;
    }
    const fs::path source = args[i];
    std::vector<fs::path>& files = groups.back().files;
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
  if (groups.back().files.empty()) groups.pop_back();
  for (Group& group : groups) std::sort(group.files.begin(), group.files.end());

  std::unordered_set<std::string_view> seen;  // pieces of text counted already
  std::vector<std::string> texts;               // keeps the pieces alive
  std::size_t fileCount = 0;
  long tokens = 0;
  double weights = 0.0;
  for (Group& group : groups) {
    for (const fs::path& file : group.files) {
      std::ifstream in(file, std::ios::binary);
      texts.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const std::string_view bytes = texts.back();
      for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find_first_of(std::string_view("\n\0", 2), start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view piece = bytes.substr(start, end - start);
        start = end + 1;
        const std::vector<std::u32string> words = sulip::banglawords::wordsOf(piece);
        if (words.empty() || !seen.insert(piece).second) continue;
        for (const std::u32string& word : words) ++group.counts[word];
        group.tokens += static_cast<long>(words.size());
      }
    }
    fileCount += group.files.size();
    tokens += group.tokens;
    if (group.tokens > 0) weights += group.weight;
  }
  // The mix, in words of the whole text: each group's share of a word,
  // weighted, scaled to the number of words counted.
  std::map<std::u32string, double> mixed;
  for (const Group& group : groups) {
    if (group.tokens == 0) continue;
    const double scale = group.weight / weights * static_cast<double>(tokens) / static_cast<double>(group.tokens);
    for (const auto& [word, count] : group.counts) mixed[word] += scale * static_cast<double>(count);
  }
  std::vector<std::pair<std::u32string, long>> rows;
  for (const auto& [word, count] : mixed)
    if (const long rounded = std::lround(count); rounded >= minimum) rows.emplace_back(word, rounded);
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });

  const fs::path partial = output.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << "# Bangla word frequencies: word TAB count, commonest first.\n"
        << "# Written by tools/word_frequency.cpp (scripts/build-word-frequency.sh) from " << fileCount
        << " files in " << groups.size() << " weighted groups, " << tokens << " words, " << mixed.size() << " distinct;\n"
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

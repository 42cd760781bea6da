// Helps choose rows of the built-in word table: finds dictionary words whose
// natural Latin spelling the phonetic rules turn into some other text.
//
//   tool_builtin_word_candidates [word-list] > candidates.tsv
//   tool_builtin_word_candidates --all [word-list] > spellings.tsv
//   tool_builtin_word_candidates --keys < keys.txt   (one key a line)
//   tool_builtin_word_candidates --frequent data/frequency/bn-words.tsv [N] > rows.tsv
//
// The word list defaults to hunspell-bn's /usr/share/hunspell/bn_BD.dic (its
// first line, the count, is skipped; "/flags" suffixes are dropped). For each
// word it spells the word the way a typist writes it by ear: the usual Latin
// for each letter, the inherent vowel as "o" where Bangla speech keeps it and
// dropped where speech drops it (at the end of the word after a single
// consonant, and between a vowel and a consonant that carries a vowel sign);
// a candrabindu is left out, as typists leave it out. It prints the words
// whose spelling the rules do not turn back into the word:
//
//   key <TAB> word <TAB> rule transliteration <TAB> stems <TAB> word|-
//
// "stems" counts the list's words that begin with the word, a rough sign of a
// common stem; the last column says whether the rules' text is itself a word
// of the list (an ambiguous key) or not (a plainly wrong one). With --keys
// it prints each key with its transliteration instead, to check a hand-made
// row. With --frequent it prints rows for the N commonest words of a
// frequency list (default 2000): each of a word's casual spellings
// (tools/CasualSpelling.h) that the rules turn into some other text, as
// "key TAB word", unless a commoner word took the key or the rules' text is
// a word of the list at least a quarter as common. data/review_builtin_words.py
// merges these rows into the table.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextConversions.h"
#include "phonetic/PhoneticEngine.h"
#include "tools/CasualSpelling.h"

namespace {

using sulip::PhoneticEngine;
using sulip::casual::casualSpellings;
using sulip::casual::naturalSpelling;

int run(std::istream& words, bool all) {
  std::vector<std::string> list;
  std::string line;
  bool first = true;
  while (std::getline(words, line)) {
    if (first) {
      first = false;
      if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) continue;
    }
    if (const auto slash = line.find('/'); slash != std::string::npos) line.resize(slash);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) list.push_back(line);
  }
  std::set<std::string> sorted(list.begin(), list.end());
  PhoneticEngine engine;
  for (const std::string& word : list) {
    const std::string key = naturalSpelling(sulip::utf8ToUtf32(word));
    if (key.empty() || key.size() > 17) continue;
    const std::string rules = engine.transliterate(key);
    if (rules == word && !all) continue;
    std::size_t stems = 0;
    for (auto it = sorted.lower_bound(word); it != sorted.end() && it->starts_with(word); ++it) ++stems;
    std::cout << key << '\t' << word << '\t' << rules << '\t' << stems << '\t'
              << (sorted.count(rules) ? "word" : "-") << '\n';
  }
  return 0;
}

}  // namespace

// Rows for the commonest words of a frequency list ("word TAB count"): each
// casual spelling that the phonetic rules turn into some other text, unless a
// commoner word took the key already or the rules' text is itself a word of
// the list.
int frequentRows(std::istream& list, std::size_t wanted) {
  PhoneticEngine engine;
  std::vector<std::string> words;
  std::map<std::string, long> counts;
  std::string line;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto tab = line.find('\t');
    words.push_back(line.substr(0, tab));
    counts[words.back()] = tab == std::string::npos ? 0 : std::atol(line.c_str() + tab + 1);
  }
  std::set<std::string> taken;
  for (std::size_t i = 0; i < words.size() && i < wanted; ++i) {
    const std::string& word = words[i];
    for (const std::string& key : casualSpellings(sulip::utf8ToUtf32(word))) {
      if (!taken.insert(key).second) continue;
      // A key the rules already turn into a word of real text about as
      // common stays theirs.
      const std::string rules = engine.transliterate(key);
      if (rules == word) continue;
      if (const auto found = counts.find(rules); found != counts.end() && found->second * 4 >= counts.at(word)) continue;
      std::cout << key << '\t' << word << '\n';
    }
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc > 2 && std::string_view(argv[1]) == "--frequent") {
    std::ifstream list(argv[2]);
    if (!list) {
      std::cerr << "cannot read " << argv[2] << '\n';
      return 1;
    }
    const unsigned long wanted = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 2000;
    if (wanted == 0) {
      std::cerr << "the number of words must be a positive number\n";
      return 2;
    }
    return frequentRows(list, wanted);
  }
  if (argc > 1 && std::string_view(argv[1]) == "--keys") {
    PhoneticEngine engine;
    std::string key;
    while (std::getline(std::cin, key)) std::cout << key << '\t' << engine.transliterate(key) << '\n';
    return 0;
  }
  const bool all = argc > 1 && std::string_view(argv[1]) == "--all";
  const char* path = argc > (all ? 2 : 1) ? argv[all ? 2 : 1] : "/usr/share/hunspell/bn_BD.dic";
  std::ifstream in(path);
  if (!in) {
    std::cerr << "cannot read " << path << '\n';
    return 1;
  }
  return run(in, all);
}

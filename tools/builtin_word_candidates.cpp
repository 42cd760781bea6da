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
// frequency list: each of a word's casual spellings (the spelling by ear,
// "ch" or "c", "v" for bh, doubled long vowels, s and sh swapped, a doubled
// consonant for a phala, a dropped final "o") that the rules turn into some
// other text, as "key TAB word", unless a commoner word took the key.

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextConversions.h"
#include "phonetic/PhoneticEngine.h"

namespace {

using sulip::PhoneticEngine;

bool isConsonant(char32_t c) {
  return (c >= 0x0995 && c <= 0x09B9) || c == 0x09DC || c == 0x09DD || c == 0x09DF || c == 0x09CE;
}
bool isVowelSign(char32_t c) { return (c >= 0x09BE && c <= 0x09CC) || c == 0x09D7; }
bool isIndependentVowel(char32_t c) { return c >= 0x0985 && c <= 0x0994; }
constexpr char32_t kVirama = 0x09CD;

std::string latinOf(char32_t c) {
  static const std::map<char32_t, std::string> table = {
      {0x0985, "o"},  {0x0986, "a"},  {0x0987, "i"},  {0x0988, "i"},  {0x0989, "u"},  {0x098A, "u"},
      {0x098B, "ri"}, {0x098F, "e"},  {0x0990, "oi"}, {0x0993, "o"},  {0x0994, "ou"}, {0x09BE, "a"},
      {0x09BF, "i"},  {0x09C0, "i"},  {0x09C1, "u"},  {0x09C2, "u"},  {0x09C3, "ri"}, {0x09C7, "e"},
      {0x09C8, "oi"}, {0x09CB, "o"},  {0x09CC, "ou"}, {0x0995, "k"},  {0x0996, "kh"}, {0x0997, "g"},
      {0x0998, "gh"}, {0x0999, "ng"}, {0x099A, "c"},  {0x099B, "ch"}, {0x099C, "j"},  {0x099D, "jh"},
      {0x099E, "n"},  {0x099F, "t"},  {0x09A0, "th"}, {0x09A1, "d"},  {0x09A2, "dh"}, {0x09A3, "n"},
      {0x09A4, "t"},  {0x09A5, "th"}, {0x09A6, "d"},  {0x09A7, "dh"}, {0x09A8, "n"},  {0x09AA, "p"},
      {0x09AB, "f"},  {0x09AC, "b"},  {0x09AD, "bh"}, {0x09AE, "m"},  {0x09AF, "j"},  {0x09B0, "r"},
      {0x09B2, "l"},  {0x09B6, "sh"}, {0x09B7, "sh"}, {0x09B8, "s"},  {0x09B9, "h"},  {0x09DC, "r"},
      {0x09DD, "rh"}, {0x09DF, "y"},  {0x09CE, "t"},  {0x0982, "ng"}, {0x0983, "h"},  {0x0981, "n"},
  };
  const auto found = table.find(c);
  return found == table.end() ? std::string() : found->second;
}

// One spoken unit of a word: a consonant cluster (or an independent vowel)
// with its vowel sign and trailing signs.
struct Unit {
  std::u32string consonants;  // the cluster's consonants, viramas dropped
  char32_t vowel = 0;         // independent vowel, or vowel sign, or 0
  bool independent = false;
  std::string signs;          // Latin of a following anusvara or visarga
};

// How a typist varies the spelling by ear (all off: the spelling by ear).
struct Casual {
  bool ch = false;          // "ch" for CA, as most typists write it
  bool v = false;           // "v" for BHA
  bool longVowels = false;  // "ee" and "oo" for the long I and U
  bool sh = false;          // "sh" for SA
  bool s = false;           // "s" for SHA and SSA
  bool dropFinal = false;   // no "o" after a final conjunct
  bool doubled = false;     // a ya- or ba-phala inside a word doubles its consonant
};

std::string letterLatin(char32_t c, const Casual& casual) {
  if (c == 0x099A && casual.ch) return "ch";
  if (c == 0x09AD && casual.v) return "v";
  if (c == 0x09B8 && casual.sh) return "sh";
  if ((c == 0x09B6 || c == 0x09B7) && casual.s) return "s";
  return latinOf(c);
}

std::string clusterLatin(const std::u32string& cluster, bool wordStart, const Casual& casual = {}) {
  if (cluster == U"\u0995\u09B7") return wordStart ? "kh" : "kkh";
  if (cluster == U"\u099C\u099E") return wordStart ? "gy" : "gg";
  if (cluster == U"\u0999\u0997") return "ng";
  std::string latin;
  for (std::size_t k = 0; k < cluster.size(); ++k) {
    const char32_t c = cluster[k];
    const bool phala = k > 0 && (c == 0x09AF || (c == 0x09AC && cluster[k - 1] != 0x09AE && cluster[k - 1] != 0x09B0));
    if (phala && casual.doubled && !wordStart) {
      const std::string before = letterLatin(cluster[k - 1], casual);
      if (latin.size() >= before.size()) latin.insert(latin.size() - before.size(), before.substr(0, 1));
    } else if (k > 0 && c == 0x09AF) {
      latin += "y";  // ya-phala
    } else if (k > 0 && c == 0x09AC && cluster[k - 1] != 0x09AE && cluster[k - 1] != 0x09B0) {
      latin += "w";  // ba-phala
    } else {
      latin += letterLatin(c, casual);
    }
  }
  return latin;
}

// The spelling by ear described at the top, or "" for a word with
// characters outside the letters handled here.
std::string naturalSpelling(const std::u32string& word, const Casual& casual = {}) {
  std::vector<Unit> units;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char32_t c = word[i];
    if (c == 0x200C || c == 0x200D) continue;
    if (isConsonant(c)) {
      if (i > 0 && word[i - 1] == kVirama && !units.empty() && !units.back().consonants.empty()) {
        units.back().consonants += c;  // continues a cluster
      } else {
        Unit unit;
        unit.consonants = std::u32string(1, c);
        units.push_back(unit);
      }
    } else if (c == kVirama) {
      continue;
    } else if (isIndependentVowel(c)) {
      Unit unit;
      unit.vowel = c;
      unit.independent = true;
      units.push_back(unit);
    } else if (isVowelSign(c)) {
      if (units.empty() || units.back().vowel != 0) return "";
      units.back().vowel = c;
    } else if (c == 0x0982 || c == 0x0983) {
      if (units.empty()) return "";
      units.back().signs += latinOf(c);
    } else if (c == 0x0981) {
      continue;  // a candrabindu is not typed by ear
    } else {
      return "";
    }
  }
  std::string key;
  bool previousEndsInVowel = false;
  for (std::size_t u = 0; u < units.size(); ++u) {
    const Unit& unit = units[u];
    std::string vowel;
    if (unit.vowel != 0) {
      vowel = latinOf(unit.vowel);
      if (casual.longVowels && (unit.vowel == 0x0988 || unit.vowel == 0x09C0)) vowel = "ee";
      if (casual.longVowels && (unit.vowel == 0x098A || unit.vowel == 0x09C2)) vowel = "oo";
    } else {
      const bool last = u + 1 == units.size();
      const bool nextHasVowel = !last && units[u + 1].vowel != 0 && !units[u + 1].independent;
      bool kept;
      if (!unit.signs.empty()) kept = true;
      else if (u == 0) kept = !last || unit.consonants.size() > 1;
      else if (last) kept = unit.consonants.size() > 1 && !casual.dropFinal;
      else kept = !(previousEndsInVowel && nextHasVowel && unit.consonants.size() == 1);
      if (kept) vowel = "o";
    }
    const std::string consonants = clusterLatin(unit.consonants, u == 0, casual);
    key += consonants;
    key += vowel;
    key += unit.signs;
    previousEndsInVowel = !vowel.empty() && unit.signs.empty();
  }
  return key;
}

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

// The casual spellings of a word, the usual ones first.
std::vector<std::string> casualSpellings(const std::u32string& word) {
  std::vector<Casual> ways;
  for (const bool ch : {true, false}) {
    Casual base;
    base.ch = ch;
    ways.push_back(base);
    for (int option = 0; option < 6; ++option) {
      Casual way = base;
      if (option == 0) way.doubled = true;
      if (option == 1) way.v = true;
      if (option == 2) way.longVowels = true;
      if (option == 3) way.sh = true;
      if (option == 4) way.s = true;
      if (option == 5) way.dropFinal = true;
      ways.push_back(way);
    }
    Casual both = base;
    both.doubled = both.dropFinal = true;
    ways.push_back(both);
  }
  std::vector<std::string> keys;
  for (const Casual& way : ways) {
    const std::string key = naturalSpelling(word, way);
    if (!key.empty() && key.size() <= 17 && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  }
  return keys;
}

// Rows for the commonest words of a frequency list ("word TAB count"): each
// casual spelling that the phonetic rules turn into some other text, unless a
// commoner word took the key already.
int frequentRows(std::istream& list, std::size_t wanted) {
  PhoneticEngine engine;
  std::set<std::string> taken;
  std::string line;
  std::size_t words = 0;
  while (words < wanted && std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::string word = line.substr(0, line.find('\t'));
    ++words;
    for (const std::string& key : casualSpellings(sulip::utf8ToUtf32(word))) {
      if (!taken.insert(key).second) continue;
      if (engine.transliterate(key) == word) continue;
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
    return frequentRows(list, argc > 3 ? std::stoul(argv[3]) : 2000);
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

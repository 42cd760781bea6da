// Helps choose rows of the built-in word table: finds dictionary words whose
// natural Latin spelling the phonetic rules turn into some other text.
//
//   tool_builtin_word_candidates [word-list] > candidates.tsv
//   tool_builtin_word_candidates --all [word-list] > spellings.tsv
//   tool_builtin_word_candidates --keys < keys.txt   (one key a line)
//   tool_builtin_word_candidates --frequent data/frequency/bn-words.tsv [N [ben.traineddata [bn_BD.dic]]] > rows.tsv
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
// frequency list (default 30000) by the policy stated at frequentRows. data/review_builtin_words.py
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
#include "dictionaries/PrebuiltDictionaryBuilder.h"
#include "tools/CasualSpelling.h"
#include "tools/DictionaryWords.h"
#include "tools/TesseractWordList.h"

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

// Rows for the commonest words of a frequency list ("word TAB count"). The
// table's rows are the automatic pick on Space, so a row must only replace
// the rules' text where a typist plainly means the word. The policy:
// - every casual spelling of each of the N commonest words
//   (tools/CasualSpelling.h: s/sh for the three sibilants, ch or c for CA,
//   chh for CHA, t/d for TTA/DDA, a final "o" for the O sign, a doubled
//   letter or none for a phala, v for BHA, long vowels doubled...) is a key;
// - a key belongs to the commonest word that has it: a rarer word never takes
//   a key from a commoner one, and a key the rules already turn into a
//   commoner word stays the rules';
// - a key gets a row when the rules' text of the key is not a word of the
//   list, or is one at least four times rarer than the word; never when the
//   rules' text is itself a common word (at least a quarter as common);
// - a key that ends in a typed "o" for a word's last consonant goes to the
//   word's form with the O sign when there is one (ভালো for "bhalo", not
//   ভাল; যাবো for "jabo"): the typist typed the vowel, and today's spelling
//   writes it. Such a form gets its row unless the rules' text is more than
//   sixteen times commoner than it (the list's software and scripture texts
//   favour the older spellings without the O: করব, হল). Forms with a final O that the list lacks
//   are taken from a web word list when one is given (আছো beside the list's
//   আছ), counted as half the O-less word, unless the O-less word is common
//   (seen 64 times or more): then the text would show the O form if it were
//   the usual spelling.
// - last, the everyday words that the list does not count: the words of a
//   web word list that are forms of the words given rows
//   (tools/DictionaryWords.h: কিনেছি, ছেলেটা). Their keys get a row only
//   when the rules' text is no word at all (of the list, the dictionary or
//   the web list: "kinechhi" gives কিনেছহি), when no commoner word took the
//   key, and when no other such word has the same key.
int frequentRows(std::istream& list, std::size_t wanted, const std::vector<std::string>& web,
                 const std::vector<std::string>& dictionary) {
  PhoneticEngine engine;
  std::vector<std::pair<std::string, long>> words;
  std::map<std::string, long> counts;
  std::string line;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto tab = line.find('\t');
    const long count = tab == std::string::npos ? 0 : std::atol(line.c_str() + tab + 1);
    if (counts.emplace(line.substr(0, tab), count).second) words.emplace_back(line.substr(0, tab), count);
  }
  if (words.size() > wanted) words.resize(wanted);
  const std::string kSignO = "\u09CB";
  // The web list's final-O forms of the words given rows.
  std::set<std::string> given;
  for (const auto& [word, count] : words) given.insert(word);
  for (const std::string& form : web) {
    if (!form.ends_with(kSignO) || counts.count(form)) continue;
    const std::string bare = form.substr(0, form.size() - kSignO.size());
    // A common word whose O form real text never shows is spelt without
    // it; the web list's form is then a misspelling (কেনো).
    if (!given.count(bare) || counts.at(bare) >= 64) continue;
    const long count = std::max(1L, counts.at(bare) / 2);
    counts.emplace(form, count);
    words.emplace_back(form, count);
  }
  std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.second > b.second; });

  std::set<std::string> taken;
  for (const auto& [word, count] : words) {
    std::set<std::string> ofFormWithO;
    if (const std::string withO = word + kSignO; counts.count(withO)) {
      for (const std::string& key : casualSpellings(sulip::utf8ToUtf32(withO)))
        if (key.ends_with("o")) ofFormWithO.insert(key);
    }
    for (const std::string& key : casualSpellings(sulip::utf8ToUtf32(word))) {
      // A single letter stays the rules': it starts every word.
      if (key.size() < 2 || ofFormWithO.count(key) || taken.count(key)) continue;
      const std::string rules = engine.transliterate(key);
      if (rules == word) {
        taken.insert(key);
        continue;
      }
      const auto found = counts.find(rules);
      const long rulesCount = found == counts.end() ? 0 : found->second;
      const bool finalO = key.ends_with("o") && word == rules + kSignO;
      // Left to the rules' word; a rarer word can only lose to it as well.
      if (finalO ? rulesCount > 16 * count : rulesCount * 4 >= count) continue;
      taken.insert(key);
      std::cout << key << '\t' << word << '\n';
    }
  }

  if (dictionary.empty()) return 0;
  constexpr std::size_t kEverydaySpellings = 8;
  std::set<std::string> known;
  for (const auto& [word, count] : words) known.insert(word);
  std::set<std::string> everyday;
  for (const std::string& word : web) {
    if (counts.count(word) || !sulip::dictionarywords::isAddableForm(word)) continue;
    if (sulip::dictionarywords::isFormOfKnownWord(word, known)) everyday.insert(word);
  }
  known.insert(dictionary.begin(), dictionary.end());
  known.insert(web.begin(), web.end());
  std::map<std::string, std::set<std::string>> wordsOfKey;
  for (const std::string& word : everyday) {
    // Only the spellings by ear and the variations most typists make
    // (ch/c, v, long vowels, s and sh), so that the table stays small.
    const std::vector<std::string> keys = casualSpellings(sulip::utf8ToUtf32(word));
    for (std::size_t k = 0; k < keys.size() && k < kEverydaySpellings; ++k) {
      const std::string& key = keys[k];
      if (key.size() < 2 || taken.count(key)) continue;
      if (!known.count(engine.transliterate(key))) wordsOfKey[key].insert(word);
    }
  }
  for (const auto& [key, of] : wordsOfKey)
    if (of.size() == 1) std::cout << key << '\t' << *of.begin() << '\n';
  return 0;
}

int main(int argc, char** argv) {
  if (argc > 2 && std::string_view(argv[1]) == "--frequent") {
    std::ifstream list(argv[2]);
    if (!list) {
      std::cerr << "cannot read " << argv[2] << '\n';
      return 1;
    }
    const unsigned long wanted = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 30000;
    if (wanted == 0) {
      std::cerr << "the number of words must be a positive number\n";
      return 2;
    }
    std::vector<std::string> web;
    if (argc > 4) {
      const auto read = sulip::tesseract::readWordList(argv[4]);
      if (!read) {
        std::cerr << "cannot read the word list of " << argv[4] << '\n';
        return 1;
      }
      web = *read;
    }
    std::vector<std::string> dictionary;
    if (argc > 5) {
      std::ifstream dic(argv[5]);
      if (!dic) {
        std::cerr << "cannot read " << argv[5] << '\n';
        return 1;
      }
      dictionary = sulip::readHunspellWords(dic);
    }
    return frequentRows(list, wanted, web, dictionary);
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

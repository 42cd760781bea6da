// Helps choose rows of the built-in word table: finds dictionary words whose
// natural Latin spelling the phonetic rules turn into some other text.
//
//   tool_builtin_word_candidates [word-list] > candidates.tsv
//   tool_builtin_word_candidates --all [word-list] > spellings.tsv
//   tool_builtin_word_candidates --keys < keys.txt   (one key a line)
//   tool_builtin_word_candidates --web ben.traineddata > words.txt   (a web word list, folded)
//   tool_builtin_word_candidates --frequent data/frequency/bn-words.tsv [N [ben.traineddata [bn_BD.dic [left.tsv]]]] > rows.tsv
//
// The word list defaults to hunspell-bn's /usr/share/hunspell/bn_BD.dic (its
// first line, the count, is skipped; "/flags" suffixes are dropped). For each
// word it spells the word the way a typist writes it by ear: the usual Latin
// for each letter, the inherent vowel as "o" where Bangla speech keeps it and
// dropped where speech drops it (at the end of the word after a single
// consonant, and between a vowel and a consonant that carries a vowel sign,
// but not before a cluster: uponnash; fast speech drops that one too, a
// later casual spelling: somsa);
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
// frequency list (default 30000) by the policy's passes
// (tools/builtin_words/BuiltinWordPolicy.cpp). data/review_builtin_words.py
// merges these rows into the table.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/TextConversions.h"
#include "phonetic/PhoneticEngine.h"
#include "dictionaries/PrebuiltDictionaryBuilder.h"
#include "tools/CasualSpelling.h"
#include "tools/DictionaryWords.h"
#include "tools/TesseractWordList.h"
#include "tools/builtin_words/BuiltinWordPolicy.h"

namespace {

using sulip::PhoneticEngine;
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
    std::stringstream listText;
    listText << list.rdbuf();
    std::istringstream forGenerator(listText.str());
    const std::vector<sulip::dictionarywords::FrequentWord> frequent =
        sulip::dictionarywords::readFrequencyList(forGenerator);
    std::vector<std::string> web, webAsRead;
    if (argc > 4) {
      const auto read = sulip::tesseract::readWordList(argv[4]);
      if (!read) {
        std::cerr << "cannot read the word list of " << argv[4] << '\n';
        return 1;
      }
      webAsRead = *read;
      // In the spellings this program writes (precomposed nukta letters).
      for (const std::string& word : *read)
        web.push_back(sulip::banglawords::toUtf8(sulip::banglawords::fold(sulip::utf8ToUtf32(word))));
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
    // The keys of the words that were left to the rules' word, for the
    // review to drop such rows of an older table.
    std::ofstream leftToRules;
    if (argc > 6) {
      leftToRules.open(argv[6]);
      if (!leftToRules) {
        std::cerr << "cannot write " << argv[6] << '\n';
        return 1;
      }
    }
    std::istringstream rows(listText.str());
    namespace builtinwords = sulip::builtinwords;
    const builtinwords::Lexicon lexicon{builtinwords::readCounted(rows), web, dictionary,
                                        builtinwords::generatedForms(dictionary, frequent, webAsRead, web)};
    builtinwords::Selection selection(lexicon, wanted);
    selection.run();
    // The last passes' rows say so in a third column, for the review.
    for (const builtinwords::Row& row : selection.rows())
      std::cout << row.key << '\t' << row.word << (row.dictionary ? "\tdictionary\n" : "\n");
    for (const builtinwords::LeftToRules& left : selection.leftToRules())
      leftToRules << left.key << '\t' << left.word << '\n';
    return 0;
  }
  if (argc > 2 && std::string_view(argv[1]) == "--web") {
    const auto read = sulip::tesseract::readWordList(argv[2]);
    if (!read) {
      std::cerr << "cannot read the word list of " << argv[2] << '\n';
      return 1;
    }
    for (const std::string& word : *read)
      std::cout << sulip::banglawords::toUtf8(sulip::banglawords::fold(sulip::utf8ToUtf32(word))) << '\n';
    return 0;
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

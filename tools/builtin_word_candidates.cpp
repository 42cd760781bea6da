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
using sulip::casual::inherentAsASpellings;
using sulip::casual::lossySpellings;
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
//   chh or c for CHA, t/d for TTA/DDA, "o" for the O sign, a doubled letter or
//   none for a phala, v for BHA, aa for AA also at the word's start, long
//   vowels doubled, the consonant after an initial vowel typed twice...,
//   and every pair of the common ones, with v, sh or s as a third: valobashi)
//   is a key;
// - a key belongs to the commonest word that has it: a rarer word never takes
//   a key from a commoner one, and a key the rules already turn into a
//   commoner word stays the rules';
// - a key gets a row when the rules' text of the key is no word, or a word at
//   least four times rarer than the word; never when the rules' text is
//   itself a common word (at least a quarter as common). The rules' text is a
//   word when the list counts it, and also when hunspell-bn or the web word
//   list holds it: such a word the texts never counted counts as the rarest
//   counted word, so it keeps its key from every word but one seen at least
//   four times as often. The rules' text spelling the word itself another way
//   (NNA for NA, a candrabindu left out: CasualSpelling.h's
//   confusablesFolded) is no other word;
// - a key that ends in a typed "o" for a word's last consonant goes to the
//   word's form with the O sign when there is one (ভালো for "bhalo", not
//   ভাল; যাবো for "jabo"): the typist typed the vowel, and today's spelling
//   writes it. Such a form gets its row unless the rules' text is more than
//   sixteen times commoner than it (the list's software and scripture texts
//   favour the older spellings without the O: করব, হল). Forms with a final O
//   that the list lacks are taken from a web word list when one is given
//   (আছো beside the list's আছ), counted as half the O-less word, unless the
//   O-less word is common (seen 64 times or more): then the text would show
//   the O form if it were the usual spelling. The familiar second person of a
//   verb (-ছ: রেখেছ, করছ) gets its O form the same way where the web list
//   lacks it.
// - then the everyday words that the list does not count: the words of a web
//   word list of real web text (চট্টগ্রাম, ঢাকায়, চাকরিটা, জিতেছে). Their
//   first kEverydaySpellings casual spellings (by ear, then with ch, chh, sh,
//   s, the final "o", every inherent vowel typed...; each row costs every
//   start of the program memory) get a row only when the rules' text is no
//   word at all (of the list, hunspell-bn or the web list: "kinechhi" gives
//   কিনেছহি) and no word of the list took the key; a key that several of them
//   share goes to the one the dictionary holds, or to none.
// - a lossy spelling (CasualSpelling.h: an aspirate without its "h", "u" for
//   O, "a" for an initial E, a YYA left out) merges letters the script keeps
//   apart, so its key may mean another word: it gets a row only when the
//   rules' text is no word of the list or hunspell-bn, nor a word of the web
//   list that is a form of one (basay: বাসায় of বাসা, not ভাষায়), after
//   every usual spelling of every word had its turn; the web list's other
//   words do not count here, since it holds the same lossy spellings as
//   misspellings (তুমাকে, দুদ). "a" for the inherent vowel comes last, and
//   only where the rules' text is not even a word of the web list: "a" is
//   also how AA is typed.
// Every key left to the rules' word this way is written to `leftToRules`,
// so that the review drops an older row that gave it to another word.
constexpr std::size_t kEverydaySpellings = 6;

// Two spellings of one word (casual::confusablesFolded).
bool sameWord(const std::string& a, const std::string& b) {
  return sulip::casual::confusablesFolded(sulip::utf8ToUtf32(a)) == sulip::casual::confusablesFolded(sulip::utf8ToUtf32(b));
}

int frequentRows(std::istream& list, std::size_t wanted, const std::vector<std::string>& web,
                 const std::vector<std::string>& dictionary, std::ostream& leftToRules) {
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
  // Today's spelling writes the familiar second person of a verb with a
  // final O (রেখেছো, করছো, যাচ্ছো); a counted form in -ছ that the texts
  // write without it gets that form as well, counted as the web list's O
  // forms are.
  const std::u32string kCha = U"\u099B";
  for (std::size_t i = 0, n = words.size(); i < n; ++i) {
    const auto [bare, count] = words[i];
    const std::u32string letters = sulip::utf8ToUtf32(bare);
    if (letters.size() < 3 || !letters.ends_with(kCha) || count >= 64) continue;
    const char32_t before = letters[letters.size() - 2];
    const bool verbEnding = before == 0x09C7 || (before == 0x09CD && letters[letters.size() - 3] == 0x099A) ||
                            sulip::casual::isConsonant(before);
    if (!verbEnding || counts.count(bare + kSignO)) continue;
    counts.emplace(bare + kSignO, std::max(1L, count / 2));
    words.emplace_back(bare + kSignO, std::max(1L, count / 2));
  }
  std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  // The words a key's rules' text may be: the web list's words count only
  // for its own words' keys, since it holds casual misspellings too (তুমাকে).
  std::set<std::string> known(dictionary.begin(), dictionary.end());
  for (const auto& [word, count] : words) known.insert(word);
  std::set<std::string> knownOrWeb = known;
  knownOrWeb.insert(web.begin(), web.end());
  long rarest = words.empty() ? 1 : words.back().second;  // sorted, commonest first
  if (rarest < 1) rarest = 1;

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
      // A word of hunspell-bn or the web list that the texts never counted
      // is rare, not absent: it counts as the rarest counted word, unless it
      // is this word misspelt.
      const bool uncountedWord = found == counts.end() && knownOrWeb.count(rules) && !sameWord(rules, word);
      const long rulesCount = found != counts.end() ? found->second : uncountedWord ? rarest : 0;
      const bool finalO = key.ends_with("o") && word == rules + kSignO;
      // Left to the rules' word; a rarer word can only lose to it as well.
      if (finalO ? rulesCount > 16 * count : rulesCount * 4 >= count) {
        leftToRules << key << '\t' << word << '\n';
        continue;
      }
      taken.insert(key);
      std::cout << key << '\t' << word << '\n';
    }
  }
  // The rules' text of the key is no word, or the word `meant` misspelt (a
  // key the rules already turn into `meant` needs no row).
  const auto rulesMakeNoWord = [&](const std::string& key, const std::set<std::string>& words,
                                   const std::string& meant) {
    const std::string rules = engine.transliterate(key);
    return rules != meant && (!words.count(rules) || sameWord(rules, meant));
  };
  // The web list's words that the list does not count, each with its keys.
  std::vector<std::pair<std::string, std::u32string>> everyday;
  if (!dictionary.empty()) {
    for (const std::string& word : web)
      if (!counts.count(word) && sulip::dictionarywords::isAddableForm(word))
        everyday.emplace_back(word, sulip::utf8ToUtf32(word));
  }
  const std::set<std::string> inDictionary(dictionary.begin(), dictionary.end());
  const auto everydayRows = [&](auto spellings) {
    std::map<std::string, std::set<std::string>> wordsOfKey;
    for (const auto& [word, letters] : everyday) {
      for (const std::string& key : spellings(letters)) {
        if (key.size() < 2 || taken.count(key)) continue;
        if (rulesMakeNoWord(key, knownOrWeb, word)) wordsOfKey[key].insert(word);
        else leftToRules << key << '\t' << word << '\n';
      }
    }
    for (const auto& [key, of] : wordsOfKey) {
      std::vector<std::string> held;
      for (const std::string& word : of)
        if (inDictionary.count(word)) held.push_back(word);
      taken.insert(key);
      if (of.size() == 1) std::cout << key << '\t' << *of.begin() << '\n';
      else if (held.size() == 1) std::cout << key << '\t' << held.front() << '\n';
    }
  };
  // Usual spellings before lossy ones: a lossy spelling never takes a key
  // that a usual spelling of another word has.
  // Only the commonest spellings of these words, so that the table, which
  // every start of the program reads, stays small.
  everydayRows([](const std::u32string& letters) {
    std::vector<std::string> keys = casualSpellings(letters);
    if (keys.size() > kEverydaySpellings) keys.resize(kEverydaySpellings);
    return keys;
  });
  // The web list's words that are forms of a known word (বাসায় of বাসা)
  // are words to a lossy key; its other words may be lossy misspellings.
  std::set<std::string> knownOrForm = known;
  for (const std::string& word : web)
    if (sulip::dictionarywords::isFormOfKnownWord(word, known)) knownOrForm.insert(word);
  for (const auto& [word, count] : words) {
    for (const std::string& key : lossySpellings(sulip::utf8ToUtf32(word))) {
      if (key.size() < 2 || taken.count(key)) continue;
      taken.insert(key);  // by the commonest word that has it, or by the rules' word
      if (rulesMakeNoWord(key, knownOrForm, word)) std::cout << key << '\t' << word << '\n';
      else leftToRules << key << '\t' << word << '\n';
    }
  }
  // "a" for the inherent vowel is also how AA is typed: its keys go to no
  // word whose rules' text is a word even of the web list (base: বাসে).
  for (const auto& [word, count] : words) {
    for (const std::string& key : inherentAsASpellings(sulip::utf8ToUtf32(word))) {
      if (key.size() < 2 || taken.count(key)) continue;
      taken.insert(key);
      if (rulesMakeNoWord(key, knownOrWeb, word)) std::cout << key << '\t' << word << '\n';
      else leftToRules << key << '\t' << word << '\n';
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
    return frequentRows(list, wanted, web, dictionary, leftToRules);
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

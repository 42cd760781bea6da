#pragma once

// The words of the prebuilt dictionary: hunspell-bn's list, then the forms
// of real text that it lacks (inflected and colloquial forms such as আছো and
// ভালোবাসি), each checked to be a well-formed Bangla word: every word of the
// frequency list, and the forms of known words in a web word list. Frequent words are
// listed again, once for each doubling of their count, since the dictionary's
// weights decide the order in which its completions come.
// Header-only: every .cpp in tools/ becomes a tool of its own, and the tests
// check the same code.

#include <cmath>
#include <istream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/BanglaWords.h"

namespace sulip::dictionarywords {

struct FrequentWord {
  std::string word;
  long count = 0;
};

// Reads "word TAB count" lines (tools/word_frequency); "#" lines are skipped.
inline std::vector<FrequentWord> readFrequencyList(std::istream& in) {
  std::vector<FrequentWord> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    try {
      rows.push_back({line.substr(0, tab), std::stol(line.substr(tab + 1))});
    } catch (const std::exception&) {
    }
  }
  return rows;
}

// A form taken from real text: well-formed, and without the signs that a
// list of web text holds by mistake more often than by design (a visible
// virama at the end or before a ZWNJ, a joiner).
inline bool isAddableForm(const std::string& utf8) {
  const std::optional<std::u32string> decoded = banglawords::fromUtf8(utf8);
  if (!decoded) return false;
  const std::u32string& word = *decoded;
  if (banglawords::fold(word) != word || !banglawords::isWellFormed(word)) return false;
  for (const char32_t c : word)
    if (c == banglawords::kZwnj || c == 0x200D) return false;
  return word.back() != banglawords::kVirama;
}

// A form of a word the dictionary knows: the known word with an ending of
// one to three code points (আছো from আছ), or the same with the O signs of
// today's spelling taken out (ভালোবাসি from ভালবাসি). Names and noise of a
// web word list rarely are.
inline bool isFormOfKnownWord(const std::string& utf8, const std::set<std::string>& known) {
  const std::optional<std::u32string> decoded = banglawords::fromUtf8(utf8);
  if (!decoded) return false;
  const std::u32string& word = *decoded;
  // Short entries of the web list are mostly names and abbreviations, and a
  // short word is the prefix of many a typed word; of them only the
  // colloquial verb forms in O are taken (আছো, যাবো).
  if (word.empty() || (word.size() < 4 && word.back() != 0x09CB)) return false;
  std::u32string withoutO;
  for (const char32_t c : word)
    if (c != 0x09CB) withoutO.push_back(c);
  for (const std::u32string& form : {word, withoutO}) {
    if (form != word && known.count(banglawords::toUtf8(form))) return true;
    for (std::size_t ending = 1; ending <= 3 && form.size() >= ending + 2; ++ending)
      if (known.count(banglawords::toUtf8(form.substr(0, form.size() - ending)))) return true;
  }
  return false;
}

struct Added {
  std::size_t fromText = 0;       // forms of the frequency list and the web word list
  std::size_t rejected = 0;       // forms that were not well-formed words
  std::size_t unrelated = 0;      // forms of the web word list that are no form of a known word
};

inline std::vector<std::string> dictionaryWords(const std::vector<std::string>& hunspell,
                                                const std::vector<FrequentWord>& frequent,
                                                const std::vector<std::string>& webWords, Added& added) {
  std::vector<std::string> words = hunspell;
  std::set<std::string> known(hunspell.begin(), hunspell.end());
  const auto add = [&](const std::string& word) {
    if (known.count(word)) return;
    if (!isAddableForm(word)) {
      ++added.rejected;
      return;
    }
    known.insert(word);
    words.push_back(word);
    ++added.fromText;
  };
  for (const FrequentWord& row : frequent) add(row.word);
  const std::set<std::string> stems = known;
  for (const std::string& word : webWords) {
    if (known.count(word)) continue;
    if (isFormOfKnownWord(word, stems)) add(word);
    else ++added.unrelated;
  }
  for (const FrequentWord& row : frequent) {
    if (!known.count(row.word)) continue;
    for (long extra = row.count; extra > 1; extra /= 2) words.push_back(row.word);
  }
  return words;
}

}  // namespace sulip::dictionarywords

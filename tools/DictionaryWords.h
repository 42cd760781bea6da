#pragma once

// The words of the prebuilt dictionary: hunspell-bn's list, then the forms
// of real text that it lacks (inflected and colloquial forms such as আছো and
// ভালোবাসি), each checked to be a well-formed Bangla word: every word of the
// frequency list, the forms of known words in a web word list, and the
// everyday inflected forms of the frequent words (inflectedForms); less
// hunspell-bn's literary verb forms that no real text holds. Frequent words are
// listed again, once for each doubling of their count, since the dictionary's
// weights decide the order in which its completions come.
// Header-only: every .cpp in tools/ becomes a tool of its own, and the tests
// check the same code.

#include <algorithm>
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

// The everyday inflected forms of the frequent words, made from a small
// table of endings. A table cannot tell a noun from a verb or an adjective,
// so each word's class is read off the forms real text already has:
// - a noun (a word with at least two case forms among the known words)
//   takes the case endings and classifiers that suit its last letter:
//   ছেলে -> ছেলেকে ছেলের ছেলেটা ছেলেগুলো; the plural of persons (-রা)
//   only when its other plural (-দের) is known (বন্ধুরা, not বইরা);
// - a verb stem (one with a present, a past, a future form and the
//   infinitive known: কর from করছি করলাম করবে করতে) takes the forms in O of today's spelling that the old
//   spelling writes without: করো করছো করলো করতো করবো করেছো করছিলো.
// Short words take no endings: a one- or two-letter word (মা, কে) is the
// prefix of thousands of typed words, and its rows would fill with its own
// forms.
inline constexpr std::size_t kShortestInflectedWord = 3;  // code points
// The frequency list's commonest words whose forms are made.
inline constexpr std::size_t kInflectedWords = 6000;

namespace endings {
// Each ending as code points, so that no editor can change them.
inline const std::u32string kGenitiveAfterConsonant = U"\u09C7\u09B0";      // -er
inline const std::u32string kGenitiveAfterVowel = U"\u09B0";               // -r
inline const std::u32string kGenitiveAfterLetterVowel = U"\u09DF\u09C7\u09B0";  // -yer
inline const std::u32string kObjective = U"\u0995\u09C7";                 // -ke
inline const std::u32string kLocativeAfterConsonant = U"\u09C7";          // -e
inline const std::u32string kLocativeAfterAa = U"\u09DF";                 // -y
inline const std::u32string kLocativeAfterVowel = U"\u09A4\u09C7";        // -te
inline const std::u32string kLocativeAfterLetterVowel = U"\u09DF\u09C7";  // -ye
inline const std::u32string kPluralAfterConsonant = U"\u09C7\u09B0\u09BE";  // -era
inline const std::u32string kPluralAfterVowel = U"\u09B0\u09BE";          // -ra
inline const std::u32string kPluralGenitive = U"\u09A6\u09C7\u09B0";      // -der
inline const std::vector<std::u32string> kClassifiers = {
    U"\u099F\u09BE",              // -ta
    U"\u099F\u09BF",              // -ti
    U"\u0997\u09C1\u09B2\u09CB",  // -gulo
};
// Endings of a word that is already a noun form.
inline const std::vector<std::u32string> kInflectedEndings = {
    U"\u099F\u09BE", U"\u099F\u09BF", U"\u0997\u09C1\u09B2\u09CB", U"\u0997\u09C1\u09B2\u09BF",
    U"\u0995\u09C7", U"\u09A6\u09C7\u09B0",
};
// Verb endings of the old spelling and the forms in O that stand beside them.
inline const std::vector<std::u32string> kVerbEndingsTakingO = {
    U"",                          // কর -> করো
    U"\u099B",                    // -ch -> -cho
    U"\u09B2",                    // -l -> -lo
    U"\u09A4",                    // -t -> -to
    U"\u09AC",                    // -b -> -bo
    U"\u09C7\u099B",              // -ech -> -echo
    U"\u099B\u09BF\u09B2",        // -chil -> -chilo
    U"\u09C7\u099B\u09BF\u09B2",  // -echil -> -echilo
};
// Forms that show a verb stem: a word is a stem when all four are known.
inline const std::vector<std::u32string> kVerbEvidence = {
    U"\u099B\u09BF",        // -chi
    U"\u09B2\u09BE\u09AE",  // -lam
    U"\u09A4\u09C7",        // -te
    U"\u09AC\u09C7",        // -be
};
// Endings of frequent forms that a stem is read from.
inline const std::vector<std::u32string> kVerbEndings = {
    U"\u099B\u09BF", U"\u099B\u09C7", U"\u099B\u09C7\u09A8", U"\u09B2\u09BE\u09AE", U"\u09B2\u09C7\u09A8",
    U"\u09B2", U"\u09A4\u09C7", U"\u09AC\u09C7", U"\u09AC\u09C7\u09A8", U"\u09C7\u099B\u09C7",
    U"\u09C7\u099B\u09BF", U"\u09C7", U"\u09BE",
};
inline constexpr char32_t kSignO = 0x09CB;
}  // namespace endings

inline std::vector<std::string> inflectedForms(const std::vector<FrequentWord>& frequent,
                                               const std::set<std::string>& known) {
  using namespace endings;
  std::vector<std::string> forms;
  std::set<std::string> made;
  const auto isKnown = [&](const std::u32string& word) { return known.count(banglawords::toUtf8(word)) > 0; };
  const auto add = [&](const std::u32string& word) {
    const std::string text = banglawords::toUtf8(word);
    if (known.count(text) || !made.insert(text).second || !isAddableForm(text)) return;
    forms.push_back(text);
  };
  const std::size_t count = std::min(frequent.size(), kInflectedWords);
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<std::u32string> decoded = banglawords::fromUtf8(frequent[i].word);
    if (!decoded || decoded->size() < kShortestInflectedWord || !isAddableForm(frequent[i].word)) continue;
    const std::u32string& word = *decoded;
    const char32_t last = word.back();
    // A form that already has a classifier or the objective ending takes no
    // further one (পৃষ্ঠাটি, not পৃষ্ঠাটিটা).
    if (std::any_of(kInflectedEndings.begin(), kInflectedEndings.end(),
                    [&](const std::u32string& ending) { return word.ends_with(ending); }))
      continue;

    // Noun endings by the word's last letter.
    std::u32string genitive, locative, plural;
    if (banglawords::isIndependentVowel(last)) {
      genitive = kGenitiveAfterLetterVowel;
      locative = kLocativeAfterLetterVowel;
      plural = kLocativeAfterLetterVowel + kPluralAfterVowel;
    } else if (banglawords::isVowelSign(last)) {
      genitive = kGenitiveAfterVowel;
      locative = last == 0x09BE ? kLocativeAfterAa : kLocativeAfterVowel;
      plural = kPluralAfterVowel;
    } else {
      genitive = kGenitiveAfterConsonant;
      locative = kLocativeAfterConsonant;
      plural = kPluralAfterConsonant;
    }
    int caseForms = 0;
    for (const std::u32string& ending : {genitive, kObjective, locative})
      caseForms += isKnown(word + ending);
    if (caseForms >= 2) {
      for (const std::u32string& ending : {genitive, kObjective, locative}) add(word + ending);
      for (const std::u32string& ending : kClassifiers) add(word + ending);
      if (isKnown(word + kPluralGenitive)) add(word + plural);
    }

    // Verb stems: the word with a verb ending taken off, ending in a
    // consonant (the stems that end in a vowel change as they inflect).
    for (const std::u32string& ending : kVerbEndings) {
      if (word.size() <= ending.size() + 1 || word.compare(word.size() - ending.size(), ending.size(), ending) != 0)
        continue;
      const std::u32string stem = word.substr(0, word.size() - ending.size());
      if (!banglawords::isConsonant(stem.back())) continue;
      if (!std::all_of(kVerbEvidence.begin(), kVerbEvidence.end(),
                       [&](const std::u32string& evidence) { return isKnown(stem + evidence); }))
        continue;
      for (const std::u32string& old : kVerbEndingsTakingO)
        if (old.empty() ? isKnown(stem) : isKnown(stem + old)) add(stem + old + kSignO);
    }
  }
  return forms;
}

// The literary verb forms of hunspell-bn (করিতে, করিয়াছি, জানাইল): the
// stem with I and a literary ending, where the stem is a verb's (its
// colloquial infinitive, past and future are known: করতে করলাম করবে).
// Everyday text writes none of them, yet a stem's dozens of them filled the
// completion rows of every short prefix (আঁকা, আঁকাই, আঁকাইত, আঁকাইতে);
// only those that no real text holds are left out.
namespace literary {
inline const std::vector<std::u32string> kEndings = {
    U"\u09A4", U"\u09A4\u09BE\u09AE", U"\u09A4\u09BF\u09B8", U"\u09A4\u09C7", U"\u09A4\u09C7\u099B",
    U"\u09A4\u09C7\u099B\u09BF", U"\u09A4\u09C7\u099B\u09C7", U"\u09A4\u09C7\u099B\u09C7\u09A8", U"\u09A4\u09C7\u09A8",
    U"\u09AC", U"\u09AC\u09BE\u09B0", U"\u09AC\u09BF", U"\u09AC\u09C7", U"\u09AC\u09C7\u09A8", U"\u09B2",
    U"\u09B2\u09BE\u09AE", U"\u09B2\u09BF", U"\u09B2\u09C7", U"\u09B2\u09C7\u09A8", U"\u09DF\u09BE",
    U"\u09DF\u09BE\u099B", U"\u09DF\u09BE\u099B\u09BF", U"\u09DF\u09BE\u099B\u09C7", U"\u09DF\u09BE\u099B\u09C7\u09A8",
    U"\u09DF\u09CB", U"\u0993", U"\u09A4\u09C7\u099B\u09BF\u09B2", U"\u09A4\u09C7\u099B\u09BF\u09B2\u09BE\u09AE",
    U"\u09A4\u09C7\u099B\u09BF\u09B2\u09C7\u09A8", U"\u09DF\u09BE\u099B\u09BF\u09B2",
    U"\u09DF\u09BE\u099B\u09BF\u09B2\u09BE\u09AE", U"\u09DF\u09BE\u099B\u09BF\u09B2\u09C7\u09A8",
};
inline const std::vector<std::u32string> kStemEvidence = {
    U"\u09A4\u09C7",          // -te
    U"\u09B2\u09BE\u09AE",    // -lam
    U"\u09AC\u09C7",          // -be
};
}  // namespace literary

inline bool isLiteraryVerbForm(const std::u32string& word, const std::set<std::string>& known) {
  for (const std::u32string& ending : literary::kEndings) {
    if (word.size() < ending.size() + 3 || !word.ends_with(ending)) continue;
    const std::u32string before = word.substr(0, word.size() - ending.size());
    // কর + ি + তে, or a causative stem in aa with the letter I: জানা + ই + ল.
    std::u32string stem;
    if (before.back() == 0x09BF && banglawords::isConsonant(before[before.size() - 2]))
      stem = before.substr(0, before.size() - 1);
    else if (before.back() == 0x0987 && before[before.size() - 2] == 0x09BE)
      stem = before.substr(0, before.size() - 1);
    else
      continue;
    if (std::all_of(literary::kStemEvidence.begin(), literary::kStemEvidence.end(), [&](const std::u32string& e) {
          return known.count(banglawords::toUtf8(stem + e)) > 0;
        }))
      return true;
  }
  return false;
}

struct Added {
  std::size_t fromText = 0;       // forms of the frequency list and the web word list
  std::size_t rejected = 0;       // forms that were not well-formed words
  std::size_t unrelated = 0;      // forms of the web word list that are no form of a known word
  std::size_t inflected = 0;      // everyday inflected forms of the frequent words
  std::size_t literary = 0;       // literary verb forms of hunspell-bn that no real text holds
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
  // The inflected forms come after the forms of real text and count once.
  for (const std::string& form : inflectedForms(frequent, known)) {
    known.insert(form);
    words.push_back(form);
    ++added.inflected;
  }
  // hunspell-bn's literary verb forms that no real text holds are left out
  // (the forms above still read them as evidence of their stems).
  std::set<std::string> inText(webWords.begin(), webWords.end());
  for (const FrequentWord& row : frequent) inText.insert(row.word);
  const auto hunspellEnd = words.begin() + static_cast<long>(hunspell.size());
  const auto kept = std::remove_if(words.begin(), hunspellEnd, [&](const std::string& word) {
    if (inText.count(word)) return false;
    const std::optional<std::u32string> decoded = banglawords::fromUtf8(word);
    return decoded && isLiteraryVerbForm(*decoded, known);
  });
  added.literary = static_cast<std::size_t>(hunspellEnd - kept);
  words.erase(kept, hunspellEnd);
  for (const FrequentWord& row : frequent) {
    if (!known.count(row.word)) continue;
    for (long extra = row.count; extra > 1; extra /= 2) words.push_back(row.word);
  }
  return words;
}

}  // namespace sulip::dictionarywords

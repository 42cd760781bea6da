#pragma once

// The words of the prebuilt dictionary: hunspell-bn's list, then the forms
// of real text that it lacks (inflected and colloquial forms such as আছো and
// ভালোবাসি), each checked to be a well-formed Bangla word: every word of the
// frequency list, the forms of known words in a web word list, and the
// everyday inflected forms of the frequent words (inflectedForms); less
// hunspell-bn's literary verb forms that no real text holds. Each word has a
// weight, which decides the order in which the dictionary's completions come:
// frequent words weigh more, generated forms nothing (weightedDictionaryWords).
// Header-only: every .cpp in tools/ becomes a tool of its own, and the tests
// check the same code.

#include <algorithm>
#include <cmath>
#include <istream>
#include <map>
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

// Whether `word` is a known word with an ending of one to `longestEnding`
// code points (আছো from আছ).
inline bool endsAfterKnownWord(const std::u32string& word, const std::set<std::string>& known,
                               std::size_t longestEnding = 3) {
  for (std::size_t ending = 1; ending <= longestEnding && word.size() >= ending + 2; ++ending)
    if (known.count(banglawords::toUtf8(word.substr(0, word.size() - ending)))) return true;
  return false;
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
    if (endsAfterKnownWord(form, known)) return true;
  }
  return false;
}

// The everyday inflected forms of the frequent words, made by rule from a
// table of endings, in today's spelling. A table cannot tell a noun from a
// verb or an adjective, so each word's class is read off the forms real text
// already has (hunspell-bn, the frequency list, the web word list):
// - a noun (a word with at least two case forms among the known words) takes
//   the case endings and classifiers that suit its last letter:
//   ছেলে -> ছেলের ছেলেকে ছেলেতে ছেলেটা ছেলেটি ছেলেটার ছেলেটাকে ছেলেগুলো
//   ছেলেগুলি; দোকান -> দোকানের দোকানে দোকানটা ...; বাসা -> বাসায়; the plurals of
//   persons (-রা, -দের) only when one of them is known (বন্ধুরা, not বইরা);
// - a verb stem (one whose present, past, future and infinitive are known:
//   কর from করছি করলাম করবে করতে) takes the colloquial persons and tenses,
//   with the O of today's spelling: করি করো করিস করে করেন করুন, করছি করছো
//   করছে করছেন, করেছি করেছো করেছে করেছেন, করলাম করলে করলো করলেন, করতাম
//   করতে করতো করতেন, করবো করবে করবেন, করছিলাম ... করেছিলেন, করিনি করোনি
//   করেনি. A stem whose
//   last vowel is I or U says the present of the second and third persons
//   with E or O (লিখ: লেখো, লেখেন, লেখেনি), so those are made only for other
//   stems; a stem in AA of two syllables or more (পাঠা, from পাঠালাম
//   পাঠাতে পাঠাবে) keeps it (পাঠাচ্ছি পাঠালো) and says its perfect with I
//   (পাঠিয়েছি); a short stem ending in a vowel (খা, যা) changes as it
//   inflects (খেয়েছি, গেলাম) and takes none;
// - where real text writes a stem in today's spelling with O (ভালোবাসি beside
//   hunspell-bn's ভালবাসি), the forms are made for that spelling instead.
// The words come from the commonest words of the frequency list, so every
// stem is frequent and every ending regular; each form is checked to be a
// well-formed word. They weigh nothing in the dictionary (see
// weightedDictionaryWords): a word's own row stays first, and a generated
// form never goes before a word of real text beside it. Short words take no endings: a one- or two-letter word
// (মা, কে) is the prefix of thousands of typed words.
inline constexpr std::size_t kShortestInflectedWord = 3;  // code points
// The frequency list's commonest words whose forms are made.
inline constexpr std::size_t kInflectedWords = 6000;
// The forms of a verb stem in today's spelling that real text must hold.
inline constexpr std::size_t kTodaysStemForms = 4;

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
    U"\u099F\u09BE",                    // -ta
    U"\u099F\u09BF",                    // -ti
    U"\u099F\u09BE\u09B0",              // -tar
    U"\u099F\u09BE\u0995\u09C7",        // -take
    U"\u0997\u09C1\u09B2\u09CB",        // -gulo
    U"\u0997\u09C1\u09B2\u09BF",        // -guli
};
// Endings of a word that is already a noun form or a plural (-gon, -somuho,
// -brindo).
inline const std::vector<std::u32string> kInflectedEndings = {
    U"\u099F\u09BE", U"\u099F\u09BF", U"\u0997\u09C1\u09B2\u09CB", U"\u0997\u09C1\u09B2\u09BF",
    U"\u0995\u09C7", U"\u09A6\u09C7\u09B0", U"\u099F\u09BE\u09B0", U"\u099F\u09BF\u09B0",
    U"\u0997\u09A3", U"\u09B8\u09AE\u09C2\u09B9", U"\u09AC\u09C3\u09A8\u09CD\u09A6",
};
// The colloquial persons and tenses of a verb stem that end in a consonant,
// in today's spelling.
inline const std::vector<std::u32string> kVerbForms = {
    U"\u09BF",                                // -i        করি
    U"\u09BF\u09B8",                          // -is       করিস
    U"\u09C7",                                // -e        করে, রাখে
    U"\u09C1\u09A8",                          // -un       করুন
    U"\u099B\u09BF",                          // -chi      করছি
    U"\u099B\u09CB",                          // -cho      করছো
    U"\u099B\u09BF\u09B8",                    // -chis     করছিস
    U"\u099B\u09C7",                          // -che      করছে
    U"\u099B\u09C7\u09A8",                    // -chen     করছেন
    U"\u09B2\u09BE\u09AE",                    // -lam      করলাম
    U"\u09B2\u09BF",                          // -li       করলি
    U"\u09B2\u09C7",                          // -le       করলে
    U"\u09B2\u09CB",                          // -lo       করলো
    U"\u09B2\u09C7\u09A8",                    // -len      করলেন
    U"\u09A4\u09BE\u09AE",                    // -tam      করতাম
    U"\u09A4\u09BF\u09B8",                    // -tis      করতিস
    U"\u09A4\u09C7",                          // -te       করতে
    U"\u09A4\u09CB",                          // -to       করতো
    U"\u09A4\u09C7\u09A8",                    // -ten      করতেন
    U"\u09AC\u09CB",                          // -bo       করবো
    U"\u09AC\u09BF",                          // -bi       করবি
    U"\u09AC\u09C7",                          // -be       করবে
    U"\u09AC\u09C7\u09A8",                    // -ben      করবেন
    U"\u099B\u09BF\u09B2\u09BE\u09AE",        // -chilam   করছিলাম
    U"\u099B\u09BF\u09B2\u09C7",              // -chile    করছিলে
    U"\u099B\u09BF\u09B2\u09CB",              // -chilo    করছিলো
    U"\u099B\u09BF\u09B2\u09C7\u09A8",        // -chilen   করছিলেন
    U"\u09BF\u09A8\u09BF",                    // -ini      করিনি, the past denied
    U"\u09BF\u09B8\u09A8\u09BF",              // -isni     করিসনি
};
// The perfect tenses and the participle in -e, which a stem in AA says with
// E (রেখেছি, রেখে from রাখ; ভালোবেসেছি).
inline const std::vector<std::u32string> kPerfectForms = {
    U"\u09C7",                                // -e        করে, রেখে
    U"\u09C7\u099B\u09BF",                    // -echi     করেছি
    U"\u09C7\u099B\u09CB",                    // -echo     করেছো
    U"\u09C7\u099B\u09BF\u09B8",              // -echis    করেছিস
    U"\u09C7\u099B\u09C7",                    // -eche     করেছে
    U"\u09C7\u099B\u09C7\u09A8",              // -echen    করেছেন
    U"\u09C7\u099B\u09BF\u09B2\u09BE\u09AE",  // -echilam  করেছিলাম
    U"\u09C7\u099B\u09BF\u09B2\u09C7",        // -echile   করেছিলে
    U"\u09C7\u099B\u09BF\u09B2\u09CB",        // -echilo   করেছিলো
    U"\u09C7\u099B\u09BF\u09B2\u09C7\u09A8",  // -echilen  করেছিলেন
};
// The present of the second person and the honorific, and the past denied
// in them, which a stem in I or U says with E or O (লেখো, লেখেনি from লিখ).
inline const std::vector<std::u32string> kVerbFormsOfLowStems = {
    U"\u09CB",                    // -o     করো
    U"\u09C7\u09A8",              // -en    করেন
    U"\u09CB\u09A8\u09BF",        // -oni   করোনি
    U"\u09C7\u09A8\u09BF",        // -eni   করেনি
    U"\u09C7\u09A8\u09A8\u09BF",  // -enni  করেননি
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
// Stems in AA of two syllables or more (পাঠা, জানা, ঘুমা: mostly causatives)
// inflect as regularly, with the AA kept; their perfect and participle turn
// it to I with -য়ে (পাঠিয়েছি, পাঠিয়ে).
inline const std::vector<std::u32string> kAaStemForms = {
    U"\u0987",                                      // -i        পাঠাই
    U"\u0993",                                      // -o        পাঠাও
    U"\u09B8",                                      // -s        পাঠাস
    U"\u09DF",                                      // -y        পাঠায়
    U"\u09A8",                                      // -n        পাঠান
    U"\u0987\u09A8\u09BF",                          // -ini      পাঠাইনি
    U"\u0993\u09A8\u09BF",                          // -oni      পাঠাওনি
    U"\u09DF\u09A8\u09BF",                          // -yni      পাঠায়নি
    U"\u09A8\u09A8\u09BF",                          // -nni      পাঠাননি
    U"\u09A8\u09CB",                                // -no       পাঠানো
    U"\u099A\u09CD\u099B\u09BF",                    // -cchi     পাঠাচ্ছি
    U"\u099A\u09CD\u099B\u09CB",                    // -ccho     পাঠাচ্ছো
    U"\u099A\u09CD\u099B\u09BF\u09B8",              // -cchis    পাঠাচ্ছিস
    U"\u099A\u09CD\u099B\u09C7",                    // -cche     পাঠাচ্ছে
    U"\u099A\u09CD\u099B\u09C7\u09A8",              // -cchen    পাঠাচ্ছেন
    U"\u099A\u09CD\u099B\u09BF\u09B2\u09BE\u09AE",  // -cchilam  পাঠাচ্ছিলাম
    U"\u099A\u09CD\u099B\u09BF\u09B2\u09C7",        // -cchile   পাঠাচ্ছিলে
    U"\u099A\u09CD\u099B\u09BF\u09B2\u09CB",        // -cchilo   পাঠাচ্ছিলো
    U"\u099A\u09CD\u099B\u09BF\u09B2\u09C7\u09A8",  // -cchilen  পাঠাচ্ছিলেন
    U"\u09B2\u09BE\u09AE",                          // -lam      পাঠালাম
    U"\u09B2\u09BF",                                // -li       পাঠালি
    U"\u09B2\u09C7",                                // -le       পাঠালে
    U"\u09B2\u09CB",                                // -lo       পাঠালো
    U"\u09B2\u09C7\u09A8",                          // -len      পাঠালেন
    U"\u09A4\u09BE\u09AE",                          // -tam      পাঠাতাম
    U"\u09A4\u09BF\u09B8",                          // -tis      পাঠাতিস
    U"\u09A4\u09C7",                                // -te       পাঠাতে
    U"\u09A4\u09CB",                                // -to       পাঠাতো
    U"\u09A4\u09C7\u09A8",                          // -ten      পাঠাতেন
    U"\u09AC\u09CB",                                // -bo       পাঠাবো
    U"\u09AC\u09BF",                                // -bi       পাঠাবি
    U"\u09AC\u09C7",                                // -be       পাঠাবে
    U"\u09AC\u09C7\u09A8",                          // -ben      পাঠাবেন
};
inline const std::vector<std::u32string> kAaStemPerfectForms = {
    U"\u09DF\u09C7",                                      // -ye        পাঠিয়ে
    U"\u09DF\u09C7\u099B\u09BF",                          // -yechi     পাঠিয়েছি
    U"\u09DF\u09C7\u099B\u09CB",                          // -yecho     পাঠিয়েছো
    U"\u09DF\u09C7\u099B\u09BF\u09B8",                    // -yechis    পাঠিয়েছিস
    U"\u09DF\u09C7\u099B\u09C7",                          // -yeche     পাঠিয়েছে
    U"\u09DF\u09C7\u099B\u09C7\u09A8",                    // -yechen    পাঠিয়েছেন
    U"\u09DF\u09C7\u099B\u09BF\u09B2\u09BE\u09AE",        // -yechilam  পাঠিয়েছিলাম
    U"\u09DF\u09C7\u099B\u09BF\u09B2\u09C7",              // -yechile   পাঠিয়েছিলে
    U"\u09DF\u09C7\u099B\u09BF\u09B2\u09CB",              // -yechilo   পাঠিয়েছিলো
    U"\u09DF\u09C7\u099B\u09BF\u09B2\u09C7\u09A8",        // -yechilen  পাঠিয়েছিলেন
};
// Forms that show a stem in AA: its past, infinitive and future known.
inline const std::vector<std::u32string> kAaStemEvidence = {
    U"\u09B2\u09BE\u09AE",  // -lam
    U"\u09A4\u09C7",        // -te
    U"\u09AC\u09C7",        // -be
};
// Endings of frequent forms that a stem in AA is read from.
inline const std::vector<std::u32string> kAaStemEndings = {
    U"\u09B2\u09BE\u09AE", U"\u09B2\u09C7\u09A8", U"\u09B2", U"\u09B2\u09CB", U"\u09A4\u09C7", U"\u09AC\u09C7",
    U"\u09AC\u09C7\u09A8", U"\u09AC\u09CB", U"\u099A\u09CD\u099B\u09C7", U"\u099A\u09CD\u099B\u09BF",
    U"\u099A\u09CD\u099B\u09C7\u09A8", U"\u09A8\u09CB", U"\u09DF", U"\u09A8",
};
inline constexpr char32_t kSignO = 0x09CB;
inline constexpr char32_t kSignI = 0x09BF;
inline constexpr char32_t kSignU = 0x09C1;
inline constexpr char32_t kSignAa = 0x09BE;
inline constexpr char32_t kSignE = 0x09C7;

// The persons of one tense, said after the tense's own sign (-ছ of the
// present continuous and the perfect, -ল of the past...), whatever the
// stem before it. Stems change as they inflect (খা: খেয়েছি, যা: গেলাম, কাট:
// কেটেছি), so a tense whose persons real text already holds in part is
// completed from those: খেয়েছি and খেয়েছে give খেয়েছো. Two persons of the
// `evidence` must be known, so that a word that merely ends like a tense
// (ছেলে) takes none.
struct Tense {
  std::u32string sign;
  std::vector<std::u32string> persons;
  std::vector<std::u32string> evidence;
};
inline const std::vector<std::u32string> kContinuingPersons = {
    U"\u09BF", U"\u09CB", U"\u09BF\u09B8", U"\u09C7", U"\u09C7\u09A8",
    U"\u09BF\u09B2\u09BE\u09AE", U"\u09BF\u09B2\u09C7", U"\u09BF\u09B2\u09CB", U"\u09BF\u09B2\u09C7\u09A8",
};
inline const std::vector<Tense> kTenses = {
    // -ছি -ছো -ছিস -ছে -ছেন -ছিলাম ...: the present continuous (করছি) and
    // the perfect (খেয়েছি).
    {U"\u099B", kContinuingPersons, {U"\u09BF", U"\u09C7", U"\u09C7\u09A8"}},
    // -চ্ছি -চ্ছো ...: the present continuous of a stem in a vowel (খাচ্ছি).
    {U"\u099A\u09CD\u099B", kContinuingPersons, {U"\u09BF", U"\u09C7", U"\u09C7\u09A8"}},
    // -লাম -লি -লে -লো -লেন: the past.
    {U"\u09B2", {U"\u09BE\u09AE", U"\u09BF", U"\u09C7", U"\u09CB", U"\u09C7\u09A8"}, {U"\u09BE\u09AE", U"\u09C7\u09A8"}},
    // -তাম -তিস -তে -তো -তেন: the past habitual.
    {U"\u09A4", {U"\u09BE\u09AE", U"\u09BF\u09B8", U"\u09C7", U"\u09CB", U"\u09C7\u09A8"}, {U"\u09BE\u09AE", U"\u09C7\u09A8"}},
    // -বো -বি -বে -বেন: the future.
    {U"\u09AC", {U"\u09CB", U"\u09BF", U"\u09C7", U"\u09C7\u09A8"}, {U"\u09C7", U"\u09C7\u09A8"}},
};
}  // namespace endings

// The noun endings that suit a word's last letter.
struct NounEndings {
  std::u32string genitive, locative, plural;
};
inline NounEndings nounEndings(char32_t last) {
  using namespace endings;
  if (banglawords::isIndependentVowel(last))
    return {kGenitiveAfterLetterVowel, kLocativeAfterLetterVowel, kLocativeAfterLetterVowel + kPluralAfterVowel};
  if (banglawords::isVowelSign(last))
    return {kGenitiveAfterVowel, last == 0x09BE ? kLocativeAfterAa : kLocativeAfterVowel, kPluralAfterVowel};
  return {kGenitiveAfterConsonant, kLocativeAfterConsonant, kPluralAfterConsonant};
}

// A form that already has a classifier, the objective or a plural ending
// (পৃষ্ঠাটি, from পৃষ্ঠা) takes no further one; a word that merely ends so
// (কম্পিউটার, সেন্টার: no কম্পিউ) is a word of its own.
inline bool hasInflectedEnding(const std::u32string& word, const std::set<std::string>& known) {
  return std::any_of(endings::kInflectedEndings.begin(), endings::kInflectedEndings.end(),
                     [&](const std::u32string& ending) {
                       return word.size() > ending.size() && word.ends_with(ending) &&
                              known.count(banglawords::toUtf8(word.substr(0, word.size() - ending.size())));
                     });
}

// A noun of real text: a word of three code points or more, itself no case
// form or classifier form, whose genitive or objective real text holds (not
// only the locative, which a verb's third person shares: দেখে, nor only a
// classifier, which adverbs take too: যেমনটা, পুরোটা). Loan words and names are nouns of real text as soon as the
// web says them with a Bangla ending (মোবাইলের, ফ্রেন্ডের, চট্টগ্রামের).
inline bool isNounOfText(const std::u32string& word, const std::set<std::string>& text) {
  using namespace endings;
  const auto inText = [&](const std::u32string& w) { return text.count(banglawords::toUtf8(w)) > 0; };
  if (word.size() < kShortestInflectedWord || hasInflectedEnding(word, text)) return false;
  // A case form of another word of text (আঙুলে, whose genitive would read
  // as আঙুলের) is no noun of its own.
  for (const std::u32string& ending : {kGenitiveAfterConsonant, kGenitiveAfterVowel, kLocativeAfterConsonant,
                                       kLocativeAfterAa, kLocativeAfterVowel, kLocativeAfterLetterVowel})
    if (word.size() > ending.size() + 1 && word.ends_with(ending) &&
        inText(word.substr(0, word.size() - ending.size())))
      return false;
  return inText(word + nounEndings(word.back()).genitive) || inText(word + kObjective);
}

// Which nouns take the classifiers (-টা -টি -গুলো...). A noun of a class
// that is not counted takes none, though text gives it case endings: an
// abstract noun (-ত্ব, or -তা after a word: স্বাধীনতা from স্বাধীন), an
// adjective (a word that such a noun is made from: স্বাধীন), an adverb
// of place (সেখান, এখান: সেখানে), a verbal noun (পড়া beside পড়তে; -ওয়া,
// -ানো) or a case form of a short word (করে, তার, পায়), unless real text
// says it with a classifier other than a bare -টা, which verbal nouns and
// quantifiers take too (করাটা, কিছুটা).
namespace countable {
inline const std::u32string kAbstract = U"\u09A4\u09BE";               // -তা
inline const std::u32string kAbstractAlways = U"\u09A4\u09CD\u09AC";  // -ত্ব
inline const std::u32string kPlace = U"\u0996\u09BE\u09A8";           // -খান
inline const std::u32string kVerbalAa = U"\u09BE";                      // -া
inline const std::u32string kInfinitive = U"\u09A4\u09C7";             // -তে
inline const std::vector<std::u32string> kVerbalNouns = {
    U"\u0993\u09DF\u09BE",  // -ওয়া  যাওয়া
    U"\u09BE\u09A8\u09CB",  // -ানো  পাঠানো
};
}  // namespace countable

// Real text says `word` with a classifier: any (`bareTa`), or one other than -টা.
inline bool isSaidWithClassifier(const std::u32string& word, const std::set<std::string>& known, bool bareTa) {
  const auto& classifiers = endings::kClassifiers;
  return std::any_of(classifiers.begin() + (bareTa ? 0 : 1), classifiers.end(), [&](const std::u32string& ending) {
    return known.count(banglawords::toUtf8(word + ending)) > 0;
  });
}

inline bool isOfUncountedClass(const std::u32string& word, const std::set<std::string>& known) {
  using namespace endings;
  const auto isKnown = [&](const std::u32string& w) { return known.count(banglawords::toUtf8(w)) > 0; };
  const auto stemOf = [&](const std::u32string& ending) {
    return word.size() > ending.size() + 1 && word.ends_with(ending) ? word.substr(0, word.size() - ending.size())
                                                                     : std::u32string{};
  };
  const std::u32string abstractStem = stemOf(countable::kAbstract);
  if (abstractStem.size() >= kShortestInflectedWord && abstractStem.back() != banglawords::kVirama &&
      isKnown(abstractStem))
    return true;
  if (!stemOf(countable::kAbstractAlways).empty() || !stemOf(countable::kPlace).empty()) return true;
  // An adjective, by the abstract noun made from it (বাস্তব: বাস্তবতা, নতুন:
  // নতুনত্ব); a noun of persons makes one too (শিক্ষকতা), and says its
  // plural (শিক্ষকদের).
  if ((isKnown(word + countable::kAbstract) || isKnown(word + countable::kAbstractAlways)) &&
      !isKnown(word + kPluralGenitive) && !isKnown(word + nounEndings(word.back()).plural))
    return true;
  const std::u32string verbalStem = stemOf(countable::kVerbalAa);
  if (!verbalStem.empty() && isKnown(verbalStem + countable::kInfinitive)) return true;
  for (const std::u32string& ending : countable::kVerbalNouns)
    if (!stemOf(ending).empty()) return true;
  // A short word with a case ending (তা + র, কর + ে, পা + য়); a longer
  // word that ends so is mostly a word of its own (বাজার, ডলার).
  for (const std::u32string& ending : {kGenitiveAfterConsonant, kGenitiveAfterVowel, kLocativeAfterConsonant,
                                       kLocativeAfterAa, kLocativeAfterVowel, kLocativeAfterLetterVowel}) {
    const std::u32string stem = stemOf(ending);
    if (!stem.empty() && stem.size() < kShortestInflectedWord && isKnown(stem)) return true;
  }
  return false;
}

// A frequent noun takes them unless it is of an uncounted class; a rarer
// noun of text (or a name: ঢাকাটা) only when text says it with one.
inline bool takesClassifiers(const std::u32string& word, const std::set<std::string>& known, bool frequent) {
  if (isSaidWithClassifier(word, known, false)) return true;
  if (isOfUncountedClass(word, known)) return false;
  return frequent || isSaidWithClassifier(word, known, true);
}

// `word` without its O signs: the older spelling of a word in today's.
inline std::u32string withoutSignO(const std::u32string& word) {
  std::u32string out;
  for (const char32_t c : word)
    if (c != endings::kSignO) out.push_back(c);
  return out;
}

// How many of a verb stem's forms real text (`attested`) holds.
inline std::size_t attestedVerbForms(const std::u32string& stem, const std::set<std::string>& attested) {
  std::size_t forms = 0;
  for (const auto* list : {&endings::kVerbForms, &endings::kVerbFormsOfLowStems})
    for (const std::u32string& ending : *list) forms += attested.count(banglawords::toUtf8(stem + ending));
  return forms;
}

// Whether real text writes `stem`, spelt with O, as today's spelling of its
// older spelling without it (ভালোবাস beside ভালবাস). A few forms are not
// enough: old texts spell a vowel as they say it (কোরে, বোলে beside করে,
// বলে), so today's spelling needs kTodaysStemForms forms of its own and half
// as many as the older one has.
inline bool isTodaysStem(const std::u32string& stem, const std::set<std::string>& attested) {
  const std::u32string older = withoutSignO(stem);
  if (older == stem) return false;
  const std::size_t today = attestedVerbForms(stem, attested);
  return today >= kTodaysStemForms && 2 * today >= attestedVerbForms(older, attested);
}

// Where the last vowel of a stem is written, as a sign or a letter (আস, উঠ);
// npos when the stem has only inherent vowels (কর).
inline std::size_t lastWrittenVowel(const std::u32string& stem) {
  for (std::size_t i = stem.size(); i-- > 0;)
    if (banglawords::isVowelSign(stem[i]) || banglawords::isIndependentVowel(stem[i])) return i;
  return std::u32string::npos;
}

// A vowel letter as the sign of the same vowel (আ as AA); 0 for অ.
inline char32_t asVowelSign(char32_t letter) {
  switch (letter) {
    case 0x0985: return 0;
    case 0x0986: return 0x09BE;
    case 0x0987: return 0x09BF;
    case 0x0988: return 0x09C0;
    case 0x0989: return 0x09C1;
    case 0x098A: return 0x09C2;
    case 0x098B: return 0x09C3;
    case 0x098F: return 0x09C7;
    case 0x0990: return 0x09C8;
    case 0x0993: return 0x09CB;
    case 0x0994: return 0x09CC;
    default: return letter;
  }
}

inline bool isLiteraryVerbForm(const std::u32string& word, const std::set<std::string>& known);

// The other spellings of a word that differ in one letter the way Bangla
// spellings vary: ং/ঙ (বাংলা, বাঙলা), ি/ী, ু/ূ, ন/ণ. ঙ before a virama
// (ঙ্গ) is a conjunct, not a variant of ং.
inline std::vector<std::u32string> spellingVariants(const std::u32string& word) {
  static const std::pair<char32_t, char32_t> kPairs[] = {
      {0x0982, 0x0999}, {0x09BF, 0x09C0}, {0x09C1, 0x09C2}, {0x09A8, 0x09A3}};
  std::vector<std::u32string> variants;
  for (std::size_t i = 0; i < word.size(); ++i)
    for (const auto& [a, b] : kPairs) {
      if (word[i] != a && word[i] != b) continue;
      if (word[i] == 0x0999 && i + 1 < word.size() && word[i + 1] == banglawords::kVirama) continue;
      std::u32string variant = word;
      variant[i] = word[i] == a ? b : a;
      variants.push_back(variant);
    }
  return variants;
}

// `attested`: the words of real text (the frequency list and the web word
// list), by which a stem's spelling of today is found.
inline std::vector<std::string> inflectedForms(const std::vector<FrequentWord>& frequent,
                                               const std::set<std::string>& known,
                                               const std::set<std::string>& attested = {}) {
  using namespace endings;
  std::vector<std::string> forms;
  std::set<std::string> made;
  const auto isKnown = [&](const std::u32string& word) { return known.count(banglawords::toUtf8(word)) > 0; };
  const auto add = [&](const std::u32string& word) {
    const std::string text = banglawords::toUtf8(word);
    if (known.count(text) || !made.insert(text).second || !isAddableForm(text)) return;
    forms.push_back(text);
  };
  // The words of real text written with O, by their older spelling.
  std::multimap<std::u32string, std::u32string> withO;
  for (const std::string& text : attested) {
    if (text.find("\u09CB") == std::string::npos) continue;
    if (const std::optional<std::u32string> word = banglawords::fromUtf8(text)) withO.emplace(withoutSignO(*word), *word);
  }
  // The stem as real text writes it today: ভালোবাস where its forms (ভালোবাসি,
  // ভালোবাসে, ভালোবাসবো...) are attested beside the older ভালবাস.
  const auto todaysStem = [&](const std::u32string& stem) {
    std::set<std::u32string> spellings;
    for (const auto* list : {&kVerbForms, &kVerbFormsOfLowStems})
      for (const std::u32string& ending : *list) {
        const auto [first, last] = withO.equal_range(withoutSignO(stem + ending));
        for (auto it = first; it != last; ++it) {
          const std::u32string& form = it->second;
          if (!form.ends_with(ending)) continue;
          const std::u32string spelt = form.substr(0, form.size() - ending.size());
          if (spelt != stem && withoutSignO(spelt) == stem) spellings.insert(spelt);
        }
      }
    for (const std::u32string& spelt : spellings)
      if (isTodaysStem(spelt, attested)) return spelt;
    return stem;
  };
  // Of two spellings of a noun (বাংলা, বাঙলা), only the commoner's forms
  // are made: the commoner by the frequency list, then by the forms of it
  // that real text holds.
  std::map<std::string, long> counts;
  for (const FrequentWord& row : frequent) counts.emplace(row.word, row.count);
  const auto standing = [&](const std::u32string& word) {
    const auto found = counts.find(banglawords::toUtf8(word));
    const NounEndings noun = nounEndings(word.back());
    int forms = 0;
    for (const std::u32string& ending : {noun.genitive, kObjective, noun.locative, noun.plural, kPluralGenitive})
      forms += attested.count(banglawords::toUtf8(word + ending)) > 0;
    for (const std::u32string& ending : kClassifiers) forms += attested.count(banglawords::toUtf8(word + ending)) > 0;
    return std::pair<long, int>{found == counts.end() ? 0 : found->second, forms};
  };
  const auto isRarerSpelling = [&](const std::u32string& word) {
    const auto own = standing(word);
    for (const std::u32string& variant : spellingVariants(word))
      if (isKnown(variant) && standing(variant) > own) return true;
    return false;
  };
  const auto inflectNoun = [&](const std::u32string& word, bool classifiers) {
    if (isRarerSpelling(word)) return;
    const NounEndings noun = nounEndings(word.back());
    for (const std::u32string& ending : {noun.genitive, kObjective, noun.locative}) add(word + ending);
    if (classifiers)
      for (const std::u32string& ending : kClassifiers) add(word + ending);
    if (isKnown(word + kPluralGenitive) || isKnown(word + noun.plural)) {
      add(word + noun.plural);
      add(word + kPluralGenitive);
    }
  };
  std::set<std::u32string> stems, aaStems;
  const std::size_t count = std::min(frequent.size(), kInflectedWords);
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<std::u32string> decoded = banglawords::fromUtf8(frequent[i].word);
    if (!decoded || decoded->size() < kShortestInflectedWord || !isAddableForm(frequent[i].word)) continue;
    const std::u32string& word = *decoded;
    const char32_t last = word.back();
    // পৃষ্ঠাটি takes no পৃষ্ঠাটিটা.
    if (hasInflectedEnding(word, known)) continue;

    // Noun endings by the word's last letter.
    const NounEndings noun = nounEndings(last);
    int caseForms = 0;
    for (const std::u32string& ending : {noun.genitive, kObjective, noun.locative})
      caseForms += isKnown(word + ending);
    if (caseForms >= 2) inflectNoun(word, takesClassifiers(word, known, true));

    // Verb stems: the word with a verb ending taken off, ending in a
    // consonant (the stems that end in a vowel change as they inflect).
    for (const std::u32string& ending : kVerbEndings) {
      if (word.size() <= ending.size() + 1 || !word.ends_with(ending)) continue;
      const std::u32string stem = word.substr(0, word.size() - ending.size());
      if (!banglawords::isConsonant(stem.back())) continue;
      if (std::all_of(kVerbEvidence.begin(), kVerbEvidence.end(),
                      [&](const std::u32string& evidence) { return isKnown(stem + evidence); }))
        stems.insert(stem);
    }
    // Stems in AA: two syllables or more, the AA after a consonant.
    for (const std::u32string& ending : kAaStemEndings) {
      if (word.size() < ending.size() + 3 || !word.ends_with(ending)) continue;
      const std::u32string stem = word.substr(0, word.size() - ending.size());
      if (stem.back() != kSignAa || !banglawords::isConsonant(stem[stem.size() - 2])) continue;
      if (std::all_of(kAaStemEvidence.begin(), kAaStemEvidence.end(),
                      [&](const std::u32string& evidence) { return isKnown(stem + evidence); }))
        aaStems.insert(stem);
    }
  }
  for (const std::u32string& older : stems) {
    const std::u32string stem = todaysStem(older);
    for (const std::u32string& ending : kVerbForms) add(stem + ending);
    // The stem's last vowel as a sign: the letters of a stem's first
    // syllable (আস, উঠ) change as the signs do (এসেছি, ওঠো).
    const std::size_t at = lastWrittenVowel(stem);
    char32_t vowel = at == std::u32string::npos ? 0 : stem[at];
    if (banglawords::isIndependentVowel(vowel)) vowel = asVowelSign(vowel);
    if (vowel != kSignI && vowel != kSignU)
      for (const std::u32string& ending : kVerbFormsOfLowStems) add(stem + ending);
    // The perfect of a stem in AA takes E (রাখ: রেখেছি, আস: এসেছি); a stem
    // in O, AI or AU changes otherwise (দোল: দুলেছি) and is left to real text.
    std::u32string perfect = stem;
    if (vowel == kSignAa) perfect[at] = perfect[at] == kSignAa ? kSignE : 0x098F;
    if (vowel == 0 || vowel == kSignAa || vowel == kSignE || vowel == kSignI || vowel == kSignU)
      for (const std::u32string& ending : kPerfectForms) add(perfect + ending);
  }
  for (const std::u32string& stem : aaStems) {
    for (const std::u32string& ending : kAaStemForms) add(stem + ending);
    // The perfect: পাঠা -> পাঠিয়েছি, where the participle in -িয়ে is known
    // (some stems say it otherwise: জন্মা, জন্মে). A stem whose vowel before
    // the AA is E or O may change it too (শেখা: শিখিয়েছি, but দেখা: দেখিয়েছি)
    // and is left to real text.
    std::u32string perfect = stem;
    perfect.back() = kSignI;
    const std::size_t at = lastWrittenVowel(stem.substr(0, stem.size() - 1));
    const char32_t vowel = at == std::u32string::npos ? 0 : asVowelSign(stem[at]);
    if ((vowel == 0 || vowel == kSignAa || vowel == kSignI || vowel == kSignU) &&
        isKnown(perfect + kAaStemPerfectForms.front()))
      for (const std::u32string& ending : kAaStemPerfectForms) add(perfect + ending);
  }
  // Beyond the commonest words: the nouns of real text, and the tenses real
  // text holds some persons of.
  for (const std::string& text : attested) {
    const std::optional<std::u32string> decoded = banglawords::fromUtf8(text);
    if (!decoded || !isAddableForm(text)) continue;
    const std::u32string& word = *decoded;
    // Names are nouns of text too, and take no classifier (ঢাকাটা): only a
    // noun that text says with one takes them all (takesClassifiers).
    if (isNounOfText(word, attested))
      inflectNoun(word, takesClassifiers(word, known, false));
    for (const Tense& tense : kTenses)
      for (const std::u32string& person : tense.persons) {
        if (!word.ends_with(person)) continue;
        const std::u32string base = word.substr(0, word.size() - person.size());
        // Something of the stem before the tense's sign (এলাম: এ + ল), and
        // the sign a letter of its own, not the end of a conjunct (প্লেন).
        if (base.size() < tense.sign.size() + 1 || !base.ends_with(tense.sign) ||
            base[base.size() - tense.sign.size() - 1] == banglawords::kVirama)
          continue;
        // hunspell-bn's literary forms (করিতাম, করিতেন) are no evidence.
        const auto evidence = std::count_if(tense.evidence.begin(), tense.evidence.end(), [&](const std::u32string& e) {
          return isKnown(base + e) && !isLiteraryVerbForm(base + e, known);
        });
        if (evidence < 2) continue;
        for (const std::u32string& other : tense.persons) add(base + other);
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
    // The second persons of the same tenses (করিতেছিস, করিয়াছিলি).
    U"\u09A4\u09C7\u099B\u09BF\u09B8", U"\u09A4\u09C7\u099B\u09BF\u09B2\u09BF", U"\u09A4\u09C7\u099B\u09BF\u09B2\u09C7",
    U"\u09DF\u09BE\u099B\u09BF\u09B8", U"\u09DF\u09BE\u099B\u09BF\u09B2\u09BF", U"\u09DF\u09BE\u099B\u09BF\u09B2\u09C7",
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
  std::size_t webNouns = 0;       // the web's nouns that are no form of a known word, with their forms
};

// A word of the dictionary and its weight, which orders the completions of
// every prefix (the dictionary's branches come heaviest first): a word of
// real text weighs 1, and 1 more for each doubling of its count in the
// frequency list; a generated form, and a word of the web that is no form
// of a known word (a name, a loan word), weighs nothing, so that it adds nothing
// to a branch, never goes before a word of real text beside it and leaves
// the order of those words as it was without it.
struct WeightedWord {
  std::string word;
  float weight = 1;
};
inline constexpr float kGeneratedFormWeight = 0;

namespace detail {
inline std::vector<WeightedWord> weightedWords(const std::vector<std::string>& hunspell,
                                               const std::vector<FrequentWord>& frequent,
                                               const std::vector<std::string>& webList, Added& added,
                                               bool withWebNouns) {
  // The web list writes the nukta letters in two code points (য় as YA and
  // NUKTA); folded, its words spell as the program writes them.
  std::vector<std::string> webWords;
  webWords.reserve(webList.size());
  for (const std::string& word : webList) {
    const std::optional<std::u32string> decoded = banglawords::fromUtf8(word);
    webWords.push_back(decoded ? banglawords::toUtf8(banglawords::fold(*decoded)) : word);
  }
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
  std::set<std::string> inText(webWords.begin(), webWords.end());
  for (const FrequentWord& row : frequent) inText.insert(row.word);
  // The web's words that are no form of a known word are mostly names and
  // noise; of them only its nouns (loan words and names that it says with a
  // Bangla ending: see isNounOfText) are taken, with their forms that it
  // holds. They weigh nothing, as the generated forms do: a name or an
  // abbreviation of the web (এইচটিএমএল) never goes before a word of real
  // text among the completions of a common word (এই).
  const std::set<std::string> stems = known;
  std::set<std::string> webNouns;
  for (const std::string& word : webWords) {
    const std::optional<std::u32string> decoded = banglawords::fromUtf8(word);
    if (!known.count(word) && decoded && isNounOfText(*decoded, inText)) webNouns.insert(word);
  }
  std::vector<std::string> ofWebNouns;
  for (const std::string& word : webWords) {
    if (known.count(word)) continue;
    if (isFormOfKnownWord(word, stems)) {
      add(word);
    } else if ((webNouns.count(word) || isFormOfKnownWord(word, webNouns)) && isAddableForm(word)) {
      known.insert(word);
      ofWebNouns.push_back(word);
    } else {
      ++added.unrelated;
    }
  }
  added.webNouns = ofWebNouns.size();
  // The inflected forms of the frequent words come after the forms of real
  // text (none without a frequency list).
  const std::vector<std::string> generated =
      frequent.empty() ? std::vector<std::string>{} : inflectedForms(frequent, known, inText);
  added.inflected = generated.size();
  known.insert(generated.begin(), generated.end());
  // hunspell-bn's literary verb forms that no real text holds are left out
  // (the forms above still read them as evidence of their stems).
  const auto hunspellEnd = words.begin() + static_cast<long>(hunspell.size());
  const auto kept = std::remove_if(words.begin(), hunspellEnd, [&](const std::string& word) {
    if (inText.count(word)) return false;
    const std::optional<std::u32string> decoded = banglawords::fromUtf8(word);
    return decoded && isLiteraryVerbForm(*decoded, known);
  });
  added.literary = static_cast<std::size_t>(hunspellEnd - kept);
  words.erase(kept, hunspellEnd);

  std::vector<WeightedWord> weighted;
  weighted.reserve(words.size() + generated.size());
  std::map<std::string, std::size_t> at;
  for (const std::string& word : words) {
    if (at.emplace(word, weighted.size()).second) weighted.push_back({word, 1});
    else weighted[at[word]].weight += 1;  // a repeat of the word list counts as one more
  }
  if (withWebNouns)
    for (const std::string& word : ofWebNouns) weighted.push_back({word, kGeneratedFormWeight});
  for (const std::string& form : generated) weighted.push_back({form, kGeneratedFormWeight});
  for (const FrequentWord& row : frequent) {
    const auto found = at.find(row.word);
    if (found == at.end()) continue;
    for (long extra = row.count; extra > 1; extra /= 2) weighted[found->second].weight += 1;
  }
  return weighted;
}
}  // namespace detail

inline std::vector<WeightedWord> weightedDictionaryWords(const std::vector<std::string>& hunspell,
                                                         const std::vector<FrequentWord>& frequent,
                                                         const std::vector<std::string>& webList, Added& added) {
  return detail::weightedWords(hunspell, frequent, webList, added, true);
}

// The same words as a plain list: each word once in the order above, then
// each word of real text once more for each unit of weight above 1; without
// the web's nouns that are no form of a known word (names, loan words and
// abbreviations, which would teach the decoder model foreign letter patterns).
inline std::vector<std::string> dictionaryWords(const std::vector<std::string>& hunspell,
                                                const std::vector<FrequentWord>& frequent,
                                                const std::vector<std::string>& webWords, Added& added) {
  const std::vector<WeightedWord> weighted = detail::weightedWords(hunspell, frequent, webWords, added, false);
  std::vector<std::string> words;
  words.reserve(weighted.size());
  for (const WeightedWord& entry : weighted) words.push_back(entry.word);
  for (const WeightedWord& entry : weighted)
    for (float extra = entry.weight; extra > 1; extra -= 1) words.push_back(entry.word);
  return words;
}

}  // namespace sulip::dictionarywords

#include "tools/builtin_words/BuiltinWordPolicy.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "core/base/TextConversions.h"
#include "tools/BanglaWords.h"
#include "tools/CasualSpelling.h"

namespace sulip::builtinwords {

// The selection policy of the generated rows, pass by pass. The table's rows
// are the automatic pick on Space, so a row must only replace the rules' text
// where a typist plainly means the word. The passes run in the order below
// (Selection::run), each on the keys the passes before it left undecided: a
// key given a row or left to the rules' word once stays so. The counted words
// are the N commonest of the frequency list (default 30000), with the final-O
// forms that count as theirs (countWebFinalOForms, countFamiliarSecondPersonO:
// the typed final "o" below).
//
// countedWordRows, the counted words' usual spellings, commonest word first:
// - every casual spelling of each of the N commonest words
//   (tools/CasualSpelling.h: s/sh for the three sibilants, s for the first
//   SHA alone: sesh, sh for SA by ear
//   with s where it is said so: shustho, ch or c for CA,
//   chh or c for CHA, t/d for TTA/DDA, "o" for the O sign, a doubled letter or
//   none for a phala (the ya-phala's doubled beside a ba-phala's w:
//   bishwobiddaloy), v for BHA, aa for AA also at the word's start, long
//   vowels doubled, the consonant after an initial vowel typed twice...,
//   a phala typed as nothing with every inherent vowel typed: shadhinota,
//   or with sh by ear: shastho, "e" for the first syllable's ya-phala
//   also beside sh: bebsha,
//   and every pair of the common ones, with v, sh or s as a third: valobashi;
//   the inherent vowel dropped at a compound's seam: futbol; the consonant
//   after a visarga doubled: dukkhito) is a key;
// - a key belongs to the commonest word that has it: a rarer word never takes
//   a key from a commoner one, and a key the rules already turn into a
//   commoner word stays the rules'; a counted word hunspell-bn lacks that
//   writes YA inside where a word of hunspell-bn writes JA (নামায, রোযা) takes
//   no key: its keys are that word's (roja: রোজা);
// - a key gets a row when the rules' text of the key is no word, or a word at
//   least four times rarer than the word; never when the rules' text is
//   itself a common word (at least a quarter as common). The rules' text is a
//   word when the list counts it, and also when hunspell-bn or the web word
//   list holds it: such a word the texts never counted counts as the rarest
//   counted word, so it keeps its key from every word but one seen at least
//   four times as often. The rules' text spelling the word itself another way
//   (NNA for NA, the short I or U for the long, a candrabindu left out:
//   CasualSpelling.h's confusablesFolded) is no other word when the texts
//   never counted it (but where they count neither, a spelling that only
//   makes the rules' short I or U long, আলমারী for alomari, takes no key,
//   nor one that the spelling with the short vowel claims too (chakrir:
//   চাকরির, not চাকরীর), unless hunspell-bn holds only it or its stem, the
//   texts count its stem or a compound's last part more often, or the key
//   types the vowel doubled: lengthensWithoutCause); a counted spelling of
//   the same word (দক্ষিন beside দক্ষিণ, দুরে beside দূরে: variantFolded,
//   which keeps the candrabindu, তাঁর and তার being two words) yields to the
//   commoner, but for a typed final "o" that the rules' spelling has an O
//   form for (kilo: কিলো); so does a counted text hunspell-bn lacks that is
//   its word with another sibilant (মাংশ beside মাংস: sibilantsMisspelt),
//   but for SA where the word has SHA, as loans spell an English s (সেল);
// - where the key differs from the rules' reading only by "o" for the O sign
//   (kothay: কোথায় or কথায়), typists type "o" for both, so the word needs to
//   be only twice as common as the rules' text, not four times;
// - "i" typed for a verb's final YYA (chai) also spells the verb's first
//   person (চাই beside চায়): such a key goes to the first person, or stays
//   the rules' where they spell it, unless the third person is sixteen
//   times commoner (hoi: হয়), since the texts count the third person far
//   more often than chat types it. Real text shows the stem a verb's
//   (firstPersonOf); a noun's locative in YYA keeps its keys (নৌকায়);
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
// - a typed final "o" says a spoken final vowel: a key that spells out a
//   word's silent final inherent vowel (purono for পূরণ) goes to a word that
//   ends in the vowel (পুরোনো) unless the silent one is sixteen times
//   commoner; the inherent vowel after a final cluster or after the TA of a
//   participle or adverb is spoken (মৃত, গঠিত keep their keys);
//
// everydayWordRows, the words of real text the list does not count and the
// generator's forms:
// - then the everyday words that the list does not count: the words of a web
//   word list of real web text (চট্টগ্রাম, ঢাকায়, চাকরিটা, জিতেছে), and the
//   forms that only the dictionary's generator makes, as the dictionary
//   builder makes them (DictionaryWords.h: দোকানটা, কাপড়গুলো, লিখেছো). Their
//   first kEverydaySpellings casual spellings (by ear, then with sh, s, the
//   final "o", every inherent vowel typed, chh...: the commonest features
//   first; each row costs every start of the program memory) get a row only
//   when the rules' text is no word at all (of the list, hunspell-bn, the web
//   list or the generator's forms: "kinechhi" gives কিনেছহি) and no word of
//   the list took the key; for a word of both hunspell-bn and the web list,
//   spelt by ear, a word only hunspell-bn holds is no word here (dal: ডাল,
//   not দাল, which no text shows). A generated form in today's spelling with the
//   final O also takes a key whose rules' text is its older spelling
//   (likhecho: লিখেছো, not লিখেছ) unless the texts count that spelling more
//   than sixteen times as often as the form weighs; so do the familiar
//   second person of hunspell-bn's uncounted perfect and continuous forms
//   (জেগেছ: জেগেছো, দিচ্ছো; not the literary করিতেছ) and a web word's verb
//   form with the final O (-ছো, -লো, -তো, -বো: khabo gives খাবো) whose older
//   spelling is uncounted. By the same reasoning a verb form
//   with O inside, where the dictionary's generator writes the stem in
//   today's spelling from real text's evidence (ভালোবাস: valobasi gives
//   ভালোবাসি, not ভালবাসি), takes the key whose rules' text is its older
//   spelling, but for the older spelling's own spelling by ear (bhalobasi
//   stays ভালবাসি); two words apart by the O (বনের, বোনের) keep the rules'
//   reading. A key that several of them share goes
//   to the form with the O sign where "o" ends the key (sunolo: শুনলো, not
//   শুনল), else to the one the dictionary holds, else to the one that is
//   a form of a word the dictionary holds (দুর্ঘটনায়, not দূর্ঘটনায়; of
//   several, the form of the word as it is spelt: কলকাতায়, not কোলকাতায়),
//   else to the one whose counted stem is at least four times commoner than
//   every other's (a form weighs a quarter of its stem's count: the word less an
//   ending of up to five letters), or to none. Never to a spelling of a word
//   where a commoner spelling of it (NGA for ANUSVARA, NNA for NA, a long
//   vowel for a short: spellingFolded; the commoner counted, or its stem
//   with the same ending off) has the key too among all its casual
//   spellings (banglai: বাংলায়, not বাঙলায়): that spelling takes it when it
//   is an everyday word the rules do not already give, else no word does.
//
// lossyRows, then lossiestRows, the lossy spellings of the counted words:
// - a lossy spelling (CasualSpelling.h: an aspirate without its "h", "u" for
//   O, "a" for an initial E, a YYA or a visarga left out, "s" for CHA: kisu) merges letters the script keeps
//   apart, so its key may mean another word: it gets a row only when the
//   rules' text is no word of the list or hunspell-bn, nor a word of the web
//   list that is a form of one (basay: বাসায় of বাসা, not ভাষায়), after
//   every usual spelling of every word had its turn; the web list's other
//   words do not count here, since it holds the same lossy spellings as
//   misspellings (তুমাকে, দুদ). "a" for the inherent vowel and "n" for a
//   candrabindu before a consonant (panch: পাঁচ) come last, and only where
//   the rules' text is not even a word of the web list: "a" is also how AA
//   is typed, and "n" how NA is (anti: আন্টি). A word only the web list
//   holds (neither counted nor in hunspell-bn) is at most as common as the
//   counted word it may be a form of (its stem of three letters or more,
//   without an ending of up to three), else as the rarest counted word: it
//   never keeps a lossy key from a counted word sixteen times commoner than
//   that (sate: সাথে, not
//   সাতে; tumar: তোমার, not তুমার; kare: করে, not কারে; basay stays বাসায়,
//   বাসা being common enough). A lossy key that is a usual spelling of
//   another word, a form of a counted one, is that word's, also beyond the
//   first spellings an everyday word gets rows for (bashay: বাসায়, not
//   ভাষায়; boyero: ব্যয়ের, not ভয়ের), unless the lossy word is sixteen times
//   commoner than its stem: the word takes it where its stem is at least as
//   common as the lossy word and the rules' text is no word, else the key
//   stays the rules'. A lossy key that such a word (or a counted word not
//   sixteen times rarer) took is left to it, so the review drops an older
//   row that gave it to the lossy word.
//
// typedOutRows ("chh", "cch", "aa"), misheardRows (a sound spelt the other
// way, then two consonants joined or apart) and shForSaRows, every word's
// spellings by ear:
// - last, every word of the dictionary (not only the everyday ones) gets
//   its spellings by ear with "chh" for CHA (chhabbishe: ছাব্বিশে), where
//   the same spelling with "ch" gives the word: the rules read "chh" as CHA
//   and HA, which no word has (and with "chh" for CA-CHA: dekhachhilen,
//   "cch" for CA-CA: uccho; every word of real text and generated form with
//   "aa" for AA too: bhaalobaashi); and its spellings by ear whose rules'
//   text is no word but the word with a sound spelt the other way
//   (mudrasfiti: মুদ্রাস্ফীতি, not মুদ্রাস্ফিতি), where no other word has the
//   key, or failing that with two consonants joined where the word keeps
//   them apart or the other way (osabdhan: অসাবধান, not অসাব্ধান); after
//   those, its spellings by ear with "sh" for SA, as SA is said, where the
//   same with "s" gives the word or it without its O sign and the rules'
//   text is no word (hashchi: হাসছি, boshbo: বসব). These
//   rows say "dictionary" in a third column: the review's rows for the
//   loan words it lists and their endings stand before them.
// Every key left to the rules' word this way is listed (leftToRules()), so
// that the review drops an older row that gave it to another word.
constexpr std::size_t kEverydaySpellings = 6;
// The share of its stem's count that an uncounted form is weighed at.
constexpr long kFormShare = 4;

namespace {

using sulip::casual::casualSpellings;
using sulip::casual::lossiestSpellings;
using sulip::casual::lossySpellings;
using sulip::casual::naturalSpelling;

const std::string kSignO = "\u09CB";
const std::u32string kCha = U"\u099B";

// Two spellings of one word (casual::confusablesFolded).
bool sameWord(const std::string& a, const std::string& b) {
  return sulip::casual::confusablesFolded(sulip::utf8ToUtf32(a)) == sulip::casual::confusablesFolded(sulip::utf8ToUtf32(b));
}

// Two counted spellings of one word (casual::variantFolded: দূরে, দুরে).
bool variantsOfOneWord(const std::string& a, const std::string& b) {
  return sulip::casual::variantFolded(sulip::utf8ToUtf32(a)) == sulip::casual::variantFolded(sulip::utf8ToUtf32(b));
}

// Whether `longer` is `word` with one or more short I or U signs or vowels
// made long, and nothing else changed (আলমারি, আলমারী).
bool onlyLengthensAVowel(const std::string& word, const std::string& longer) {
  const std::u32string a = sulip::utf8ToUtf32(word);
  const std::u32string b = sulip::utf8ToUtf32(longer);
  if (a.size() != b.size() || a == b) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    const bool lengthened = (a[i] == U'\u09BF' && b[i] == U'\u09C0') || (a[i] == U'\u09C1' && b[i] == U'\u09C2') ||
                            (a[i] == U'\u0987' && b[i] == U'\u0988') || (a[i] == U'\u0989' && b[i] == U'\u098A');
    if (!lengthened) return false;
  }
  return true;
}

// A word with the letters one word is spelt either way with made one:
// variantFolded's (NNA and NA, the long and short I and U) and NGA for
// ANUSVARA (বাঙলা, বাংলা).
std::u32string spellingFolded(const std::string& word) {
  std::u32string out;
  for (const char32_t c : sulip::casual::variantFolded(sulip::utf8ToUtf32(word))) {
    if (c == U'\u09CD' && !out.empty() && out.back() == U'\u0982') continue;  // ঙ্গ as ংগ
    out += c == U'\u0999' ? U'\u0982' : c;
  }
  return out;
}

// The first person present of a verb whose third person `word` is, stem
// and YYA (খায়: খাই, চায়: চাই, দেখায়: দেখাই), or nothing when `word` is
// no such form. Real text (`text`) shows the stem a verb's: its continuous
// (খাচ্ছে, দেখাচ্ছে), or its future beside its verbal noun (দেবে and
// দেওয়া; বোঝাবে and বোঝানো). A noun's locative in YYA has none of them
// (নৌকায়, খেলায়: খেলানো but no খেলাবে; হায়: হাওয়া but no হাবে). The
// first person is a word of real text or of hunspell-bn (`words`): the
// texts, mostly software, rarely say "I" (খাই is uncounted).
std::string firstPersonOf(const std::string& word, const std::set<std::string>& text,
                          const std::set<std::string>& words) {
  const std::string kYya = "\u09DF";
  if (!word.ends_with(kYya)) return {};
  const std::string stem = word.substr(0, word.size() - kYya.size());
  const std::u32string letters = sulip::utf8ToUtf32(stem);
  if (letters.empty()) return {};
  const char32_t last = letters.back();
  // YYA after a vowel: a vowel sign, or a consonant's own vowel (হয়).
  if (last == sulip::casual::kVirama || sulip::casual::isIndependentVowel(last)) return {};
  const auto shown = [&](const char* ending) { return text.count(stem + ending) > 0; };
  const bool verb = shown("\u099A\u09CD\u099B\u09C7") ||                          // -চ্ছে
                    (shown("\u09AC\u09C7") &&                                       // -বে
                     (shown("\u0993\u09DF\u09BE") || shown("\u09A8\u09CB")));     // -ওয়া, -নো
  const std::string firstPerson = stem + "\u0987";
  return verb && (text.count(firstPerson) || words.count(firstPerson)) ? firstPerson : std::string();
}

// Whether `word` ends as a verb form does before today's final O: -ছ, -ল, -ত,
// -ব (করছ, করল, করত, করব).
bool endsInVerbConsonant(const std::string& word) {
  for (const char* ending : {"\u099B", "\u09B2", "\u09A4", "\u09AC"})
    if (word.ends_with(ending)) return true;
  return false;
}

// Whether `text` is `word` with one or more of its sibilants spelt as
// another and nothing else changed but what variantFolded makes one
// (মাংশ for মাংস, পরিসেবা for পরিষেবা); but SA for SHA is how loans spell
// an English s (সেল, বেস beside শেল, বেশ), so it is no misspelling here.
bool sibilantsMisspelt(const std::string& text, const std::string& word) {
  const std::u32string a = sulip::casual::variantFolded(sulip::utf8ToUtf32(text));
  const std::u32string b = sulip::casual::variantFolded(sulip::utf8ToUtf32(word));
  if (a.size() != b.size() || a == b) return false;
  const auto sibilant = [](char32_t c) { return c == U'\u09B6' || c == U'\u09B7' || c == U'\u09B8'; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    if (!sibilant(a[i]) || !sibilant(b[i]) || (a[i] == U'\u09B8' && b[i] == U'\u09B6')) return false;
  }
  return true;
}

// `word` with JA for every YA inside it (নামায: নামাজ, রোযা: রোজা), the
// Arabic z as everyday text writes it, not as one translation does; an
// initial YA is a letter of its own (যারা, যাবত), and a ya-phala (রাজ্যে)
// no letter YA.
std::string yaAsJa(const std::string& word) {
  std::u32string letters = sulip::utf8ToUtf32(word);
  for (std::size_t i = 1; i < letters.size(); ++i)
    if (letters[i] == U'\u09AF' && letters[i - 1] != sulip::casual::kVirama) letters[i] = U'\u099C';
  return sulip::banglawords::toUtf8(letters);
}

// Whether `text` is `word` with the ya-phala of its first consonant, where
// it carries the inherent vowel and is said "e" (ব্যথা, ব্যস্ত), written
// as the E sign instead (বেথা, বেস্ত).
bool yaPhalaSpeltE(const std::string& text, const std::string& word) {
  const std::u32string letters = sulip::utf8ToUtf32(word);
  const bool saidE = letters.size() >= 4 && sulip::casual::isConsonant(letters[0]) &&
                     letters[1] == sulip::casual::kVirama && letters[2] == U'\u09AF' &&
                     sulip::casual::isConsonant(letters[3]);
  return saidE && sulip::utf8ToUtf32(text) == letters.substr(0, 1) + U'\u09C7' + letters.substr(3);
}

// The rules' text with "o" read as the inherent vowel where the word has the
// O sign (কথায় for কোথায়): typists type "o" for both.
bool onlyOForSignO(const std::string& word, const std::string& rules) {
  std::u32string withoutO = sulip::utf8ToUtf32(word);
  if (std::erase(withoutO, U'\u09CB') == 0) return false;
  return withoutO == sulip::utf8ToUtf32(rules);
}

  // A typed final "o" says the word ends in a spoken vowel: its O sign, the
  // inherent vowel speech keeps after a final cluster (sotto: সত্য), or the
  // one it keeps after the TA of a participle or adverb (মৃত, গঠিত, মত,
  // বিশেষত). A word that ends in a silent inherent vowel has such a key only
  // as its letters spelt out (purono for পূরণ), so the key goes to a word
  // that ends in the O it says (পুরোনো) unless the silent one is sixteen
  // times commoner.
bool endsInSpokenVowel(const std::string& word) {
  const std::u32string letters = sulip::utf8ToUtf32(word);
  if (letters.size() >= 2 && letters.back() == U'\u09A4') {
    const char32_t before = letters[letters.size() - 2];
    if (before == U'\u09BF' || before == U'\u09C3' || sulip::casual::isConsonant(before)) return true;
  }
  const std::string spelling = naturalSpelling(letters);
  return !spelling.empty() && std::string_view("aeiou").find(spelling.back()) != std::string_view::npos;
}

// A key as the table holds keys (not too long), or nothing.
std::string keyOf(const std::u32string& letters, const sulip::casual::Casual& way) {
  const std::vector<std::string> keys = sulip::casual::spellingsOf(letters, {way});
  return keys.empty() ? std::string() : keys.front();
}

// A word's spellings by ear: as said, and with every inherent vowel typed.
std::vector<sulip::casual::Casual> byEar() {
  std::vector<sulip::casual::Casual> ways(2);
  ways[1].allInherent = true;
  return ways;
}

}  // namespace

// The dictionary's forms that only its generator makes (DictionaryWords.h:
// the case and classifier forms of frequent nouns, the colloquial persons
// and tenses of frequent verbs in today's spelling: দোকানটা, কেটেছো), made
// as the dictionary builder makes them: its words that are neither
// hunspell-bn's, nor counted, nor the web list's.
std::vector<std::string> generatedForms(const std::vector<std::string>& dictionary,
                                        const std::vector<sulip::dictionarywords::FrequentWord>& frequent,
                                        const std::vector<std::string>& webAsRead,
                                        const std::vector<std::string>& web) {
  if (dictionary.empty()) return {};
  sulip::dictionarywords::Added added;
  const auto weighted = sulip::dictionarywords::weightedDictionaryWords(dictionary, frequent, webAsRead, added);
  std::set<std::string> ofText(dictionary.begin(), dictionary.end());
  ofText.insert(web.begin(), web.end());
  for (const auto& row : frequent) ofText.insert(row.word);
  std::vector<std::string> forms;
  for (const auto& entry : weighted)
    if (!ofText.count(entry.word)) forms.push_back(entry.word);
  return forms;
}

std::vector<std::pair<std::string, long>> readCounted(std::istream& list) {
  std::vector<std::pair<std::string, long>> words;
  std::set<std::string> seen;
  std::string line;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto tab = line.find('\t');
    const long count = tab == std::string::npos ? 0 : std::atol(line.c_str() + tab + 1);
    if (seen.insert(line.substr(0, tab)).second) words.emplace_back(line.substr(0, tab), count);
  }
  return words;
}

Selection::Selection(const Lexicon& lexicon, std::size_t wanted)
    : web(lexicon.web), dictionary(lexicon.dictionary), made(lexicon.generated.begin(), lexicon.generated.end()) {
  for (const auto& [word, count] : lexicon.counted) counts.emplace(word, count);
  words.assign(lexicon.counted.begin(), lexicon.counted.begin() + std::min(wanted, lexicon.counted.size()));
  countWebFinalOForms();
  countFamiliarSecondPersonO();
  std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  // The words a key's rules' text may be: the web list's words count only
  // for its own words' keys, since it holds casual misspellings too (তুমাকে).
  known.insert(dictionary.begin(), dictionary.end());
  for (const auto& [word, count] : words) known.insert(word);
  knownOrWeb = known;
  knownOrWeb.insert(web.begin(), web.end());
  rarest = words.empty() ? 1 : words.back().second;  // sorted, commonest first
  if (rarest < 1) rarest = 1;

  // The words of real text: counted, or of the web list.
  ofRealText.insert(web.begin(), web.end());
  for (const auto& [word, count] : words) ofRealText.insert(word);
  // Each key's commonest word that ends in the spoken vowel.
  for (const auto& [word, count] : words) {
    if (!endsInSpokenVowel(word)) continue;
    for (const std::string& key : casualSpellings(sulip::utf8ToUtf32(word)))
      if (key.ends_with("o") && spokenFinalO[key].second < count) spokenFinalO[key] = {word, count};
  }
  inDictionary.insert(dictionary.begin(), dictionary.end());
  webWords.insert(web.begin(), web.end());
  collectEverydayWords();
}

void Selection::run() {
  countedWordRows();
  everydayWordRows();
  lossyRows();
  lossiestRows();
  typedOutRows();
  misheardRows();
  shForSaRows();
}

void Selection::countWebFinalOForms() {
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
}

void Selection::countFamiliarSecondPersonO() {
  // Today's spelling writes the familiar second person of a verb with a
  // final O (রেখেছো, করছো, যাচ্ছো); a counted form in -ছ that the texts
  // write without it gets that form as well, counted as the web list's O
  // forms are.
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
}

  // `mark`, when given, is a third column for the review.
void Selection::give(const std::string& key, const std::string& word, bool dictionary) {
  taken.insert(key);
  owner[key] = word;
  rows_.push_back({key, word, dictionary});
}

void Selection::leave(const std::string& key, const std::string& word) { leftToRules_.push_back({key, word}); }

long Selection::countOf(const std::string& word) const {
  const auto found = counts.find(word);
  return found == counts.end() ? 0L : found->second;
}

// An uncounted word weighs a share of its counted stem (দোকানটা of দোকান:
// the word less an ending of up to five letters, the longest such stem;
// never the word less its final O, which is the same word in the older
// spelling), or nothing when it has none.
long Selection::weightOf(const std::u32string& letters) const {
  for (std::size_t ending = 1; ending <= 5 && letters.size() >= ending + 2; ++ending) {
    if (ending == 1 && letters.back() == U'\u09CB') continue;
    if (const auto stem = counts.find(sulip::banglawords::toUtf8(letters.substr(0, letters.size() - ending)));
        stem != counts.end())
      return std::max(1L, stem->second / kFormShare);
  }
  return 0;
}

// How common the rules' text of a key is against the word `meant`: its
// count; a word of hunspell-bn or the web list that the texts never
// counted is rare, not absent, and counts as the rarest counted word,
// unless it is `meant` misspelt (for a word only the web list holds, also
// with the E sign for a ya-phala said so: বেথা for ব্যথা).
long Selection::rulesCountAgainst(const std::string& rules, const std::string& meant) const {
  if (const auto found = counts.find(rules); found != counts.end()) return found->second;
  if (!known.count(rules) && yaPhalaSpeltE(rules, meant)) return 0;
  return knownOrWeb.count(rules) && !sameWord(rules, meant) ? rarest : 0;
}

bool Selection::saysAnotherWordsFinalO(const std::string& key, const std::string& word, long count) const {
  if (!key.ends_with("o") || endsInSpokenVowel(word)) return false;
  const auto found = spokenFinalO.find(key);
  if (found == spokenFinalO.end()) return false;
  const auto& [other, otherCount] = found->second;
  return otherCount * 16 > count && !variantsOfOneWord(other, word);
}

// Whether `longer`, which no text counts and which only lengthens the
// short I or U that `key` typed in `shorter` (আলমারী, দুরূদ for alomari,
// durud), is no likelier the word meant than `shorter`: it is likelier
// where hunspell-bn holds it and not `shorter` (রাজনীতি, not রাজনিতি), or
// its stem and not the stem of `shorter` (কর্মচারীদের of কর্মচারী),
// where the texts count its stem more often (ভূমিকায় of ভূমিকা) or its
// last part and not that of `shorter` (গ্রন্থসমূহ), or where
// the key types the long vowel doubled (noore: নূরে).
bool Selection::lengthensWithoutCause(const std::string& key, const std::string& shorter,
                                      const std::string& longer) const {
  if (counts.count(longer) || !onlyLengthensAVowel(shorter, longer)) return false;
  if (key.find("ee") != std::string::npos || key.find("oo") != std::string::npos) return false;
  // Of the same length, as only vowel signs differ: the word or its stem
  // less an ending of up to five letters (কর্মচারীদের of কর্মচারী).
  const std::u32string a = sulip::utf8ToUtf32(shorter), b = sulip::utf8ToUtf32(longer);
  for (std::size_t ending = 0; ending <= 5 && b.size() >= ending + 2; ++ending) {
    const bool longerHeld = inDictionary.count(sulip::banglawords::toUtf8(b.substr(0, b.size() - ending))) > 0;
    const bool shorterHeld = inDictionary.count(sulip::banglawords::toUtf8(a.substr(0, a.size() - ending))) > 0;
    if (longerHeld || shorterHeld) {
      if (!shorterHeld) return false;
      break;
    }
  }
  // A compound's counted last part (গ্রন্থসমূহ of সমূহ).
  for (std::size_t start = 1; start + 3 <= b.size(); ++start)
    if (counts.count(sulip::banglawords::toUtf8(b.substr(start))) &&
        !counts.count(sulip::banglawords::toUtf8(a.substr(start))))
      return false;
  return weightOf(b) <= weightOf(a);
}

// The rules' text of the key is no word, or the word `meant` misspelt, or
// a rarer counted spelling of it (a key the rules already turn into
// `meant` needs no row; a counted word is never a misspelling of a word
// only the web list holds).
bool Selection::rulesMakeNoWord(const std::string& key, const std::set<std::string>& words,
                                const std::string& meant) {
  const std::string rules = engine.transliterate(key);
  if (rules == meant || !words.count(rules)) return rules != meant;
  if (!counts.count(rules)) return sameWord(rules, meant) && !lengthensWithoutCause(key, rules, meant);
  return variantsOfOneWord(rules, meant) && countOf(rules) < countOf(meant);
}

// Whether `other` is a commoner spelling of the word `word` spells: the
// commoner counted one of the two, else of their stems with the same
// ending of up to three letters taken off (বাংলায় of বাংলা, beside বাঙলায়
// of the uncounted বাঙলা; a stem of four letters or more, not দূর of
// দূর্লভ).
bool Selection::commonerSpelling(const std::string& other, const std::string& word) const {
  const std::u32string a = sulip::utf8ToUtf32(other), b = sulip::utf8ToUtf32(word);
  for (std::size_t ending = 0; ending <= 3 && a.size() >= ending + 4 && b.size() >= ending + 4; ++ending) {
    const long countA = countOf(sulip::banglawords::toUtf8(a.substr(0, a.size() - ending)));
    const long countB = countOf(sulip::banglawords::toUtf8(b.substr(0, b.size() - ending)));
    if (countA > 0 || countB > 0) return countA > countB;
  }
  return false;
}

bool Selection::hasSpelling(const std::string& word, const std::string& key) {
  auto [at, fresh] = allSpellings.try_emplace(word);
  if (fresh)
    for (std::string& spelling : casualSpellings(sulip::utf8ToUtf32(word))) at->second.insert(std::move(spelling));
  return at->second.count(key) > 0;
}

// A key never goes to a spelling of a word where a commoner spelling of
// it has the key too, among all its casual spellings (banglai: বাংলায়,
// not বাঙলায়): that spelling takes it if it is an everyday word that the
// rules do not already spell, else no word does.
void Selection::giveUnlessCommonerSpelling(const std::string& key, const std::string& word) {
  std::vector<std::string> commoner;
  for (const std::string& other : spellingsOfOneWord[spellingFolded(word)])
    if (other != word && commonerSpelling(other, word) && hasSpelling(other, key)) commoner.push_back(other);
  if (commoner.empty()) return give(key, word);
  taken.insert(key);
  leave(key, word);
  if (commoner.size() == 1 && everydayWords.count(commoner.front()) &&
      engine.transliterate(key) != commoner.front())
    give(key, commoner.front());
}

// The verb forms the dictionary's generator makes in today's spelling
// with a medial O, where real text writes the stem so (ভালোবাসি beside the
// older ভালবাসি: at least four forms of the stem with O, half as many as
// without it), as DictionaryWords.h finds today's stem from the words of
// real text.
bool Selection::inTodaysSpelling(const std::u32string& letters) const {
  for (const auto* list : {&sulip::dictionarywords::endings::kVerbForms,
                           &sulip::dictionarywords::endings::kVerbFormsOfLowStems})
    for (const std::u32string& ending : *list) {
      if (letters.size() <= ending.size() || !letters.ends_with(ending)) continue;
      if (sulip::dictionarywords::isTodaysStem(letters.substr(0, letters.size() - ending.size()), ofRealText))
        return true;
    }
  return false;
}

// The words that are a held word itself with an ending (isFormOfKnownWord
// also takes one in another spelling); of them, the one whose held word
// extends every other's, where there is one: রোগীর is রোগী's, রোগির
// only রোগ's with a misspelt ending.
std::vector<std::string> Selection::formsOfTheWordItself(const std::vector<std::string>& words) const {
  std::vector<std::pair<std::string, std::u32string>> forms;  // a form and its longest held word
  for (const std::string& word : words) {
    const std::u32string letters = sulip::utf8ToUtf32(word);
    for (std::size_t ending = 1; ending <= 3 && letters.size() >= ending + 2; ++ending) {
      const std::u32string stem = letters.substr(0, letters.size() - ending);
      if (!inDictionary.count(sulip::banglawords::toUtf8(stem))) continue;
      forms.emplace_back(word, stem);
      break;
    }
  }
  for (const auto& [word, stem] : forms) {
    const bool extendsEveryOther = std::all_of(forms.begin(), forms.end(), [&](const auto& other) {
      return other.first == word || (other.second.size() < stem.size() && stem.starts_with(other.second));
    });
    if (extendsEveryOther) return std::vector<std::string>{word};
  }
  std::vector<std::string> all;
  for (const auto& form : forms) all.push_back(form.first);
  return all;
}

// A word only the web list holds is as common at most as the commonest
// counted word it may be a form of (বাসায় of বাসা, সাতে of সাত; a stem of
// three letters or more), or the rarest counted word: it keeps a lossy key
// only from a word less than sixteen times as common (basay stays বাসায়,
// sate is সাথে, tumar তোমার).
long Selection::webWeight(const std::string& word) const {
  const std::u32string letters = sulip::utf8ToUtf32(word);
  long weight = rarest;
  for (std::size_t ending = 1; ending <= 3 && letters.size() >= ending + 3; ++ending)
    if (const auto stem = counts.find(sulip::banglawords::toUtf8(letters.substr(0, letters.size() - ending)));
        stem != counts.end())
      weight = std::max(weight, stem->second);
  return weight;
}

bool Selection::webOnlyYields(const std::string& rules, long count) const {
  if (known.count(rules) || !knownOrWeb.count(rules)) return false;
  return webWeight(rules) * 16 < count;
}

// How common a word that stands against a lossy spelling is: its count,
// or for a form of a counted word its stem's; 0 for other words (a web
// misspelling: অনুষ্টান).
long Selection::standing(const std::string& other) const {
  if (const auto found = counts.find(other); found != counts.end()) return found->second;
  const long weight = knownOrForm.count(other) ? webWeight(other) : 0;
  return weight > rarest ? weight : 0;
}

// The lossy claim of `word` on `key` yields to the words that have the
// key as a usual spelling, unless it is sixteen times commoner than each
// (as webOnlyYields weighs them: kare stays করে, not the rare কাড়ে): the
// commonest of them takes it if it is a form of a counted word at least
// as common and the rules' text is no word; else the key stays the
// rules'. Returns whether it yielded.
bool Selection::yieldsToUsualSpelling(const std::string& key, const std::string& word, long count) {
  if (const auto at = owner.find(key); taken.count(key)) {
    // Taken by a word that stands against it: an older row for the lossy
    // word goes (bashay: বাসায়), not one a web misspelling took.
    if (at != owner.end() && at->second != word && standing(at->second) * 16 >= count)
      leave(key, word);
    return true;
  }
  const auto usual = usualOwners.find(key);
  if (usual == usualOwners.end() ||
      std::all_of(usual->second.begin(), usual->second.end(),
                  [&](const std::string& other) { return standing(other) * 16 < count; }))
    return false;
  taken.insert(key);
  leave(key, word);
  std::vector<std::pair<long, std::string>> byStem;
  for (const std::string& other : usual->second) byStem.emplace_back(webWeight(other), other);
  std::sort(byStem.rbegin(), byStem.rend());
  const bool alone = byStem.size() == 1 || byStem[1].first < byStem[0].first;
  if (alone && byStem[0].first >= count && rulesMakeNoWord(key, knownOrWeb, byStem[0].second))
    give(key, byStem[0].second);
  return true;
}

// The web list's words that the list does not count and the generator's
// forms (the everyday words), and what the passes look up about them.
void Selection::collectEverydayWords() {
  // The familiar second person of hunspell-bn's perfect and continuous verb
  // forms that the texts never counted (খেয়েছ, কেটেছ, হাসাচ্ছ) in today's
  // spelling with the final O, as countFamiliarSecondPersonO makes the
  // counted ones': -েছ but the literary -িতেছ (করিতেছ), and -চ্ছ after AA,
  // I or E (যাচ্ছ, দিচ্ছ; তুচ্ছ and স্বচ্ছ are no verbs).
  for (const std::string& word : dictionary) {
    const std::u32string letters = sulip::utf8ToUtf32(word);
    if (letters.size() < 4 || !letters.ends_with(kCha) || counts.count(word)) continue;
    const std::size_t n = letters.size();
    const bool perfect = letters[n - 2] == 0x09C7 && !letters.ends_with(U"\u09BF\u09A4\u09C7\u099B") &&
                         !letters.ends_with(U"\u0987\u09A4\u09C7\u099B");
    const bool continuous = n >= 5 && letters.ends_with(U"\u099A\u09CD\u099B") &&
                            (letters[n - 4] == 0x09BE || letters[n - 4] == 0x09BF || letters[n - 4] == 0x09C7);
    if (!perfect && !continuous) continue;
    const std::string withO = word + kSignO;
    if (!counts.count(withO) && !known.count(withO) && !webWords.count(withO)) made.insert(withO);
  }
  if (!dictionary.empty()) {
    for (const std::string& word : web)
      if (!counts.count(word) && sulip::dictionarywords::isAddableForm(word))
        everyday.emplace_back(word, sulip::utf8ToUtf32(word));
    for (const std::string& word : made)
      if (!counts.count(word)) everyday.emplace_back(word, sulip::utf8ToUtf32(word));
  }
  // The spellings of one word (বাংলায়, বাঙলায়), counted or everyday.
  for (const auto& [word, count] : words) spellingsOfOneWord[spellingFolded(word)].push_back(word);
  for (const auto& [word, letters] : everyday) spellingsOfOneWord[spellingFolded(word)].push_back(word);
  for (const auto& [word, letters] : everyday) everydayWords.insert(word);
  // The words of real text and the generator's forms: hunspell-bn's other
  // words are no rivals to a word real text shows.
  seenOrMade = ofRealText;
  seenOrMade.insert(made.begin(), made.end());
  // The web list's words that are forms of a known word (বাসায় of বাসা)
  // are words to a lossy key; its other words may be lossy misspellings.
  knownOrForm = known;
  knownOrForm.insert(made.begin(), made.end());
  for (const std::string& word : web)
    if (sulip::dictionarywords::isFormOfKnownWord(word, known)) knownOrForm.insert(word);
}

void Selection::countedWordRows() {
  for (const auto& [word, count] : words) {
    // A counted text that hunspell-bn lacks, written with YA where a word of
    // hunspell-bn (or one with an ending of a letter or two) has JA, is that
    // word as one text spells it: its keys are the word's (roja: রোজা, not
    // রোযা; namaj stays নামাজ).
    if (const std::string withJa = yaAsJa(word);
        withJa != word && !inDictionary.count(word) &&
        (inDictionary.count(withJa) || sulip::dictionarywords::endsAfterKnownWord(sulip::utf8ToUtf32(withJa),
                                                                                 inDictionary, 2)))
      continue;
    std::set<std::string> ofFormWithO;
    if (const std::string withO = word + kSignO; counts.count(withO)) {
      for (const std::string& key : casualSpellings(sulip::utf8ToUtf32(withO)))
        if (key.ends_with("o")) ofFormWithO.insert(key);
    }
    // "i" typed for a verb's final YYA (hoi: হয়) spells its first person
    // too (খাই beside খায়, চাই beside চায়): the typed letter says I, and
    // the texts count the third person far more often than chat types it.
    // Such a key goes to the first person unless the third is sixteen times
    // commoner (hoi stays হয়), the margin a lossy key needs.
    const std::string withI = firstPersonOf(word, ofRealText, known);
    std::set<std::string> ofFormWithI;
    if (!withI.empty()) {
      const auto found = counts.find(withI);
      const long countWithI = found != counts.end() ? found->second : rarest;
      if (count < 16 * countWithI)
        for (const std::string& key : casualSpellings(sulip::utf8ToUtf32(withI))) ofFormWithI.insert(key);
    }
    for (const std::string& key : casualSpellings(sulip::utf8ToUtf32(word))) {
      // A single letter stays the rules': it starts every word.
      if (key.size() < 2 || ofFormWithO.count(key) || taken.count(key)) continue;
      if (saysAnotherWordsFinalO(key, word, count)) continue;
      const std::string rules = engine.transliterate(key);
      const std::string& meant = ofFormWithI.count(key) ? withI : word;
      if (rules == meant) {
        taken.insert(key);
        owner[key] = meant;
        if (meant != word) leave(key, word);
        continue;
      }
      if (meant != word) {
        // The I word takes the key with the YYA word's claim against the
        // rules' text (chai: চাই, not ছাই).
        if (rulesCountAgainst(rules, meant) * 4 >= count) {
          leave(key, word);
          continue;
        }
        give(key, meant);
        continue;
      }
      long rulesCount = rulesCountAgainst(rules, word);
      // A rarer counted spelling of this word is this word, but for its form
      // with the final O where "o" was typed (kilo: কিলো, not কীল).
      if (rulesCount < count && variantsOfOneWord(rules, word) && !(key.ends_with("o") && counts.count(rules + kSignO)))
        rulesCount = 0;
      // So is a rarer counted text that hunspell-bn lacks and that is its
      // word with a sibilant spelt another way (মাংশ for মাংস): a misspelling.
      if (rulesCount < count && inDictionary.count(word) && !inDictionary.count(rules) &&
          sibilantsMisspelt(rules, word))
        rulesCount = 0;
      const bool finalO = key.ends_with("o") && word == rules + kSignO;
      // "o" for the O sign says nothing of which of the two the typist
      // meant: the commoner takes the key, with a margin for the rules'.
      const long ratio = onlyOForSignO(word, rules) ? 2 : 4;
      // Left to the rules' word; a rarer word can only lose to it as well.
      if (finalO ? rulesCount > 16 * count : rulesCount * ratio >= count) {
        leave(key, word);
        continue;
      }
      give(key, word);
    }
  }
}

void Selection::everydayWordRows() {
  // The generator's forms are words from here on.
  if (!dictionary.empty()) knownOrWeb.insert(made.begin(), made.end());
  // A word's spellings by ear, with the usual letters (bhalobasi for
  // ভালবাসি, also with every inherent vowel typed).
  const auto spellingsByEar = [](const std::string& word) {
    sulip::casual::Casual everyVowel;
    everyVowel.allInherent = true;
    const std::u32string letters = sulip::utf8ToUtf32(word);
    return std::set<std::string>{naturalSpelling(letters), naturalSpelling(letters, everyVowel)};
  };
  // Usual spellings before lossy ones: a lossy spelling never takes a key
  // that a usual spelling of another word has.
  // Only the commonest spellings of these words, so that the table, which
  // every start of the program reads, stays small.
  const auto spellings = [](const std::u32string& letters) { return casualSpellings(letters, kEverydaySpellings); };
  std::map<std::string, std::set<std::string>> wordsOfKey;
  std::map<std::string, long> weights;
  for (const auto& [word, letters] : everyday) {
    const long weight = weightOf(letters);
    weights[word] = weight;
    const bool todaysStem = letters.find(U'\u09CB') != std::u32string::npos && inTodaysSpelling(letters);
    for (const std::string& key : spellings(letters)) {
      if (key.size() < 2 || taken.count(key)) continue;
      // A generated form in today's spelling with the final O, where the
      // rules' text is the word in the older spelling (kheyecho: খেয়েছ),
      // takes the key unless the texts show the older far commoner.
      const std::string rules = engine.transliterate(key);
      // The web list's verb forms with today's final O likewise (-ছো, -লো,
      // -তো, -বো: খাবো, not খাব), where the older spelling is uncounted.
      const bool todaysO = key.ends_with("o") && word == rules + kSignO &&
                           (made.count(word) ? countOf(rules) <= 16 * weight
                                             : countOf(rules) == 0 && endsInVerbConsonant(rules));
      // And a verb form with today's O inside (valobasi: ভালোবাসি, not
      // ভালবাসি): the typist typed the vowel that today's spelling writes;
      // but the older spelling's own spellings by ear (bhalobasi) stay
      // the older spelling's, which the rules give.
      const bool todaysMedialO = todaysStem && rules == sulip::banglawords::toUtf8(
                                                           sulip::dictionarywords::withoutSignO(letters)) &&
                                 countOf(rules) <= 16 * weight &&
                                 !spellingsByEar(rules).count(key);
      // A word of hunspell-bn that real text shows, spelt by ear, outranks
      // one only hunspell-bn holds (dal: ডাল, not the rules' দাল, which
      // no text shows).
      const bool seenWord = webWords.count(word) && inDictionary.count(word);
      const auto& rivals = seenWord && naturalSpelling(letters) == key ? seenOrMade : knownOrWeb;
      if (todaysO || todaysMedialO || rulesMakeNoWord(key, rivals, word)) wordsOfKey[key].insert(word);
      else leave(key, word);
    }
  }
  for (auto [key, of] : wordsOfKey) {
    // A typed final "o" goes to the word's form with the O sign (khelecho:
    // খেলেছো, not খেলেছ).
    if (key.ends_with("o"))
      std::erase_if(of, [&](const std::string& word) { return of.count(word + kSignO) > 0; });
    // A word that only lengthens the short I or U the key typed in another
    // word that has the key yields to it, unless it has cause
    // (lengthensWithoutCause; chakrir: চাকরির, not চাকরীর).
    std::vector<std::string> lengthened;
    for (const std::string& word : of)
      if (std::any_of(of.begin(), of.end(),
                      [&](const std::string& shorter) { return lengthensWithoutCause(key, shorter, word); }))
        lengthened.push_back(word);
    for (const std::string& word : lengthened) of.erase(word);
    std::vector<std::string> held, formsOfHeld;
    for (const std::string& word : of) {
      if (inDictionary.count(word)) held.push_back(word);
      else if (of.size() > 1 && sulip::dictionarywords::isFormOfKnownWord(word, inDictionary))
        formsOfHeld.push_back(word);
    }
    taken.insert(key);
    if (of.size() == 1) {
      giveUnlessCommonerSpelling(key, *of.begin());
    } else if (held.size() == 1) {
      giveUnlessCommonerSpelling(key, held.front());
    } else if (held.empty() && formsOfHeld.size() == 1) {
      // A form of a word the dictionary holds (দুর্ঘটনায়), not a misspelling
      // of it (দূর্ঘটনায়).
      giveUnlessCommonerSpelling(key, formsOfHeld.front());
    } else if (const std::vector<std::string> ofHeldItself = formsOfTheWordItself(formsOfHeld);
               held.empty() && ofHeldItself.size() == 1) {
      // Of such forms, the one of the held word as it is spelt (কলকাতায়
      // of কলকাতা), not of it with an O sign added (কোলকাতায়), nor of its
      // stem with a misspelt ending (রোগীর, not রোগির).
      giveUnlessCommonerSpelling(key, ofHeldItself.front());
    } else {
      // Else the word whose stem is far commoner than every other's.
      std::vector<std::pair<long, std::string>> byWeight;
      for (const std::string& word : of) byWeight.emplace_back(weights[word], word);
      std::sort(byWeight.rbegin(), byWeight.rend());
      if (byWeight[0].first > 0 && byWeight[0].first >= 4 * byWeight[1].first)
        giveUnlessCommonerSpelling(key, byWeight[0].second);
    }
  }
}

void Selection::lossyRows() {
  // A lossy key that is a usual spelling of another word is that word's,
  // also beyond the first spellings an everyday word gets rows for (bashay:
  // sh for SA makes বাসায়, a form of বাসা; it is not ভাষায় with the
  // aspirate dropped). The everyday words' usual spellings that lossy
  // spellings of the list's words share:
  std::set<std::string> lossyKeys;
  for (const auto& [word, count] : words) {
    for (std::string& key : lossySpellings(sulip::utf8ToUtf32(word)))
      if (key.size() >= 2 && !taken.count(key)) lossyKeys.insert(std::move(key));
    for (std::string& key : lossiestSpellings(sulip::utf8ToUtf32(word)))
      if (key.size() >= 2 && !taken.count(key)) lossyKeys.insert(std::move(key));
  }
  for (const auto& [word, letters] : everyday) {
    // A form of a counted word (বাসায় of বাসা): a web word may be a lossy
    // misspelling (তুমাকে), and a word the texts never show, nor its stem,
    // is too rare to stand against one they count (sandhya: সন্ধ্যা, not
    // সান্ধ্য).
    if (!knownOrForm.count(word) || webWeight(word) <= rarest) continue;
    for (const std::string& key : casualSpellings(letters))
      if (lossyKeys.count(key)) usualOwners[key].insert(word);
  }
  for (const auto& [word, count] : words) {
    for (const std::string& key : lossySpellings(sulip::utf8ToUtf32(word))) {
      if (key.size() < 2 || yieldsToUsualSpelling(key, word, count)) continue;
      taken.insert(key);  // by the commonest word that has it, or by the rules' word
      if (rulesMakeNoWord(key, knownOrForm, word) || webOnlyYields(engine.transliterate(key), count))
        give(key, word);
      else leave(key, word);
    }
  }
}

void Selection::lossiestRows() {
  // "a" for the inherent vowel is also how AA is typed, and "n" for a
  // candrabindu how NA is: their keys go to no word whose rules' text is a
  // word even of the web list (base: বাসে), unless that word is only the
  // web list's and far rarer (webOnlyYields), nor to a rarer word than one
  // that took the key this way before (bandho: বন্ধ, not বাঁধ).
  for (const auto& [word, count] : words) {
    for (const std::string& key : lossiestSpellings(sulip::utf8ToUtf32(word))) {
      if (key.size() < 2 || yieldsToUsualSpelling(key, word, count)) continue;
      taken.insert(key);
      if (rulesMakeNoWord(key, knownOrWeb, word) || webOnlyYields(engine.transliterate(key), count))
        give(key, word);
      else leave(key, word);
    }
  }
}

void Selection::typedOutRows() {
  // "chh" for CHA and "aa" for AA type a letter out that "ch" and "a"
  // already say; the rules read them as CHA and HA, AA and A, pairs no word
  // has. So a word keeps such a spelling where the same spelling without it
  // gives the word (the rules' text, or the row the table gave it): every
  // word of the dictionary with "chh" (chhabbishe: ছাব্বিশে; also with every
  // inherent vowel typed: chhotobelay), the words of real text and the
  // generated forms with "aa", also beside "sh" for SA (baataash: বাতাস,
  // bhaalobaashi: ভালোবাসি; every word of the dictionary would double the
  // table).
  everyWord.insert(dictionary.begin(), dictionary.end());
  everyWord.insert(knownOrWeb.begin(), knownOrWeb.end());
  const std::vector<sulip::casual::Casual> byEar = builtinwords::byEar();
  std::vector<sulip::casual::Casual> byEarOrSh = byEar;
  byEarOrSh.emplace_back().sh = true;
  struct TypedOut {
    bool sulip::casual::Casual::*feature;
    std::u32string letters;  // what it types
    const std::set<std::string>& words;
    const std::vector<sulip::casual::Casual>& ways;
  };
  // "ch" for CA also types CA-CHA as "chh" (dekhachhilen: দেখাচ্ছিলেন), and
  // CA-CA is typed "cch" as if it were CA-CHA (uccho: উচ্চ).
  const TypedOut typedOut[] = {{&sulip::casual::Casual::chh, U"\u099B", everyWord, byEar},
                               {&sulip::casual::Casual::ch, U"\u099A\u09CD\u099B", everyWord, byEar},
                               {&sulip::casual::Casual::cch, U"\u099A\u09CD\u099A", everyWord, byEar},
                               {&sulip::casual::Casual::aa, U"\u09BE", seenOrMade, byEarOrSh}};
  for (const TypedOut& out : typedOut) {
    for (const std::string& word : out.words) {
      const std::u32string letters = sulip::utf8ToUtf32(word);
      if (letters.find(out.letters) == std::u32string::npos) continue;
      for (const sulip::casual::Casual& way : out.ways) {
        sulip::casual::Casual typed = way;
        typed.*out.feature = true;
        const std::string key = keyOf(letters, typed);
        const std::string plain = naturalSpelling(letters, way);
        if (key.empty() || key == plain || taken.count(key) || !rulesMakeNoWord(key, knownOrWeb, word)) continue;
        const auto plainOwner = owner.find(plain);
        const bool plainMeansWord = plainOwner != owner.end()
                                        ? plainOwner->second == word
                                        : !taken.count(plain) && engine.transliterate(plain) == word;
        if (plainMeansWord) give(key, word, true);
      }
    }
  }
}

void Selection::misheardRows() {
  const std::vector<sulip::casual::Casual> byEar = builtinwords::byEar();
  // A word's spelling by ear whose rules' text is no word at all but the
  // word with a sound spelt the other way (a short I for the long, NA for
  // NNA, SHA for SSA, JA for YA, RA for RRA, a candrabindu left out:
  // mudrasfiti, মুদ্রাস্ফিতি for মুদ্রাস্ফীতি) means that word, where no
  // other word has the key; failing that, the word with two consonants
  // joined or apart where the rules' text has them the other way (osabdhan,
  // অসাব্ধান for অসাবধান: the typist cannot type the silent vowel between
  // them).
  const auto soundsFolded = [](const std::string& word, bool joinedOrApart) {
    std::u32string out = sulip::casual::confusablesFolded(sulip::utf8ToUtf32(word));
    for (char32_t& c : out) {
      if (c == U'\u09B7') c = U'\u09B6';
      else if (c == U'\u09AF') c = U'\u099C';
      else if (c == U'\u09DC') c = U'\u09B0';
    }
    if (joinedOrApart) std::erase(out, sulip::casual::kVirama);
    return out;
  };
  for (const bool joinedOrApart : {false, true}) {
    std::map<std::string, std::set<std::string>> misspeltBy;
    for (const std::string& word : everyWord) {
      const std::u32string letters = sulip::utf8ToUtf32(word);
      for (const sulip::casual::Casual& way : byEar) {
        const std::string key = keyOf(letters, way);
        if (key.size() < 2 || taken.count(key)) continue;
        const std::string rules = engine.transliterate(key);
        if (rules != word && !knownOrWeb.count(rules) &&
            soundsFolded(rules, joinedOrApart) == soundsFolded(word, joinedOrApart))
          misspeltBy[key].insert(word);
      }
    }
    // A key two words claim goes to neither, nor in the looser round.
    for (const auto& [key, words] : misspeltBy) {
      taken.insert(key);
      if (words.size() == 1) give(key, *words.begin(), true);
    }
  }
}

void Selection::shForSaRows() {
  const std::vector<sulip::casual::Casual> byEar = builtinwords::byEar();
  // Last, SA is said "sh" but before a dental or a stop, so "sh" is how a
  // typist spells it by ear (hashchi: হাসছি, boshbo: বসব), which the rules
  // read as SHA: such a key means what the same spelling with "s" gives,
  // where that is the word or its spelling without the O sign (bosbo: বসব,
  // of বসবো) and the rules' text of the key is no word. It comes after every
  // word's own spelling by ear had its turn (bhashit: ভাষিত, not ভাসিত).
  for (const std::string& word : everyWord) {
    const std::u32string letters = sulip::utf8ToUtf32(word);
    if (letters.find(U'\u09B8') == std::u32string::npos) continue;
    for (const sulip::casual::Casual& way : byEar) {
      sulip::casual::Casual typed = way;
      typed.sh = true;
      const std::string key = keyOf(letters, typed);
      const std::string plain = naturalSpelling(letters, way);
      if (key.empty() || key == plain || taken.count(key)) continue;
      const auto plainOwner = owner.find(plain);
      const std::string meant = plainOwner != owner.end() ? plainOwner->second
                                : taken.count(plain)      ? std::string()
                                                          : engine.transliterate(plain);
      const auto meantLetters = sulip::utf8ToUtf32(meant);
      if (meant.empty() || !everyWord.count(meant) ||
          sulip::dictionarywords::withoutSignO(meantLetters) != sulip::dictionarywords::withoutSignO(letters) ||
          !rulesMakeNoWord(key, knownOrWeb, meant))
        continue;
      give(key, meant, true);
    }
  }
}

}  // namespace sulip::builtinwords

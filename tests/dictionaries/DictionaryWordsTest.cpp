// The words of the prebuilt dictionary: hunspell-bn's list with the forms of
// real text it lacks, checked to be Bangla words (tools/DictionaryWords.h).

#include "tools/DictionaryWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "dictionaries/PrebuiltDictionaryBuilder.h"
#include "tools/TesseractWordList.h"

#include <marisa.h>

namespace sulip::test {
namespace {

using dictionarywords::isAddableForm;

TEST(DictionaryWords, FormsOfRealTextAreCheckedToBeWords) {
  const struct {
    const char* text;
    bool addable;
  } cases[] = {
      {"\u0986\u099B\u09CB", true},                              // আছো
      {"\u09AD\u09BE\u09B2\u09CB\u09AC\u09BE\u09B8\u09BF", true},  // ভালোবাসি
      {"\u09B8\u09AE\u09DF", true},                              // সময় with YYA as one code point
      {"\u09B8\u09AE\u09AF\u09BC", false},                       // the same with a separate nukta
      {"\u0995\u09C7\u09BE\u09A8", false},                       // O in two code points
      {"\u09BF\u0995", false},                                   // a sign without its letter
      {"\u0998\u099F\u09C7\u099B\u09C7\u0983", false},           // a visarga used as a colon
      {"\u09B8\u09F0\u09C1", false},                             // an Assamese letter
      {"\u09AA\u09CD\u09B0\u09AD\u09CD\u200C", false},           // a visible virama at the end
      {"file", false},
      {"\u0995", false},                                         // one letter
      {"\xE0\xA6", false},                                       // broken UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(isAddableForm(c.text), c.addable) << c.text;
}

TEST(DictionaryWords, AddsTheMissingFormsOnceAndWeightsFrequentOnes) {
  // আছে করা ভালবাসি আছ
  const std::vector<std::string> hunspell = {"\u0986\u099B\u09C7", "\u0995\u09B0\u09BE",
                                             "\u09AD\u09BE\u09B2\u09AC\u09BE\u09B8\u09BF", "\u0986\u099B"};
  const std::vector<dictionarywords::FrequentWord> frequent = {{"\u0995\u09B0\u09BE", 8}, {"\u0986\u099B\u09CB", 2},
                                                              {"abc", 50}};
  // আছো (আছ with an ending), ভালোবাসি (ভালবাসি in today's spelling), then
  // noise: a sign without its letter, a short name, a word of no known stem.
  const std::vector<std::string> web = {"\u0986\u099B\u09CB", "\u09AD\u09BE\u09B2\u09CB\u09AC\u09BE\u09B8\u09BF",
                                        "\u09BF\u0995", "\u09A4\u09AE\u09BE",
                                        "\u09B0\u09BE\u09AC\u09CD\u09AC\u09BE\u09A8\u09C0"};
  dictionarywords::Added added;
  const std::vector<std::string> words = dictionarywords::dictionaryWords(hunspell, frequent, web, added);
  EXPECT_EQ(added.fromText, 2u);
  EXPECT_EQ(added.rejected, 1u);   // "abc"
  EXPECT_EQ(added.unrelated, 3u);
  const auto count = [&](const std::string& w) { return std::count(words.begin(), words.end(), w); };
  EXPECT_EQ(count("\u0995\u09B0\u09BE"), 4);  // once, and once more for each doubling of 8
  EXPECT_EQ(count("\u0986\u099B\u09CB"), 2);
  EXPECT_EQ(count("\u09AD\u09BE\u09B2\u09CB\u09AC\u09BE\u09B8\u09BF"), 1);
  EXPECT_EQ(count("abc"), 0);
}

// The inflected forms of frequent words: endings suit the word's class, read
// off the forms already known, and short words take none.
TEST(DictionaryWords, InflectsFrequentNounsByTheFormsTheyHave) {
  const std::string chhele = "\u099B\u09C7\u09B2\u09C7";  // ছেলে, a noun with -er, -ke and -der known
  const std::string kolom = "\u0995\u09B2\u09AE";          // কলম, one case form only
  const std::string boi = "\u09AC\u0987";                  // বই, too short
  const std::string page = "\u09AA\u09BE\u09A4\u09BE\u099F\u09BF";  // পাতাটি, already has a classifier
  const std::string loka = "\u09B2\u09CB\u0995\u0997\u09A3";        // লোকগণ, already a plural
  const std::vector<dictionarywords::FrequentWord> frequent = {{chhele, 9}, {kolom, 8}, {boi, 7}, {page, 6},
                                                              {loka, 5}};
  const std::set<std::string> known = {
      chhele + "\u09B0", chhele + "\u0995\u09C7", chhele + "\u09A6\u09C7\u09B0",    // ছেলের ছেলেকে ছেলেদের
      kolom + "\u09C7\u09B0",                                                        // কলমের
      boi + "\u09DF\u09C7\u09B0", boi + "\u0995\u09C7", boi + "\u09DF\u09C7",        // বইয়ের বইকে বইয়ে
      page + "\u09B0", page + "\u0995\u09C7",                                        // পাতাটির পাতাটিকে
      loka + "\u09C7\u09B0", loka + "\u0995\u09C7",                                  // লোকগণের লোকগণকে
      "\u09AA\u09BE\u09A4\u09BE", "\u09B2\u09CB\u0995",                              // পাতা লোক, their stems
  };
  std::vector<std::string> forms = dictionarywords::inflectedForms(frequent, known);
  std::sort(forms.begin(), forms.end());
  std::vector<std::string> expected = {
      "\u099B\u09C7\u09B2\u09C7\u09A4\u09C7",                    // ছেলেতে
      "\u099B\u09C7\u09B2\u09C7\u099F\u09BE",                    // ছেলেটা
      "\u099B\u09C7\u09B2\u09C7\u099F\u09BF",                    // ছেলেটি
      "\u099B\u09C7\u09B2\u09C7\u099F\u09BE\u09B0",              // ছেলেটার
      "\u099B\u09C7\u09B2\u09C7\u099F\u09BE\u0995\u09C7",        // ছেলেটাকে
      "\u099B\u09C7\u09B2\u09C7\u0997\u09C1\u09B2\u09CB",        // ছেলেগুলো
      "\u099B\u09C7\u09B2\u09C7\u0997\u09C1\u09B2\u09BF",        // ছেলেগুলি
      "\u099B\u09C7\u09B2\u09C7\u09B0\u09BE",                    // ছেলেরা, as ছেলেদের is known
  };
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(forms, expected);
}

// A frequent noun takes the classifiers unless it is of a class that is not
// counted (abstract nouns, adjectives, adverbs of place, verbal nouns, case
// forms of a short word), or real text says it with a classifier all the
// same; a bare -টা is no such evidence. Its case forms it takes either way.
TEST(DictionaryWords, OnlyCountedNounsTakeClassifiers) {
  const std::string dokan = "\u09A6\u09CB\u0995\u09BE\u09A8";                             // দোকান
  const std::string shadhin = "\u09B8\u09CD\u09AC\u09BE\u09A7\u09C0\u09A8";               // স্বাধীন
  const std::string shadhinota = shadhin + "\u09A4\u09BE";                                   // স্বাধীনতা
  const std::string dayitto = "\u09A6\u09BE\u09DF\u09BF\u09A4\u09CD\u09AC";               // দায়িত্ব
  const std::string gurutto = "\u0997\u09C1\u09B0\u09C1\u09A4\u09CD\u09AC";               // গুরুত্ব
  const std::string shekhan = "\u09B8\u09C7\u0996\u09BE\u09A8";                           // সেখান
  const std::string kora = "\u0995\u09B0\u09BE";                                           // করা
  const std::string bastob = "\u09AC\u09BE\u09B8\u09CD\u09A4\u09AC";                       // বাস্তব
  const std::string shikkhok = "\u09B6\u09BF\u0995\u09CD\u09B7\u0995";                     // শিক্ষক
  const std::string tar = "\u09A4\u09BE\u09B0";                                            // তার
  const std::string ta = "\u099F\u09BE", guli = "\u0997\u09C1\u09B2\u09BF", gulo = "\u0997\u09C1\u09B2\u09CB";
  const std::string er = "\u09C7\u09B0", e = "\u09C7", r = "\u09B0", y = "\u09DF", ke = "\u0995\u09C7";
  std::vector<dictionarywords::FrequentWord> frequent;
  std::set<std::string> known;
  // Each with its genitive and locative known: two case forms make a noun.
  for (const std::string& consonantFinal : {dokan, dayitto, gurutto, shekhan, bastob, shikkhok, tar}) {
    frequent.push_back({consonantFinal, 9});
    known.insert({consonantFinal + er, consonantFinal + e});
  }
  for (const std::string& aaFinal : {shadhinota, kora}) {
    frequent.push_back({aaFinal, 9});
    known.insert({aaFinal + r, aaFinal + y});
  }
  known.insert({
      shadhin,                                                // স্বাধীন: স্বাধীনতা is its abstract noun
      dayitto + guli,                                         // দায়িত্বগুলি
      kora + ta, "\u0995\u09B0\u09A4\u09C7",                // করাটা, করতে: করা is a verbal noun
      bastob + "\u09A4\u09BE",                               // বাস্তবতা: বাস্তব is an adjective
      shikkhok + "\u09A4\u09BE", shikkhok + "\u09A6\u09C7\u09B0",  // শিক্ষকতা, but শিক্ষকদের
      "\u09A4\u09BE",                                        // তা: তার is its genitive
  });
  const std::vector<std::string> forms = dictionarywords::inflectedForms(frequent, known);
  const auto made = [&](const std::string& form) { return std::find(forms.begin(), forms.end(), form) != forms.end(); };
  const struct {
    std::string form;
    bool made;
  } cases[] = {
      {dokan + ta, true},          // দোকানটা
      {dokan + gulo, true},        // দোকানগুলো
      {shadhinota + gulo, false},  // স্বাধীনতাগুলো
      {shadhinota + ke, true},     // স্বাধীনতাকে
      {dayitto + gulo, true},      // দায়িত্বগুলো
      {gurutto + ta, false},       // গুরুত্বটা
      {shekhan + gulo, false},     // সেখানগুলো
      {kora + gulo, false},        // করাগুলো
      {bastob + ta, false},        // বাস্তবটা
      {shikkhok + "\u099F\u09BF", true},  // শিক্ষকটি
      {tar + gulo, false},         // তারগুলো
  };
  for (const auto& c : cases) EXPECT_EQ(made(c.form), c.made) << c.form;
}

// Of two spellings of a noun that differ the way Bangla spellings vary (ং/ঙ,
// ি/ী), only the commoner takes generated forms: the commoner by the
// frequency list, and where neither is in it, by the forms real text holds.
TEST(DictionaryWords, InflectsOnlyTheCommonerSpellingOfANoun) {
  const std::string bangla = "\u09AC\u09BE\u0982\u09B2\u09BE";    // বাংলা
  const std::string bangla2 = "\u09AC\u09BE\u0999\u09B2\u09BE";   // বাঙলা
  const std::string bari = "\u09AC\u09BE\u09DC\u09BF";             // বাড়ি
  const std::string bari2 = "\u09AC\u09BE\u09DC\u09C0";            // বাড়ী
  const std::string r = "\u09B0", ke = "\u0995\u09C7", y = "\u09DF", te = "\u09A4\u09C7";
  const std::vector<dictionarywords::FrequentWord> frequent = {{bangla, 36}, {bangla2, 2}};
  // বাড়ি and বাড়ী are in no frequency list: real text holds বাড়ির বাড়িতে, and only বাড়ীর.
  const std::set<std::string> attested = {bari, bari + r, bari + te, bari2, bari2 + r};
  std::set<std::string> known = attested;
  known.insert({bangla, bangla + r, bangla + ke, bangla2, bangla2 + r, bangla2 + ke});
  const std::vector<std::string> forms = dictionarywords::inflectedForms(frequent, known, attested);
  const auto made = [&](const std::string& form) { return std::find(forms.begin(), forms.end(), form) != forms.end(); };
  const struct {
    std::string form;
    bool made;
  } cases[] = {
      {bangla + y, true},    // বাংলায়
      {bangla2 + y, false},  // বাঙলায়
      {bari + ke, true},     // বাড়িকে
      {bari2 + ke, false},   // বাড়ীকে
  };
  for (const auto& c : cases) EXPECT_EQ(made(c.form), c.made) << c.form;
}

// Verb stems take the colloquial persons and tenses in today's spelling; a
// stem in AA says its perfect with E, one in I or U leaves the present forms
// that change its vowel to real text; a stem ending in AA (পাঠা) keeps it and
// says its perfect in -িয়ে where real text does; a short one (খা) takes none.
TEST(DictionaryWords, InflectsVerbStemsInTheirPersonsAndTenses) {
  // The evidence of a verb stem: -chi, -lam, -te and -be known.
  const auto verb = [](const std::string& stem) {
    return std::vector<std::string>{stem + "\u099B\u09BF", stem + "\u09B2\u09BE\u09AE", stem + "\u09A4\u09C7",
                                    stem + "\u09AC\u09C7"};
  };
  const std::string kor = "\u0995\u09B0";                 // কর
  const std::string rakh = "\u09B0\u09BE\u0996";          // রাখ
  const std::string likh = "\u09B2\u09BF\u0996";          // লিখ
  const std::string as = "\u0986\u09B8";                  // আস
  const std::string kha = "\u0996\u09BE";                 // খা, ends in a vowel
  std::set<std::string> known;
  for (const std::string& stem : {kor, rakh, likh, as, kha})
    for (const std::string& form : verb(stem)) known.insert(form);
  known.insert("\u0995\u09B0\u09B2");  // করল, the older spelling of করলো
  // Stems in AA: পাঠা and জন্মা with their past, infinitive and future;
  // only পাঠা says its participle in -িয়ে (পাঠিয়ে).
  const std::string pathha = "\u09AA\u09BE\u09A0\u09BE";          // পাঠা
  const std::string jonma = "\u099C\u09A8\u09CD\u09AE\u09BE";    // জন্মা
  for (const std::string& stem : {pathha, jonma})
    for (const char* ending : {"\u09B2\u09BE\u09AE", "\u09A4\u09C7", "\u09AC\u09C7"}) known.insert(stem + ending);
  known.insert("\u09AA\u09BE\u09A0\u09BF\u09DF\u09C7");  // পাঠিয়ে
  std::vector<dictionarywords::FrequentWord> frequent;
  for (const std::string& stem : {kor, rakh, likh, as, kha}) frequent.push_back({stem + "\u099B\u09BF", 10});
  frequent.push_back({pathha + "\u09A4\u09C7", 9});  // পাঠাতে
  frequent.push_back({jonma + "\u09AC\u09C7", 8});   // জন্মাবে
  const std::vector<std::string> forms = dictionarywords::inflectedForms(frequent, known);
  const auto made = [&](const char* form) { return std::find(forms.begin(), forms.end(), form) != forms.end(); };

  const struct {
    const char* form;
    bool made;
  } cases[] = {
      {"\u0995\u09B0\u09BF", true},                          // করি
      {"\u0995\u09B0\u09CB", true},                          // করো
      {"\u0995\u09B0\u09C7\u09A8", true},                    // করেন
      {"\u0995\u09B0\u09C1\u09A8", true},                    // করুন
      {"\u0995\u09B0\u099B\u09CB", true},                    // করছো
      {"\u0995\u09B0\u09C7\u099B\u09BF", true},              // করেছি
      {"\u0995\u09B0\u09C7\u099B\u09CB", true},              // করেছো
      {"\u0995\u09B0\u09B2\u09C7", true},                    // করলে
      {"\u0995\u09B0\u09B2\u09CB", true},                    // করলো
      {"\u0995\u09B0\u09A4\u09BE\u09AE", true},              // করতাম
      {"\u0995\u09B0\u09AC\u09CB", true},                    // করবো
      {"\u0995\u09B0\u099B\u09BF\u09B2\u09BE\u09AE", true},  // করছিলাম
      {"\u0995\u09B0\u099B\u09BF", false},                   // করছি, known already
      {"\u09B0\u09C7\u0996\u09C7\u099B\u09BF", true},        // রেখেছি
      {"\u09B0\u09C7\u0996\u09C7", true},                    // রেখে
      {"\u09B0\u09BE\u0996\u09C7", true},                    // রাখে
      {"\u09B0\u09BE\u0996\u09C7\u099B\u09BF", false},       // রাখেছি: no such word
      {"\u09B0\u09BE\u0996\u09CB", true},                    // রাখো
      {"\u09B2\u09BF\u0996\u09C7\u099B\u09BF", true},        // লিখেছি
      {"\u09B2\u09BF\u0996\u09AC\u09CB", true},              // লিখবো
      {"\u09B2\u09BF\u0996\u09C7\u09A8", false},             // the present says লেখেন
      // the past denied
      {"\u0995\u09B0\u09BF\u09A8\u09BF", true},              // করিনি
      {"\u0995\u09B0\u09CB\u09A8\u09BF", true},              // করোনি
      {"\u0995\u09B0\u09C7\u09A8\u09BF", true},              // করেনি
      {"\u0995\u09B0\u09C7\u09A8\u09A8\u09BF", true},        // করেননি
      {"\u09B2\u09BF\u0996\u09BF\u09A8\u09BF", true},        // লিখিনি
      {"\u09B2\u09BF\u0996\u09C7\u09A8\u09BF", false},       // it says লেখেনি
      {"\u09AA\u09BE\u09A0\u09BE\u0987\u09A8\u09BF", true},  // পাঠাইনি
      {"\u09AA\u09BE\u09A0\u09BE\u09DF\u09A8\u09BF", true},  // পাঠায়নি
      {"\u098F\u09B8\u09C7\u099B\u09BF", true},              // এসেছি
      {"\u0986\u09B8\u09C7\u099B\u09BF", false},             // আসেছি: no such word
      {"\u0996\u09BE\u09AC\u09CB", false},                   // খাবো: খা changes as it inflects (খেয়েছি)
      {"\u09AA\u09BE\u09A0\u09BE\u099A\u09CD\u099B\u09BF", true},              // পাঠাচ্ছি
      {"\u09AA\u09BE\u09A0\u09BE\u09B2\u09CB", true},                          // পাঠালো
      {"\u09AA\u09BE\u09A0\u09BE\u09AC\u09CB", true},                          // পাঠাবো
      {"\u09AA\u09BE\u09A0\u09BF\u09DF\u09C7\u099B\u09BF", true},              // পাঠিয়েছি
      {"\u099C\u09A8\u09CD\u09AE\u09BE\u09B2\u09CB", true},                    // জন্মালো
      {"\u099C\u09A8\u09CD\u09AE\u09BF\u09DF\u09C7\u099B\u09BF", false},        // জন্মিয়েছি: it says জন্মেছি
  };
  for (const auto& c : cases) EXPECT_EQ(made(c.form), c.made) << c.form;
}

// Where real text writes a verb stem in today's spelling with O, its forms
// are made in that spelling; a few forms of an old phonetic spelling are not
// enough.
TEST(DictionaryWords, InflectsAVerbInTodaysSpellingWhereTextHasIt) {
  const std::string older = "\u09AD\u09BE\u09B2\u09AC\u09BE\u09B8";           // ভালবাস
  const std::string today = "\u09AD\u09BE\u09B2\u09CB\u09AC\u09BE\u09B8";     // ভালোবাস
  const std::string bol = "\u09AC\u09B2";                                     // বল
  std::set<std::string> known;
  for (const std::string& stem : {older, bol})
    for (const char* ending : {"\u099B\u09BF", "\u09B2\u09BE\u09AE", "\u09A4\u09C7", "\u09AC\u09C7", "\u09BF",
                               "\u09C7"})
      known.insert(stem + ending);
  // ভালোবাসি ভালোবাসে ভালোবাসতে ভালোবাসবে in real text; of বোল only বোলে and বোলো.
  const std::set<std::string> attested = {today + "\u09BF", today + "\u09C7", today + "\u09A4\u09C7",
                                          today + "\u09AC\u09C7", "\u09AC\u09CB\u09B2\u09C7",
                                          "\u09AC\u09CB\u09B2\u09CB"};
  known.insert(attested.begin(), attested.end());
  const std::vector<dictionarywords::FrequentWord> frequent = {{older + "\u099B\u09BF", 9}, {bol + "\u099B\u09BF", 8}};
  const std::vector<std::string> forms = dictionarywords::inflectedForms(frequent, known, attested);
  const auto made = [&](const std::string& form) { return std::find(forms.begin(), forms.end(), form) != forms.end(); };
  EXPECT_TRUE(made(today + "\u099B\u09BF"));                                  // ভালোবাসছি
  EXPECT_TRUE(made("\u09AD\u09BE\u09B2\u09CB\u09AC\u09C7\u09B8\u09C7\u099B\u09BF"));  // ভালোবেসেছি
  EXPECT_FALSE(made(older + "\u099B\u09CB"));                                 // ভালবাসছো, the older spelling
  EXPECT_TRUE(made(bol + "\u099B\u09CB"));                                    // বলছো
  EXPECT_FALSE(made("\u09AC\u09CB\u09B2\u099B\u09BF"));                       // বোলছি
}

// Generated forms weigh nothing. The completions of a key, taken as the
// typing engine takes them (the first four of a predictive search), begin
// with the key's own word and list the words of real text as they came
// without the generated forms; a short key's rows hold no generated form
// while real text has words enough, and a key with few has them after its
// own. The fixture is a stem with the colloquial forms hunspell-bn holds in
// the older spelling, short words with a form or two, and a noun.
TEST(DictionaryWords, GeneratedFormsDoNotCrowdTheRowsOfShortKeys) {
  const std::string kor = "\u0995\u09B0";        // কর
  const std::string mach = "\u09AE\u09BE\u099B";  // মাছ
  std::vector<std::string> hunspell = {
      "\u0986\u09AE\u09BF", "\u0986\u09AE\u09BF\u0993", "\u0986\u09AE\u09BE\u09B0",  // আমি আমিও আমার
      "\u0995\u09BF", "\u0995\u09BF\u099B\u09C1",                                    // কি কিছু
      "\u09AF\u09BE\u09AC", "\u09AF\u09BE\u09AC\u09C7",                              // যাব যাবে
      "\u09A4\u09C1\u09AE\u09BF", "\u09A4\u09C1\u09AE\u09BF\u0993",                  // তুমি তুমিও
      kor, kor + "\u09AE", kor + "\u09A3", kor + "\u09BE",                            // কর করম করণ করা
      mach, mach + "\u09C7", mach + "\u09C7\u09B0",                                  // মাছ মাছে মাছের
  };
  // করছি করছ করছে করছেন করছিল করছিলাম করছিলে করছিলেন করল করলাম করলে করলেন
  // করত করতাম করতে করতেন করব করবে করবেন করে করেন করেছি করেছে করি
  for (const char* ending :
       {"\u099B\u09BF", "\u099B", "\u099B\u09C7", "\u099B\u09C7\u09A8", "\u099B\u09BF\u09B2",
        "\u099B\u09BF\u09B2\u09BE\u09AE", "\u099B\u09BF\u09B2\u09C7", "\u099B\u09BF\u09B2\u09C7\u09A8", "\u09B2",
        "\u09B2\u09BE\u09AE", "\u09B2\u09C7", "\u09B2\u09C7\u09A8", "\u09A4", "\u09A4\u09BE\u09AE", "\u09A4\u09C7",
        "\u09A4\u09C7\u09A8", "\u09AC", "\u09AC\u09C7", "\u09AC\u09C7\u09A8", "\u09C7", "\u09C7\u09A8",
        "\u09C7\u099B\u09BF", "\u09C7\u099B\u09C7", "\u09BF"})
    hunspell.push_back(kor + ending);
  const std::vector<dictionarywords::FrequentWord> frequent = {
      {"\u0986\u09AE\u09BF", 64}, {kor + "\u099B\u09BF", 32}, {"\u09A4\u09C1\u09AE\u09BF", 16},
      {"\u09AF\u09BE\u09AC", 8}, {mach, 4}};
  dictionarywords::Added added;
  const auto weighted = dictionarywords::weightedDictionaryWords(hunspell, frequent, {}, added);
  ASSERT_GT(added.inflected, 20u);
  std::vector<std::string> words, realWords;
  std::vector<float> weights, realWeights;
  std::set<std::string> generated;
  for (const auto& [word, weight] : weighted) {
    words.push_back(word);
    weights.push_back(weight);
    if (weight == dictionarywords::kGeneratedFormWeight) {
      generated.insert(word);
    } else {
      realWords.push_back(word);
      realWeights.push_back(weight);
    }
  }
  marisa::Trie trie, realTrie;
  buildPrebuiltDictionary(words, weights, trie);
  buildPrebuiltDictionary(realWords, realWeights, realTrie);
  const auto rowsOf = [](const marisa::Trie& dictionary, const std::string& key) {
    marisa::Agent agent;
    agent.set_query(key.data(), key.size());
    std::vector<std::string> rows;
    while (rows.size() < 4 && dictionary.predictive_search(agent)) rows.emplace_back(agent.key().ptr(), agent.key().length());
    return rows;
  };

  // ami, ki, kor, jab, tumi as the rules spell them: the rows are those of
  // real text alone.
  for (const std::string key : {"\u0986\u09AE\u09BF", "\u0995\u09BF", kor.c_str(), "\u09AF\u09BE\u09AC",
                                "\u09A4\u09C1\u09AE\u09BF"}) {
    const std::vector<std::string> rows = rowsOf(trie, key);
    ASSERT_FALSE(rows.empty()) << key;
    EXPECT_EQ(rows.front(), key);
    EXPECT_EQ(rows, rowsOf(realTrie, key)) << key;
  }
  // মাছ has two forms of real text; its generated forms (মাছটা, মাছকে...) follow them.
  const std::vector<std::string> rows = rowsOf(trie, mach);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 3), rowsOf(realTrie, mach));
  EXPECT_TRUE(generated.count(rows[3])) << rows[3];
  EXPECT_TRUE(generated.count(mach + "\u099F\u09BE"));  // মাছটা
}

// hunspell-bn's literary verb forms are left out unless real text holds them;
// a word that only looks like one (a stem without verb forms) stays.
TEST(DictionaryWords, LeavesOutLiteraryVerbFormsNoTextHolds) {
  const std::string korite = "\u0995\u09B0\u09BF\u09A4\u09C7";                   // করিতে
  const std::string koriyachhi = "\u0995\u09B0\u09BF\u09DF\u09BE\u099B\u09BF";   // করিয়াছি
  const std::string janail = "\u099C\u09BE\u09A8\u09BE\u0987\u09B2";             // জানাইল
  const std::string mile = "\u09AE\u09BF\u09B2\u09C7";                           // মিলে: ম has no verb forms
  const std::string korilam = "\u0995\u09B0\u09BF\u09B2\u09BE\u09AE";            // করিলাম, in the frequency list
  const std::vector<std::string> hunspell = {
      korite, koriyachhi, janail, mile, korilam,
      "\u0995\u09B0\u09A4\u09C7", "\u0995\u09B0\u09B2\u09BE\u09AE", "\u0995\u09B0\u09AC\u09C7",  // করতে করলাম করবে
      "\u099C\u09BE\u09A8\u09BE\u09A4\u09C7", "\u099C\u09BE\u09A8\u09BE\u09B2\u09BE\u09AE",      // জানাতে জানালাম
      "\u099C\u09BE\u09A8\u09BE\u09AC\u09C7",                                                    // জানাবে
      "\u09AE\u09A4\u09C7",                                                                      // মতে
  };
  dictionarywords::Added added;
  const std::vector<std::string> words = dictionarywords::dictionaryWords(hunspell, {{korilam, 2}}, {}, added);
  EXPECT_EQ(added.literary, 3u);
  const auto has = [&](const std::string& w) { return std::find(words.begin(), words.end(), w) != words.end(); };
  EXPECT_FALSE(has(korite));
  EXPECT_FALSE(has(koriyachhi));
  EXPECT_FALSE(has(janail));
  EXPECT_TRUE(has(mile));
  EXPECT_TRUE(has(korilam));
}

// A tense whose persons real text holds in part is completed, whatever its
// stem (নি: নিয়েছি নিয়েছে give নিয়েছো; নিলাম নিলেন give নিলো): two persons
// of the tense must be known, a literary form (করিতাম) is no evidence, and
// the tense's sign is a letter of its own, not the end of a conjunct (প্লাম
// and প্লেন are no past).
TEST(DictionaryWords, CompletesTheTensesRealTextHoldsInPart) {
  const std::string niyech = "\u09A8\u09BF\u09DF\u09C7\u099B";   // নিয়েছ
  const std::string nil = "\u09A8\u09BF\u09B2";                  // নিল
  const std::string koril = "\u0995\u09B0\u09BF\u09A4";          // করিত
  const std::string pl = "\u09AA\u09CD\u09B2";                   // প্ল
  const std::string chhel = "\u099B\u09C7\u09B2";                // ছেল
  const std::string pacchh = "\u09AA\u09BE\u099A\u09CD\u099B";  // পাচ্ছ
  const std::set<std::string> attested = {
      niyech + "\u09BF", niyech + "\u09C7",                      // নিয়েছি নিয়েছে
      nil + "\u09BE\u09AE", nil + "\u09C7\u09A8",                // নিলাম নিলেন
      koril + "\u09BE\u09AE",                                    // করিতাম
      pl + "\u09BE\u09AE", pl + "\u09C7\u09A8",                  // প্লাম প্লেন
      chhel + "\u09C7",                                          // ছেলে
      pacchh + "\u09BF", pacchh + "\u09C7\u09A8",                // পাচ্ছি পাচ্ছেন
  };
  std::set<std::string> known = attested;
  known.insert(koril + "\u09C7\u09A8");                          // করিতেন, hunspell-bn's
  for (const char* ending : {"\u09A4\u09C7", "\u09B2\u09BE\u09AE", "\u09AC\u09C7"})
    known.insert(std::string("\u0995\u09B0") + ending);          // করতে করলাম করবে: কর is a verb
  const std::vector<std::string> forms = dictionarywords::inflectedForms({}, known, attested);
  const auto made = [&](const std::string& form) { return std::find(forms.begin(), forms.end(), form) != forms.end(); };
  const struct {
    std::string form;
    bool made;
  } cases[] = {
      {niyech + "\u09CB", true},                  // নিয়েছো
      {niyech + "\u09BF\u09B8", true},            // নিয়েছিস
      {niyech + "\u09C7\u09A8", true},            // নিয়েছেন
      {niyech + "\u09BF\u09B2\u09CB", true},      // নিয়েছিলো
      {nil + "\u09CB", true},                     // নিলো
      {nil + "\u09C7", true},                     // নিলে
      {koril + "\u09CB", false},                  // করিতো
      {pl + "\u09CB", false},                     // প্লো
      {chhel + "\u09CB", false},                  // ছেলো
      {pacchh + "\u09CB", true},                  // পাচ্ছো
      {pacchh + "\u09C7", true},                  // পাচ্ছে
  };
  for (const auto& c : cases) EXPECT_EQ(made(c.form), c.made) << c.form;
}

// A word that the web says with a Bangla ending is a noun (a loan word or a
// name) and takes its case forms; the classifiers only when text gives it
// one (a name takes none); a case form of another word, or a verb whose
// only such form is the locative-like third person, is none.
TEST(DictionaryWords, NounsOfRealTextTakeTheirCaseForms) {
  const std::string library = "\u09B2\u09BE\u0987\u09AC\u09CD\u09B0\u09C7\u09B0\u09BF";  // লাইব্রেরি
  const std::string rajshahi = "\u09B0\u09BE\u099C\u09B6\u09BE\u09B9\u09C0";             // রাজশাহী
  const std::string angul = "\u0986\u0999\u09C1\u09B2";                                   // আঙুল
  const std::string dhor = "\u09A7\u09B0\u09C7\u09A8";                                    // ধরেন, a verb form
  const std::string center = "\u09B8\u09C7\u09A8\u09CD\u099F\u09BE\u09B0";            // সেন্টার, ends like -টার
  const std::set<std::string> attested = {
      library, library + "\u09B0", library + "\u099F\u09BE",                // লাইব্রেরির লাইব্রেরিটা
      rajshahi, rajshahi + "\u09B0",                                        // রাজশাহীর
      angul, angul + "\u09C7", angul + "\u09C7\u09B0",                      // আঙুলে আঙুলের
      dhor, dhor + "\u09C7",                                                // ধরেনে (noise)
      center, center + "\u09C7\u09B0",                                      // সেন্টারের
  };
  const std::vector<std::string> forms = dictionarywords::inflectedForms({}, attested, attested);
  const auto made = [&](const std::string& form) { return std::find(forms.begin(), forms.end(), form) != forms.end(); };
  const struct {
    std::string form;
    bool made;
  } cases[] = {
      {library + "\u0995\u09C7", true},                    // লাইব্রেরিকে
      {library + "\u09A4\u09C7", true},                    // লাইব্রেরিতে
      {library + "\u0997\u09C1\u09B2\u09CB", true},        // লাইব্রেরিগুলো
      {rajshahi + "\u09A4\u09C7", true},                   // রাজশাহীতে
      {rajshahi + "\u099F\u09BE", false},                  // রাজশাহীটা
      {angul + "\u0995\u09C7", true},                      // আঙুলকে
      {angul + "\u09C7\u099F\u09BE", false},               // আঙুলেটা
      {dhor + "\u0995\u09C7", false},                      // ধরেনকে
      {center + "\u09C7", true},                           // সেন্টারে
  };
  for (const auto& c : cases) EXPECT_EQ(made(c.form), c.made) << c.form;

  // Such a word of the web is a dictionary word with its forms there, though
  // no known word's form, and weighs nothing (names and abbreviations must
  // not reorder the completions of real text); one the web says with no
  // ending stays out.
  const std::string dhaka = "\u09A2\u09BE\u0995\u09BE";    // ঢাকা
  const std::string bogra = "\u09AC\u0997\u09C1\u09DC\u09BE";  // বগুড়া
  dictionarywords::Added added;
  std::map<std::string, float> weights;
  for (const auto& [word, weight] :
       dictionarywords::weightedDictionaryWords({dhaka}, {}, {rajshahi, rajshahi + "\u09B0", bogra}, added))
    weights[word] = weight;
  EXPECT_EQ(weights, (std::map<std::string, float>{{dhaka, 1}, {rajshahi, 0}, {rajshahi + "\u09B0", 0}}));
  EXPECT_EQ(added.webNouns, 2u);
  // The plain list, which teaches the decoder model, leaves them out.
  dictionarywords::Added again;
  EXPECT_EQ(dictionarywords::dictionaryWords({dhaka}, {}, {rajshahi, rajshahi + "\u09B0", bogra}, again),
            std::vector<std::string>{dhaka});
  EXPECT_EQ(added.unrelated, 1u);
}

// The web list writes YYA as YA and NUKTA; its words are taken in the one
// code point the program writes (and read as forms of known words so).
TEST(DictionaryWords, WebWordsWithNuktaLettersAreFolded) {
  const std::string taka = "\u099F\u09BE\u0995\u09BE";                      // টাকা
  const std::string takayFolded = taka + "\u09DF";                           // টাকায়, YYA in one code point
  const std::string takaySplit = taka + "\u09AF\u09BC";                      // the same in two
  dictionarywords::Added added;
  const std::vector<std::string> words = dictionarywords::dictionaryWords({taka}, {}, {takaySplit}, added);
  EXPECT_EQ(added.fromText, 1u);
  EXPECT_EQ(added.unrelated, 0u);
  EXPECT_NE(std::find(words.begin(), words.end(), takayFolded), words.end());
  EXPECT_EQ(std::find(words.begin(), words.end(), takaySplit), words.end());
}

// A damaged web list can hold an empty entry (a blank character of its set).
TEST(DictionaryWords, EmptyWebEntryIsUnrelated) {
  dictionarywords::Added added;
  const std::vector<std::string> words = dictionarywords::dictionaryWords({"\u0986\u099B"}, {}, {""}, added);
  EXPECT_EQ(added.unrelated, 1u);
  EXPECT_EQ(words, std::vector<std::string>{"\u0986\u099B"});
}

// The installed sources give the dictionary the everyday forms hunspell-bn
// lacks, and nothing that is not a Bangla word.
TEST(DictionaryWords, RealSourcesAddEverydayFormsAndNoNoise) {
  const char* dic = "/usr/share/hunspell/bn_BD.dic";
  const char* traineddata = "/usr/share/tesseract-ocr/5/tessdata/ben.traineddata";
  if (!std::filesystem::exists(dic) || !std::filesystem::exists(traineddata))
    GTEST_SKIP() << "hunspell-bn or tesseract-ocr-ben is not installed";
  std::ifstream hunspellFile(dic);
  const std::vector<std::string> hunspell = readHunspellWords(hunspellFile);
  std::ifstream list(std::filesystem::path(SULIP_SOURCE_DIR) / "data" / "frequency" / "bn-words.tsv");
  const auto frequent = dictionarywords::readFrequencyList(list);
  ASSERT_GT(frequent.size(), 1000u);
  const auto web = tesseract::readWordList(traineddata);
  ASSERT_TRUE(web.has_value());
  EXPECT_GT(web->size(), 10000u);

  dictionarywords::Added added;
  const std::vector<std::string> words = dictionarywords::dictionaryWords(hunspell, frequent, *web, added);
  for (const char* form : {"\u0986\u099B\u09CB", "\u09AD\u09BE\u09B2\u09CB\u09AC\u09BE\u09B8\u09BF"}) {
    EXPECT_EQ(std::count(hunspell.begin(), hunspell.end(), form), 0) << form << " was already in hunspell-bn";
    EXPECT_NE(std::find(words.begin(), words.end(), form), words.end()) << form;
  }
  // The added forms follow hunspell-bn's words; the repeats of frequent words come after them.
  const auto addedBegin = words.begin() + static_cast<long>(hunspell.size() - added.literary);
  EXPECT_GT(added.fromText, 1000u);
  for (auto it = addedBegin; it != addedBegin + static_cast<long>(added.fromText); ++it) {
    EXPECT_TRUE(isAddableForm(*it)) << *it;
    EXPECT_EQ(it->find_first_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos);
  }
}

}  // namespace
}  // namespace sulip::test

// The casual Latin spellings of Bangla words that the built-in word table's
// rows are made from (tools/CasualSpelling.h).

#include "tools/CasualSpelling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace sulip::test {
namespace {

bool hasSpelling(const std::u32string& word, const std::string& key) {
  const std::vector<std::string> keys = casual::casualSpellings(word);
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// A ya- or ba-phala is typed "y" or "w"; BA after MA or BA is a letter of
// its own, typed "b".
TEST(CasualSpellings, BaAfterMaOrBaIsNoPhala) {
  const struct {
    std::u32string word;
    const char* spelling;
  } cases[] = {
      {U"\u0986\u09AC\u09CD\u09AC\u09BE", "abba"},                  // আব্বা
      {U"\u099C\u09AC\u09CD\u09AC\u09BE\u09B0", "jobbar"},         // জব্বার
      {U"\u0986\u09AE\u09CD\u09AC\u09BE", "amba"},                  // আম্বা
      {U"\u09A6\u09CD\u09AC\u09BF\u09A4\u09C0\u09DF", "dwitiy"},  // দ্বিতীয়: a phala
  };
  for (const auto& c : cases) EXPECT_EQ(casual::naturalSpelling(c.word), c.spelling) << c.spelling;
}

// A typist who types "sh" for SA by ear types "s" where it is said so, in a
// cluster before a dental or a stop, and doubles that "s" for a ya-phala;
// before BA or MA it stays "sh".
TEST(CasualSpellings, ShForSaByEarKeepsSBeforeADentalOrAStop) {
  const struct {
    std::u32string word;
    const char* spelling;
  } cases[] = {
      {U"\u09B8\u09C1\u09B8\u09CD\u09A5", "shustho"},                   // সুস্থ
      {U"\u09B8\u09AE\u09B8\u09CD\u09A4", "shomosto"},                  // সমস্ত
      {U"\u09B8\u09AE\u09B8\u09CD\u09AF\u09BE", "shomossa"},           // সমস্যা: the ya-phala doubled
      {U"\u09B8\u09CD\u09AC\u09BE\u09A7\u09C0\u09A8", "shwadhin"},    // স্বাধীন
  };
  for (const auto& c : cases) EXPECT_TRUE(hasSpelling(c.word, c.spelling)) << c.spelling;
}

// "s" for a word's first SHA or SSA only, the later ones typed as said.
TEST(CasualSpellings, SForTheFirstSibilantAlone) {
  EXPECT_TRUE(hasSpelling(U"\u09B6\u09C7\u09B7", "sesh"));        // শেষ
  EXPECT_TRUE(hasSpelling(U"\u09B6\u09BF\u09B6\u09C1", "sishu")); // শিশু
  EXPECT_FALSE(hasSpelling(U"\u09B6\u09C7\u09B7", "shes"));       // never the later one alone
}

// Speech drops the inherent vowel at the seam of a compound (a written vowel,
// a single consonant, then a last syllable of two single consonants), but
// keeps it in a word of one root (কমল) and before the final NA or NNA of a
// noun of action (বিবরণ, আগমন).
TEST(CasualSpellings, InherentVowelDroppedAtACompoundsSeam) {
  const struct {
    std::u32string word;
    const char* dropped;
    bool spelt;
  } cases[] = {
      {U"\u09AB\u09C1\u099F\u09AC\u09B2", "futbol", true},         // ফুটবল
      {U"\u09B0\u09BE\u099C\u09AA\u09A5", "rajpoth", true},        // রাজপথ
      {U"\u09AE\u09BE\u09A4\u09AC\u09B0", "matbor", true},         // মাতবর
      {U"\u0995\u09AE\u09B2", "koml", false},                      // কমল
      {U"\u09AC\u09BF\u09AC\u09B0\u09A3", "bibron", false},        // বিবরণ
      {U"\u0986\u0997\u09AE\u09A8", "agmon", false},               // আগমন
  };
  for (const auto& c : cases) EXPECT_EQ(hasSpelling(c.word, c.dropped), c.spelt) << c.dropped;
  // The spelling with the vowel kept stays a key.
  EXPECT_TRUE(hasSpelling(U"\u09AB\u09C1\u099F\u09AC\u09B2", "futobol"));
}

// Speech drops the inherent vowel between a vowel and a single consonant
// with a vowel sign (কলকাতা: kolkata), but not before a cluster,
// which would close the syllable on three consonants: উপন্যাস is said
// "uponnash", বসন্ত "boshonto".
TEST(CasualSpellings, InherentVowelKeptBeforeACluster) {
  const struct {
    std::u32string word;
    const char* spelling;
  } cases[] = {
      {U"\u0989\u09AA\u09A8\u09CD\u09AF\u09BE\u09B8", "uponyas"},   // উপন্যাস
      {U"\u09AC\u09BF\u09B2\u09AE\u09CD\u09AC", "bilombo"},          // বিলম্ব
      {U"\u0995\u09B2\u0995\u09BE\u09A4\u09BE", "kolkata"},           // কলকাতা: dropped
  };
  for (const auto& c : cases) EXPECT_EQ(casual::naturalSpelling(c.word), c.spelling) << c.spelling;
  // Fast speech drops it there too, and so do typists: a later spelling.
  EXPECT_TRUE(hasSpelling(U"\u09B8\u09AE\u09B8\u09CD\u09AF\u09BE", "somsa"));  // সমস্যা
}

// A ya-phala with the inherent vowel is said "a" or "e" in a word's first
// syllable (byabohar, bebohar) but "o" at its end, so a final one left out
// is never typed "a": মূল্য is mullo or mulyo, not mula (মুলা, the radish).
TEST(CasualSpellings, AFinalYaPhalaLeftOutIsNeverTypedA) {
  const std::u32string price = U"\u09AE\u09C2\u09B2\u09CD\u09AF";  // মূল্য
  EXPECT_FALSE(hasSpelling(price, "mula"));
  EXPECT_TRUE(hasSpelling(price, "mullo"));
  const std::u32string use = U"\u09AC\u09CD\u09AF\u09AC\u09B9\u09BE\u09B0";  // ব্যবহার
  EXPECT_TRUE(hasSpelling(use, "byabohar"));
}

// The words that get rows for their first few spellings only reach the
// commonest typing features among them: s or sh swapped, a final "o", every
// inherent vowel typed (durghotonay), chh for CHA.
TEST(CasualSpellings, CommonestFeaturesComeFirst) {
  const struct {
    std::u32string word;
    const char* key;
  } cases[] = {
      {U"\u09A6\u09C1\u09B0\u09CD\u0998\u099F\u09A8\u09BE\u09DF", "durghotonay"},  // দুর্ঘটনায়
      {U"\u09B8\u09BE\u09B9\u09B8\u09C0", "shahoshi"},                           // সাহসী
      {U"\u09B6\u09BE\u09B8\u09A8", "sason"},                                     // শাসন
      {U"\u0997\u09BE\u099B\u09C7", "gachhe"},                                    // গাছে
      {U"\u09AE\u09BE\u09A0", "matho"},                                           // মাঠ
  };
  for (const auto& c : cases) {
    const std::vector<std::string> keys = casual::casualSpellings(c.word);
    const auto at = std::find(keys.begin(), keys.end(), c.key);
    ASSERT_NE(at, keys.end()) << c.key;
    EXPECT_LT(at - keys.begin(), 6) << c.key;
  }
}

// Speech doubles the consonant after a visarga, and typists type it so among
// a word's first spellings, but never tripled where the consonant is typed
// doubled already (kkh for KSSA). A visarga left out is a lossy spelling
// only, since the key may spell another word (দুখ beside দুঃখ, ছি beside
// ছিঃ); it still closes its syllable (nishobde, not nishbde).
TEST(CasualSpellings, AVisargaIsTypedAsTheConsonantAfterItDoubled) {
  const struct {
    std::u32string word;
    const char* doubled;  // nullptr: nothing follows the visarga
    const char* dropped;
  } cases[] = {
      {U"\u09A6\u09C1\u0983\u0996\u09BF\u09A4", "dukkhito", "dukhito"},                    // দুঃখিত
      {U"\u09A6\u09C1\u0983\u0996", "dukkho", "dukho"},                                       // দুঃখ
      {U"\u0985\u09A4\u0983\u09AA\u09B0", "otoppor", "otopor"},                              // অতঃপর
      {U"\u09A8\u09BF\u0983\u09B6\u09AC\u09CD\u09A6\u09C7", "nisshobde", "nishobde"},      // নিঃশব্দে
      {U"\u09AE\u09A8\u0983\u0995\u09CD\u09B7\u09C1\u09A8\u09CD\u09A8", "monokkhunno",  // মনঃক্ষুন্ন
       "monokkhunno"},
      {U"\u099B\u09BF\u0983", nullptr, "chi"},                                                // ছিঃ
  };
  for (const auto& c : cases) {
    const std::vector<std::string> keys = casual::casualSpellings(c.word);
    if (c.doubled) {
      const auto at = std::find(keys.begin(), keys.end(), c.doubled);
      ASSERT_NE(at, keys.end()) << c.doubled;
      EXPECT_LT(at - keys.begin(), 6) << c.doubled;
    }
    for (const std::string& key : keys)
      for (std::size_t i = 2; i < key.size(); ++i)
        EXPECT_FALSE(key[i] == key[i - 1] && key[i] == key[i - 2]) << key;
    if (c.doubled && std::string(c.doubled) == c.dropped) continue;  // KSSA's kkh is the dropped spelling too
    const std::vector<std::string> lossy = casual::lossySpellings(c.word);
    EXPECT_NE(std::find(lossy.begin(), lossy.end(), c.dropped), lossy.end()) << c.dropped;
    EXPECT_EQ(std::find(keys.begin(), keys.end(), c.dropped), keys.end()) << c.dropped;
  }
  // The spelling by ear still types it "h".
  EXPECT_EQ(casual::naturalSpelling(U"\u09A6\u09C1\u0983\u0996\u09BF\u09A4"), "duhkhit");
}

}  // namespace
}  // namespace sulip::test

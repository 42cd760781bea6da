#pragma once

// How typists spell a Bangla word in Latin letters by ear: the usual Latin
// for each letter, the inherent vowel as "o" where speech keeps it and
// dropped where speech drops it, a candrabindu left out; and the casual
// variations of that spelling ("ch" or "c", "v" for bh, doubled vowels, s and
// sh swapped, a doubled consonant for a phala, a dropped or kept final "o",
// "a" for the inherent vowel, the consonant after a visarga doubled...).
// Used to find the rows of the built-in word table (the decoder model learns
// from data/decoder/latin-bangla.tsv instead).
// Header-only: every .cpp in tools/ becomes a tool of its own.

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sulip::casual {

inline bool isConsonant(char32_t c) {
  return (c >= 0x0995 && c <= 0x09B9) || c == 0x09DC || c == 0x09DD || c == 0x09DF || c == 0x09CE;
}
inline bool isVowelSign(char32_t c) { return (c >= 0x09BE && c <= 0x09CC) || c == 0x09D7; }
inline bool isIndependentVowel(char32_t c) { return c >= 0x0985 && c <= 0x0994; }
inline constexpr char32_t kVirama = 0x09CD;

inline std::string latinOf(char32_t c) {
  static const std::map<char32_t, std::string> letters = {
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
  // Looked up for every letter of every spelling: a flat table of the block.
  static const std::vector<std::string> table = [] {
    std::vector<std::string> flat(0x80);
    for (const auto& [letter, latin] : letters) flat[letter - 0x0980] = latin;
    return flat;
  }();
  return c >= 0x0980 && c < 0x0A00 ? table[c - 0x0980] : std::string();
}

// A word with the letters that sound alike and are spelt either way made one
// (NNA and NA, the long and short I and U, KHANDA TA and TA with virama):
// two words the same under it are one word spelt two ways (প্রমাণ, প্রমান;
// দূরে, দুরে; শ্রেণী, শ্রেণি), and the counts choose between them.
inline std::u32string variantFolded(const std::u32string& word) {
  std::u32string out;
  for (const char32_t c : word) {
    switch (c) {
      case 0x09A3: out += U'\u09A8'; break;
      case 0x09C0: out += U'\u09BF'; break;
      case 0x09C2: out += U'\u09C1'; break;
      case 0x09CE: out += U"\u09A4\u09CD"; break;
      default: out += c;
    }
  }
  return out;
}

// variantFolded with a candrabindu left out as well, as typists leave it
// out: a text the counts never saw that is the same under it is a word
// misspelt, not another word (a counted তাঁর and তার are two words).
inline std::u32string confusablesFolded(const std::u32string& word) {
  std::u32string out = variantFolded(word);
  std::erase(out, U'\u0981');
  return out;
}

// One spoken unit of a word: a consonant cluster (or an independent vowel)
// with its vowel sign and trailing signs.
struct Unit {
  std::u32string consonants;  // the cluster's consonants, viramas dropped
  char32_t vowel = 0;         // independent vowel, or vowel sign, or 0
  bool independent = false;
  std::string signs;          // Latin of a following anusvara or visarga
  bool nasal = false;         // a candrabindu follows
};

// How a typist varies the spelling by ear (all off: the spelling by ear).
struct Casual {
  bool ch = false;          // "ch" for CA, as most typists write it
  bool v = false;           // "v" for BHA
  bool longVowels = false;  // "ee" and "oo" for the long I and U
  bool sh = false;          // "sh" for SA
  bool shByEar = false;     // "sh" for SA but where it is said "s", before a dental or a stop (shustho)
  bool s = false;           // "s" for SHA and SSA
  bool sInitial = false;    // "s" for SHA or SSA at the word's start only, the later ones as said (sesh, sishu)
  bool dropFinal = false;   // no "o" after a final conjunct
  bool doubled = false;     // a ya- or ba-phala inside a word doubles its consonant
  bool doubledYa = false;   // only the ya-phala doubles it; a ba-phala stays "w" (bishwobiddaloy)
  bool chh = false;         // "chh" for CHA
  bool cch = false;         // "cch" for CA-CA, as if the second were CHA (uccho)
  bool cForCha = false;     // "c" for CHA, as for CA (aco, kace)
  bool aa = false;          // "aa" for the sign AA
  bool ai = false;          // "ai" for the sign AI
  bool keepFinal = false;   // "o" after a final single consonant too
  bool yAsI = false;        // "i" for a YYA without a vowel after a vowel (hoi, jai)
  bool wa = false;          // "wa" for O followed by YYA and AA (pawa, howa)
  bool owa = false;         // "owa" for them, the O typed too (deowa, khaowar)
  bool dropPhala = false;   // a ya- or ba-phala not typed at all (songkha, dara)
  bool initialYa = false;   // "ya" for a ya-phala with the inherent vowel (byabohar, mathabyatha)
  bool initialE = false;    // "e" for it, the ya-phala dropped (bebohar, mathabetha)
  bool firstE = false;      // the same in the first syllable only, where it is said so (bebsha)
  bool nasalN = false;      // "n" for a candrabindu before a consonant, as said (panch, chand)
  bool clipped = false;     // the inherent vowel dropped before a cluster too, as fast speech does (somsa)
  bool allInherent = false; // every inherent vowel inside the word typed as "o"
  bool a = false;           // "a" for the inherent vowel of the first syllable (sabji, jatno)
  bool z = false;           // "z" for an initial YA
  bool ph = false;          // "ph" for PHA
  bool kh = false;          // "kh" for KSSA inside a word too
  bool plain = false;       // an aspirate typed without its "h" (bondu, dud, bujte)
  bool oAsU = false;        // "u" for the O sign before the last syllable (tumake, tumar)
  bool eAsA = false;        // "a" for an initial E, as English spells the sound (akhon)
  bool yDrop = false;       // a YYA with a vowel sign after a vowel not typed (die, hoe, shear)
  bool sForCha = false;     // "s" for CHA, as chat often writes it (kisu, ase)
  bool twice = false;       // the single consonant after an initial vowel typed twice, as English
                            // spells it (offis, ossukh)
  bool compound = false;    // the inherent vowel before a closing syllable of two single consonants
                            // dropped, as speech drops it in compounds (futbol, rajpoth, akbor)
  bool visargaDoubles = false;  // a visarga typed as the consonant after it, doubled as speech
                                // doubles it (dukkho, dukkhito, otoppor)
  bool dropVisarga = false;     // a visarga not typed at all (dukho, dukhito, chi)
};

inline std::string letterLatin(char32_t c, const Casual& casual) {
  if (casual.plain) {
    // The aspirates whose "h" typists drop; KHA and PHA keep it (k, p are
    // other letters to the ear).
    switch (c) {
      case 0x0998: return "g";
      case 0x099D: return "j";
      case 0x09A0: case 0x09A5: return "t";
      case 0x09A2: case 0x09A7: return "d";
      case 0x09AD: return "b";
      default: break;
    }
  }
  if (c == 0x099C && casual.z) return "z";
  if (c == 0x099A && casual.ch) return "ch";
  if (c == 0x099B && casual.chh) return "chh";
  if (c == 0x099B && casual.cForCha) return "c";
  if (c == 0x099B && casual.sForCha) return "s";
  if (c == 0x09AB && casual.ph) return "ph";
  if (c == 0x09AD && casual.v) return "v";
  if (c == 0x09B8 && (casual.sh || casual.shByEar)) return "sh";
  if ((c == 0x09B6 || c == 0x09B7) && casual.s) return "s";
  return latinOf(c);
}

// The consonants before which SA is said "s", not "sh" (রাস্তা, সুস্থ,
// সমস্যা, স্কুল): TA, THA, NA, LA, RA, KA, PA, PHA, TTA and the ya-phala;
// not BA or MA (স্বাধীন: shadhin, স্মরণ: shoron).
inline bool saidSBefore(char32_t next) {
  switch (next) {
    case 0x09A4: case 0x09A5: case 0x09A8: case 0x09B2: case 0x09B0:
    case 0x0995: case 0x09AA: case 0x09AB: case 0x099F: case 0x09AF:
      return true;
    default:
      return false;
  }
}

inline std::string clusterLatin(const std::u32string& cluster, bool wordStart, const Casual& casual = {}) {
  if (cluster == U"\u0995\u09B7") return wordStart || casual.kh ? "kh" : "kkh";
  if (cluster == U"\u09AF" && wordStart && casual.z) return "z";
  if (cluster == U"\u099C\u099E") return wordStart ? "gy" : "gg";
  if (cluster == U"\u0999\u0997") return "ng";
  if (cluster == U"\u099A\u099B") return casual.chh ? "cchh" : casual.ch ? "chh" : "cch";
  if (cluster == U"\u099A\u099A" && casual.cch) return "cch";
  // "e" typed for the ya-phala's vowel leaves the ya-phala out.
  const bool saidE = casual.initialE || (casual.firstE && wordStart);
  std::string latin;
  std::string previous;  // the Latin of the consonant before, as typed
  for (std::size_t k = 0; k < cluster.size(); ++k) {
    const char32_t c = cluster[k];
    const std::size_t before = latin.size();
    // BA after MA or BA is a letter of its own (আম্বা, আব্বা: abba), no phala.
    const bool baLetter = k > 0 && c == 0x09AC && (cluster[k - 1] == 0x09AE || cluster[k - 1] == 0x09AC);
    const bool phala = k > 0 && cluster[k - 1] != 0x09B0 && (c == 0x09AF || (c == 0x09AC && !baLetter));
    if (phala && (casual.dropPhala || (saidE && c == 0x09AF && k + 1 == cluster.size()))) {
      continue;
    } else if (phala && (casual.doubled || (casual.doubledYa && c == 0x09AF && previous != "w")) && !wordStart) {
      if (!previous.empty()) latin.insert(latin.size() - previous.size(), previous.substr(0, 1));
    } else if (k > 0 && c == 0x09AF && cluster[k - 1] != 0x09B0) {
      latin += "y";  // ya-phala (after a reph, YA is a letter of its own: karjo)
    } else if (k > 0 && c == 0x09AC && !baLetter && cluster[k - 1] != 0x09B0) {
      latin += "w";  // ba-phala
    } else if (c == 0x09B8 && casual.shByEar && k + 1 < cluster.size() && saidSBefore(cluster[k + 1])) {
      latin += "s";
    } else if ((c == 0x09B6 || c == 0x09B7) && casual.sInitial && wordStart && k == 0) {
      latin += "s";
    } else {
      latin += letterLatin(c, casual);
    }
    previous = latin.substr(before);
  }
  return latin;
}

// Whether speech drops the inherent vowel of units[u] as it drops it at the
// seam of a compound: a single consonant after a written vowel, before a
// last syllable of two single consonants with the inherent vowel (ফুটবল:
// "futbol", রাজপথ, আকবর). Not before a final NA or NNA: a noun of action
// keeps the vowel (বিবরণ, আগমন).
inline bool closesCompound(const std::vector<Unit>& units, std::size_t u) {
  if (u == 0 || u + 3 != units.size()) return false;
  const Unit& before = units[u - 1];
  const Unit& next = units[u + 1];
  const Unit& last = units[u + 2];
  const auto single = [](const Unit& unit) {
    return unit.consonants.size() == 1 && unit.vowel == 0 && unit.signs.empty();
  };
  return before.vowel != 0 && before.signs.empty() && single(units[u]) && single(next) && single(last) &&
         last.consonants != U"\u09A8" && last.consonants != U"\u09A3" && units[u].consonants != U"\u09DF";
}

// The spoken units of a word, or nothing for a word with characters outside
// the letters handled here.
inline std::optional<std::vector<Unit>> spokenUnits(const std::u32string& word) {
  std::vector<Unit> units;
  units.reserve(word.size());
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
      if (units.empty() || units.back().vowel != 0) return std::nullopt;
      units.back().vowel = c;
    } else if (c == 0x0982 || c == 0x0983) {
      if (units.empty()) return std::nullopt;
      units.back().signs += latinOf(c);
    } else if (c == 0x0981) {
      if (!units.empty()) units.back().nasal = true;  // not typed by ear but as "n" (nasalN)
    } else {
      return std::nullopt;
    }
  }
  return units;
}

// The spelling of a word's spoken units under `casual`.
inline std::string spellingOfUnits(const std::vector<Unit>& units, const Casual& casual) {
  std::string key;
  bool previousEndsInVowel = false;
  for (std::size_t u = 0; u < units.size(); ++u) {
    const Unit& unit = units[u];
    std::string vowel;
    if (unit.vowel != 0) {
      vowel = latinOf(unit.vowel);
      if (casual.longVowels && (unit.vowel == 0x0988 || unit.vowel == 0x09C0)) vowel = "ee";
      if (casual.longVowels && (unit.vowel == 0x098A || unit.vowel == 0x09C2)) vowel = "oo";
      if (casual.aa && (unit.vowel == 0x09BE || unit.vowel == 0x0986)) vowel = "aa";
      if (casual.oAsU && unit.vowel == 0x09CB && u + 1 < units.size()) vowel = "u";
      if (casual.eAsA && u == 0 && unit.vowel == 0x098F) vowel = "a";
      if (casual.ai && unit.vowel == 0x09C8) vowel = "ai";
      // O before YYA with AA: "wa" (pawa)
      if (casual.wa && unit.independent && unit.vowel == 0x0993 && u + 1 < units.size() &&
          units[u + 1].consonants == U"\u09DF" && units[u + 1].vowel == 0x09BE)
        vowel = "";
    } else if (casual.yAsI && unit.consonants == U"\u09DF" && previousEndsInVowel) {
      // hoi, jai, dei; after an i the inherent vowel is heard: sokrio
      key += key.back() == 'i' ? "o" : "i";
      previousEndsInVowel = true;
      continue;
    } else {
      const bool last = u + 1 == units.size();
      const bool nextHasVowel = !last && units[u + 1].vowel != 0 && !units[u + 1].independent;
      bool kept;
      if (!unit.signs.empty()) kept = true;
      else if (u == 0) kept = !last || unit.consonants.size() > 1;
      else if (last) kept = (unit.consonants.size() > 1 && !casual.dropFinal) || casual.keepFinal;
      else if (casual.compound && closesCompound(units, u)) kept = false;
      else {
        // Speech keeps the vowel before a cluster, which would otherwise
        // close on three consonants (উপন্যাস: uponnash, not upnnash).
        const bool clusterNext = units[u + 1].consonants.size() > 1 && !casual.clipped;
        kept = casual.allInherent ||
               !(previousEndsInVowel && nextHasVowel && unit.consonants.size() == 1 && !clusterNext);
      }
      if (unit.consonants == U"\u09CE") kept = false;  // KHANDA TA never sounds a vowel
      if (kept) vowel = casual.a && u == 0 ? "a" : "o";
      const bool yaPhala = unit.consonants.size() >= 2 && unit.consonants.back() == 0x09AF &&
                           unit.consonants[unit.consonants.size() - 2] != 0x09B0;
      // not where the ya-phala is dropped at the end: said "o" there (মূল্য)
      if (kept && yaPhala && casual.initialYa && !(last && casual.dropPhala)) vowel = "a";
      if (kept && yaPhala && (casual.initialE || (casual.firstE && u == 0))) vowel = "e";
    }
    std::string consonants = clusterLatin(unit.consonants, u == 0, casual);
    if (casual.twice && u == 1 && units[0].independent && unit.consonants.size() == 1 && unit.signs.empty() &&
        units[0].signs.empty() && !consonants.empty())
      consonants = consonants.substr(0, 1) + consonants;
    if (casual.yDrop && unit.consonants == U"\u09DF" && unit.vowel != 0 && !unit.independent && previousEndsInVowel)
      consonants.clear();
    if ((casual.wa || casual.owa) && unit.consonants == U"\u09DF" && unit.vowel == 0x09BE && u > 0 &&
        units[u - 1].independent && units[u - 1].vowel == 0x0993)
      consonants = "w";
    key += consonants;
    key += vowel;
    if (casual.nasalN && unit.nasal && !vowel.empty() && u + 1 < units.size() && !units[u + 1].independent)
      key += "n";
    std::string signs = unit.signs;
    if (signs == "h" && casual.dropVisarga) {
      signs.clear();
    } else if (signs == "h" && casual.visargaDoubles && u + 1 < units.size() && !units[u + 1].independent) {
      // The first letter of the consonants after it, unless they are typed
      // doubled already (kkh for KSSA, a doubled phala); at the end of the
      // word or before a vowel there is nothing to double, and "h" stays.
      const std::string next = clusterLatin(units[u + 1].consonants, false, casual);
      signs = next.size() >= 2 && next[0] == next[1] ? std::string() : next.substr(0, 1);
    }
    key += signs;
    // A visarga closes its syllable even where it is not typed (nishobde).
    previousEndsInVowel = !vowel.empty() && unit.signs.empty();
  }
  return key;
}

// The spelling by ear described at the top, or "" for a word with
// characters outside the letters handled here.
inline std::string naturalSpelling(const std::u32string& word, const Casual& casual = {}) {
  const std::optional<std::vector<Unit>> units = spokenUnits(word);
  return units ? spellingOfUnits(*units, casual) : std::string();
}


// The spellings of `word` under each of `ways`, each once, in order (the
// first `limit` of them).
inline std::vector<std::string> spellingsOf(const std::u32string& word, const std::vector<Casual>& ways,
                                            std::size_t limit = SIZE_MAX) {
  std::vector<std::string> keys;
  const std::optional<std::vector<Unit>> units = spokenUnits(word);
  if (!units) return keys;
  for (const Casual& way : ways) {
    if (keys.size() >= limit) break;
    const std::string key = spellingOfUnits(*units, way);
    if (!key.empty() && key.size() <= 17 && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  }
  return keys;
}

// The ways of spelling: the spelling by ear with "c" and with "ch" for CA,
// each with one variation at a time, then the combinations typists use most.
inline std::vector<Casual> waysOf(const std::vector<std::vector<bool Casual::*>>& variations) {
  std::vector<Casual> ways;
  for (const bool ch : {true, false}) {
    Casual base;
    base.ch = ch;
    ways.push_back(base);
    for (const auto& variation : variations) {
      Casual way = base;
      for (const auto option : variation) way.*option = true;
      ways.push_back(way);
    }
  }
  return ways;
}

// Typists combine the casual features in one word (valobashi: v for BHA,
// sh for SA and the O sign typed; chhoto, aamaar): every pair of the common
// features, and every pair with v, sh or s added, after the single ones. The
// features are the ones a typist keeps through a word; the rarer variations
// stay single, so that a word has some tens of keys, not hundreds.
inline std::vector<Casual> combinedWays() {
  const std::vector<bool Casual::*> features = {&Casual::v,         &Casual::sh,          &Casual::s,
                                                &Casual::shByEar,
                                                &Casual::chh,       &Casual::aa,          &Casual::z,
                                                &Casual::keepFinal, &Casual::allInherent, &Casual::doubled,
                                                &Casual::longVowels, &Casual::dropFinal, &Casual::twice,
                                                &Casual::visargaDoubles};
  std::vector<std::vector<bool Casual::*>> combinations;
  for (std::size_t i = 0; i < features.size(); ++i)
    for (std::size_t j = i + 1; j < features.size(); ++j) combinations.push_back({features[i], features[j]});
  for (const auto& pair : std::vector<std::vector<bool Casual::*>>(combinations))
    for (const auto sibilant : {&Casual::v, &Casual::sh, &Casual::s, &Casual::shByEar})
      if (pair[0] != sibilant && pair[1] != sibilant) combinations.push_back({pair[0], pair[1], sibilant});
  return waysOf(combinations);
}

// The casual spellings of a word, the usual ones first: each keeps the
// letters a typist hears apart apart (the first `limit` of them). The features typists use most come
// first (the consonant after a visarga doubled, sh and s swapped, a final "o",
// every inherent vowel typed, chh or c for CHA, a doubled letter for a phala,
// v, aa), since the words that only
// the web list or the dictionary's generator holds get rows for their first
// few spellings only.
inline std::vector<std::string> casualSpellings(const std::u32string& word, std::size_t limit = SIZE_MAX) {
  static const std::vector<Casual> ways = waysOf({
      {&Casual::visargaDoubles},
      {&Casual::sh},          {&Casual::shByEar},    {&Casual::s},          {&Casual::keepFinal},
      {&Casual::visargaDoubles, &Casual::keepFinal},
      {&Casual::allInherent},
      {&Casual::chh},         {&Casual::cForCha},    {&Casual::doubled},    {&Casual::v},
      {&Casual::aa},          {&Casual::compound},   {&Casual::z},          {&Casual::longVowels},
      {&Casual::dropFinal},   {&Casual::ai},         {&Casual::yAsI},       {&Casual::wa},         {&Casual::owa},
      {&Casual::dropPhala},   {&Casual::ph},
      {&Casual::kh},          {&Casual::initialYa},  {&Casual::initialE},
      {&Casual::compound, &Casual::sh},
      {&Casual::compound, &Casual::s},
      {&Casual::compound, &Casual::v},
      {&Casual::initialYa, &Casual::allInherent},
      {&Casual::initialE, &Casual::allInherent},
      {&Casual::initialYa, &Casual::allInherent, &Casual::keepFinal},
      {&Casual::initialE, &Casual::allInherent, &Casual::keepFinal},
      {&Casual::allInherent, &Casual::keepFinal},
      {&Casual::allInherent, &Casual::doubled},
      {&Casual::doubledYa},
      {&Casual::allInherent, &Casual::doubledYa},
      {&Casual::keepFinal, &Casual::doubled},
      {&Casual::dropFinal, &Casual::doubled},
      {&Casual::dropPhala, &Casual::keepFinal},
      {&Casual::dropPhala, &Casual::sh},
      {&Casual::dropPhala, &Casual::s},
      {&Casual::dropPhala, &Casual::shByEar},
      {&Casual::chh, &Casual::keepFinal},
      {&Casual::sh, &Casual::doubled},
      {&Casual::sh, &Casual::keepFinal},
      {&Casual::yAsI, &Casual::keepFinal},
      {&Casual::v, &Casual::sh},
      {&Casual::v, &Casual::s},
      {&Casual::aa, &Casual::doubled},
      {&Casual::z, &Casual::keepFinal},
      {&Casual::wa, &Casual::sh},
      {&Casual::dropPhala, &Casual::initialYa},
      {&Casual::dropPhala, &Casual::allInherent},
      {&Casual::dropPhala, &Casual::allInherent, &Casual::sh},
      {&Casual::dropPhala, &Casual::allInherent, &Casual::s},
      {&Casual::dropPhala, &Casual::allInherent, &Casual::shByEar},
      {&Casual::allInherent, &Casual::s},
      {&Casual::allInherent, &Casual::sh},
      {&Casual::twice},
      {&Casual::cForCha, &Casual::keepFinal},
      {&Casual::allInherent, &Casual::wa},
      {&Casual::firstE, &Casual::sh},
      {&Casual::clipped},
      {&Casual::clipped, &Casual::sh},
      {&Casual::clipped, &Casual::dropPhala},
      {&Casual::clipped, &Casual::dropPhala, &Casual::sh},
      {&Casual::sInitial},
  });
  static const std::vector<Casual> combined = combinedWays();
  std::vector<std::string> keys = spellingsOf(word, ways, limit);
  if (keys.size() >= limit) return keys;
  for (const std::string& key : spellingsOf(word, combined))
    if (keys.size() < limit && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  return keys;
}

// The keys of `word` under `ways` that are not among its casual spellings.
inline std::vector<std::string> otherSpellings(const std::u32string& word, const std::vector<Casual>& ways) {
  const std::vector<std::string> usual = casualSpellings(word);
  std::vector<std::string> keys;
  for (const std::string& key : spellingsOf(word, ways))
    if (std::find(usual.begin(), usual.end(), key) == usual.end()) keys.push_back(key);
  return keys;
}

// The lossy spellings of a word not among its casual ones: a typist merges
// letters or vowels that the script keeps apart (an aspirate without its
// "h", "u" for O, "a" for an initial E, a YYA or a visarga left out, "s" for
// CHA), so such a key may as well mean another word.
inline std::vector<std::string> lossySpellings(const std::u32string& word) {
  static const std::vector<Casual> ways = waysOf({
      {&Casual::plain},       {&Casual::oAsU},       {&Casual::eAsA},       {&Casual::yDrop},
      {&Casual::sForCha},     {&Casual::dropVisarga},
      {&Casual::dropVisarga, &Casual::keepFinal},
      {&Casual::plain, &Casual::keepFinal},
      {&Casual::plain, &Casual::sh},
      {&Casual::plain, &Casual::s},
      {&Casual::yDrop, &Casual::keepFinal},
      {&Casual::eAsA, &Casual::allInherent},
      {&Casual::oAsU, &Casual::allInherent},
  });
  return otherSpellings(word, ways);
}

// The spellings with "a" for the first inherent vowel (jatno, sabji): the
// lossiest of all, since "a" is also how the sign AA is typed (base: বাসে,
// not বসে); and those with "n" for a candrabindu before a consonant, as
// said (panch: পাঁচ), the way a NA is typed too (anti: আন্টি, bandho: বন্ধ).
inline std::vector<std::string> lossiestSpellings(const std::u32string& word) {
  static const std::vector<Casual> ways = waysOf({
      {&Casual::a},
      {&Casual::a, &Casual::allInherent},
      {&Casual::a, &Casual::oAsU},
      {&Casual::a, &Casual::initialYa},
      {&Casual::a, &Casual::dropPhala},
      {&Casual::nasalN},
      {&Casual::nasalN, &Casual::keepFinal},
  });
  return otherSpellings(word, ways);
}

}  // namespace sulip::casual

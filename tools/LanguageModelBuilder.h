#pragma once

// Builds the default phonetic decoder model: a weighted transducer from Latin
// letters and letter clusters to Bangla graphemes and grapheme clusters.
//
// The Bangla side is a grapheme model counted over a word list (Debian's
// hunspell-bn), the forms of real text that it lacks and a word-frequency
// list weighted by frequency, so that the lightest spellings are those of
// the words people write;
// the Latin side comes from the table data/decoder/latin-bangla.tsv, whose
// spellings of each grapheme are ranked. A path reads one Latin spelling and
// writes one grapheme unit; its weight is -ln P(unit | units before) -
// ln P(spelling | unit). The state of the transducer is the previous unit, or
// the last two or three units where they are frequent and tell more
// (ModelStates).
//
// Header-only so that the tests can build a model from the same code as the
// tool does (every .cpp in tools/ becomes a tool of its own).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include <openssl/evp.h>
#include <utf8.h>

#include "decoder/Aes128.h"
#include "decoder/LanguageModel.h"
#include "decoder/VectorFst.h"
#include "tools/BanglaWords.h"

namespace sulip::modelbuilder {

enum class UnitClass { Vowel, Sign, Consonant, LoneConsonant, Mark, Conjunct, Joiner, Inherent };

struct Unit {
  UnitClass unitClass;
  std::u32string codePoints;       // empty for the inherent vowel
  std::vector<std::string> latin;  // most usual first
};

struct GraphemeTable {
  std::vector<Unit> units;
  std::set<char32_t> skipped;
};

inline constexpr char kTieText[] = "|";
inline constexpr char kSkipText[] = "_";
// Strength of the unigram prior that smooths the bigram.
inline constexpr double kSmoothing = 10.0;
// How much less likely each further Latin spelling of a unit is than the one
// before it.
inline constexpr double kSpellingRankRatio = 0.25;
// Arcs that write an unheard mark are left out below this probability:
// such spellings never reach the decoder's few best, and every arc costs
// search time at each key.
inline constexpr double kUnheardMarkFloor = 1e-4;
// How much less likely a vowel typed without its candrabindu is meant with
// it than as written: without this, most vowels would bring a candrabindu
// spelling into the few spellings shown.
inline constexpr double kUnheardMarkChance = 0.3;
// How often an inherent vowel between consonants goes untyped because it is
// not heard (করছে "korche", সরকার "shorkar", আপনি "apni"), and how often a
// YYA before a vowel sign goes untyped (দিয়ে "die", হয়ে "hoe").
inline constexpr double kUnheardVowelChance = 0.5;
inline constexpr double kUnheardYyaChance = 0.3;
// How often a word that ends in a consonant is typed with the vowel speech
// gives that consonant (করছিল "korchilo", বলল "bollo").
inline constexpr double kSpokenFinalVowelChance = 0.03;
// The 7 leading bytes of a model file, never examined by the reader.
inline constexpr char kLeadingBytes[] = "SulipLM";

inline bool endsConsonantGroup(UnitClass c) {
  return c == UnitClass::Consonant || c == UnitClass::LoneConsonant || c == UnitClass::Conjunct ||
         c == UnitClass::Joiner;
}

// Which unit may follow which: signs, hasanta joiners and the inherent vowel
// only after a consonant; marks not at the start of a word.
inline bool mayFollow(std::optional<UnitClass> previous, UnitClass next) {
  switch (next) {
    case UnitClass::Sign:
    case UnitClass::Inherent:
      return previous && endsConsonantGroup(*previous);
    case UnitClass::Joiner:
      return previous && endsConsonantGroup(*previous) && *previous != UnitClass::LoneConsonant;
    case UnitClass::Mark:
      return previous.has_value();
    default:
      return true;
  }
}

inline std::vector<std::string> splitFields(const std::string& text, char separator) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(text);
  while (std::getline(in, field, separator))
    if (separator != ' ' || !field.empty()) fields.push_back(field);
  return fields;
}

// Reads the table; on a malformed line returns nothing and says why in `error`.
inline std::optional<GraphemeTable> readGraphemeTable(std::istream& in, std::string& error) {
  static const std::map<std::string, UnitClass> classes = {
      {"V", UnitClass::Vowel},    {"S", UnitClass::Sign},     {"C", UnitClass::Consonant},
      {"L", UnitClass::LoneConsonant}, {"M", UnitClass::Mark}, {"K", UnitClass::Conjunct},
      {"J", UnitClass::Joiner},   {"I", UnitClass::Inherent},
  };
  GraphemeTable table;
  std::map<std::u32string, std::size_t> joiners;  // written in the table
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const auto fields = splitFields(line, '\t');
    const auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    };
    if (fields.size() < 2) return fail("expected a class and code points");
    std::u32string codePoints;
    if (fields[1] != "_") {
      for (const std::string& hex : splitFields(fields[1], ' ')) {
        std::size_t used = 0;
        unsigned long value = 0;
        try {
          value = std::stoul(hex, &used, 16);
        } catch (const std::exception&) {
          used = 0;
        }
        if (used != hex.size() || value == 0 || value > 0x10ffff) return fail("bad code point " + hex);
        codePoints.push_back(static_cast<char32_t>(value));
      }
    }
    if (fields[0] == "Z") {
      if (codePoints.size() != 1) return fail("a skipped entry is one code point");
      table.skipped.insert(codePoints[0]);
      continue;
    }
    const auto found = classes.find(fields[0]);
    if (found == classes.end()) return fail("unknown class " + fields[0]);
    if (fields.size() < 3) return fail("no Latin spellings");
    if ((found->second == UnitClass::Inherent) != codePoints.empty()) return fail("only the inherent vowel is _");
    Unit unit{found->second, codePoints, splitFields(fields[2], ' ')};
    if (unit.latin.empty()) return fail("no Latin spellings");
    for (const std::string& latin : unit.latin)
      if (!std::all_of(latin.begin(), latin.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        return fail("Latin spelling " + latin + " is not lower-case a-z");
    if (unit.unitClass == UnitClass::Joiner) joiners[codePoints] = table.units.size();
    table.units.push_back(std::move(unit));
  }
  // Every consonant also continues a group after a hasanta, spelt as itself.
  constexpr char32_t kHasanta = 0x09CD;
  const std::size_t written = table.units.size();
  for (std::size_t i = 0; i < written; ++i) {
    const Unit& consonant = table.units[i];
    if (consonant.unitClass != UnitClass::Consonant) continue;
    std::u32string joined = std::u32string(1, kHasanta) + consonant.codePoints;
    if (joiners.count(joined)) continue;
    table.units.push_back(Unit{UnitClass::Joiner, joined, consonant.latin});
  }
  if (std::none_of(table.units.begin(), table.units.end(),
                   [](const Unit& u) { return u.unitClass == UnitClass::Inherent; })) {
    error = "the table has no inherent vowel (class I)";
    return std::nullopt;
  }
  return table;
}

// The longest run of units before a unit that the model tells apart.
inline constexpr std::size_t kLongestContext = 3;

// Counts of units over a word list: `bigrams` by the unit before, row and
// column `units.size()` standing for the start and the end of a word;
// `contexts` by the run of 2 to kLongestContext units before (the start of
// the word counting as a unit), keyed by contextKey.
struct UnitCounts {
  std::vector<std::vector<double>> bigrams;
  std::unordered_map<std::uint64_t, std::vector<double>> contexts;
  std::size_t words = 0;
  std::size_t unusable = 0;  // words with a code point the table lacks
};

// Cuts words into units, longest match first, with the inherent vowel
// between a consonant and a following consonant, vowel or mark, and after a
// consonant group that ends the word (where the reader pronounces it).
class UnitCutter {
 public:
  explicit UnitCutter(const GraphemeTable& table) : table_(table) {
    for (std::size_t i = 0; i < table.units.size(); ++i) {
      if (table.units[i].unitClass == UnitClass::Inherent) {
        inherent_ = i;
        continue;
      }
      byText_.emplace(table.units[i].codePoints, i);
      longest_ = std::max(longest_, table.units[i].codePoints.size());
    }
  }

  // Empty when the word holds a code point the table lacks.
  std::vector<std::size_t> cut(const std::u32string& word) const {
    std::u32string text;
    for (const char32_t c : word)
      if (!table_.skipped.count(c)) text.push_back(c);

    std::vector<std::size_t> units;
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t length = std::min(longest_, text.size() - at);
      for (; length > 0; --length) {
        const auto found = byText_.find(text.substr(at, length));
        if (found == byText_.end()) continue;
        if (!units.empty()) {
          const UnitClass before = table_.units[units.back()].unitClass;
          const UnitClass now = table_.units[found->second].unitClass;
          const bool pronounced = now == UnitClass::Vowel || now == UnitClass::Mark ||
                                  (endsConsonantGroup(now) && now != UnitClass::Joiner);
          if (endsConsonantGroup(before) && pronounced) units.push_back(inherent_);
        }
        units.push_back(found->second);
        at += length;
        break;
      }
      if (length == 0) return {};
    }
    // A word that ends in a consonant group is read with the inherent vowel
    // after it (স্বপ্ন "shopno", কষ্ট "koshto").
    if (!units.empty()) {
      const UnitClass last = table_.units[units.back()].unitClass;
      if (last == UnitClass::Joiner || last == UnitClass::Conjunct) units.push_back(inherent_);
    }
    return units;
  }

 private:
  const GraphemeTable& table_;
  std::map<std::u32string, std::size_t> byText_;
  std::size_t inherent_ = 0;
  std::size_t longest_ = 1;
};

// A run of units as one number: 8 bits a unit (tables hold fewer than 255
// units) and the length on top.
inline std::uint64_t contextKey(const std::size_t* units, std::size_t length) {
  std::uint64_t key = length;
  for (std::size_t i = 0; i < length; ++i) key = key << 8 | units[i];
  return key;
}

// Adds one word, `weight` times, to the counts.
inline void countWord(const UnitCutter& cutter, std::size_t n, const std::string& word, double weight,
                      UnitCounts& counts) {
  std::u32string codePoints;
  try {
    utf8::utf8to32(word.begin(), word.end(), std::back_inserter(codePoints));
  } catch (const utf8::exception&) {
    ++counts.unusable;
    return;
  }
  const auto units = cutter.cut(codePoints);
  if (units.empty()) {
    ++counts.unusable;
    return;
  }
  ++counts.words;
  std::size_t previous = n;
  for (const std::size_t unit : units) {
    counts.bigrams[previous][unit] += weight;
    previous = unit;
  }
  counts.bigrams[previous][n] += weight;
  std::vector<std::size_t> run(1, n);
  run.insert(run.end(), units.begin(), units.end());
  run.push_back(n);
  for (std::size_t i = 1; i < run.size(); ++i) {
    for (std::size_t length = 2; length <= kLongestContext && length <= i; ++length) {
      std::vector<double>& next = counts.contexts[contextKey(&run[i - length], length)];
      if (next.empty()) next.assign(n + 1, 0.0);
      next[run[i]] += weight;
    }
  }
}

// A word of a frequency list counts as often as the square root of its
// count, so that the everyday words' spellings are the lightest (a word a
// hundred times commoner weighs ten times more) without drowning the
// dictionary's rarer patterns.
inline double frequencyWeight(long count) { return count > 1 ? std::sqrt(static_cast<double>(count)) : 0.0; }

// A word of the hunspell list that real text (the frequency list, the web
// word list) holds neither itself nor in a shorter form counts a quarter:
// such words are mostly the many tenses and persons of rarer verbs (টুকবেন,
// টেপাতুম, টেনেছিল), rare words and names, and counted as fully as the words
// people write they made ট the usual reading of a typed "t" before u and o
// (tumra, tola came out as টুম্রা, টলা).
inline constexpr double kUnattestedWordWeight = 0.25;

// Counts a hunspell .dic word list (a count line, then word[/flags] lines),
// then further words with their weights (a frequency list, a word list of
// real text). Given `attested`, the words of real text, a list word that it
// lacks counts kUnattestedWordWeight.
inline UnitCounts countUnits(const GraphemeTable& table, std::istream& wordList,
                             const std::vector<std::pair<std::string, double>>& weighted = {},
                             const std::set<std::string>* attested = nullptr) {
  const std::size_t n = table.units.size();
  const UnitCutter cutter(table);
  UnitCounts counts;
  counts.bigrams.assign(n + 1, std::vector<double>(n + 1, 0.0));
  std::string line;
  bool first = true;
  while (std::getline(wordList, line)) {
    if (first) {
      first = false;
      if (!line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; }))
        continue;
    }
    const std::string word = line.substr(0, line.find('/'));
    if (word.empty()) continue;
    countWord(cutter, n, word, attested == nullptr || attested->count(word) ? 1.0 : kUnattestedWordWeight, counts);
  }
  for (const auto& [word, weight] : weighted)
    if (weight > 0.0) countWord(cutter, n, word, weight, counts);
  return counts;
}

// The share of a unit's probability that its r-th spelling takes:
// 1 : 1/4 : 1/16 ...
inline double spellingShare(const Unit& unit, std::size_t r) {
  double rankTotal = 0.0;
  for (std::size_t i = 0; i < unit.latin.size(); ++i) rankTotal += std::pow(kSpellingRankRatio, i);
  return std::pow(kSpellingRankRatio, r) / rankTotal;
}

// A symbol of a symbol table: its characters joined by the tie text.
inline std::string tiedSymbol(const std::vector<std::string>& characters) {
  std::string symbol;
  for (const std::string& c : characters) symbol += (symbol.empty() ? "" : kTieText) + c;
  return symbol;
}

// The states of the transducer and P(unit | state) for each, the end of a
// word last. State 0 is the start of a word and state 1 + u the state after
// unit u. One unit before says too little to tell a word from a string of
// likely graphemes (after স at the start of a word ্ব is likely, inside one
// rarely; ী is likelier after ধ when া is before it): a run of two or three
// units (the start of the word counting as one) that is frequent and tells
// the next unit apart from its shorter run has a state of its own after its
// last unit. Its next unit weighs by the run's counts, smoothed towards the
// state of the run without its first unit (Witten-Bell: as strongly as the
// run has seen distinct next units). A run's state holds arcs only for the
// units the run makes likelier; the others it reaches through an arc that
// reads and writes nothing to the shorter run's state, weighted by the share
// the smoothing gives that state, so that the runs cost few arcs.
struct ModelStates {
  std::size_t units = 0;
  std::vector<std::vector<std::size_t>> context;  // the units a state follows; `units` for the start
  std::vector<std::optional<std::size_t>> last;   // the unit a state follows
  std::map<std::vector<std::size_t>, std::size_t> runs;  // a run of 2 or more units -> its state
  std::vector<std::vector<double>> probability;
  std::vector<double> backoff;  // for a run's state, the share of its shorter run's state; else 0
  std::vector<std::size_t> shorter;  // for a run's state, the state of the run without its first unit

  std::size_t next(std::size_t state, std::size_t unit) const {
    std::vector<std::size_t> run = context[state];
    run.push_back(unit);
    for (std::size_t length = std::min(run.size(), kLongestContext); length >= 2; --length) {
      const auto found = runs.find(std::vector<std::size_t>(run.end() - static_cast<long>(length), run.end()));
      if (found != runs.end()) return found->second;
    }
    return unit + 1;
  }
};

// A run of units has a state of its own when it is seen at least
// kMinRunCount times (in weighted counts) and tells the units after it apart
// from its shorter run by at least kMinRunGain: the log-likelihood its counts
// gain by it. More states tell more words apart, but every arc costs
// start-up time to read and search time at each key. Both are in weighted
// counts: the gain was 150 while the words no real text holds counted fully
// (kUnattestedWordWeight), and is lowered with them so that the runs that
// tell the words people write apart keep their states.
inline constexpr double kMinRunCount = 50.0;
inline constexpr double kMinRunGain = 110.0;
// A run's state has an arc of its own for a unit when the run makes the unit
// this much likelier than the way through its shorter run's state does.
inline constexpr double kRunArcGain = 1.5;

// Casual spelling leaves out or spells otherwise three marks that no table
// spelling can reach: the ya- and ba-phala (ধন্যবাদ "dhonnobad", ব্যস্ত
// "besto", স্বপ্ন "shopno") and the candrabindu (চাঁদ "chad"). These arcs
// read such spellings and write the mark together with its neighbour, each
// weighted as the units it writes would be in a row:
// - a phala after a consonant, spelt as that consonant again (dhon-n-obad);
// - the ba-phala with the vowel after it, spelt as that vowel (sh-o-pno);
//   the ya-phala with the inherent vowel as e (b-e-sto), with aa as a or e;
// - the candrabindu with the vowel before it, spelt as that vowel (ch-a-d).
inline void addUnheardMarkArcs(const GraphemeTable& table, const ModelStates& states, fst::SymbolTable& input,
                               fst::SymbolTable& output, fst::StdVectorFst& model) {
  const auto& probability = states.probability;
  const std::size_t n = table.units.size();
  const auto find = [&](UnitClass unitClass, const std::u32string& codePoints) -> std::optional<std::size_t> {
    for (std::size_t u = 0; u < n; ++u)
      if (table.units[u].unitClass == unitClass && table.units[u].codePoints == codePoints) return u;
    return std::nullopt;
  };
  const std::optional<std::size_t> candrabindu = find(UnitClass::Mark, U"\u0981");
  const std::optional<std::size_t> phalas[] = {find(UnitClass::Joiner, U"\u09CD\u09AF"),
                                               find(UnitClass::Joiner, U"\u09CD\u09AC")};
  const std::optional<std::size_t> yaPhala = phalas[0];
  const std::optional<std::size_t> aaSign = find(UnitClass::Sign, U"\u09BE");

  const auto outputLabel = [&](const std::u32string& written) {
    if (written.empty()) return 2;  // the inherent vowel alone writes nothing
    std::vector<std::string> characters;
    for (const char32_t c : written) characters.push_back(banglawords::toUtf8(std::u32string(1, c)));
    const std::string symbol = tiedSymbol(characters);
    const auto found = output.Find(symbol);
    return static_cast<int>(found != fst::kNoSymbol ? found : output.AddSymbol(symbol));
  };
  const auto addArc = [&](std::size_t state, const std::string& latin, const std::u32string& written, double p,
                          std::size_t next) {
    std::vector<std::string> letters;
    for (const char c : latin) letters.emplace_back(1, c);
    const auto label = input.Find(tiedSymbol(letters));
    if (label == fst::kNoSymbol || p < kUnheardMarkFloor) return;
    model.AddArc(state, fst::StdArc(static_cast<int>(label), outputLabel(written),
                                    static_cast<float>(-std::log(p)), static_cast<int>(next)));
  };
  const auto isVowel = [](UnitClass c) {
    return c == UnitClass::Sign || c == UnitClass::Vowel || c == UnitClass::Inherent;
  };

  // The ba-phala is heard as a b after ম and ব (কম্বল, আব্বা): no
  // spelling leaves it out there.
  const auto phalaUnheardAfter = [&](const Unit& consonant, std::size_t phala) {
    return phala != phalas[1] || (consonant.codePoints != U"\u09AE" && consonant.codePoints != U"\u09AC");
  };
  for (std::size_t s = 0; s < probability.size(); ++s) {
    const std::optional<std::size_t> last = states.last[s];
    if (last && table.units[*last].unitClass == UnitClass::Consonant) {
      const Unit& consonant = table.units[*last];
      for (const std::optional<std::size_t>& phala : phalas) {
        if (!phala || probability[s][*phala] == 0.0 || !phalaUnheardAfter(consonant, *phala)) continue;
        const Unit& mark = table.units[*phala];
        const double p = probability[s][*phala];
        for (std::size_t r = 0; r < consonant.latin.size(); ++r)
          addArc(s, consonant.latin[r], mark.codePoints, p * spellingShare(consonant, r), states.next(s, *phala));
        const std::size_t afterPhala = states.next(s, *phala);
        for (std::size_t w = 0; w < n; ++w) {
          const Unit& vowel = table.units[w];
          const double after = probability[afterPhala][w];
          const std::size_t next = states.next(afterPhala, w);
          if (vowel.unitClass == UnitClass::Vowel || !isVowel(vowel.unitClass) || after == 0.0) continue;
          const std::u32string written = mark.codePoints + vowel.codePoints;
          if (phala == yaPhala) {
            // The ya-phala is heard only as the vowel it makes an e: the
            // inherent vowel (ব্যস্ত "besto", also "basto" as ব্যথা
            // "batha") or aa (ব্যাপার "bapar", "bepar").
            if (vowel.unitClass == UnitClass::Inherent) {
              addArc(s, "e", written, p * after, next);
              addArc(s, "a", written, p * after * kSpellingRankRatio, next);
            }
            if (w == aaSign) addArc(s, "e", written, p * after * kSpellingRankRatio, next);
          }
          // Casual spelling also drops the ya-phala without a trace
          // (ধন্যবাদ "dhonobad", সত্যি "soti"), less often than the ba-phala.
          const double chance = phala == yaPhala && w != aaSign ? kUnheardMarkChance : 1.0;
          for (std::size_t r = 0; r < vowel.latin.size(); ++r)
            addArc(s, vowel.latin[r], written, p * after * spellingShare(vowel, r) * chance, next);
        }
      }
    }
    if (!candrabindu) continue;
    for (std::size_t w = 0; w < n; ++w) {
      const Unit& vowel = table.units[w];
      const double p = probability[s][w];
      if (!isVowel(vowel.unitClass) || p == 0.0) continue;
      const std::size_t afterVowel = states.next(s, w);
      const double mark = probability[afterVowel][*candrabindu];
      for (std::size_t r = 0; r < vowel.latin.size(); ++r)
        addArc(s, vowel.latin[r], vowel.codePoints + U"\u0981", p * mark * spellingShare(vowel, r) * kUnheardMarkChance,
               states.next(afterVowel, *candrabindu));
    }
  }
}

// Casual spelling also leaves out two sounds that every word spelling
// writes: the inherent vowel between consonants where speech drops it
// (করছে "korche", একটা "ekta") and the YYA that glides into a vowel sign
// (দিয়ে "die", হয়ে "hoe"). These arcs read the next consonant, or the
// vowel sign, and write the skipped unit together with it, weighted as the
// units written would be in a row times the chance that the sound goes
// untyped.
inline void addUnheardVowelArcs(const GraphemeTable& table, const ModelStates& states, fst::SymbolTable& input,
                                fst::SymbolTable& output, fst::StdVectorFst& model) {
  const auto& probability = states.probability;
  const std::size_t n = table.units.size();
  std::optional<std::size_t> inherent;
  std::optional<std::size_t> yya;
  for (std::size_t u = 0; u < n; ++u) {
    if (table.units[u].unitClass == UnitClass::Inherent) inherent = u;
    if (table.units[u].codePoints == U"\u09DF") yya = u;
  }
  const auto outputLabel = [&](const std::u32string& written) {
    std::vector<std::string> characters;
    for (const char32_t c : written) characters.push_back(banglawords::toUtf8(std::u32string(1, c)));
    const std::string symbol = tiedSymbol(characters);
    const auto found = output.Find(symbol);
    return static_cast<int>(found != fst::kNoSymbol ? found : output.AddSymbol(symbol));
  };
  // Letters that join the spelling before them into one spelling of the
  // table (s and h into sh) are read as that spelling, never as a consonant
  // after a vowel left out (সহজন for "shojon").
  std::set<std::string> spellings;
  for (const Unit& unit : table.units) spellings.insert(unit.latin.begin(), unit.latin.end());
  const auto joinsBefore = [&](const Unit& before, const std::string& latin) {
    return std::any_of(before.latin.begin(), before.latin.end(),
                       [&](const std::string& earlier) { return spellings.count(earlier + latin) > 0; });
  };
  const auto addArcs = [&](std::size_t state, const Unit& read, const std::u32string& written, double p,
                           std::size_t next, const Unit* before = nullptr) {
    for (std::size_t r = 0; r < read.latin.size(); ++r) {
      if (before != nullptr && joinsBefore(*before, read.latin[r])) continue;
      const double share = p * spellingShare(read, r);
      std::vector<std::string> letters;
      for (const char c : read.latin[r]) letters.emplace_back(1, c);
      const auto label = input.Find(tiedSymbol(letters));
      if (label == fst::kNoSymbol || share < kUnheardMarkFloor) continue;
      model.AddArc(state, fst::StdArc(static_cast<int>(label), outputLabel(written), static_cast<float>(-std::log(share)),
                                      static_cast<int>(next)));
    }
  };
  for (std::size_t s = 1; s < probability.size(); ++s) {
    const UnitClass previous = table.units[*states.last[s]].unitClass;
    if (inherent && endsConsonantGroup(previous) && probability[s][*inherent] > 0.0) {
      const double vowel = probability[s][*inherent] * kUnheardVowelChance;
      const std::size_t afterVowel = states.next(s, *inherent);
      for (std::size_t c = 0; c < n; ++c) {
        const Unit& consonant = table.units[c];
        const double after = probability[afterVowel][c];
        if (consonant.unitClass != UnitClass::Consonant && consonant.unitClass != UnitClass::LoneConsonant &&
            consonant.unitClass != UnitClass::Conjunct)
          continue;
        if (after > 0.0)
          addArcs(s, consonant, consonant.codePoints, vowel * after, states.next(afterVowel, c), &table.units[*states.last[s]]);
      }
    }
    const bool afterVowel = previous == UnitClass::Vowel || previous == UnitClass::Sign || previous == UnitClass::Inherent;
    if (yya && afterVowel && probability[s][*yya] > 0.0) {
      const double glide = probability[s][*yya] * kUnheardYyaChance;
      const std::size_t afterYya = states.next(s, *yya);
      for (std::size_t w = 0; w < n; ++w) {
        const Unit& sign = table.units[w];
        const double after = probability[afterYya][w];
        if (sign.unitClass == UnitClass::Sign && after > 0.0)
          addArcs(s, sign, table.units[*yya].codePoints + sign.codePoints, glide * after, states.next(afterYya, w));
      }
    }
  }
}

// The transducer, with both symbol tables; label 1 of each is the tie text
// and label 2 the skip symbol, which the inherent vowel writes.
inline fst::StdVectorFst buildModel(const GraphemeTable& table, const UnitCounts& counts) {
  const std::size_t n = table.units.size();

  fst::SymbolTable input("latin");
  fst::SymbolTable output("bangla");
  for (fst::SymbolTable* symbols : {&input, &output}) {
    symbols->AddSymbol("<eps>", 0);
    symbols->AddSymbol(kTieText, 1);
    symbols->AddSymbol(kSkipText, 2);
  }
  for (char c = 'a'; c <= 'z'; ++c) input.AddSymbol(std::string(1, c));
  std::set<std::string> latinClusters;
  std::set<char32_t> graphemes;
  std::set<std::u32string> graphemeClusters;
  for (const Unit& unit : table.units) {
    for (const std::string& latin : unit.latin)
      if (latin.size() > 1) latinClusters.insert(latin);
    graphemes.insert(unit.codePoints.begin(), unit.codePoints.end());
    if (unit.codePoints.size() > 1) graphemeClusters.insert(unit.codePoints);
  }
  for (const std::string& latin : latinClusters) {
    std::string symbol;
    for (const char c : latin) symbol += (symbol.empty() ? "" : kTieText) + std::string(1, c);
    input.AddSymbol(symbol);
  }
  for (const char32_t c : graphemes) output.AddSymbol(banglawords::toUtf8(std::u32string(1, c)));
  for (const std::u32string& cluster : graphemeClusters) {
    std::string symbol;
    for (const char32_t c : cluster) symbol += (symbol.empty() ? "" : kTieText) + banglawords::toUtf8(std::u32string(1, c));
    output.AddSymbol(symbol);
  }
  const auto inputLabel = [&](const std::string& latin) {
    std::string symbol;
    for (const char c : latin) symbol += (symbol.empty() ? "" : kTieText) + std::string(1, c);
    return static_cast<int>(input.Find(symbol));
  };
  const auto outputLabel = [&](const Unit& unit) {
    if (unit.codePoints.empty()) return 2;
    std::string symbol;
    for (const char32_t c : unit.codePoints)
      symbol += (symbol.empty() ? "" : kTieText) + banglawords::toUtf8(std::u32string(1, c));
    return static_cast<int>(output.Find(symbol));
  };

  // Unigram prior over the units and the end of a word, with add-one.
  std::vector<double> unigram(n + 1, 1.0);
  double total = static_cast<double>(n + 1);
  for (std::size_t p = 0; p <= n; ++p)
    for (std::size_t u = 0; u <= n; ++u) {
      unigram[u] += counts.bigrams[p][u];
      total += counts.bigrams[p][u];
    }
  for (double& p : unigram) p /= total;

  // P(unit | state) for every state, the end of a word last: state 0 is the
  // start of a word; unit u leads to state u + 1.
  std::vector<std::vector<double>> probability(n + 1, std::vector<double>(n + 1, 0.0));
  for (std::size_t s = 0; s <= n; ++s) {
    const std::size_t previous = s == 0 ? n : s - 1;
    const std::optional<UnitClass> previousClass =
        s == 0 ? std::nullopt : std::optional<UnitClass>(table.units[previous].unitClass);
    double rowTotal = 0.0;
    for (std::size_t u = 0; u <= n; ++u) {
      const bool allowed = u == n ? s != 0 : mayFollow(previousClass, table.units[u].unitClass);
      if (!allowed) continue;
      probability[s][u] = counts.bigrams[previous][u] + kSmoothing * unigram[u];
      rowTotal += probability[s][u];
    }
    for (double& p : probability[s]) p /= rowTotal;
  }

  ModelStates states;
  states.units = n;
  states.context.push_back({n});
  states.last.push_back(std::nullopt);
  for (std::size_t u = 0; u < n; ++u) {
    states.context.push_back({u});
    states.last.push_back(u);
  }
  states.probability = std::move(probability);
  states.backoff.assign(states.last.size(), 0.0);
  states.shorter.assign(states.last.size(), 0);
  // Runs by length, so that a run's shorter run has its state first.
  for (std::size_t length = 2; length <= kLongestContext; ++length) {
    std::vector<std::vector<std::size_t>> runs;
    for (const auto& [key, seen] : counts.contexts) {
      if (key >> (8 * length) != length) continue;
      std::vector<std::size_t> run(length);
      for (std::size_t i = 0; i < length; ++i) run[length - 1 - i] = (key >> (8 * i)) & 0xff;
      if (run.back() == n) continue;  // ends with the start
      runs.push_back(std::move(run));
    }
    std::sort(runs.begin(), runs.end());
    for (const std::vector<std::size_t>& run : runs) {
      const std::vector<double>& seen = counts.contexts.at(contextKey(run.data(), length));
      std::size_t parent = run.back() + 1;
      if (length > 2) {
        const auto found = states.runs.find(std::vector<std::size_t>(run.begin() + 1, run.end()));
        if (found == states.runs.end()) continue;
        parent = found->second;
      }
      const std::vector<double>& shorter = states.probability[parent];
      double total = 0.0;
      double distinct = 0.0;
      for (std::size_t u = 0; u <= n; ++u) {
        if (shorter[u] == 0.0) continue;
        total += seen[u];
        distinct += seen[u] > 0.0;
      }
      if (total < kMinRunCount) continue;
      std::vector<double> row(n + 1, 0.0);
      double gain = 0.0;
      for (std::size_t u = 0; u <= n; ++u) {
        if (shorter[u] == 0.0) continue;
        row[u] = (seen[u] + distinct * shorter[u]) / (total + distinct);
        gain += seen[u] * std::log(row[u] / shorter[u]);
      }
      if (gain < kMinRunGain) continue;
      states.runs.emplace(run, states.last.size());
      states.context.push_back(run);
      states.last.push_back(run.back());
      states.probability.push_back(std::move(row));
      states.backoff.push_back(distinct / (total + distinct));
      states.shorter.push_back(parent);
    }
  }

  fst::StdVectorFst model;
  for (std::size_t s = 0; s < states.last.size(); ++s) model.AddState();
  model.SetStart(0);
  for (std::size_t s = 0; s < states.last.size(); ++s) {
    const std::vector<double>& row = states.probability[s];
    const double backoff = states.backoff[s];
    const std::vector<double>& shorter = backoff > 0.0 ? states.probability[states.shorter[s]] : row;
    if (backoff > 0.0)
      model.AddArc(s, fst::StdArc(0, 0, static_cast<float>(-std::log(backoff)), static_cast<int>(states.shorter[s])));
    for (std::size_t u = 0; u < n; ++u) {
      if (row[u] == 0.0) continue;
      if (backoff > 0.0 && row[u] < kRunArcGain * backoff * shorter[u]) continue;
      const Unit& unit = table.units[u];
      for (std::size_t r = 0; r < unit.latin.size(); ++r) {
        const double weight = -std::log(row[u]) - std::log(spellingShare(unit, r));
        model.AddArc(s, fst::StdArc(inputLabel(unit.latin[r]), outputLabel(unit), static_cast<float>(weight),
                                    static_cast<int>(states.next(s, u))));
      }
    }
    if (row[n] > 0.0) model.SetFinal(s, static_cast<float>(-std::log(row[n])));
  }
  // The arcs of unheard sounds too: a run's state keeps only those the run
  // makes likelier than the way through its shorter run's state.
  fst::StdVectorFst unheard;
  for (std::size_t s = 0; s < states.last.size(); ++s) unheard.AddState();
  addUnheardMarkArcs(table, states, input, output, unheard);
  addUnheardVowelArcs(table, states, input, output, unheard);
  for (std::size_t s = 0; s < states.last.size(); ++s) {
    std::map<std::pair<int, int>, float> shorterWeights;
    if (states.backoff[s] > 0.0) {
      for (fst::ArcIterator<fst::StdVectorFst> arcs(unheard, static_cast<int>(states.shorter[s])); !arcs.Done(); arcs.Next()) {
        const fst::StdArc& arc = arcs.Value();
        const auto [at, added] = shorterWeights.emplace(std::make_pair(arc.ilabel, arc.olabel), arc.weight.Value());
        if (!added) at->second = std::min(at->second, arc.weight.Value());
      }
    }
    const float gain = static_cast<float>(-std::log(kRunArcGain * states.backoff[s]));
    for (fst::ArcIterator<fst::StdVectorFst> arcs(unheard, static_cast<int>(s)); !arcs.Done(); arcs.Next()) {
      const fst::StdArc& arc = arcs.Value();
      const auto shorter = shorterWeights.find({arc.ilabel, arc.olabel});
      if (shorter != shorterWeights.end() && arc.weight.Value() > shorter->second + gain) continue;
      model.AddArc(static_cast<int>(s), arc);
    }
  }
  // A final consonant typed with its spoken vowel: an "o" that writes
  // nothing and ends the word.
  const auto inherent = std::find_if(table.units.begin(), table.units.end(),
                                     [](const Unit& u) { return u.unitClass == UnitClass::Inherent; });
  const int spokenEnd = model.AddState();
  model.SetFinal(spokenEnd, 0.0f);
  for (std::size_t s = 1; s < states.last.size(); ++s) {
    const UnitClass last = table.units[*states.last[s]].unitClass;
    const double end = states.probability[s][n];
    if ((last != UnitClass::Consonant && last != UnitClass::LoneConsonant) || end == 0.0) continue;
    for (std::size_t r = 0; r < inherent->latin.size(); ++r)
      model.AddArc(static_cast<int>(s),
                   fst::StdArc(inputLabel(inherent->latin[r]), 2,
                               static_cast<float>(-std::log(end * kSpokenFinalVowelChance * spellingShare(*inherent, r))),
                               spokenEnd));
  }
  model.SetInputSymbols(&input);
  model.SetOutputSymbols(&output);
  return model;
}

// The model file: 7 leading bytes, then the serialised transducer padded with
// zeros to whole blocks and enciphered with AES-128 in ECB mode.
inline std::string modelFileBytes(const fst::StdVectorFst& model, const AesKey& key) {
  std::ostringstream serialised(std::ios::binary);
  model.Write(serialised, fst::FstWriteOptions("sulip_LM"));
  std::string plaintext = serialised.str();
  plaintext.resize((plaintext.size() + kAesBlockSize - 1) / kAesBlockSize * kAesBlockSize, '\0');

  std::string enciphered(plaintext.size() + kAesBlockSize, '\0');
  int written = 0;
  int last = 0;
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  const bool ok = context != nullptr &&
                  EVP_EncryptInit_ex(context, EVP_aes_128_ecb(), nullptr, key.data(), nullptr) == 1 &&
                  EVP_CIPHER_CTX_set_padding(context, 0) == 1 &&
                  EVP_EncryptUpdate(context, reinterpret_cast<unsigned char*>(enciphered.data()), &written,
                                    reinterpret_cast<const unsigned char*>(plaintext.data()),
                                    static_cast<int>(plaintext.size())) == 1 &&
                  EVP_EncryptFinal_ex(context, reinterpret_cast<unsigned char*>(enciphered.data()) + written,
                                      &last) == 1;
  EVP_CIPHER_CTX_free(context);
  if (!ok) return {};
  enciphered.resize(static_cast<std::size_t>(written + last));
  return std::string(kLeadingBytes, kLanguageModelLeadingBytes) + enciphered;
}

}  // namespace sulip::modelbuilder

#pragma once

// The selection policy of the built-in word table's generated rows: which
// casual spelling (key) of which word of real text or of the dictionary gets
// a row, as named passes run in a fixed order. What each pass decides, and
// why, is written once, above the passes in BuiltinWordPolicy.cpp.
// tool_builtin_word_candidates --frequent runs them; data/review_builtin_words.py
// merges their rows with the reviewed rows and the decisions by hand.

#include <cstddef>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "phonetic/PhoneticEngine.h"
#include "tools/DictionaryWords.h"

namespace sulip::builtinwords {

// The words the policy chooses among.
struct Lexicon {
  std::vector<std::pair<std::string, long>> counted;  // the frequency list, commonest first
  std::vector<std::string> web;                       // the web word list, folded
  std::vector<std::string> dictionary;                // hunspell-bn's words
  std::vector<std::string> generated;                 // the dictionary generator's own forms
};

// The frequency list's "word TAB count" lines ("#" lines skipped), in order,
// the first line of a word only.
std::vector<std::pair<std::string, long>> readCounted(std::istream& list);

// A row of the table: a key and the word it types. `dictionary` marks a row
// of the last passes, which a listed loan's row or its ending's stands before.
struct Row {
  std::string key;
  std::string word;
  bool dictionary = false;
};

// A key the policy left to the rules' word although `word` has it: the
// review drops an older row that gave it to `word`.
struct LeftToRules {
  std::string key;
  std::string word;
};

// One run of the policy over a lexicon. The passes must run in the order
// run() runs them: each leaves the keys it decided to the ones after it.
class Selection {
 public:
  // The lexicon's `wanted` commonest counted words, with the final-O forms
  // that count as theirs (countWebFinalOForms, countFamiliarSecondPersonO).
  Selection(const Lexicon& lexicon, std::size_t wanted);

  void run();

  // The passes, in the order run() runs them.
  void countedWordRows();   // the counted words' usual spellings
  void everydayWordRows();  // the first usual spellings of the uncounted words of real text and generated forms
  void lossyRows();         // the counted words' lossy spellings
  void lossiestRows();      // their spellings with "a" for the inherent vowel or "n" for a candrabindu
  void typedOutRows();      // "chh", "cch" and "aa" typed out where the shorter spelling gives the word
  void misheardRows();      // a spelling by ear whose rules' text is the word with a sound spelt the other way
  void shForSaRows();       // "sh" for SA where "s" gives the word

  const std::vector<Row>& rows() const { return rows_; }
  const std::vector<LeftToRules>& leftToRules() const { return leftToRules_; }
  // The counted words with the counts the passes weigh them by, commonest first.
  const std::vector<std::pair<std::string, long>>& counted() const { return words; }

 private:
  void countWebFinalOForms();
  void countFamiliarSecondPersonO();
  void collectEverydayWords();

  void give(const std::string& key, const std::string& word, bool dictionary = false);
  void leave(const std::string& key, const std::string& word);
  long countOf(const std::string& word) const;
  long weightOf(const std::u32string& letters) const;
  long rulesCountAgainst(const std::string& rules, const std::string& meant) const;
  bool saysAnotherWordsFinalO(const std::string& key, const std::string& word, long count) const;
  bool lengthensWithoutCause(const std::string& key, const std::string& shorter, const std::string& longer) const;
  bool rulesMakeNoWord(const std::string& key, const std::set<std::string>& words, const std::string& meant);
  bool commonerSpelling(const std::string& other, const std::string& word) const;
  bool hasSpelling(const std::string& word, const std::string& key);
  void giveUnlessCommonerSpelling(const std::string& key, const std::string& word);
  bool inTodaysSpelling(const std::u32string& letters) const;
  std::vector<std::string> formsOfTheWordItself(const std::vector<std::string>& words) const;
  long webWeight(const std::string& word) const;
  bool webOnlyYields(const std::string& rules, long count) const;
  long standing(const std::string& other) const;
  bool yieldsToUsualSpelling(const std::string& key, const std::string& word, long count);

  PhoneticEngine engine;
  const std::vector<std::string>& web;
  const std::vector<std::string>& dictionary;
  std::vector<std::pair<std::string, long>> words;  // counted, commonest first
  std::map<std::string, long> counts;
  std::set<std::string> known;       // counted or hunspell-bn's
  std::set<std::string> knownOrWeb;  // and the web list's (and the generated forms, from the everyday words on)
  long rarest = 1;
  std::set<std::string> ofRealText;  // counted or the web list's
  std::set<std::string> webWords;
  std::set<std::string> inDictionary;
  std::map<std::string, std::pair<std::string, long>> spokenFinalO;
  std::set<std::string> made;  // the generator's forms
  std::vector<std::pair<std::string, std::u32string>> everyday;
  std::set<std::string> everydayWords;
  std::map<std::u32string, std::vector<std::string>> spellingsOfOneWord;
  std::map<std::string, std::set<std::string>> allSpellings;
  std::set<std::string> seenOrMade;
  std::set<std::string> knownOrForm;  // known, the generated forms and the web list's forms of known words
  std::set<std::string> everyWord;    // hunspell-bn's and knownOrWeb, from the typed-out letters on
  std::map<std::string, std::set<std::string>> usualOwners;

  std::set<std::string> taken;
  std::map<std::string, std::string> owner;  // the word each key went to (the rules' own word included)
  std::vector<Row> rows_;
  std::vector<LeftToRules> leftToRules_;
};

// The dictionary's forms that only its generator makes, as the dictionary
// builder makes them: its words that are neither hunspell-bn's, nor
// counted, nor the web list's (`webAsRead` as the list holds them, `web`
// folded).
std::vector<std::string> generatedForms(const std::vector<std::string>& dictionary,
                                        const std::vector<dictionarywords::FrequentWord>& frequent,
                                        const std::vector<std::string>& webAsRead,
                                        const std::vector<std::string>& web);

}  // namespace sulip::builtinwords

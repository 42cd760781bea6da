#pragma once
// The phonetic engine: all state of the "Sulip Phonetic" layout in one record.
//
// It carries the transliterator's working fields and its 76-letter table, the
// word being typed with the texts that stand for it, the suggestion rows, the
// fixed emoticon list and separator set, and the marisa search objects of the
// suggestion search. There is one instance for the whole process; every field
// is read and written on the GUI thread only, so nothing here takes a lock.
//
// The record is shared by the typing-session units, which read and write its
// fields directly, and the suggestion window, which reads them and hands its
// choices back through the session's operations; hence the public fields.
// The engine never touches the window: it hands it what to draw through its
// links. It is a plain class without virtual operations: the typing
// session's methods are added to it beside the transliterator's.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <marisa.h>

#include "core/base/SuggestionList.h"
#include "phonetic/PhoneticContext.h"
#include "phonetic/SuggestionSearchCache.h"
#include "phonetic/TransliterationRules.h"

namespace sulip {

class CCandidates;

// The non-empty rows, each at its first occurrence, in their order.
std::vector<std::string> uniqueNonEmpty(std::vector<std::string> rows);

// The separator byte found by the last PhoneticEngine::findSeparator, or
// empty. GUI thread only.
extern std::string lastSeparator;

// The front of a word too long to retype whole, set aside part by part:
// each part's Latin bytes and the text that stands for them in the
// application. GUI thread only.
class SettledWordFront {
 public:
  struct Part {
    std::string latin;
    std::string text;
  };

  bool empty() const { return parts_.empty(); }
  // The Latin bytes of all parts.
  std::size_t latinBytes() const { return latinBytes_; }
  // The last `count` Latin bytes of the parts, or all of them when fewer.
  std::string latinTail(std::size_t count) const;
  void push(Part part);
  // Takes the last part off; the front must not be empty.
  Part pop();
  void clear();

 private:
  std::vector<Part> parts_;
  std::size_t latinBytes_ = 0;
};

// What the typing session starts or asks of its neighbours. The suggestion
// search and the placement of the suggestion window run elsewhere and are
// started here; the suggestion window is reached through the calls after
// them, and counts as absent while `hideSuggestions` is unbound. An unbound
// call is not made (an absent window is not shown).
struct PhoneticSessionLinks {
  std::function<void()> startSearch;     // one search of the current word
  std::function<void()> startPlacement;  // places the window at the caret
  // Placements started so far are dropped when they come back: the word
  // they were started for has ended.
  std::function<void()> dropPlacements;
  std::function<bool()> isSuggestionsShown;
  std::function<void(std::int32_t row)> selectSuggestion;
  std::function<void(std::int32_t row)> suggestionRowChanged;
  std::function<void()> hideSuggestions;
  // A search's typed word and rows; the selection follows by
  // selectSuggestion.
  std::function<void(const SuggestionList& list)> showSuggestionList;
  // After a search: the window takes the width of its widest row.
  std::function<void()> fitSuggestionWidth;
};

class PhoneticEngine {
 public:
  static constexpr std::size_t kLetterCount = 76;
  static constexpr std::size_t kEmoticonCount = 167;

  PhoneticEngine();
  PhoneticEngine(const PhoneticEngine&) = delete;
  PhoneticEngine& operator=(const PhoneticEngine&) = delete;

  // --- Transliteration: one typed Latin word (ASCII) to Bangla (UTF-8). ---

  // Normalises the word's case into `input`, runs the rules and returns the
  // text they built. Every call starts afresh from the word alone; the only
  // other state that counts is `numpadDecimal`.
  std::string transliterate(const std::string& word);
  // transliterate(word) for the word being typed, which each key
  // transliterates and its search again: the texts of the words typed are
  // kept (a bounded number, each with the `numpadDecimal` it was made
  // with) and given again for the same word. The reference holds until the
  // next call.
  const std::string& transliterateWord(const std::string& word);

  // The text of `word` where it follows `before` in a longer word: the
  // rules that look back at the bytes before the cursor see `before`.
  std::string transliterateAfter(std::string_view before, const std::string& word);

  // Where the rules step over a front of `word` (after `before`) as a
  // whole: the Latin bytes of the longest such front of at most `longest`
  // bytes that does not end inside a UTF-8 character, and the bytes of the
  // text the rules make for it.
  struct RuleFront {
    std::size_t latinBytes = 0;
    std::size_t textBytes = 0;
  };
  RuleFront wholeStepsFront(std::string_view before, const std::string& word, std::size_t longest);

  // Lower-cases exactly B C E F K L M P Q V W X; every other byte (the
  // capitals that the rules tell apart, digits, bytes from 0x80 up) is kept.
  static std::string normalizeCase(std::string_view word);

  // Runs the rules over `input` from its first byte and returns `ruleOutput`.
  std::string applyRules() { return applyRulesFrom(1); }
  // The same from the 1-based byte `first`; the bytes before it are only
  // looked back at.
  std::string applyRulesFrom(std::int32_t first);

  // When `pattern` stands in `input` at the cursor, appends `output` to
  // `ruleOutput`, moves the cursor past the pattern and returns true;
  // otherwise changes nothing.
  bool tryRule(std::string_view pattern, std::string_view output);

  // True for exactly one byte that is a e i o u in either case.
  static bool isVowelLetter(std::string_view text);
  // True for exactly one byte "0" to "9".
  static bool isDigitChar(std::string_view text);
  // True for exactly one byte that is an ASCII consonant letter in either case
  // (y, w, x and q included).
  static bool isConsonantLetter(std::string text);
  // True when no ASCII letter or digit stands right before the cursor.
  bool atWordStart() const;

  // The driver's own one- and two-byte steps.
  void appendAndStep(std::string_view text);
  void appendAndSkip(std::string_view text, std::int32_t n);

  // Rule handlers, each entered with the cursor on one of its letters; each
  // consumes at least that byte.
  void handleO();
  void handleCapitalO();
  void handleK();
  void handleG();
  void handleR();
  void handleDot();
  void handleN();
  void handleC();
  void handleJ();
  void handleT();
  void handleD();
  void handlePF();
  void handleBV();
  void handleM();
  void handleL();
  void handleH();
  void handleS();

  // The UTF-8 text of a rule's output, joined from `letters`.
  std::string ruleText(const TransliterationRule& rule) const;
  std::string join(std::initializer_list<std::uint8_t> letterIndices) const;

  // --- Typing session. ---

  // A key-down while the phonetic layout is in force. Keys with Ctrl (not
  // AltGr) or Win, the modifiers themselves, and every key in English mode
  // go on to the application; the others go to handleKey. The flag is
  // written once, after the engine is done, so it is clear while the engine
  // types. Returns the empty text.
  std::string onKeyDown(std::int32_t virtualKey, std::uint8_t* handled);
  // A key release is never taken: the flag is cleared and no state changes.
  std::string onKeyUp(std::int32_t virtualKey, std::uint8_t* handled);

  // Turns one key into an edit of the word, a commit, a row move or the end
  // of the word, and writes whether the key is swallowed. Returns the empty
  // text.
  std::string handleKey(std::int32_t virtualKey, std::uint8_t* handled, bool upperCase, bool altGr);

  // Types the difference from `sentText` to `output`; then `sentText` holds
  // `output`. Returns whether anything was typed.
  bool sendOutput();
  // `output` = text (the engine's own `output` may be passed), then sendOutput.
  void setOutputAndSend(const std::string& text);

  // Appends a key's Latin text to the word; a separator in it commits the
  // word and types the separator as a word of its own.
  void appendKey(const std::string& text);
  // True when a byte of `word` is one of the bytes of `set`; the first such
  // byte goes to lastSeparator (emptied when there is none).
  static bool findSeparator(const std::string& word, const std::string& set);
  // Transliterates the word again, types the difference and starts the
  // suggestion work; lets the GUI thread handle its pending messages once.
  void updateWord();
  // Ends the word as it stands and types `text` as a word of its own.
  void typeLiteral(const std::string& text);
  // Drops the last character of the word (the key is swallowed), or on an
  // empty word ends it and lets the key through.
  void backspace(std::uint8_t& handled);
  // Ends the word without typing or erasing anything, and hides the
  // suggestion window. The selected row, the pick flag and numpadDecimal
  // are kept.
  void resetSession();

  // Suggestions are searched, rows moved and choices learnt only while the
  // settings and the Unicode output allow it.
  bool suggestionsActive() const;

  // --- Suggestions. ---

  // Gathers the rows for the word as it stands now (number words for a
  // number; else the transliteration, the word as typed, the built-in word,
  // the decoder's spellings, dictionary completions and confusable-letter
  // variants), shows them in the suggestion window and picks one. GUI
  // thread only.
  void searchSuggestions();

  // The search of the word as it stands ends at once, without a search (a
  // word too long to look up): it is run in place, and no worker starts.
  bool searchStopsAtOnce() const;

  // The window's choice of a row (a click): the row becomes the selected
  // row and its text the word's output, typed with the next edit or commit.
  // A row the search did not offer changes nothing.
  void chooseRow(std::int32_t row);

  // --- The record, in declaration order. ---

  std::string input;             // case-normalised word the rules read
  std::int32_t inputLength = 0;  // byte length of `input` during a run
  std::int32_t position = 0;     // 1-based byte cursor into `input`
  std::string ruleOutput;        // UTF-8 text built by the current run
  std::string learnedWord;       // learned word for `latinWord` at the last search
  bool autoPicked = false;       // `output` was chosen by the search itself
  std::array<std::string, kLetterCount> letters;  // one code point each, fixed
  bool numpadDecimal = false;    // keeps every period a period; outlives words
  std::string wordBangla;        // rule transliteration of `latinWord`
  std::string latinWord;         // the word being typed, as key characters (its live part)
  std::string sentText;          // what was typed into the application for it
  std::string output;            // what should stand there for it
  std::string builtinWord;       // built-in table's word, "---" when none
  std::string decoderWord;       // lower-cased `latinWord` for the decoder
  std::vector<std::string> candidates;   // suggestion rows in display order
  std::vector<std::string> completions;  // scratch list of the search
  std::int32_t pathCount = 0;            // decoder results of the last search
  std::vector<std::string> emoticons;    // fixed, compared whole with the word
  std::string separators;                // fixed set of bytes that end a word
  std::int32_t selectedRow = 0;          // row of `candidates`, -1 for none
  // The rows were left by a search of an earlier word that stopped early:
  // shown still, but never learnt from.
  bool rowsStale = false;
  marisa::Keyset keyset;                 // keys of one dictionary prefix search
  marisa::Agent agent;                   // query of that search

  PhoneticSessionLinks links;  // bound by the global objects and the window
  PhoneticContext context;     // bound by the global objects
  SuggestionSearchCache searchCache;  // results of earlier searches
  // The texts of transliterateWord, by numpadDecimal and then word.
  std::array<std::unordered_map<std::string, std::string>, 2> keptTransliterations;
  // The settled front of a word too long to retype whole on every key;
  // while it holds parts, `latinWord`, `wordBangla`, `output` and
  // `sentText` hold only the rest of the word, its live part.
  SettledWordFront settledFront;

 private:
  // The byte of `input` at a 1-based index, or "" when there is none there.
  std::string_view byteAt(std::int64_t index) const;
  std::string_view previousByte() const { return byteAt(std::int64_t{position} - 1); }
  std::string_view nextByte() const { return byteAt(std::int64_t{position} + 1); }
  bool afterConsonantLetter() const;
  // A lower-case r right before the cursor that stands as a full letter
  // (nothing, a non-consonant or one of r y w x before it): a ya-phala after
  // it takes a zero width joiner so that the pair does not render as a reph.
  bool afterStandaloneR() const;
  // Tries the rules in order; true when one of them fired.
  bool runRules(RuleList rules);
  // One step of the driver for the byte under the cursor.
  void applyDriverRule();
  // i, I, u and U: the sign after a consonant letter or before a backtick,
  // the independent vowel elsewhere.
  void applyVowelRule(std::uint8_t sign, std::uint8_t independent);

  // Key handling.
  void handleLetterKey(std::int32_t virtualKey, std::uint8_t& handled, bool upperCase, bool altGr);
  void handleSpace(std::uint8_t& handled);
  void handleEnter(std::uint8_t& handled);
  // Arrows and Tab: a row move while the window is shown, else the end of
  // the word.
  void handleRowKey(std::int32_t virtualKey, std::uint8_t& handled, bool upperCase);
  void moveToNextRow(bool classicList);
  void moveToPreviousRow(bool classicList);
  // The selected row exists and holds text.
  bool hasSelectedText() const;
  // Types `output` and, unless it was picked automatically, learns the
  // selected row for `typedWord`. Returns whether anything was typed.
  bool commitSelection(const std::string& typedWord);
  // Saves the learned words once the key has been handled.
  void saveLearnedWordsAfterTheKey();
  bool learnedWordsSavePosted = false;
  // Whether the Space or Enter that committed the word is taken: after an
  // edit the key is taken and typed again behind the edit.
  std::uint8_t passOnAfterCommit(bool edited, std::uint16_t virtualKey);
  bool windowExists() const { return static_cast<bool>(links.hideSuggestions); }
  // The whole word's Latin bytes, the settled front's included.
  std::size_t wordLength() const { return settledFront.latinBytes() + latinWord.size(); }
  // The transliteration of the live part of the word, after its settled
  // front.
  std::string transliterateLiveWord();
  // Sets the front of a live word grown too long aside, once its text has
  // been typed; Backspace takes it back as the live part shrinks.
  void settleFrontOfLongWord();
  void takeBackSettledPart();
  void hideWindow();
  // The workers' pending hand-overs (the suggestions found), served once
  // inside the key's handling; key events may be handled inside. Posted
  // work waits for the loop: it may show a box or wait on the disk, which
  // the keyboard hook must never do.
  void processPendingMessages();

  // Suggestion search.
  void searchNumber(SuggestionList& list);
  void searchWord(SuggestionList& list);
  // Up to four dictionary words that begin with `prefix`, onto `completions`.
  void addCompletions(const std::string& prefix);
  // The decoder's spelling per path of `decoderWord` (empty for a path
  // without text).
  std::vector<std::string> decodeSpellings();
  // The table's row for `word`, or for `word` without its closing full
  // stops, followed by their dandas; else "---".
  std::string builtinWordWithFullStops(const CCandidates& table, const std::string& word);
  // The completions of the transliteration and of the decoder's first
  // spelling, then the transliteration's confusable-letter variants.
  std::vector<std::string> dictionaryRows(const std::string& bangla, const std::string& firstDecoded);
  // Drops Latin rows from the third on and shows the rest.
  void showRows(SuggestionList& list);
  // Picks the emoticon, the learnt word, the built-in word or the
  // transliteration `bangla` as the word's output.
  void autoPick(const std::string& bangla);
};

}  // namespace sulip

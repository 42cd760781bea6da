#pragma once
// What the phonetic typing session reads of the state the whole program
// shares: the settings it obeys, the typing flags, and the word stores it
// searches and learns into. The owner of that state (the global objects)
// points each member at its own object when it is made, as it binds the
// session's links, so the session always reads the live value and reaches
// nothing else of the owner.

#include <cstdint>

namespace sulip {

class CCandidates;
class DictionaryTrie;
class NumberWords;
class SuggestionTrie;
class UserCandidates;

struct PhoneticContext {
  // The user's settings.
  const bool* mapNumpad = nullptr;                 // the keypad's digits are typed as Bangla digits
  const bool* traverseTab = nullptr;               // Tab moves through the suggestion rows
  const bool* sulipPhoneticSuggestions = nullptr;  // the user asks for suggestions
  const std::int32_t* env = nullptr;               // 0 beginner, 1 professional

  // The typing flags.
  const std::int32_t* typingState = nullptr;  // 1 while Bangla typing is on
  const bool* unicodeOutput = nullptr;        // the output is Unicode, not a legacy encoding
  const std::uint8_t* altGrHeld = nullptr;    // 1 while the right Alt key is held
  const bool* modernSuggestionBar = nullptr;  // the suggestion window is the bar, not the list

  // The words.
  UserCandidates* userCandidates = nullptr;  // the learned words
  const CCandidates* builtinCandidates = nullptr;
  const NumberWords* numberWords = nullptr;
  const DictionaryTrie* dictionaryTrie = nullptr;
  const SuggestionTrie* suggestionTrie = nullptr;
};

}  // namespace sulip

#pragma once
// What the fixed-layout processor reads of the state the whole program
// shares: the settings it obeys, the typing flags, the layout and typing
// encoding in force, and the word stores its suggestions come from. The
// owner of that state (the global objects) points each member at its own
// object when it is made, so the processor always reads the live value and
// reaches nothing else of the owner.

#include <cstdint>
#include <string>

namespace sulip {

class DictionaryTrie;
struct KeyboardLayoutModel;
class SuggestionTrie;
struct TypingEncodingModel;

struct FixedLayoutContext {
  // The user's settings.
  const bool* sulipFixedSuggestions = nullptr;  // the user asks for suggestions
  const std::int32_t* env = nullptr;            // 0 beginner, 1 professional

  // The typing flags.
  const bool* unicodeOutput = nullptr;          // the output is Unicode, not a legacy encoding
  const bool* modernSuggestionBar = nullptr;    // the suggestion window is the bar, not the list
  const std::u16string* typingEncodingName = nullptr;

  // The layout and the typing encoding in force.
  const KeyboardLayoutModel* currentLayout = nullptr;
  const TypingEncodingModel* currentTypingEncoding = nullptr;

  // The words.
  const DictionaryTrie* dictionaryTrie = nullptr;
  const SuggestionTrie* suggestionTrie = nullptr;
};

}  // namespace sulip

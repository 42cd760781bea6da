#pragma once
// The typing engine of the fixed keyboard layouts (every layout but the
// phonetic one).
//
// Each key press that reaches it is either swallowed, and the processor
// types the key's text itself, or passed on to the application unchanged.
// When the typing script's key classes are in force, a vowel sign typed
// before its consonant is held back and typed after it ("pending"), a reph
// typed after its consonant is put before it ("left"), and a sign that
// belongs to the consonant (hasanta, nukta, phalas) typed after a held sign
// came out takes the sign back and puts it after itself ("charex"). A sign
// still held when the word ends (a space, punctuation) goes where it was
// typed, after the consonant before it: it is never dropped.
// After every key the longest suffix of the typed history that the sequences
// map knows is replaced.
//
// The processor reads the layout, the typing encoding and the settings
// through its context, and reaches the suggestion window only through its
// links; all its texts are UTF-16.
// Everything runs on the GUI thread: the key entries inside the keyboard
// hook, the suggestion search through the hand-over after it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <marisa.h>

#include "core/base/SuggestionList.h"
#include "fixedlayout/FixedLayoutContext.h"
#include "layouts/LayoutScriptProcessor.h"
#include "layouts/TStrMap.h"

namespace sulip {

// What the processor starts or asks of the suggestion window and its
// placement. The window counts as absent while `windowExists` is unbound;
// an unbound call is not made, and a query answers as for no window.
struct FixedLayoutLinks {
  // Starts the worker that places the window by the caret and shows it.
  std::function<void()> startPlacement;
  std::function<bool()> windowExists;
  std::function<bool()> isSuggestionsShown;
  std::function<std::int32_t()> suggestionRowCount;
  std::function<void()> hideSuggestions;
  // The word as it now stands, without a search.
  std::function<void(const std::u16string& word)> showTypedWord;
  // A search's result: the typed word stands in the first row, the rows
  // found after it; the window shows itself when there are rows and hides
  // when there are none.
  std::function<void(const SuggestionList& list)> showSuggestionList;
  std::function<void()> fitSuggestionWidth;
  // The processor's `selectedSuggestion` becomes the window's current row
  // and is applied; the second may commit the typed word instead.
  std::function<void()> syncSuggestionRow;
  std::function<void()> syncSuggestionRowOrCommit;
};

class FixedLayoutProcessor : public LayoutScriptProcessor {
 public:
  // Erased characters leave this mark in the typed history, so that no
  // sequence matches across them.
  static constexpr char16_t kBackspaceMarker = u'\u2022';
  static constexpr char16_t kZwnj = u'\u200C';
  static constexpr char16_t kHasanta = u'\u09CD';

  FixedLayoutProcessor() = default;

  // A key press: writes 1 through `handled` when the key is swallowed.
  // Returns "" always.
  std::u16string onKey(std::int32_t vk, std::uint8_t* handled);
  // A key release: starts the suggestion search for the then-current word.
  // Returns "" always; never swallows the key.
  std::u16string startFixedPrediction(std::int32_t vk, std::uint8_t handled);

  // The keys treated here (Backspace, Tab, Space, Return, the arrows, keys
  // without a name); every other key goes to mapKey.
  std::u16string handleKey(std::int32_t vk, bool& handled, bool shifted, bool altGr);
  // Types one named key of the current layout by its class.
  std::u16string mapKey(const std::u16string& name, bool& handled, bool shifted, bool altGr);
  // The key's output for the modifier state, in the typing encoding.
  std::u16string keyOutput(const std::u16string& name, bool shifted, bool altGr) const;
  // The same in Unicode, as the layout gives it.
  std::u16string layoutOutput(const std::u16string& name, bool shifted, bool altGr) const;
  // The sequences in force: the layout's, or the legacy typing encoding's.
  const TStrMap& sequenceMap() const;
  // One key output in the legacy typing encoding, when one is chosen.
  std::u16string toTypingEncoding(const std::u16string& text) const;

  // Ends the current word: drops the held texts and hides the suggestions.
  void resetState();
  void dropWordChars(std::int32_t n);
  void appendToWord(std::u16string_view text);

  // The search that fills the suggestion window for `currentWord`.
  void showFixedSuggestions();
  // The window applied a row: its text is now the word as the suggestions
  // see it.
  void takeAppliedSuggestion(const std::u16string& word) { currentWord = word; }

  // --- State, shared with the suggestion window. ---

  std::u16string typedHistory;      // since the last Return; matched by the sequences
  std::u16string pendingText;       // the held text of the last "pending" key
  std::u16string previousPendingText;  // a held text the next "pending" key displaced
  std::u16string leftText;          // the output of the current "left" key
  std::u16string currentWord;       // the word as the suggestions see it
  bool pendingActive = false;       // a held text waits to be typed
  bool backspaceSeen = false;
  bool leftActive = false;          // the caret stands one place left for a "left" key
  bool holdExtended = false;        // a "charex" key raised the hold counter past its reference
  std::int32_t holdCounter = 0;     // keys until the held text is typed
  const std::int32_t holdReference = 4;
  std::int32_t selectedSuggestion = 0;  // row 0 is the typed word
  std::int32_t suggestionCount = 0;     // suggestions of the last search, beyond 11 too
  std::u16string lastOutput;
  marisa::Keyset predictionKeys;
  marisa::Agent predictionAgent;

  // Bound by the suggestion window when it is made; empty until then.
  FixedLayoutLinks links;
  // What the processor reads of the shared state; bound by the global objects.
  FixedLayoutContext context;

 private:
  void sequenceStep();
  void arrowKey(std::int32_t vk, bool& handled);
  void typeHeld(const std::u16string& text);
  // Types a held text that still waits, where the caret stands; false when
  // none waits.
  bool typeWaitingHeldText();
  // Ends the word at a key that the application receives (Space, Tab,
  // Return, a caret move); a held text is typed first and the key after it.
  void endWordAtKey(std::int32_t vk, bool& handled);
  void tapWhileHandled(std::uint16_t vk);
  bool historyEndsInSpace() const;
  bool windowExists() const;
  void hideWindow();
};

}  // namespace sulip

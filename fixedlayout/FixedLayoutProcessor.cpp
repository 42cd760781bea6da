#include "fixedlayout/FixedLayoutProcessor.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <string>
#include <unordered_set>
#include <vector>


#include "core/base/KeySender.h"
#include "core/base/TextConversions.h"
#include "dictionaries/DictionaryTrie.h"
#include "dictionaries/SuggestionTrie.h"
#include "fixedlayout/SulipFixedPredictionThread.h"
#include "layouts/EncodingModel.h"
#include "layouts/KeyboardLayoutModel.h"
#include "platform/Letters.h"
#include "platform/VirtualKeys.h"

namespace sulip {

namespace {

bool startsWith(std::u16string_view text, std::u16string_view prefix) { return text.starts_with(prefix); }

bool isArrow(std::int32_t vk) {
  return vk == vk::kLeft || vk == vk::kUp || vk == vk::kRight || vk == vk::kDown;
}

// Keys without a name that move the caret: the word being typed ends there,
// as with an arrow key.
bool movesCaret(std::int32_t vk) {
  return vk == vk::kDelete || vk == vk::kHome || vk == vk::kEnd || vk == vk::kPrior || vk == vk::kNext;
}

// The suggestions and the arrow selection work only with Unicode output for
// beginners, and only while the user asks for them.
bool fixedSuggestionsWanted(const FixedLayoutContext& c) {
  return *c.sulipFixedSuggestions && *c.unicodeOutput && *c.env == 0;
}

bool legacyEncodingInForce(const FixedLayoutContext& c) {
  return !c.typingEncodingName->empty() && *c.typingEncodingName != u"Unicode";
}

// The last `count` units of the text, or all of it when it is shorter.
std::u16string_view lastChars(std::u16string_view text, std::size_t count) {
  return count >= text.size() ? text : text.substr(text.size() - count);
}

std::size_t longestKey(const TStrMap& map) {
  std::size_t longest = 0;
  for (std::size_t i = 0; i < map.size(); ++i) longest = std::max(longest, map.key(i).size());
  return longest;
}

// marisa raises its state error for any query of a trie that was never
// loaded.
bool dictionaryLoaded(const marisa::Trie& trie) {
  try {
    return trie.num_keys() > 0;
  } catch (const marisa::Exception&) {
    return false;
  }
}

const TStrMap kNoSequences;

// Whether the text begins with a letter, which a held sign can still belong
// to; punctuation, digits, symbols and nothing at all end the word.
bool beginsWithLetter(std::u16string_view text) {
  if (text.empty()) return false;
  char32_t c = text[0];
  if (c >= 0xD800 && c <= 0xDBFF && text.size() > 1 && text[1] >= 0xDC00 && text[1] <= 0xDFFF) {
    c = 0x10000 + ((c - 0xD800) << 10) + (text[1] - 0xDC00);
  }
  return platform::isLetter(c);
}

}  // namespace

// --- Key entry. ---

std::u16string FixedLayoutProcessor::onKey(std::int32_t vk, std::uint8_t* handled) {
  if (isCtrlDown() || isWinDown() || isModifierKey(vk)) {
    // Ctrl+Return still starts a new line, and with it a new word.
    if (vk == vk::kReturn) resetState();
    *handled = 0;
    return {};
  }
  const bool shifted = isUpperCase();
  const bool altGr = isAltGrDown();
  bool taken = false;
  const std::u16string text = handleKey(vk, taken, shifted, altGr);
  *handled = (!text.empty() || taken) ? 1 : 0;
  return {};
}

std::u16string FixedLayoutProcessor::handleKey(std::int32_t vk, bool& handled, bool shifted, bool altGr) {
  switch (vk) {
    case vk::kBack:
      backspaceSeen = true;
      typedHistory += kBackspaceMarker;
      dropWordChars(1);
      return {};
    case vk::kTab:
    case vk::kSpace:
      endWordAtKey(vk, handled);
      typedHistory += u' ';
      return {};
    case vk::kReturn:
      endWordAtKey(vk, handled);
      typedHistory.clear();
      return {};
    default:
      break;
  }
  if (isArrow(vk)) {
    arrowKey(vk, handled);
    return {};
  }
  const std::u16string name = keyName(static_cast<std::uint32_t>(vk));
  if (name.empty()) {
    // Escape, Delete, the function keys and the like keep their own meaning
    // in the application and leave the held texts and the counter alone.
    if (movesCaret(vk)) endWordAtKey(vk, handled);
    return {};
  }
  return mapKey(name, handled, shifted, altGr);
}

void FixedLayoutProcessor::arrowKey(std::int32_t vk, bool& handled) {
  if (!fixedSuggestionsWanted(context) || !windowExists()) {
    endWordAtKey(vk, handled);
    return;
  }
  const bool modern = *context.modernSuggestionBar;
  const std::int32_t previousKey = modern ? vk::kLeft : vk::kUp;
  const std::int32_t nextKey = modern ? vk::kRight : vk::kDown;
  // With no suggestion to choose the key moves the caret: once the word has
  // ended the grid still holds its rows and the window its word, and after a
  // search that found nothing row 0 is empty too, so selecting would rewrite
  // or erase the text before the caret.
  const std::int32_t rowCount = links.suggestionRowCount ? links.suggestionRowCount() : 0;
  const bool nothingToChoose = currentWord.empty() || rowCount < 2;
  if ((vk == previousKey || vk == nextKey) && nothingToChoose) {
    endWordAtKey(vk, handled);
    return;
  }
  const std::int32_t last = std::max(rowCount - 1, 0);
  if (vk == previousKey) {
    selectedSuggestion = (selectedSuggestion <= 0 || selectedSuggestion > last) ? last : selectedSuggestion - 1;
    if (links.syncSuggestionRowOrCommit) links.syncSuggestionRowOrCommit();
    handled = true;
  } else if (vk == nextKey) {
    selectedSuggestion = selectedSuggestion >= last ? 0 : selectedSuggestion + 1;
    if (links.syncSuggestionRow) links.syncSuggestionRow();
    handled = true;
  } else if (modern && links.isSuggestionsShown && links.isSuggestionsShown()) {
    // The arrows across the list: in the modern bar they close a shown bar.
    handled = true;
    typeWaitingHeldText();
    resetState();
  } else {
    endWordAtKey(vk, handled);
  }
}

// --- Key output. ---

std::u16string FixedLayoutProcessor::layoutOutput(const std::u16string& name, bool shifted, bool altGr) const {
  const auto& mappings = context.currentLayout->mappings;
  const auto found = mappings.find(name);
  if (found == mappings.end()) return {};
  const KeyOutputs& outputs = found->second;
  return altGr ? (shifted ? outputs.shiftAltGr : outputs.altGr) : (shifted ? outputs.shifted : outputs.normal);
}

std::u16string FixedLayoutProcessor::keyOutput(const std::u16string& name, bool shifted, bool altGr) const {
  return toTypingEncoding(layoutOutput(name, shifted, altGr));
}

bool FixedLayoutProcessor::historyEndsInSpace() const {
  return !typedHistory.empty() && typedHistory.back() == u' ';
}

void FixedLayoutProcessor::tapWhileHandled(std::uint16_t vk) {
  // The flag keeps the tap's own key event from the engines' view of it.
  hookHandled = 1;
  tapKey(vk);
  hookHandled = 0;
}

void FixedLayoutProcessor::typeHeld(const std::u16string& text) {
  sendText(text);
  appendToWord(text);
}

bool FixedLayoutProcessor::typeWaitingHeldText() {
  if (!pendingActive || pendingText.empty()) return false;
  typedHistory += pendingText;
  typeHeld(pendingText);
  pendingActive = false;
  // It stands after what came before it, not after a consonant of its own:
  // nothing may take it back.
  pendingText.clear();
  holdCounter = 0;
  return true;
}

void FixedLayoutProcessor::endWordAtKey(std::int32_t vk, bool& handled) {
  // A sign typed after its consonant is still held when the word ends: it
  // goes where it was typed. The key is then typed again after it, since an
  // application receives a key passed on before the text injected for it.
  if (typeWaitingHeldText()) {
    tapWhileHandled(static_cast<std::uint16_t>(vk));
    handled = true;
  }
  resetState();
}

std::u16string FixedLayoutProcessor::mapKey(const std::u16string& name, bool& handled, bool shifted,
                                            bool altGr) {
  const KeyboardLayoutModel& layout = *context.currentLayout;
  const auto& classes = layout.keyClasses[shifted ? 1 : 0];
  const bool useClasses = layout.scriptClassesActive && classes.size() >= 2;

  if (!useClasses) {
    lastOutput = keyOutput(name, shifted, altGr);
    handled = true;
    sendText(lastOutput);
    appendToWord(lastOutput);
    typedHistory += lastOutput;
  } else {
    const auto entry = classes.find(name);
    const std::u16string keyClass = entry == classes.end() ? std::u16string() : entry->second;

    // A held text dropped by a reset has nothing to take back: erasing then
    // would remove the character typed before the key for good.
    if (startsWith(keyClass, u"charex") && !pendingActive && holdCounter == holdReference &&
        !pendingText.empty()) {
      pendingActive = true;
      if (keyClass.size() > 6 && keyClass[6] >= u'0' && keyClass[6] <= u'9' && !historyEndsInSpace()) {
        holdCounter = holdReference + (keyClass.back() - u'0');
        holdExtended = true;
      }
      if (backspaceSeen) {
        if (!pendingText.empty() && !previousPendingText.empty()) backspaceSeen = false;
      } else {
        if (!historyEndsInSpace()) tapWhileHandled(vk::kBack);
        dropWordChars(1);
      }
    } else if (startsWith(keyClass, u"left") && !historyEndsInSpace()) {
      leftText = keyOutput(name, shifted, altGr);
      tapWhileHandled(vk::kLeft);
      leftActive = true;
    }

    if (startsWith(keyClass, u"pending")) {
      backspaceSeen = false;
      handled = true;
      if (holdCounter == holdReference + 1) previousPendingText = pendingText;
      pendingActive = true;
      holdCounter = holdReference + 1;
      pendingText = keyOutput(name, shifted, altGr);
      typedHistory += pendingText;
    } else {
      // A sign just typed and held waits for its consonant; a key without a
      // class that types no letter (punctuation, a digit) ends the word
      // before it. A sign taken back by a joiner waits for the sequence
      // step instead.
      if (keyClass.empty() && pendingActive && holdCounter == holdReference + 1 &&
          typedHistory.ends_with(pendingText) && !beginsWithLetter(layoutOutput(name, shifted, altGr))) {
        typeWaitingHeldText();
      }
      lastOutput = keyOutput(name, shifted, altGr);
      if (leftActive) {
        const std::size_t t = std::min(leftText.size(), typedHistory.size());
        typedHistory.insert(typedHistory.size() - t, lastOutput);
        // Only the end of the line can take part in a replacement after the
        // caret went back and forth.
        if (typedHistory.size() > 20) typedHistory.erase(0, typedHistory.size() - 20);
      } else {
        typedHistory += lastOutput;
      }
      handled = true;
      sendText(lastOutput);
      appendToWord(lastOutput);
      if (holdCounter > 0) --holdCounter;
    }

    if (startsWith(keyClass, u"left") && leftActive) {
      tapWhileHandled(vk::kRight);
      leftActive = false;
    }
    if (startsWith(keyClass, u"exchar")) typedHistory += kZwnj;
  }

  sequenceStep();

  if (pendingActive && holdCounter == holdReference) {
    typedHistory += pendingText;
    typeHeld(pendingText);
    pendingActive = false;
  }
  return lastOutput;
}

// --- Sequences and the typing encoding. ---

const TStrMap& FixedLayoutProcessor::sequenceMap() const {
  const KeyboardLayoutModel& layout = *context.currentLayout;
  const TypingEncodingModel& encoding = *context.currentTypingEncoding;
  if (!legacyEncodingInForce(context)) return layout.sequences ? *layout.sequences : kNoSequences;
  return encoding.sequences ? *encoding.sequences : kNoSequences;
}

std::u16string FixedLayoutProcessor::toTypingEncoding(const std::u16string& text) const {
  if (!legacyEncodingInForce(context)) return text;
  const bool mapped = text.size() == 1 || (text.size() == 2 && (text.front() == kHasanta || text.back() == kHasanta));
  if (!mapped) return text;
  const auto& cMap = context.currentTypingEncoding->cMap;
  if (!cMap || cMap->empty()) return text;
  std::u16string legacy = cMap->get(text);
  return legacy.empty() ? text : legacy;
}

void FixedLayoutProcessor::sequenceStep() {
  const TStrMap& sequences = sequenceMap();
  // A suffix longer than every key cannot match; those passes are skipped,
  // which keeps each key's cost independent of the length of the line.
  const std::size_t longest = longestKey(sequences);
  const std::int64_t startLength = static_cast<std::int64_t>(typedHistory.size());
  std::int64_t k = startLength + 1;
  bool firstPass = true;
  while (true) {
    const auto suffixLength = std::min<std::int64_t>(k, static_cast<std::int64_t>(typedHistory.size()));
    if (k > 2 && static_cast<std::size_t>(suffixLength) > longest) {
      k = std::max<std::int64_t>(static_cast<std::int64_t>(longest), 2);
      firstPass = false;
      continue;
    }
    const std::u16string suffix(lastChars(typedHistory, static_cast<std::size_t>(k)));
    lastOutput = suffix;
    const std::u16string replacement = sequences.get(suffix);
    if (!replacement.empty()) {
      if (holdCounter == holdReference - 1) {
        pendingText.clear();
        previousPendingText.clear();
      }
      // Count only what the application holds: a waiting held text and the
      // invisible marks are not there.
      const bool hasMark = suffix.find(kZwnj) != std::u16string::npos;
      if (holdCounter == holdReference + 1) k -= 1;
      if (holdCounter != holdReference) {
        if (hasMark) k -= 1;
      } else if (hasMark) {
        k -= 2;
      } else if (!holdExtended) {
        k -= 3;
      }
      const std::int64_t erase = std::max<std::int64_t>(firstPass ? k - 1 : k, 1);
      for (std::int64_t i = 0; i < erase; ++i) {
        tapKey(vk::kBack);
        dropWordChars(1);
      }

      lastOutput = replacement;
      if (previousPendingText.empty() || replacement.ends_with(previousPendingText)) {
        previousPendingText.clear();
        if (holdCounter == holdReference) {
          if (replacement.find(kZwnj) == std::u16string::npos && holdExtended) {
            typeHeld(pendingText);
            holdExtended = false;
          }
          pendingText.clear();
        }
      } else if (pendingActive) {
        if (holdCounter == holdReference + 1) {
          typeHeld(previousPendingText);
          previousPendingText.clear();
        } else if (holdCounter == holdReference) {
          pendingText.clear();
        }
      }

      sendText(replacement);
      appendToWord(replacement);
      typedHistory += replacement;
      pendingActive = false;
      holdCounter = 0;
    }
    firstPass = false;
    if (k <= 2) break;
    --k;
  }
}

// --- The word. ---

void FixedLayoutProcessor::resetState() {
  lastOutput.clear();
  pendingText.clear();
  previousPendingText.clear();
  currentWord.clear();
  pendingActive = false;
  hideWindow();
}

void FixedLayoutProcessor::dropWordChars(std::int32_t n) {
  if (currentWord.size() <= 1) hideWindow();
  if (n < 0) n = 0;
  if (currentWord.size() <= static_cast<std::size_t>(n)) {
    currentWord.clear();
  } else {
    currentWord.erase(currentWord.size() - static_cast<std::size_t>(n));
  }
  if (links.showTypedWord) links.showTypedWord(currentWord);
}

void FixedLayoutProcessor::appendToWord(std::u16string_view text) { currentWord += text; }

// --- Suggestions. ---

std::u16string FixedLayoutProcessor::startFixedPrediction(std::int32_t vk, std::uint8_t) {
  if (vk == vk::kTab || vk == vk::kReturn || vk == vk::kSpace || isArrow(vk)) return {};
  if (!fixedSuggestionsWanted(context)) return {};
  // No search, no placement: the key is handled all the same.
  if (!SulipFixedPredictionThread::start(*this)) return {};
  // Nothing may escape into the keyboard hook.
  try {
    if (links.startPlacement) links.startPlacement();
    if (links.fitSuggestionWidth) links.fitSuggestionWidth();
  } catch (const std::exception& error) {
    std::cerr << "Fixed-layout suggestions: " << error.what() << std::endl;
  }
  return {};
}

void FixedLayoutProcessor::showFixedSuggestions() {
  if (!windowExists()) return;
  const DictionaryTrie& dictionary = *context.dictionaryTrie;

  suggestionCount = 0;
  SuggestionList list{.typedWord = currentWord};
  if (currentWord.empty()) {
    // The window shows the empty word and nothing more.
    if (links.showSuggestionList) links.showSuggestionList(list);
    return;
  }

  const std::string query = toUtf8(currentWord);
  if (dictionaryLoaded(dictionary)) {
    predictionAgent.set_query(query.data(), query.size());
    while (dictionary.predictive_search(predictionAgent)) {
      predictionKeys.push_back(predictionAgent.key());
    }
  }

  std::vector<std::string> words;
  if (query.size() > 3) words = context.suggestionTrie->lookupVariants(query);
  for (std::size_t i = 0; i < predictionKeys.size(); ++i) {
    words.emplace_back(predictionKeys[i].ptr(), predictionKeys[i].length());
  }
  // The first occurrence of a word keeps its place.
  std::unordered_set<std::string> seen;
  for (auto& word : words) {
    if (seen.insert(word).second) list.rows.push_back(toUtf16(word));
  }
  suggestionCount = static_cast<std::int32_t>(list.rows.size());

  predictionKeys.reset();
  selectedSuggestion = 0;
  list.selectedRow = selectedSuggestion;
  if (links.showSuggestionList) links.showSuggestionList(list);
}

bool FixedLayoutProcessor::windowExists() const { return links.windowExists && links.windowExists(); }

void FixedLayoutProcessor::hideWindow() {
  if (links.hideSuggestions) links.hideSuggestions();
}

}  // namespace sulip

// The keyboard of the phonetic layout: which key appends which Latin text,
// types which fixed text, commits, moves the suggestion row or ends the
// word, and whether the application receives the key.

#include <array>
#include <string>

#include "core/base/KeySender.h"
#include "phonetic/PhoneticEngine.h"
#include "platform/VirtualKeys.h"

namespace sulip {

namespace {

// Texts that are UTF-8 rather than plain ASCII.
constexpr std::string_view kHasanta = "\xE0\xA7\x8D";                // U+09CD
constexpr std::string_view kHasantaZwnj = "\xE0\xA7\x8D\xE2\x80\x8C";  // U+09CD U+200C
constexpr std::string_view kKhandaTa = "\xE0\xA7\x8E";               // U+09CE
constexpr std::string_view kTtha = "\xE0\xA6\xA0";                   // U+09A0
constexpr std::string_view kZwnj = "\xE2\x80\x8C";                   // U+200C
constexpr std::string_view kZwj = "\xE2\x80\x8D";                    // U+200D

// What one letter key does in its four states.
enum class Action { Append, Literal, Nothing };
struct KeyText {
  Action action = Action::Append;
  std::string_view text;
};
struct LetterKey {
  char letter;
  KeyText plain, upper, altGr, altGrUpper;
};

// Letters whose AltGr states differ from the plain and upper-case ones.
constexpr std::array<LetterKey, 10> kAltGrLetters = {{
    {'A', {Action::Append, "a"}, {Action::Append, "A"}, {Action::Append, "^"}, {Action::Append, "A"}},
    {'D', {Action::Append, "d"}, {Action::Append, "D"}, {Action::Append, "dh"}, {Action::Append, "Dh"}},
    {'G', {Action::Append, "g"}, {Action::Append, "G"}, {Action::Literal, kHasanta}, {Action::Nothing, ""}},
    {'H', {Action::Append, "h"}, {Action::Append, "H"}, {Action::Literal, kHasantaZwnj}, {Action::Nothing, ""}},
    {'J', {Action::Append, "j"}, {Action::Append, "J"}, {Action::Append, "jh"}, {Action::Append, "J"}},
    {'K', {Action::Append, "k"}, {Action::Append, "K"}, {Action::Append, "kkh"}, {Action::Append, "K"}},
    {'N', {Action::Append, "n"}, {Action::Append, "N"}, {Action::Append, "ng"}, {Action::Append, "N"}},
    {'R', {Action::Append, "r"}, {Action::Append, "R"}, {Action::Append, "Rh"}, {Action::Append, "Rh"}},
    {'S', {Action::Append, "s"}, {Action::Append, "S"}, {Action::Append, "Sh"}, {Action::Append, "S"}},
    {'T', {Action::Append, "t"}, {Action::Append, "T"}, {Action::Literal, kKhandaTa}, {Action::Literal, kTtha}},
}};

struct PunctuationKey {
  std::uint32_t vk;
  char plain, upper;
};

// The main period key is handled on its own: it clears numpadDecimal.
constexpr std::array<PunctuationKey, 10> kPunctuationKeys = {{
    {vk::kOem1, ';', ':'},
    {vk::kOemPlus, '=', '+'},
    {vk::kOemComma, ',', '<'},
    {vk::kOemMinus, '-', '_'},
    {vk::kOem2, '/', '?'},
    {vk::kOem3, '`', '~'},
    {vk::kOem4, '[', '{'},
    {vk::kOem5, '\\', '.'},  // the shifted key gives a period, not the vertical line
    {vk::kOem6, ']', '}'},
    {vk::kOem7, '\'', '"'},
}};

constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";

// Keys that the engine passes on and that type a character in the
// application: the keypad separator and the extra keys of international
// keyboards. The word must end first, or the next difference would erase
// that character instead of the word's own text.
bool typesCharacterOfItsOwn(std::uint32_t code) {
  switch (code) {
    case vk::kSeparator:
    case 0xC1: case 0xC2:  // the two extra keys of Brazilian keyboards
    case 0xDF:             // VK_OEM_8
    case 0xE1: case vk::kOem102: case 0xE3: case 0xE4:
    case 0xE6:
      return true;
    default:
      return code >= 0xE9 && code <= 0xF5;  // further OEM keys
  }
}

}  // namespace

std::string PhoneticEngine::onKeyDown(std::int32_t virtualKey, std::uint8_t* handled) {
  if (handled == nullptr) return {};
  // Left Alt is not examined: a key typed with it is handled like the plain key.
  if (*context.typingState == 0 || isCtrlDown() || isWinDown() || isModifierKey(virtualKey)) {
    *handled = 0;
    return {};
  }
  std::uint8_t swallow = 0;
  const std::string text = handleKey(virtualKey, &swallow, isUpperCase(), *context.altGrHeld != 0);
  if (!text.empty()) swallow = 1;
  *handled = swallow != 0 ? 1 : 0;
  return {};
}

std::string PhoneticEngine::handleKey(std::int32_t virtualKey, std::uint8_t* handled, bool upperCase,
                                      bool altGr) {
  std::uint8_t& swallow = *handled;
  swallow = 0;
  const auto code = static_cast<std::uint32_t>(virtualKey);

  if (code >= vk::kA && code <= vk::kZ) {
    handleLetterKey(virtualKey, swallow, upperCase, altGr);
    return {};
  }
  if (code >= vk::k0 && code <= vk::k9) {
    swallow = 1;
    const std::size_t digit = code - vk::k0;
    appendKey(std::string(1, upperCase ? kShiftedDigits[digit] : static_cast<char>('0' + digit)));
    return {};
  }
  if (code == vk::kOemPeriod) {
    swallow = 1;
    if (!upperCase) numpadDecimal = false;
    appendKey(upperCase ? ">" : ".");
    return {};
  }
  for (const PunctuationKey& key : kPunctuationKeys) {
    if (key.vk == code) {
      swallow = 1;
      appendKey(std::string(1, upperCase ? key.upper : key.plain));
      return {};
    }
  }
  if (code >= vk::kNumpad0 && code <= vk::kNumpad9) {
    if (*context.mapNumpad) {
      swallow = 1;
      appendKey(std::string(1, static_cast<char>('0' + (code - vk::kNumpad0))));
    } else {
      // The application types the digit itself.
      resetSession();
    }
    return {};
  }

  switch (code) {
    case vk::kMultiply:
      swallow = 1;
      appendKey("*");
      break;
    case vk::kAdd:
      swallow = 1;
      appendKey("+");
      break;
    case vk::kSubtract:
      swallow = 1;
      appendKey("-");
      break;
    case vk::kDivide:
      swallow = 1;
      appendKey("/");
      break;
    case vk::kDecimal:
      // A keypad period stays a period in the transliteration.
      swallow = 1;
      numpadDecimal = true;
      appendKey(".");
      break;
    case vk::kBack:
      backspace(swallow);
      break;
    case vk::kReturn:
      handleEnter(swallow);
      break;
    case vk::kSpace:
      handleSpace(swallow);
      break;
    case vk::kTab:
    case vk::kLeft:
    case vk::kUp:
    case vk::kRight:
    case vk::kDown:
      handleRowKey(virtualKey, swallow, upperCase);
      break;
    case vk::kEscape:
    case vk::kPrior:
    case vk::kNext:
    case vk::kEnd:
    case vk::kHome:
    case vk::kDelete:
      resetSession();
      break;
    case vk::kInsert:
      swallow = 1;
      break;
    default:
      // Keys that type nothing (function keys, Apps, Print) leave the word open.
      if (typesCharacterOfItsOwn(code)) resetSession();
      break;
  }
  return {};
}

void PhoneticEngine::handleLetterKey(std::int32_t virtualKey, std::uint8_t& handled, bool upperCase,
                                     bool altGr) {
  handled = 1;
  const char letter = static_cast<char>(virtualKey);
  if (letter == 'Z' && altGr) {
    // The non-joiner belongs inside the word; the joiner stands alone.
    if (upperCase) {
      typeLiteral(std::string(kZwj));
    } else {
      appendKey(std::string(kZwnj));
    }
    return;
  }
  KeyText keyText{Action::Append, {}};
  const char lower = static_cast<char>(letter - 'A' + 'a');
  std::string plainText(1, upperCase ? letter : lower);
  keyText.text = plainText;
  if (altGr) {
    for (const LetterKey& key : kAltGrLetters) {
      if (key.letter == letter) keyText = upperCase ? key.altGrUpper : key.altGr;
    }
  }
  switch (keyText.action) {
    case Action::Append:
      appendKey(std::string(keyText.text));
      break;
    case Action::Literal:
      typeLiteral(std::string(keyText.text));
      break;
    case Action::Nothing:
      break;
  }
}

void PhoneticEngine::handleSpace(std::uint8_t& handled) {
  if (!suggestionsActive() || candidates.empty()) {
    resetSession();
    handled = 0;
    return;
  }
  bool edited = false;
  if (!latinWord.empty() && hasSelectedText()) edited = commitSelection(latinWord);
  // Kept as the layout always had it: with the second row chosen the Space
  // only confirms the choice.
  const bool secondRow = selectedRow == 1;
  resetSession();
  handled = secondRow ? 1 : passOnAfterCommit(edited, vk::kSpace);
}

void PhoneticEngine::handleEnter(std::uint8_t& handled) {
  bool edited = false;
  if (suggestionsActive() && !candidates.empty() && !latinWord.empty() && hasSelectedText()) {
    edited = commitSelection(latinWord);
  }
  resetSession();
  handled = passOnAfterCommit(edited, vk::kReturn);
}

std::uint8_t PhoneticEngine::passOnAfterCommit(bool edited, std::uint16_t virtualKey) {
  if (!edited) return 0;
  // A key passed on reaches the application before the edit wherever the
  // system delivers injected keys after the key being handled, as Windows
  // does. Typed again, it joins the edit's injection and comes after it.
  tapKey(virtualKey);
  return 1;
}

void PhoneticEngine::handleRowKey(std::int32_t virtualKey, std::uint8_t& handled, bool upperCase) {
  const auto code = static_cast<std::uint32_t>(virtualKey);
  const bool allowed = suggestionsActive() && (code != vk::kTab || *context.traverseTab);
  const bool shown = allowed && links.isSuggestionsShown && links.isSuggestionsShown();
  if (!shown) {
    resetSession();
    handled = 0;
    return;
  }
  enum class Move { Next, Previous, Close, EndWord };
  Move move = Move::EndWord;
  const bool classic = !*context.modernSuggestionBar;
  if (classic) {
    switch (code) {
      case vk::kUp: move = Move::Previous; break;
      case vk::kDown: move = Move::Next; break;
      case vk::kTab: move = upperCase ? Move::Previous : Move::Next; break;
      default: move = Move::EndWord; break;  // Left and Right move the caret
    }
  } else {
    switch (code) {
      case vk::kLeft: move = Move::Previous; break;
      case vk::kRight: move = Move::Next; break;
      default: move = Move::Close; break;
    }
  }
  switch (move) {
    case Move::Next:
      handled = 1;
      moveToNextRow(classic);
      break;
    case Move::Previous:
      handled = 1;
      moveToPreviousRow(classic);
      break;
    case Move::Close:
      handled = 1;
      resetSession();
      break;
    case Move::EndWord:
      handled = 0;
      resetSession();
      break;
  }
}

void PhoneticEngine::moveToNextRow(bool classicList) {
  if (classicList && links.suggestionRowChanged) links.suggestionRowChanged(selectedRow);
  const auto rows = static_cast<std::int32_t>(candidates.size());
  // With no rows there is nothing to select; a row beyond the list wraps to
  // the first like the last row does.
  if (rows == 0) return;
  const std::int32_t next = (selectedRow < -1 || selectedRow >= rows - 1) ? 0 : selectedRow + 1;
  selectedRow = next;
  autoPicked = false;
  output = candidates[static_cast<std::size_t>(next)];
  if (links.selectSuggestion) links.selectSuggestion(next);
}

void PhoneticEngine::moveToPreviousRow(bool classicList) {
  if (classicList && links.suggestionRowChanged) links.suggestionRowChanged(selectedRow);
  const auto rows = static_cast<std::int32_t>(candidates.size());
  const std::int32_t current = selectedRow < 0 ? rows : selectedRow;
  const std::int32_t previous = current - 1;
  selectedRow = previous;
  autoPicked = false;
  if (previous < 0 || previous >= rows) {
    // Above the first row stands the word as typed.
    output = latinWord;
    return;
  }
  if (links.selectSuggestion) links.selectSuggestion(previous);
  output = candidates[static_cast<std::size_t>(previous)];
  if (links.selectSuggestion) links.selectSuggestion(previous);
}

}  // namespace sulip

#pragma once
// The on-screen keyboard's keys and what each one types, apart from the
// window that shows them.
//
// The English page's character keys type their caption, not a virtual key,
// so the system's Shift and Caps Lock and its keyboard layout never change
// what they type; the window's own Shift latch and Caps flag relabel them.
// The Bangla page's keys type fixed text. Everything goes out through the
// key sender as injected events, which the program's hook passes unchanged,
// so the typing engines never see it.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace sulip {

// One character key of the English page, named after the layout files' key
// name ("KBKey_" + name), with its two captions.
struct EnglishKey {
  std::u16string_view name;       // "KBKey_A"
  std::u16string_view unshifted;  // "a"
  std::u16string_view shifted;    // "A"
  std::int32_t row = 0;           // 0 (digits) to 3 (Z row), in US keyboard order
};

// The 47 character keys, row by row from the left.
extern const std::array<EnglishKey, 47> kEnglishKeys;

// One key of the Bangla page: a single character, whose button carries the
// character's UTF-16 code as its Tag, or one of the fixed texts of several
// characters, each with a handler of its own.
struct BanglaKey {
  std::u16string_view name;  // "sBitBtn12"
  std::u16string_view text;  // as code points
  std::int32_t row = 0;
  bool single() const { return text.size() == 1; }
};

// The single-character keys, row by row.
std::span<const BanglaKey> banglaCharacterKeys();
// The twenty keys of fixed texts: the phalas, the reph, the curly quotation
// marks and the common clusters.
std::span<const BanglaKey> banglaTextKeys();

// The delay before the held Backspace key starts repeating, and the time
// between repeats, in milliseconds.
inline constexpr std::uint32_t kBackspaceRepeatDelay = 500;
inline constexpr std::uint32_t kBackspaceRepeatInterval = 50;

// The keyboard's state and what its keys do, for one window.
class OnScreenKeyboardTyping {
 public:
  // The Caps flag starts as the system's Caps Lock is, so that the first
  // Caps click switches both the same way; the captions follow it.
  OnScreenKeyboardTyping();

  // The caption that character key `index` of kEnglishKeys shows now.
  std::u16string_view caption(std::size_t index) const;
  bool shiftedCaptions() const { return shiftedCaptions_; }
  bool shiftLatched() const { return shiftLatched_; }
  bool capsLocked() const { return capsLocked_; }

  // A character key with this caption: types it, and a latched Shift
  // (without Caps) is released.
  void characterKey(std::u16string_view caption);
  // Shift latches, or releases, the next character; nothing is typed.
  void shiftKey();
  // Switches the system's Caps Lock and the keyboard's own flag.
  void capsKey();
  // Tab, Space or Return: one press and release of its virtual key.
  void functionKey(std::uint16_t vk);
  // A Bangla key's text.
  void typeText(std::u16string_view text);

  // Backspace: one on the press, then, while held, one per tick of the
  // repeat timer, whose interval starts at the repeat delay.
  void backspacePressed();
  void backspaceTick();
  void backspaceReleased();
  bool backspaceRepeating() const { return backspaceRepeating_; }
  std::uint32_t backspaceInterval() const { return backspaceInterval_; }

 private:
  bool shiftLatched_ = false;
  bool capsLocked_ = false;
  bool shiftedCaptions_ = false;
  bool backspaceRepeating_ = false;
  std::uint32_t backspaceInterval_ = kBackspaceRepeatDelay;
};

// Ends the word that the phonetic session or the fixed layout is building:
// what the keyboard types lands after it, and an engine that still counted
// on its word being the text before the caret would later erase the
// keyboard's text in its place.
void endOpenWords();

}  // namespace sulip

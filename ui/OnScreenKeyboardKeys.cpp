/*
 * Holds the key tables of the on-screen keyboard and the OnScreenKeyboardTyping state that turns
 * its clicks into keystrokes and text. The English table gives each character key its name, its
 * two captions and its row; the Bangla tables give the page's single-character keys and its text
 * keys. Every action that types calls endOpenWords first, which resets the program's own open
 * input before the keyboard's output lands. Three flags keep the English page's state: capsLocked_
 * starts from the system's Caps Lock and is toggled together with it, shiftLatched_ is the
 * one-shot Shift, and shiftedCaptions_ picks which caption each key shows and so what it types.
 */
#include "ui/OnScreenKeyboardKeys.h"

#include "core/GlobalObjects.h"
#include "core/base/KeySender.h"
#include "platform/Keyboard.h"
#include "platform/Services.h"
#include "platform/VirtualKeys.h"

namespace sulip {

// Index i is the English page's character key i and the entry that caption(i) reads. Within each
// row, the order runs from left to right.
const std::array<EnglishKey, 47> kEnglishKeys = {{
    {u"KBKey_TILDE", u"\u0060", u"~", 0},
    {u"KBKey_1", u"1", u"!", 0},
    {u"KBKey_2", u"2", u"@", 0},
    {u"KBKey_3", u"3", u"#", 0},
    {u"KBKey_4", u"4", u"$", 0},
    {u"KBKey_5", u"5", u"%", 0},
    {u"KBKey_6", u"6", u"^", 0},
    {u"KBKey_7", u"7", u"&", 0},
    {u"KBKey_8", u"8", u"*", 0},
    {u"KBKey_9", u"9", u"(", 0},
    {u"KBKey_0", u"0", u")", 0},
    {u"KBKey_MINUS", u"-", u"_", 0},
    {u"KBKey_PLUS", u"=", u"+", 0},
    {u"KBKey_Q", u"q", u"Q", 1},
    {u"KBKey_W", u"w", u"W", 1},
    {u"KBKey_E", u"e", u"E", 1},
    {u"KBKey_R", u"r", u"R", 1},
    {u"KBKey_T", u"t", u"T", 1},
    {u"KBKey_Y", u"y", u"Y", 1},
    {u"KBKey_U", u"u", u"U", 1},
    {u"KBKey_I", u"i", u"I", 1},
    {u"KBKey_O", u"o", u"O", 1},
    {u"KBKey_P", u"p", u"P", 1},
    {u"KBKey_LBRACKET", u"[", u"{", 1},
    {u"KBKey_RBRACKET", u"]", u"}", 1},
    {u"KBKey_BACKSLASH", u"\u005C", u"\u007C", 1},
    {u"KBKey_A", u"a", u"A", 2},
    {u"KBKey_S", u"s", u"S", 2},
    {u"KBKey_D", u"d", u"D", 2},
    {u"KBKey_F", u"f", u"F", 2},
    {u"KBKey_G", u"g", u"G", 2},
    {u"KBKey_H", u"h", u"H", 2},
    {u"KBKey_J", u"j", u"J", 2},
    {u"KBKey_K", u"k", u"K", 2},
    {u"KBKey_L", u"l", u"L", 2},
    {u"KBKey_SEMICOLON", u";", u":", 2},
    {u"KBKey_APOSTROPHE", u"\u0027", u"\u0022", 2},
    {u"KBKey_Z", u"z", u"Z", 3},
    {u"KBKey_X", u"x", u"X", 3},
    {u"KBKey_C", u"c", u"C", 3},
    {u"KBKey_V", u"v", u"V", 3},
    {u"KBKey_B", u"b", u"B", 3},
    {u"KBKey_N", u"n", u"N", 3},
    {u"KBKey_M", u"m", u"M", 3},
    {u"KBKey_COMMA", u",", u"<", 3},
    {u"KBKey_PERIOD", u".", u">", 3},
    {u"KBKey_SLASH", u"/", u"?", 3},
}};

namespace {

// In the rows of the page: the vowels and the diacritics; the consonants
// over two rows and a half, then the vowel signs and the hasanta; the
// digits with the danda and the taka sign.
constexpr std::array<BanglaKey, 73> kCharacterKeys = {{
    {u"sBitBtn1", u"\u0985", 0}, {u"sBitBtn2", u"\u0986", 0}, {u"sBitBtn3", u"\u0987", 0},
    {u"sBitBtn4", u"\u0988", 0}, {u"sBitBtn5", u"\u0989", 0}, {u"sBitBtn6", u"\u098A", 0},
    {u"sBitBtn7", u"\u098B", 0}, {u"sBitBtn8", u"\u098F", 0}, {u"sBitBtn9", u"\u0990", 0},
    {u"sBitBtn10", u"\u0993", 0}, {u"sBitBtn11", u"\u0994", 0}, {u"sBitBtn12", u"\u0982", 0},
    {u"sBitBtn13", u"\u0983", 0}, {u"sBitBtn14", u"\u0981", 0},

    {u"sBitBtn15", u"\u0995", 1}, {u"sBitBtn16", u"\u0996", 1}, {u"sBitBtn17", u"\u0997", 1},
    {u"sBitBtn18", u"\u0998", 1}, {u"sBitBtn19", u"\u0999", 1}, {u"sBitBtn20", u"\u099A", 1},
    {u"sBitBtn21", u"\u099B", 1}, {u"sBitBtn22", u"\u099C", 1}, {u"sBitBtn23", u"\u099D", 1},
    {u"sBitBtn24", u"\u099E", 1}, {u"sBitBtn25", u"\u099F", 1}, {u"sBitBtn26", u"\u09A0", 1},
    {u"sBitBtn27", u"\u09A1", 1}, {u"sBitBtn28", u"\u09A2", 1}, {u"sBitBtn29", u"\u09A3", 1},

    {u"sBitBtn30", u"\u09A4", 2}, {u"sBitBtn31", u"\u09A5", 2}, {u"sBitBtn32", u"\u09A6", 2},
    {u"sBitBtn33", u"\u09A7", 2}, {u"sBitBtn34", u"\u09A8", 2}, {u"sBitBtn35", u"\u09AA", 2},
    {u"sBitBtn36", u"\u09AB", 2}, {u"sBitBtn37", u"\u09AC", 2}, {u"sBitBtn38", u"\u09AD", 2},
    {u"sBitBtn39", u"\u09AE", 2}, {u"sBitBtn40", u"\u09AF", 2}, {u"sBitBtn41", u"\u09B0", 2},
    {u"sBitBtn42", u"\u09B2", 2}, {u"sBitBtn43", u"\u09B6", 2}, {u"sBitBtn44", u"\u09B7", 2},
    {u"sBitBtn45", u"\u09B8", 2},

    {u"sBitBtn46", u"\u09B9", 3}, {u"sBitBtn47", u"\u09DC", 3}, {u"sBitBtn48", u"\u09DD", 3},
    {u"sBitBtn49", u"\u09DF", 3}, {u"sBitBtn50", u"\u09CE", 3}, {u"sBitBtn51", u"\u09BE", 3},
    {u"sBitBtn52", u"\u09BF", 3}, {u"sBitBtn53", u"\u09C0", 3}, {u"sBitBtn54", u"\u09C1", 3},
    {u"sBitBtn55", u"\u09C2", 3}, {u"sBitBtn56", u"\u09C3", 3}, {u"sBitBtn57", u"\u09C7", 3},
    {u"sBitBtn58", u"\u09C8", 3}, {u"sBitBtn59", u"\u09CB", 3}, {u"sBitBtn60", u"\u09CC", 3},
    {u"sBitBtn61", u"\u09CD", 3},

    {u"sBitBtn62", u"\u09E6", 4}, {u"sBitBtn63", u"\u09E7", 4}, {u"sBitBtn64", u"\u09E8", 4},
    {u"sBitBtn65", u"\u09E9", 4}, {u"sBitBtn66", u"\u09EA", 4}, {u"sBitBtn67", u"\u09EB", 4},
    {u"sBitBtn68", u"\u09EC", 4}, {u"sBitBtn69", u"\u09ED", 4}, {u"sBitBtn70", u"\u09EE", 4},
    {u"sBitBtn71", u"\u09EF", 4}, {u"sBitBtn72", u"\u0964", 4}, {u"sBitBtn73", u"\u09F3", 4},
}};

// The quotation marks beside the digits, the phalas, the reph and the
// clusters below them.
constexpr std::array<BanglaKey, 20> kTextKeys = {{
    {u"sBitBtn77", u"\u09CD\u09AF", 5},
    {u"sBitBtn78", u"\u09CD\u09B0", 5},
    {u"sBitBtn79", u"\u09CD\u09AE", 5},
    {u"sBitBtn80", u"\u09CD\u09AC", 5},
    {u"sBitBtn81", u"\u09CD\u09B2", 5},
    {u"sBitBtn82", u"\u09CD\u09A8", 5},
    {u"sBitBtn83", u"\u09B0\u09CD", 5},
    {u"sBitBtn84", u"\u2018", 4},
    {u"sBitBtn85", u"\u2019", 4},
    {u"sBitBtn87", u"\u09B0\u200D\u09CD\u09AF", 5},
    {u"sBitBtn88", u"\u099C\u09CD\u099E", 5},
    {u"sBitBtn89", u"\u0995\u09CD\u09B7", 5},
    {u"sBitBtn90", u"\u0995\u09CD\u09B0", 5},
    {u"sBitBtn91", u"\u099E\u09CD\u099C", 5},
    {u"sBitBtn92", u"\u09A3\u09CD\u09A1", 5},
    {u"sBitBtn93", u"\u09B9\u09CD\u09AE", 5},
    {u"sBitBtn94", u"\u09B7\u09CD\u09A3", 6},
    {u"sBitBtn95", u"\u0999\u09CD\u0995", 6},
    {u"sBitBtn96", u"\u0999\u09CD\u0997", 6},
    {u"sBitBtn101", u"\u09B2\u09CD\u09B2", 6},
}};

// The toggled bit of the key state, not the pressed bit, tells whether Caps Lock is on.
bool systemCapsLockOn() {
  return (platform::services().keyboard->keyState(vk::kCapital) & platform::kKeyToggled) != 0;
}

}  // namespace

// The views cover the whole arrays, and the Bangla page places the keys in this order.
std::span<const BanglaKey> banglaCharacterKeys() { return kCharacterKeys; }
std::span<const BanglaKey> banglaTextKeys() { return kTextKeys; }

void endOpenWords() {
  GlobalObjects& g = globals();
  // Each reset target is called only when it is set.
  if (g.targets.resetSession) g.targets.resetSession();
  if (g.targets.resetFixedState) g.targets.resetFixedState();
  // The fixed layout's sequences match the history against the text before
  // the caret, which now ends with what the keyboard typed.
  g.fixedLayoutProcessor.typedHistory.clear();
}

OnScreenKeyboardTyping::OnScreenKeyboardTyping()
    : capsLocked_(systemCapsLockOn()), shiftedCaptions_(capsLocked_) {}

std::u16string_view OnScreenKeyboardTyping::caption(std::size_t index) const {
  // at() throws std::out_of_range for an index of 47 or more.
  const EnglishKey& key = kEnglishKeys.at(index);
  return shiftedCaptions_ ? key.shifted : key.unshifted;
}

void OnScreenKeyboardTyping::characterKey(std::u16string_view caption) {
  endOpenWords();
  sendText(caption);
  // With Caps off, a latched Shift lasts one character: the shifted caption is sent, then both
  // flags drop and the captions return to the unshifted column. While Caps is locked, the flags
  // are left as they are.
  if (!capsLocked_ && shiftLatched_) {
    shiftLatched_ = false;
    shiftedCaptions_ = false;
  }
}

// Tracing from released, one press sets both flags to true and a second press sets both to false;
// Caps is not consulted.
void OnScreenKeyboardTyping::shiftKey() {
  // Each of the two flags relabels from its own previous value alone.
  shiftedCaptions_ = !shiftLatched_;
  shiftLatched_ = !shiftLatched_;
}

void OnScreenKeyboardTyping::capsKey() {
  // The real Caps Lock key is tapped so the system's state stays matched with capsLocked_. The
  // captions become shifted exactly when Caps is now on, and the Shift latch is untouched.
  tapKey(static_cast<std::uint16_t>(vk::kCapital));
  shiftedCaptions_ = !capsLocked_;
  capsLocked_ = !capsLocked_;
}

void OnScreenKeyboardTyping::functionKey(std::uint16_t vk) {
  // Function keys end open words just as text does, then go out as one tap.
  endOpenWords();
  tapKey(vk);
}

void OnScreenKeyboardTyping::typeText(std::u16string_view text) {
  endOpenWords();
  sendText(text);
}

// The first delete goes out at once, and the interval the form reads for its timer is then the
// initial delay.
void OnScreenKeyboardTyping::backspacePressed() {
  endOpenWords();
  tapKey(static_cast<std::uint16_t>(vk::kBack));
  backspaceRepeating_ = true;
  backspaceInterval_ = kBackspaceRepeatDelay;
}

void OnScreenKeyboardTyping::backspaceTick() {
  // A tick arriving after release sends nothing.
  if (!backspaceRepeating_) return;
  endOpenWords();
  tapKey(static_cast<std::uint16_t>(vk::kBack));
  // From the first repeat on, the form reads this interval and sets it on its timer.
  backspaceInterval_ = kBackspaceRepeatInterval;
}

void OnScreenKeyboardTyping::backspaceReleased() {
  backspaceRepeating_ = false;
  // The next press starts again with the initial delay.
  backspaceInterval_ = kBackspaceRepeatDelay;
}

}  // namespace sulip

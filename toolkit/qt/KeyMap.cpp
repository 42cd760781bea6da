/*
 * Turns a Qt key code into a Windows virtual-key code by checks in a fixed order. Keypad keys come
 * first: digits are an offset from the keypad zero, and the other keys come from a small table.
 * Letters and digits then pass through unchanged. Next, the right-hand modifiers are told apart by
 * their X11 keysym. Last comes a search of the main table. Each table is searched front to back,
 * the first matching row wins, and a key found nowhere yields 0.
 */
#include "toolkit/qt/KeyMap.h"

#include <QKeyEvent>

#include <algorithm>
#include <iterator>

#include "platform/VirtualKeys.h"

namespace sulip::toolkit::qt {

namespace {

// One table row: a Qt key code and the virtual-key code it maps to.
struct KeyRow {
  int qtKey;
  std::uint32_t vk;
};

// Keys whose Qt code is not their virtual-key code. Letters and digits
// share their ASCII codes in both systems and are handled before this.
constexpr KeyRow kKeys[] = {
    {Qt::Key_Backspace, vk::kBack},     {Qt::Key_Tab, vk::kTab},
    {Qt::Key_Backtab, vk::kTab},        {Qt::Key_Return, vk::kReturn},
    {Qt::Key_Enter, vk::kReturn},       {Qt::Key_Shift, vk::kLShift},
    {Qt::Key_Control, vk::kLControl},   {Qt::Key_Alt, vk::kLMenu},
    {Qt::Key_AltGr, vk::kRMenu},        {Qt::Key_Pause, vk::kPause},
    {Qt::Key_CapsLock, vk::kCapital},   {Qt::Key_Escape, vk::kEscape},
    {Qt::Key_Space, vk::kSpace},        {Qt::Key_PageUp, vk::kPrior},
    {Qt::Key_PageDown, vk::kNext},      {Qt::Key_End, vk::kEnd},
    {Qt::Key_Home, vk::kHome},          {Qt::Key_Left, vk::kLeft},
    {Qt::Key_Up, vk::kUp},              {Qt::Key_Right, vk::kRight},
    {Qt::Key_Down, vk::kDown},          {Qt::Key_Insert, vk::kInsert},
    {Qt::Key_Delete, vk::kDelete},      {Qt::Key_Meta, vk::kLWin},
    {Qt::Key_Super_L, vk::kLWin},       {Qt::Key_Super_R, vk::kRWin},
    {Qt::Key_Menu, vk::kApps},          {Qt::Key_NumLock, vk::kNumLock},
    {Qt::Key_ScrollLock, vk::kScroll},  {Qt::Key_F1, vk::kF1},
    {Qt::Key_F2, vk::kF1 + 1},          {Qt::Key_F3, vk::kF1 + 2},
    {Qt::Key_F4, vk::kF1 + 3},          {Qt::Key_F5, vk::kF1 + 4},
    {Qt::Key_F6, vk::kF1 + 5},          {Qt::Key_F7, vk::kF1 + 6},
    {Qt::Key_F8, vk::kF1 + 7},          {Qt::Key_F9, vk::kF1 + 8},
    {Qt::Key_F10, vk::kF10},            {Qt::Key_F11, vk::kF1 + 10},
    {Qt::Key_F12, vk::kF12},
    // Symbols of the US layout, plain and shifted, by the key that types them.
    {Qt::Key_Semicolon, vk::kOem1},     {Qt::Key_Colon, vk::kOem1},
    {Qt::Key_Equal, vk::kOemPlus},      {Qt::Key_Plus, vk::kOemPlus},
    {Qt::Key_Comma, vk::kOemComma},     {Qt::Key_Less, vk::kOemComma},
    {Qt::Key_Minus, vk::kOemMinus},     {Qt::Key_Underscore, vk::kOemMinus},
    {Qt::Key_Period, vk::kOemPeriod},   {Qt::Key_Greater, vk::kOemPeriod},
    {Qt::Key_Slash, vk::kOem2},         {Qt::Key_Question, vk::kOem2},
    {Qt::Key_QuoteLeft, vk::kOem3},     {Qt::Key_AsciiTilde, vk::kOem3},
    {Qt::Key_BracketLeft, vk::kOem4},   {Qt::Key_BraceLeft, vk::kOem4},
    {Qt::Key_Backslash, vk::kOem5},     {Qt::Key_Bar, vk::kOem5},
    {Qt::Key_BracketRight, vk::kOem6},  {Qt::Key_BraceRight, vk::kOem6},
    {Qt::Key_Apostrophe, vk::kOem7},    {Qt::Key_QuoteDbl, vk::kOem7},
    {Qt::Key_Exclam, '1'},              {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},          {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},             {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},           {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},           {Qt::Key_ParenRight, '0'},
};

// Keypad keys other than the digits.
constexpr KeyRow kKeypad[] = {
    {Qt::Key_Asterisk, vk::kMultiply}, {Qt::Key_Plus, vk::kAdd},     {Qt::Key_Minus, vk::kSubtract},
    {Qt::Key_Period, vk::kDecimal},    {Qt::Key_Comma, vk::kDecimal}, {Qt::Key_Slash, vk::kDivide},
    {Qt::Key_Enter, vk::kReturn},      {Qt::Key_Delete, vk::kDecimal},
};

// X11 keysyms of the right-hand modifiers.
constexpr std::uint32_t kXkShiftR = 0xFFE2;
constexpr std::uint32_t kXkControlR = 0xFFE4;
constexpr std::uint32_t kXkAltR = 0xFFEA;
constexpr std::uint32_t kXkIsoLevel3Shift = 0xFE03;

// A linear search over any KeyRow array, whatever its length, taking the first row whose Qt key
// matches. The 0 it returns for a miss cannot be told apart from a row mapping to 0, and no row
// does.
std::uint32_t lookUp(const auto& table, int qtKey) {
  const auto found = std::find_if(std::begin(table), std::end(table), [&](const KeyRow& row) { return row.qtKey == qtKey; });
  return found == std::end(table) ? 0 : found->vk;
}

}  // namespace

std::uint32_t virtualKeyOf(int qtKey, bool keypad, std::uint32_t nativeKeySym) {
  // The keypad comes first because kKeys holds the same Qt codes with other meanings: a keypad
  // asterisk gives kMultiply, while the main-row one gives '8'. Keypad Qt::Key_7 gives kNumpad0 +
  // 7.
  if (keypad) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return vk::kNumpad0 + static_cast<std::uint32_t>(qtKey - Qt::Key_0);
    // A keypad key missing from kKeypad, such as Home with Num Lock off, falls through to the
    // general mapping below and gets kHome.
    if (const std::uint32_t code = lookUp(kKeypad, qtKey)) return code;
  }
  // Qt's letter codes are the upper-case ASCII codes, which are also the Windows virtual-key codes
  // for letters; the same holds for the digits on the next line.
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<std::uint32_t>(qtKey);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<std::uint32_t>(qtKey);
  // This is checked before the table because Qt reports both Shift keys under one code. With no
  // keysym (0), Qt::Key_Shift reaches the table and gives kLShift.
  switch (nativeKeySym) {
    case kXkShiftR: return vk::kRShift;
    case kXkControlR: return vk::kRControl;
    // ISO Level 3 Shift is treated as right Alt, matching the table's Qt::Key_AltGr row.
    case kXkAltR: case kXkIsoLevel3Shift: return vk::kRMenu;
    default: break;
  }
  return lookUp(kKeys, qtKey);
}

std::uint32_t virtualKeyOf(const QKeyEvent& event) {
  // The keypad modifier is what sends keypad keys through the keypad tables first.
  return virtualKeyOf(event.key(), event.modifiers().testFlag(Qt::KeypadModifier), event.nativeVirtualKey());
}

}  // namespace sulip::toolkit::qt

/*
 * Checks that virtualKeyOf turns a Qt key code, a keypad flag and a keysym into the virtual-key
 * code Windows would report, one table row per key.
 */
#include "toolkit/qt/KeyMap.h"

#include <gtest/gtest.h>

#include "platform/VirtualKeys.h"

namespace sulip::test {
namespace {

using toolkit::qt::virtualKeyOf;

TEST(KeyMap, QtKeysBecomeTheVirtualKeysWindowsReports) {
  // One table row: the three inputs virtualKeyOf takes and the code it must return; keySym is 0 in
  // rows that give no keysym.
  struct Case {
    int qtKey;
    bool keypad;
    std::uint32_t keySym;
    std::uint32_t expected;
  };
  // One Qt key can expect different codes by the keypad flag: Key_Plus gives vk::kAdd on the
  // keypad but vk::kOemPlus off it, and Key_Asterisk gives vk::kMultiply or '8'. An expected 0
  // means no Windows code.
  const Case cases[] = {
      {Qt::Key_A, false, 0, 'A'},
      {Qt::Key_Z, false, 0, 'Z'},
      {Qt::Key_0, false, 0, '0'},
      {Qt::Key_7, false, 0, '7'},
      {Qt::Key_Space, false, 0, vk::kSpace},
      {Qt::Key_Backspace, false, 0, vk::kBack},
      {Qt::Key_Return, false, 0, vk::kReturn},
      {Qt::Key_Left, false, 0, vk::kLeft},
      {Qt::Key_F11, false, 0, 0x7A},
      // Shifted symbols report the key that types them.
      {Qt::Key_Exclam, false, 0, '1'},
      {Qt::Key_ParenRight, false, 0, '0'},
      {Qt::Key_Colon, false, 0, vk::kOem1},
      {Qt::Key_QuoteDbl, false, 0, vk::kOem7},
      {Qt::Key_Underscore, false, 0, vk::kOemMinus},
      {Qt::Key_AsciiTilde, false, 0, vk::kOem3},
      {Qt::Key_Comma, false, 0, vk::kOemComma},
      {Qt::Key_Period, false, 0, vk::kOemPeriod},
      // The keypad has keys of its own.
      {Qt::Key_5, true, 0, vk::kNumpad0 + 5},
      {Qt::Key_Plus, true, 0, vk::kAdd},
      {Qt::Key_Plus, false, 0, vk::kOemPlus},
      {Qt::Key_Asterisk, true, 0, vk::kMultiply},
      {Qt::Key_Asterisk, false, 0, '8'},
      {Qt::Key_Enter, true, 0, vk::kReturn},
      // Modifiers by side: left unless the keysym says right.
      {Qt::Key_Shift, false, 0xFFE1, vk::kLShift},
      {Qt::Key_Shift, false, 0xFFE2, vk::kRShift},
      {Qt::Key_Control, false, 0, vk::kLControl},
      {Qt::Key_Control, false, 0xFFE4, vk::kRControl},
      {Qt::Key_Alt, false, 0xFFEA, vk::kRMenu},
      {Qt::Key_AltGr, false, 0, vk::kRMenu},
      // Keys Windows has no code for.
      {Qt::Key_unknown, false, 0, 0},
      {Qt::Key_VolumeUp, false, 0, 0},
  };
  // EXPECT_EQ lets every row run even after one fails; the message prints the Qt key in hex and
  // marks keypad rows, so the failing row can be told apart.
  for (const Case& c : cases) {
    EXPECT_EQ(virtualKeyOf(c.qtKey, c.keypad, c.keySym), c.expected)
        << "Qt key 0x" << std::hex << c.qtKey << (c.keypad ? " (keypad)" : "");
  }
}

}  // namespace
}  // namespace sulip::test

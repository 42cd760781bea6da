#include "layouts/LayoutScriptProcessor.h"

#include <array>
#include <string_view>

namespace sulip {

namespace {

// Key names by virtual-key code. The numpad digits share the names of the
// main block's digits, and the punctuation keys are named after their
// character on the US keyboard whatever the system layout prints on them.
constexpr std::array<std::u16string_view, 256> makeKeyNames() {
  std::array<std::u16string_view, 256> names{};
  constexpr std::u16string_view digits[] = {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9"};
  constexpr std::u16string_view letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int i = 0; i < 10; ++i) {
    names[0x30 + i] = digits[i];  // top-row digits
    names[0x60 + i] = digits[i];  // VK_NUMPAD0..VK_NUMPAD9
  }
  for (int i = 0; i < 26; ++i) names[0x41 + i] = letters.substr(i, 1);
  names[0x6A] = u"NumMultiply";
  names[0x6B] = u"NumAdd";
  // 0x6C, VK_SEPARATOR, has no name.
  names[0x6D] = u"NumSubtract";
  names[0x6E] = u"NumDecimal";
  names[0x6F] = u"NumDivide";
  names[0xBA] = u"SEMICOLON";
  names[0xBB] = u"PLUS";
  names[0xBC] = u"COMMA";
  names[0xBD] = u"MINUS";
  names[0xBE] = u"PERIOD";
  names[0xBF] = u"SLASH";
  names[0xC0] = u"TILDE";
  names[0xDB] = u"LBRACKET";
  names[0xDC] = u"BACKSLASH";
  names[0xDD] = u"RBRACKET";
  names[0xDE] = u"APOSTROPHE";
  return names;
}

constexpr std::array<std::u16string_view, 256> kKeyNames = makeKeyNames();

}  // namespace

std::u16string LayoutScriptProcessor::keyName(std::uint32_t virtualKey) {
  if (virtualKey >= kKeyNames.size()) return {};
  return std::u16string(kKeyNames[virtualKey]);
}

}  // namespace sulip

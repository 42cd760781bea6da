/*
 * Checks the static keyName lookup, which turns a key code into the name a layout file uses for
 * it, against an expected table built separately here. Codes with no entry must give an empty
 * string, and codes above 255 must not wrap into the table.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "layouts/LayoutScriptProcessor.h"

namespace sulip {
namespace {

// Every named key, written out independently of the implementation's table.
std::map<std::uint32_t, std::u16string> namedKeys() {
  std::map<std::uint32_t, std::u16string> names;
  for (char16_t d = u'0'; d <= u'9'; ++d) {
    names[d] = std::u16string(1, d);            // top row
    // Numpad digits start at 0x60, so '7' maps both 0x37 and 0x67 to "7".
    names[0x60 + (d - u'0')] = std::u16string(1, d);  // numpad
  }
  for (char16_t c = u'A'; c <= u'Z'; ++c) names[c] = std::u16string(1, c);
  names[0x6A] = u"NumMultiply";
  names[0x6B] = u"NumAdd";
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

TEST(KeyName, EveryByteCodeMatchesTheTable) {
  const auto names = namedKeys();
  // 10 top-row digits, 10 numpad digits, 26 letters, 5 numpad operators and 11 punctuation keys
  // make 62.
  ASSERT_EQ(names.size(), 62u);
  for (std::uint32_t code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const auto it = names.find(code);
    // Every byte is checked, so an extra name in the implementation fails as surely as a missing
    // one.
    EXPECT_EQ(LayoutScriptProcessor::keyName(code), it == names.end() ? u"" : it->second);
  }
}

TEST(KeyName, Boundaries) {
  struct Case {
    std::uint32_t code;
    const char16_t* name;
  };
  // Each named range is probed at and just past its ends; 0x141 is 0x41 plus 256 and must be
  // empty, so no high bits are dropped.
  const Case cases[] = {
      {0x40, u""},  {0x41, u"A"},  {0x5A, u"Z"},         {0x5B, u""},          {0x30, u"0"},
      {0x60, u"0"}, {0x39, u"9"},  {0x69, u"9"},         {0x6B, u"NumAdd"},    {0x6C, u""},
      {0x6D, u"NumSubtract"},      {0xC0, u"TILDE"},     {0xC1, u""},          {0xDA, u""},
      {0xDB, u"LBRACKET"},         {0xDE, u"APOSTROPHE"}, {0xDF, u""},         {0x20, u""},
      {0x0D, u""},  {0x70, u""},   {0x00, u""},          {0xE2, u""},          {0xFF, u""},
      {0x100, u""}, {0x141, u""},  {0xFFFFFFFF, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(LayoutScriptProcessor::keyName(c.code), c.name);
  }
}

TEST(KeyName, CalledOnAProcessorObject) {
  // keyName is static but can also be reached through an instance.
  const LayoutScriptProcessor processor;
  EXPECT_EQ(processor.keyName(0xBA), u"SEMICOLON");
}

}  // namespace
}  // namespace sulip

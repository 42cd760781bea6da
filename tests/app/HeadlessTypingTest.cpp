// The typing run's keyboard: every printable ASCII character is typed by
// the key (and Shift) of a US keyboard that gives it back.

#include <gtest/gtest.h>

#include <string>

#include "app/HeadlessTyping.h"
#include "platform/VirtualKeys.h"
#include "platform/simulated/SimulatedDesktop.h"

namespace sulip::test {
namespace {

TEST(HeadlessTyping, EveryPrintableAsciiCharacterComesBackFromItsKey) {
  platform::SimulatedDesktop desktop;  // no hook: the keys reach the application as typed
  std::string text;
  for (char c = ' '; c <= '~'; ++c) text += c;
  text += "\tend\n";
  EXPECT_EQ(typeText(desktop.keyboard(), text), 0u);
  std::u16string expected(text.begin(), text.end());
  expected.back() = u'\r';  // the Return key
  EXPECT_EQ(desktop.application().text(), expected);
  EXPECT_EQ(printableText(desktop.application().text()), text);
}

TEST(HeadlessTyping, ArrowSequencesAreKeysAndOtherBytesAreSkipped) {
  platform::SimulatedDesktop desktop;
  // "ab", Left, "X", a line end of Windows, a UTF-8 letter (two bytes) and
  // a lone escape.
  EXPECT_EQ(typeText(desktop.keyboard(), "ab\x1b[DX\r\n\xC3\xA9\x1b"), 3u);
  EXPECT_EQ(desktop.application().text(), u"aX\rb");  // the caret stays before b
}

TEST(HeadlessTyping, LanguageHotKeyFollowsTheSetting) {
  struct Case {
    std::int32_t langCode;
    std::uint32_t key;
  };
  const Case cases[] = {{0, vk::kF1}, {9, vk::kF10}, {11, vk::kF12}, {13, vk::kF10}, {-1, vk::kF10}};
  for (const Case& c : cases) {
    platform::SimulatedDesktop desktop;
    tapLanguageHotKey(desktop.keyboard(), c.langCode);
    ASSERT_FALSE(desktop.application().received().empty());
    EXPECT_EQ(desktop.application().received().front().event.vkCode, c.key) << c.langCode;
  }
  platform::SimulatedDesktop desktop;
  tapLanguageHotKey(desktop.keyboard(), 12);
  EXPECT_EQ(desktop.application().received().front().event.vkCode, vk::kLControl);
  EXPECT_EQ(desktop.application().received().at(1).event.vkCode, vk::kSpace);
}

}  // namespace
}  // namespace sulip::test

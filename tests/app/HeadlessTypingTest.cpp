// The typing run's keyboard: every printable ASCII character is typed by
// the key (and Shift) of a US keyboard that gives it back.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/HeadlessTyping.h"
#include "core/GlobalObjects.h"
#include "core/base/TextConversions.h"
#include "layouts/LayoutScriptProcessor.h"
#include "platform/Keyboard.h"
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

TEST(HeadlessTyping, ArrowSequencesAreKeysAndCharactersWithoutAKeyStayInPlace) {
  struct Case {
    const char* text;
    std::size_t withoutKey;
    std::u16string typed;
  };
  const Case cases[] = {
      // "ab", Left, "X", a line end of Windows, a UTF-8 letter (two bytes)
      // and a lone escape; the caret stays before b.
      {"ab\x1b[DX\r\n\xC3\xA9\x1b", 2, u"aX\r\u00E9\x1B" u"b"},
      // An emoji (four bytes, two UTF-16 units) between two words.
      {"ami\xF0\x9F\x98\x80tumi", 1, u"ami\U0001F600tumi"},
      // Bangla already in the text: the three letters of আমি.
      {"x \xE0\xA6\x86\xE0\xA6\xAE\xE0\xA6\xBF y", 3, u"x \u0986\u09AE\u09BF y"},
      // A byte that is no UTF-8 is one character, and what follows it stays.
      {"a\xE0" "b\xFF", 2, u"a\uFFFD" u"b\uFFFD"},
  };
  for (const Case& c : cases) {
    platform::SimulatedDesktop desktop;
    EXPECT_EQ(typeText(desktop.keyboard(), c.text), c.withoutKey) << c.text;
    EXPECT_EQ(desktop.application().text(), c.typed) << c.text;
  }
}

TEST(HeadlessTyping, TextWithoutAKeyIsSentAsAProgramSendsTextAfterTheWordEnds) {
  platform::SimulatedDesktop desktop;
  typeText(desktop.keyboard(), "a\xF0\x9F\x98\x80\t");
  std::vector<std::uint32_t> downs;
  for (const auto& received : desktop.application().received()) {
    if (platform::isKeyDownMessage(received.message)) downs.push_back(received.event.vkCode);
  }
  // Escape ends the word before the emoji and before the Tab, which the
  // suggestions would otherwise take.
  EXPECT_EQ(downs, (std::vector<std::uint32_t>{'A', vk::kEscape, vk::kPacket, vk::kPacket, vk::kEscape, vk::kTab}));
}

TEST(HeadlessTyping, LayoutIsFoundByItsNameOrFileNameInAnyCase) {
  LayoutScriptProcessor layouts;
  layouts.installedLayouts[u"Probhat"] = {u"/data/Keyboard Layouts/probhat.skbl", u""};
  layouts.installedLayouts[u"Bangla National"] = {u"/data/Keyboard Layouts/bangla-national.skbl", u""};
  layouts.installedLayouts[u"probhat"] = {u"/data/Keyboard Layouts/other.skbl", u""};
  struct Case {
    std::u16string asked;
    std::optional<std::u16string> found;
  };
  const Case cases[] = {
      {u"Probhat", u"Probhat"},       // exactly
      {u"probhat", u"probhat"},       // a layout of exactly that name comes first
      {u"PROBHAT", u"Probhat"},       // the name in another case
      {u"bangla national", u"Bangla National"},
      {u"Bangla-National", u"Bangla National"},  // the file name
      {u"bangla-national.skbl", u"Bangla National"},  // with its extension, as --help shows it
      {u"PROBHAT.SKBL", u"Probhat"},
      {u"probhat.skb", std::nullopt},
      {u"sulip phonetic", std::u16string(kPhoneticLayoutName)},
      {u"Nope", std::nullopt},
      {u"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(installedLayoutName(layouts, c.asked), c.found) << toUtf8(c.asked);
  }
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

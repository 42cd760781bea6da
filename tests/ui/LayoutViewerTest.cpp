// The current-layout viewer's keys and the corner texts it fills from a
// layout.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "ToolWindowFixture.h"
#include "core/TextConversions.h"
#include "layouts/LayoutScriptProcessor.h"
#include "ui/LayoutViewerKeys.h"

namespace sulip {

void PrintTo(const KeyCornerTexts& t, std::ostream* os) {
  *os << "{" << toUtf8(t.normal) << "|" << toUtf8(t.shifted) << "|" << toUtf8(t.altGr) << "|" << toUtf8(t.shiftAltGr)
      << "}";
}

namespace {

using testing::ToolWindowFixture;

TEST(LayoutViewerKeys, FiftyFiveKeysOfWhichTheCharacterKeysAreFilled) {
  std::set<std::u16string_view> names;
  int filled = 0;
  std::map<std::int32_t, std::int32_t> rowWidths;
  for (const ViewerKey& key : kViewerKeys) {
    EXPECT_TRUE(names.insert(key.name).second) << toUtf8(key.name);
    rowWidths[key.row] += key.quarters;
    if (key.tag == kUnfilledKeyTag) continue;
    ++filled;
    // A filled key's caption must be a name the layout files use.
    bool known = false;
    for (std::uint32_t vk = 0; vk < 256; ++vk) known = known || LayoutScriptProcessor::keyName(vk) == key.name;
    EXPECT_TRUE(known) << toUtf8(key.name);
  }
  EXPECT_EQ(filled, 47);
  for (std::int32_t row = 0; row < 4; ++row) EXPECT_EQ(rowWidths[row], 60) << "row " << row;
}

TEST(LayoutViewerKeys, PreBaseSignsPadAllFourCornersOfTheirKeyOnly) {
  KeyboardLayoutModel layout;
  layout.mappings[u"A"] = {u"\u0995", u"\u0996", u"", u""};
  layout.mappings[u"B"] = {u"", u"", u"", u"\u09C8"};  // only Shift+AltGr
  layout.mappings[u"C"] = {u"\u09CB", u"\u09CC", u"", u""};  // o and au signs are not pre-base
  layout.mappings[u"D"] = {u"\u09C7\u09BE", u"", u"", u""};  // a sign in a longer text
  struct Case {
    const char16_t* key;
    KeyCornerTexts expected;
  };
  const Case cases[] = {
      {u"A", {u"\u0995", u"\u0996", u"", u""}},
      {u"B", {u"  ", u"  ", u"  ", u" \u09C8 "}},
      {u"C", {u"\u09CB", u"\u09CC", u"", u""}},
      {u"D", {u"\u09C7\u09BE", u"", u"", u""}},
      {u"E", {u"", u"", u"", u""}},  // not mapped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.key));
    EXPECT_EQ(viewerCornerTexts(layout, c.key), c.expected);
  }
}

class LayoutViewerDefaultData : public ToolWindowFixture {};

// Unijoy as the default data ships it, corners written out by hand.
TEST_F(LayoutViewerDefaultData, UnijoyCorners) {
  if (!copyDefaultData("Keyboard Layouts/unijoy.skbl")) GTEST_SKIP() << "SULIP_DEFAULT_DATA_ROOT is not set";
  loadLayout("unijoy.skbl");
  ASSERT_EQ(g().currentLayout.name, u"Unijoy");
  struct Case {
    const char16_t* key;
    KeyCornerTexts expected;  // normal, shifted, altGr, shiftAltGr
  };
  const Case cases[] = {
      {u"J", {u"\u0995", u"\u0996", u"", u""}},
      {u"I", {u"\u09B9", u"\u099E", u"\u0990", u"\u09BD"}},
      {u"A", {u"\u09C3", u"\u09B0\u09CD", u"\u098B", u""}},
      {u"X", {u"\u09CB", u"\u09CC", u"\u0993", u"\u09D7"}},
      {u"4", {u"\u09EA", u"\u09F3", u"", u"\u09F7"}},
      {u"COMMA", {u",", u"<", u"", u"\u2264"}},
      {u"TILDE", {u"\u200C", u"\u200D", u"", u""}},
      // Pre-base signs: every corner padded, empty ones too.
      {u"D", {u" \u09BF ", u" \u09C0 ", u" \u0987 ", u"  "}},
      {u"C", {u" \u09C7 ", u" \u09C8 ", u" \u098F ", u" \u09E0 "}},
      // A key the picture shows but the layout does not map.
      {u"BACKSPACE", {u"", u"", u"", u""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.key));
    EXPECT_EQ(viewerCornerTexts(g().currentLayout, c.key), c.expected);
  }
}

}  // namespace
}  // namespace sulip

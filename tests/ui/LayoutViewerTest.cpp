// The current-layout viewer's keys and the corner texts it fills from a
// layout.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "ToolWindowFixture.h"
#include "core/base/TextConversions.h"
#include "layouts/LayoutScriptProcessor.h"
#include "ui/LayoutViewer.h"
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

// The phonetic layout has no key table: the picture is the design one,
// with every centre text in the middle of its key (not starting there, cut
// off by the key's right edge).
class LayoutViewerPhonetic : public ToolWindowFixture {};

TEST_F(LayoutViewerPhonetic, CentreTextsStandInTheMiddleOfTheirKeys) {
  g().currentLayoutName = std::u16string(kPhoneticLayoutName);
  openKeyboardLayoutWindow();
  ASSERT_NE(_wndKeyboardLayout, nullptr);
  for (std::size_t i = 0; i < kViewerKeys.size(); ++i) {
    SCOPED_TRACE(toUtf8(kViewerKeys[i].base));
    const TSulipKBKey& key = *_wndKeyboardLayout->keys[i];
    const toolkit::Bounds text = key.legend(KeyLegend::base).bounds();
    ASSERT_GT(text.width, 0);
    EXPECT_LE(std::abs(2 * text.left + text.width - key.width()), 1) << "centred across";
    EXPECT_LE(std::abs(2 * text.top + text.height - key.height()), 1) << "centred down";
  }
}

// The window: a snapshot of the layout in force when it opened.
class LayoutViewerWindow : public ToolWindowFixture {
 protected:
  void SetUp() override {
    if (!copyDefaultData("Keyboard Layouts")) GTEST_SKIP() << "SULIP_DEFAULT_DATA_ROOT is not set";
  }
  TSulipKBKey& key(std::u16string_view name) {
    for (std::size_t i = 0; i < kViewerKeys.size(); ++i) {
      if (kViewerKeys[i].name == name) return *_wndKeyboardLayout->keys[i];
    }
    throw std::logic_error("no key");
  }
};

TEST_F(LayoutViewerWindow, PhoneticLayoutKeepsTheDesignPicture) {
  loadLayout("unijoy.skbl");  // the last fixed layout stays loaded
  g().currentLayoutName = std::u16string(kPhoneticLayoutName);
  openKeyboardLayoutWindow();
  ASSERT_NE(_wndKeyboardLayout, nullptr);
  EXPECT_EQ(key(u"J").Key_NormalState(), u"");
  EXPECT_EQ(key(u"J").Key_BaseLabel(), u"J");
  EXPECT_EQ(_wndKeyboardLayout->scGPLabel1->caption(), TwndKeyboardLayout::kNoKeyTableText);
}

TEST_F(LayoutViewerWindow, FixedLayoutFillsItsKeysAndName) {
  loadLayout("unijoy.skbl");
  openKeyboardLayoutWindow();
  TwndKeyboardLayout& w = *_wndKeyboardLayout;
  EXPECT_EQ(w.scGPLabel1->caption(), u"Unijoy");
  EXPECT_EQ(key(u"J").Key_NormalState(), u"\u0995");
  EXPECT_EQ(key(u"J").Key_ShiftState(), u"\u0996");
  EXPECT_EQ(key(u"C").Key_ShiftAltGrState(), u" \u09E0 ");
  EXPECT_EQ(key(u"C").Key_BaseLabel(), u"C") << "the centre text is the window's own";
  EXPECT_EQ(key(u"BACKSPACE").Key_NormalState(), u"") << "a key with Tag 999 is not filled";
  // Every key's texts are in place: the bottom-right one m pixels from the corner.
  const TSulipKBKey& i = key(u"I");
  const toolkit::Bounds altGr = i.legend(KeyLegend::altGr).bounds();
  EXPECT_EQ(altGr.left, i.width() - 4 - altGr.width);
  EXPECT_EQ(altGr.top, i.height() - 4 - altGr.height);

  // Never takes the focus, stays above the other windows.
  EXPECT_TRUE(w.hasExStyle(platform::ws_ex::kNoActivate | platform::ws_ex::kAppWindow | platform::ws_ex::kTopmost));
  ASSERT_FALSE(w.windowPosCalls().empty());
  EXPECT_EQ(w.windowPosCalls().front().insertAfter, platform::swp::kTopmost);
  EXPECT_TRUE(w.visible());
}

TEST_F(LayoutViewerWindow, ThePictureIsASnapshotUntilTheWindowIsClosed) {
  loadLayout("unijoy.skbl");
  openKeyboardLayoutWindow();
  TwndKeyboardLayout* first = _wndKeyboardLayout;
  loadLayout("probhat.skbl");
  ASSERT_EQ(g().currentLayoutName, u"Probhat");
  openKeyboardLayoutWindow();
  EXPECT_EQ(_wndKeyboardLayout, first) << "an open viewer is not opened twice";
  EXPECT_EQ(first->scGPLabel1->caption(), u"Unijoy");

  first->CloseButtonClick();
  EXPECT_EQ(_wndKeyboardLayout, nullptr);
  EXPECT_FALSE(first->visible()) << "closing hides";
  openKeyboardLayoutWindow();
  ASSERT_NE(_wndKeyboardLayout, nullptr);
  EXPECT_NE(_wndKeyboardLayout, first);
  EXPECT_EQ(_wndKeyboardLayout->scGPLabel1->caption(), u"Probhat");
}

}  // namespace
}  // namespace sulip

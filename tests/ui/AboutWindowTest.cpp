// The about window: its version text, pages and frame.

#include <gtest/gtest.h>

#include <vector>

#include "ToolWindowFixture.h"
#include "platform/Windows.h"
#include "ui/AboutWindow.h"
#include "ui/AboutWindowTexts.h"

namespace sulip {
namespace {

using testing::ToolWindowFixture;
using DwmCall = platform::SimulatedWindows::DwmCall;

// open relies on openAboutWindow leaving the window in the _wndSulip instance pointer, which other
// tests compare and see emptied on close.
class AboutWindowTest : public ToolWindowFixture {
 protected:
  TwndSulip& open() {
    openAboutWindow();
    return *_wndSulip;
  }
};

TEST_F(AboutWindowTest, ShowsTheVersionVerbatimOnTheFirstPage) {
  // A version string in which any added prefix or reformatting would show.
  g().appVersion = u"2031.12.7";
  TwndSulip& w = open();
  EXPECT_TRUE(w.visible());
  EXPECT_EQ(w.labVer->caption(), u"2031.12.7") << "no prefix, nothing added";
  EXPECT_EQ(w.scPageViewer1->pageIndex(), 0);
  EXPECT_EQ(w.licSulip->text().substr(0, 5), u"Sulip");
  EXPECT_TRUE(w.hasExStyle(platform::ws_ex::kAppWindow));
  // Every library the program is linked with is named.
  const std::u16string notices = w.licOpen->text();
  // Only presence anywhere in the notices text is checked, not order or count.
  for (const char16_t* library : {u"OpenFst", u"marisa", u"PCRE2", u"ICU", u"UTF8-CPP", u"JSON for Modern C++",
                                  u"libcurl", u"Qt 6"}) {
    EXPECT_NE(notices.find(library), std::u16string::npos);
  }
}

// The picture beside the program's name is the program's, in the variant
// that suits the style, as the splash window picks it.
TEST_F(AboutWindowTest, ShowsTheProgramsPictureForTheStyle) {
  struct Case {
    const char16_t* style;
    std::int32_t picture;
  };
  // Each case closes its window so the next open builds a new one under the new style instead of
  // reusing the first.
  for (const Case& c : {Case{u"Sulip Light", 3}, Case{u"Sulip Dark", 1}}) {
    g().settings.appTheme = c.style;
    TwndSulip& w = open();
    EXPECT_EQ(w.scGPImage1->list(), toolkit::Image::List::splash);
    EXPECT_EQ(w.scGPImage1->imageIndex(), c.picture) << (c.picture == 1 ? "dark style" : "light style");
    w.CloseButtonClick();
  }
}

TEST_F(AboutWindowTest, PageButtonsShowTheirPageAndBothTextsFromTheTop) {
  TwndSulip& w = open();
  struct Step {
    toolkit::Button* button;
    std::int32_t page;
  };
  // Page buttons alternate with return buttons, so every click changes the page.
  const Step steps[] = {{w.btnTag, 1}, {w.btnRet, 0}, {w.btnOS, 2}, {w.btnRet0, 0}};
  for (const Step& step : steps) {
    // Both texts are scrolled away from the top before each click, so a top line of 0 afterwards
    // comes from the click.
    w.licSulip->scrollTo(5);
    w.licOpen->scrollTo(7);
    // Ensures scrollTo really moved the text, or the later check for 0 would pass without any
    // reset.
    ASSERT_EQ(w.licOpen->topLine(), 7);
    step.button->click();
    EXPECT_EQ(w.scPageViewer1->pageIndex(), step.page);
    EXPECT_EQ(w.licSulip->topLine(), 0);
    EXPECT_EQ(w.licOpen->topLine(), 0);
  }
  // A Tag outside the pages keeps the page; the texts still go to the top.
  w.btnOS->click();
  toolkit::Button stray("stray");
  stray.setTag(9);
  w.licOpen->scrollTo(3);
  // Called directly with a button that is not the window's own, whose Tag 9 names no page.
  w.btnTagClick(stray);
  EXPECT_EQ(w.scPageViewer1->pageIndex(), 2);
  EXPECT_EQ(w.licOpen->topLine(), 0);
}

TEST_F(AboutWindowTest, OpensOnceAndAfterClosingAFreshWindowOnPageZero) {
  TwndSulip& first = open();
  first.btnOS->click();
  // The window is on page 2 here; the fresh window opened after closing must start on page 0
  // again.
  openAboutWindow();
  EXPECT_EQ(_wndSulip, &first);
  first.CloseButtonClick();
  EXPECT_EQ(_wndSulip, nullptr);
  EXPECT_FALSE(first.visible());
  TwndSulip& second = open();
  EXPECT_NE(&second, &first);
  EXPECT_EQ(second.scPageViewer1->pageIndex(), 0);
}

TEST_F(AboutWindowTest, RoundedCornersOnlyFromWindows11) {
  struct Case {
    platform::OsVersion version;
    std::int32_t extensionResult;
    bool corners;
    bool frame;     // the frame was worked on
    bool extended;  // and reaches into the client area
  };
  // Build 22000 gets the corner preference and 19045 does not; an extension result of -1 leaves
  // the frame worked on but not extended; version 5.1 gets no DWM calls or frame extension at all.
  const Case cases[] = {
      {{10, 0, 22000}, 0, true, true, true},
      {{10, 0, 19045}, 0, false, true, true},
      {{10, 0, 19045}, -1, false, true, false},
      {{5, 1, 2600}, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version.build);
    desktop.windows().setOsVersion(c.version);
    desktop.windows().setFrameExtensionResult(c.extensionResult);
    TwndSulip& w = application.createForm<TwndSulip>();
    std::vector<DwmCall> mine;
    for (const DwmCall& call : desktop.windows().dwmCalls()) {
      if (call.window == w.handle()) mine.push_back(call);
    }
    const DwmCall policy{w.handle(), platform::dwm::kNcRenderingPolicy, platform::dwm::kNcRenderingEnabled};
    const DwmCall corners{w.handle(), platform::dwm::kWindowCornerPreference, 2};
    std::vector<DwmCall> expected;
    // The expected order is the rendering policy, then the corner preference when it applies, then
    // the policy again.
    if (c.frame) expected.push_back(policy);
    if (c.corners) expected.push_back(corners);
    if (c.frame) expected.push_back(policy);
    EXPECT_EQ(mine, expected);
    std::vector<std::int32_t> margins;
    for (const auto& extension : desktop.windows().frameExtensions()) {
      if (extension.window == w.handle()) margins.push_back(extension.margin);
    }
    // Exactly one extension with margin 1 when the frame is worked on, none otherwise.
    EXPECT_EQ(margins, c.frame ? std::vector<std::int32_t>{1} : std::vector<std::int32_t>{});
    // The composition-change message counts as handled only when the frame reached into the client
    // area.
    EXPECT_EQ(w.handleMessage(TwndSulip::kWmDwmCompositionChanged), c.extended);
    // The window's own messages reach it through the form.
    EXPECT_EQ(w.systemMessage(TwndSulip::kWmDwmCompositionChanged), c.extended);
    EXPECT_EQ(w.systemMessage(0x031F), c.extended);
    EXPECT_FALSE(w.handleMessage(0x0010)) << "other messages go to the default procedure";
  }
}

}  // namespace
}  // namespace sulip

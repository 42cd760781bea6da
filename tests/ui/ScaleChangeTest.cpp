// A change of the screen's scale (the window moved to a monitor of another
// DPI): the tool windows that must stay above the others go back above
// another program's topmost window put there meanwhile; the bar lays its
// buttons out again, its last button inside it, and stays centred.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ToolWindowFixture.h"
#include "platform/Windows.h"
#include "toolkit/Screen.h"
#include "ui/BarGeometry.h"
#include "ui/SulipDirectHWND.h"

namespace sulip::testing {
namespace {

namespace swp = platform::swp;

class ScaleChangeTest : public ToolWindowFixture {};

TEST_F(ScaleChangeTest, TheViewerAndTheConverterGoBackToTheTopOfTheTopmostBand) {
  struct Case {
    std::string window;
    std::function<toolkit::Form&()> open;
  };
  const Case cases[] = {
      {"layout viewer",
       []() -> toolkit::Form& {
         openKeyboardLayoutWindow();
         return *_wndKeyboardLayout;
       }},
      {"encoding converter",
       []() -> toolkit::Form& {
         openEncodingConverterWindow();
         return *_wndEncodingConverter;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    toolkit::Form& form = c.open();
    platform::SimulatedWindows& windows = desktop.windows();
    const platform::WindowHandle other = windows.addApplicationWindow(u"Other", u"Other", {0, 0, 300, 200});
    windows.setWindowPos(other, swp::kTopmost, 0, 0, 0, 0, swp::kNoSize | swp::kNoMove | swp::kNoActivate);
    ASSERT_EQ(windows.zOrder().front(), other);

    form.setScalePercent(150);
    EXPECT_EQ(windows.zOrder().front(), form.handle());
    const toolkit::Form::WindowPosCall onTop{swp::kTopmost, 0, 0, 0, 0, 0x13};
    EXPECT_EQ(form.windowPosCalls().back(), onTop);
    form.close();
  }
}

TEST_F(ScaleChangeTest, TheBarsCloseButtonEndsOnItsRightEdgeAndTheBarStaysCentred) {
  TSulipDirectHWND bar;
  for (const std::int32_t widthClass : {0, 1, 2}) {
    for (const std::int32_t dpi : {96, 120, 144, 168, 192}) {
      SCOPED_TRACE("switch width " + std::to_string(widthClass) + ", " + std::to_string(dpi) + " DPI");
      bar.setScalePercent(100);
      g().settings.switchWidth = widthClass;
      bar.redrawTopbarSw();
      bar.centreAtTop();
      bar.setScalePercent(dpi * 100 / 96);
      EXPECT_EQ(bar.btnClose->left() + bar.btnClose->width(), bar.width()) << "the ✕ ends on the bar's right edge";
      EXPECT_EQ(bar.btnClose->height(), bar.height());
      EXPECT_EQ(bar.left(), centredLeft(toolkit::screen().width(), bar.width()));
    }
  }
}

}  // namespace
}  // namespace sulip::testing

// The tool windows that must stay above the others on a change of the
// screen's scale (the window moved to a monitor of another DPI): another
// program's topmost window put above them meanwhile goes below again.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ToolWindowFixture.h"
#include "platform/Windows.h"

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

}  // namespace
}  // namespace sulip::testing

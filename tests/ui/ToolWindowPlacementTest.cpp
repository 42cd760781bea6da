// Every tool window opens wholly inside the work area of its display, on
// every screen size, with the task bar on any side, at every DPI: the
// windows' design places are for a large screen at 100 %, and a place that
// does not fit is moved in, as little as needed.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "ToolWindowFixture.h"
#include "platform/Windows.h"
#include "ui/SettingsWindow.h"

namespace sulip::testing {
namespace {

class ToolWindowPlacementTest : public ToolWindowFixture {
 protected:
  ~ToolWindowPlacementTest() override { _wndSettings = nullptr; }
};

struct Desk {
  std::string name;
  platform::Size screen;
  platform::Rect workArea;
};

// Each screen size with a task bar at the bottom, on the left and at the top.
std::vector<Desk> desks() {
  std::vector<Desk> all;
  for (const platform::Size size : {platform::Size{1366, 768}, platform::Size{1280, 1024},
                                    platform::Size{1920, 1080}, platform::Size{800, 600}}) {
    const std::string screen = std::to_string(size.width) + "x" + std::to_string(size.height);
    all.push_back({screen + ", task bar at the bottom", size, {0, 0, size.width, size.height - 40}});
    all.push_back({screen + ", task bar on the left", size, {62, 0, size.width, size.height}});
    all.push_back({screen + ", task bar at the top", size, {0, 30, size.width, size.height}});
  }
  return all;
}

// The edges of `place` on one axis against the work area's: inside when
// the window fits, else starting on the work area's first edge.
void expectInside(std::int32_t start, std::int32_t length, std::int32_t low, std::int32_t high, const char* axis) {
  if (length <= high - low) {
    EXPECT_GE(start, low) << axis;
    EXPECT_LE(start + length, high) << axis;
  } else {
    EXPECT_EQ(start, low) << axis << ": larger than the work area, its caption stays on it";
  }
}

TEST_F(ToolWindowPlacementTest, EveryWindowOpensInsideTheWorkAreaAtEveryDpiAndScreenSize) {
  struct Window {
    std::string name;
    std::function<void()> open;
    std::function<toolkit::Form*()> form;
  };
  const Window windows[] = {
      {"on-screen keyboard", openOnScreenKeyboard, [] { return _wndSulipOnScreenKeyaboard; }},
      {"settings", openSettingsWindow, [] { return _wndSettings; }},
      {"about", openAboutWindow, [] { return _wndSulip; }},
      {"encoding converter", openEncodingConverterWindow, [] { return _wndEncodingConverter; }},
      {"layout viewer", openKeyboardLayoutWindow, [] { return _wndKeyboardLayout; }},
  };
  platform::SimulatedWindows& screen = desktop.windows();
  for (const Window& w : windows) {
    w.open();
    toolkit::Form* form = w.form();
    ASSERT_NE(form, nullptr) << w.name;
    form->hide();
    const toolkit::Bounds design = form->bounds();
    for (const Desk& desk : desks()) {
      for (const std::int32_t dpi : {96, 120, 144, 192}) {
        SCOPED_TRACE(w.name + ", " + desk.name + ", " + std::to_string(dpi) + " DPI");
        screen.setScreenSize(desk.screen);
        screen.setWorkArea(desk.workArea);
        form->setScalePercent(100);
        form->setBounds(design);
        // As the drawing side shows a window: it learns its DPI once the
        // window stands.
        form->show();
        form->setScalePercent(dpi * 100 / 96);

        const toolkit::Bounds b = form->bounds();
        EXPECT_EQ(b.width, toolkit::Control::rescaled(design.width, dpi, 96));
        EXPECT_EQ(b.height, toolkit::Control::rescaled(design.height, dpi, 96));
        const platform::Rect& work = desk.workArea;
        expectInside(b.left, b.width, work.left, work.right, "across");
        expectInside(b.top, b.height, work.top, work.bottom, "down");
        // Moved no more than needed: a design place that fits is kept.
        const bool designFits = design.left >= work.left && design.left + b.width <= work.right &&
                                design.top >= work.top && design.top + b.height <= work.bottom;
        if (designFits) {
          EXPECT_EQ((toolkit::Point{b.left, b.top}), (toolkit::Point{design.left, design.top}));
        }
        form->hide();
      }
    }
  }
}

// The figures the fault was seen with: at 125 % on 1366 x 768 the
// keyboard's bottom row stood below the screen; at 150 % the settings
// window's Apply and Restart buttons did too.
TEST_F(ToolWindowPlacementTest, TheKeyboardsBottomRowAndTheSettingsButtonsStayOnA1366By768Screen) {
  platform::SimulatedWindows& screen = desktop.windows();
  screen.setScreenSize({1366, 768});
  screen.setWorkArea(platform::Rect{0, 0, 1366, 728});
  const auto bottomOnScreen = [](const toolkit::Control& control) {
    return control.screenOrigin().y + control.height();
  };

  openOnScreenKeyboard();
  _wndSulipOnScreenKeyaboard->setScalePercent(125);
  EXPECT_LE(bottomOnScreen(*_wndSulipOnScreenKeyaboard->statSpace), 728);

  openSettingsWindow();
  _wndSettings->setScalePercent(150);
  EXPECT_LE(bottomOnScreen(*_wndSettings->btnApplySettings), 728);
  EXPECT_LE(bottomOnScreen(*_wndSettings->scRestart), 728);
}

}  // namespace
}  // namespace sulip::testing

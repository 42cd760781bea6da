// The simulated desktop's windows, work area, version, frame calls, UI
// Automation and process starts.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/Services.h"
#include "platform/Shell.h"
#include "platform/UIAutomation.h"
#include "platform/Windows.h"
#include "platform/simulated/SimulatedDesktop.h"

namespace sulip::platform {
namespace {

// Clicking a window brings it to the front unless it was made with ws_ex::kNoActivate, so clicking
// such a window leaves the browser in front. A window made with createWindow without that style,
// like the topmost bar, takes the front just as an application's window does.
TEST(DesktopWindows, SeveralWindowsTakeTurnsInTheForeground) {
  SimulatedDesktop desktop;
  Windows& windows = *services().windows;
  const WindowHandle editor = desktop.application().handle();
  // The browser's rectangle starts at 0,0, so its caret location equals the caret rectangle given
  // here, as checked below.
  const WindowHandle browser = desktop.windows().addApplicationWindow(
      u"Chrome_WidgetWin_1", u"Mail - Browser", {0, 0, 800, 600}, Rect{5, 6, 7, 26});
  const WindowHandle own = windows.createWindow(u"TwndSuggest", u"", ws_ex::kNoActivate, 0, {});
  const WindowHandle bar = windows.createWindow(u"TSulipDirectHWND", u"Sulip", ws_ex::kTopmost, 0, {});
  EXPECT_NE(browser, editor);
  EXPECT_NE(own, browser);

  struct Step {
    const char* what;
    WindowHandle clicked;
    WindowHandle front;
  };
  const std::vector<Step> steps{
      {"another application", browser, browser},
      {"a never-activated window of the program", own, browser},
      {"the program's bar", bar, bar},
      {"the editor again", editor, editor},
  };
  for (const Step& step : steps) {
    EXPECT_TRUE(desktop.windows().click(step.clicked)) << step.what;
    EXPECT_EQ(windows.foregroundWindow(), step.front) << step.what;
  }
  EXPECT_FALSE(desktop.windows().click(0x7));

  EXPECT_TRUE(windows.setForegroundWindow(browser));
  EXPECT_EQ(windows.title(browser), u"Mail - Browser");
  EXPECT_EQ(windows.className(browser), u"Chrome_WidgetWin_1");
  EXPECT_EQ(windows.caretLocation(browser), (Rect{5, 6, 7, 26}));
  EXPECT_EQ(windows.guiThreadInfo(browser)->caret, (Rect{5, 6, 7, 26}));
  EXPECT_EQ(windows.guiThreadInfo(browser)->focus, browser);

  // Once destroyed, a window has no class name and cannot be brought to the front.
  windows.destroyWindow(bar);
  EXPECT_EQ(windows.className(bar), u"");
  EXPECT_FALSE(windows.setForegroundWindow(bar));
}

// Created windows start hidden. kShow makes a kNoActivate window visible without taking the front
// from the editor; a window without that style takes the front on kShow but not on
// kShowNoActivate.
TEST(DesktopWindows, ShowingActivatesOnlyWindowsThatMayBeActivated) {
  SimulatedDesktop desktop;
  Windows& windows = *services().windows;
  const WindowHandle editor = desktop.application().handle();
  const WindowHandle quiet = windows.createWindow(u"Q", u"", ws_ex::kNoActivate, 0, {});
  const WindowHandle settings = windows.createWindow(u"S", u"Settings", ws_ex::kAppWindow, 0, {});
  EXPECT_FALSE(windows.isWindowVisible(quiet));
  windows.showWindow(quiet, sw::kShow);
  EXPECT_TRUE(windows.isWindowVisible(quiet));
  EXPECT_EQ(windows.foregroundWindow(), editor);
  windows.showWindow(settings, sw::kShowNoActivate);
  EXPECT_EQ(windows.foregroundWindow(), editor);
  windows.showWindow(settings, sw::kShow);
  EXPECT_EQ(windows.foregroundWindow(), settings);
  windows.showWindow(settings, sw::kHide);
  EXPECT_FALSE(windows.isWindowVisible(settings));
}

TEST(DesktopWindows, PlacesStylesAndTheTopmostBand) {
  SimulatedDesktop desktop;
  Windows& windows = *services().windows;
  const WindowHandle a = windows.createWindow(u"A", u"", 0, 0, {0, 0, 10, 10});
  const WindowHandle b = windows.createWindow(u"B", u"", 0, 0, {0, 0, 10, 10});
  EXPECT_TRUE(
      windows.setWindowPos(a, swp::kTopmost, 0, 0, 0, 0, swp::kNoMove | swp::kNoSize | swp::kNoActivate));
  EXPECT_EQ(windows.exStyle(a), ws_ex::kTopmost);
  EXPECT_TRUE(windows.setWindowPos(b, swp::kTop, 0, 0, 0, 0, swp::kNoMove | swp::kNoSize));
  // b was raised with kTop, yet a stays first in the z-order because a is in the topmost band.
  EXPECT_EQ(desktop.windows().zOrder().front(), a) << "the topmost band stays above";
  windows.setWindowPos(b, 0, 30, 40, 200, 100, swp::kNoZOrder);
  // Right and bottom come from x plus width and y plus height: 30+200 and 40+100. With kNoSize
  // below, the window moves and keeps its 200 by 100 size.
  EXPECT_EQ(windows.windowRect(b), (Rect{30, 40, 230, 140}));
  windows.setWindowPos(b, 0, 5, 6, 0, 0, swp::kNoZOrder | swp::kNoSize);
  EXPECT_EQ(windows.windowRect(b), (Rect{5, 6, 205, 106}));
  windows.setExStyle(b, ws_ex::kNoActivate);
  EXPECT_EQ(windows.exStyle(b), ws_ex::kNoActivate);
  // Each of the four setWindowPos calls so far is recorded, whatever its flags, and setExStyle
  // adds no record.
  EXPECT_EQ(desktop.windows().windowPosCalls().size(), 4u);
  EXPECT_FALSE(windows.setWindowPos(0x3, swp::kTop, 0, 0, 0, 0, 0));
}

// Right and bottom are left plus width and top plus height, clamped to the int32 range instead of
// overflowing.
TEST(DesktopWindows, FarEdgesClampAtTheCoordinateRange) {
  SimulatedDesktop desktop;
  Windows& windows = *services().windows;
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const WindowHandle w = windows.createWindow(u"W", u"", 0, 0, {0, 0, 300, 40});
  windows.setWindowPos(w, 0, kMax, 10, 0, 0, swp::kNoZOrder | swp::kNoSize);  // parked far off to the right
  // kMax plus the kept width of 300 clamps to kMax, which leaves a zero-width rectangle; the
  // bottom is 10 plus 40.
  EXPECT_EQ(windows.windowRect(w), (Rect{kMax, 10, kMax, 50}));
  windows.setWindowPos(w, 0, kMax - 5, kMin, 300, 40, swp::kNoZOrder);
  // kMax - 5 + 300 clamps to kMax, and kMin + 40 needs no clamp.
  EXPECT_EQ(windows.windowRect(w), (Rect{kMax - 5, kMin, kMax, kMin + 40}));
  windows.setWindowPos(w, 0, kMin, 0, -300, 0, swp::kNoZOrder);
  // A negative width from kMin would fall below the range, so right clamps to kMin; a zero height
  // keeps the bottom at 0.
  EXPECT_EQ(windows.windowRect(w), (Rect{kMin, 0, kMin, 0}));
}

TEST(DesktopWindows, ScreenWorkAreaAndVersion) {
  SimulatedDesktop desktop;
  Windows& windows = *services().windows;
  desktop.windows().setScreenSize({1366, 768});
  // The default work area is the screen less 40 pixels at the bottom: 768 - 40 = 728.
  EXPECT_EQ(windows.workArea(), (Rect{0, 0, 1366, 728})) << "a task bar at the bottom by default";
  desktop.windows().setWorkArea(Rect{0, 30, 1366, 768});
  EXPECT_EQ(windows.workArea(), (Rect{0, 30, 1366, 768}));
  EXPECT_EQ(windows.screenSize(), (Size{1366, 768}));
  desktop.windows().setOsVersion({10, 0, 22631});
  EXPECT_EQ(windows.osVersion(), (OsVersion{10, 0, 22631}));
  EXPECT_NE(windows.desktopWindow(), 0u);
}

TEST(DesktopWindows, WorkAreaOfTheDisplayThatHoldsAPlace) {
  SimulatedDesktop desktop;
  Windows& windows = *services().windows;
  const Rect primary{0, 0, 1920, 1040};
  const Rect right{1920, 0, 3200, 984};
  const Rect left{-1280, 200, 0, 1224};
  EXPECT_EQ(windows.workAreaAt({3000, 100, 3001, 101}), primary) << "one display: always the primary";
  // The rectangles given for the other displays are exactly what workAreaAt answers for places on
  // them.
  desktop.windows().setOtherDisplays({right, left});
  struct Case {
    const char* name;
    Rect place;
    Rect expected;
  };
  // {1900,100,2000,200} covers 20 pixels of the primary and 80 of the right display, so the
  // display holding most of it wins. The last two places lie on no work area and go to the nearest
  // one: the left display for the first, and the primary for the place at y 1060, just below its
  // bottom of 1040.
  const Case cases[] = {
      {"on the primary", {100, 100, 101, 101}, primary},
      {"on the right one", {3000, 100, 3001, 101}, right},
      {"on the left one", {-5, 300, -4, 301}, left},
      {"mostly on the right one", {1900, 100, 2000, 200}, right},
      {"on none, nearest the left one", {-2000, 1300, -1990, 1310}, left},
      {"below the task bar, nearest the primary", {500, 1060, 501, 1061}, primary},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(windows.workAreaAt(c.place), c.expected) << c.name;
  }
}

TEST(DesktopWindows, FrameCallsAreRecordedWithTheirArguments) {
  SimulatedDesktop desktop;
  Windows& windows = *services().windows;
  const WindowHandle bar = windows.createWindow(u"Bar", u"", 0, 0, {});
  EXPECT_EQ(windows.dwmSetWindowAttribute(bar, dwm::kNcRenderingPolicy, dwm::kNcRenderingEnabled), 0);
  desktop.windows().setDwmResult(-2147467259);  // E_FAIL
  EXPECT_LT(windows.dwmSetWindowAttribute(bar, dwm::kWindowCornerPreference, 2), 0);
  // Both calls are recorded, the failing one too, with the numeric attribute and value; this fixes
  // kNcRenderingPolicy and kNcRenderingEnabled at 2 and kWindowCornerPreference at 33.
  EXPECT_EQ(desktop.windows().dwmCalls(),
            (std::vector<SimulatedWindows::DwmCall>{{bar, 2, 2}, {bar, 33, 2}}));
  EXPECT_TRUE(windows.dwmIsCompositionEnabled());
  desktop.windows().setCompositionEnabled(false);
  EXPECT_FALSE(windows.dwmIsCompositionEnabled());
}

TEST(DesktopUIAutomation, AnswersOnlyOnceCreatedAndAsTheTestSays) {
  SimulatedDesktop desktop;
  UIAutomation& uia = *services().uiAutomation;
  EXPECT_FALSE(uia.focusedElement().has_value()) << "not created yet";
  // create returns 0 by default, and after it a focused element with a text pattern is reported.
  EXPECT_EQ(uia.create(), 0);
  ASSERT_TRUE(uia.focusedElement().has_value());
  EXPECT_TRUE(uia.focusedElement()->hasTextPattern);

  // setFocusedElement replaces what is reported; nullopt means there is no focused element at all.
  desktop.uiAutomation().setFocusedElement(UiaFocusedElement{false, std::nullopt});
  EXPECT_FALSE(uia.focusedElement()->hasTextPattern);
  desktop.uiAutomation().setFocusedElement(std::nullopt);
  EXPECT_FALSE(uia.focusedElement().has_value());

  // A second desktop installs itself over the first, so services() below reaches its UI
  // Automation; declared last, it ends first, and a failed create leaves it with no focused
  // element.
  SimulatedDesktop failing;
  failing.uiAutomation().setCreateResult(-2147221164);  // REGDB_E_CLASSNOTREG
  EXPECT_LT(services().uiAutomation->create(), 0);
  EXPECT_FALSE(services().uiAutomation->focusedElement().has_value());
}

TEST(DesktopShell, StartsProcessesAndKnowsItsCommandLine) {
  SimulatedDesktop desktop;
  Shell& shell = *services().shell;
  desktop.shell().setExecutablePath("/opt/sulip/Sulip.exe");
  // Until it is set, the command line is the executable path alone.
  EXPECT_EQ(shell.commandLine(), (std::vector<std::u16string>{u"/opt/sulip/Sulip.exe"}));
  desktop.shell().setCommandLine({u"Sulip.exe", u"/restart"});
  EXPECT_EQ(shell.commandLine(), (std::vector<std::u16string>{u"Sulip.exe", u"/restart"}));

  // Arguments stay separate strings, so "a b" is one argument in the record, and the refused start
  // below is recorded as well.
  EXPECT_TRUE(shell.startProcess("/opt/sulip/Sulip.exe", {u"/restart", u"a b"}));
  desktop.shell().setStartSucceeds(false);
  EXPECT_FALSE(shell.startProcess("/opt/sulip/Other.exe", {}));
  EXPECT_EQ(desktop.shell().started(),
            (std::vector<SimulatedShell::Started>{{"/opt/sulip/Sulip.exe", {u"/restart", u"a b"}},
                                                  {"/opt/sulip/Other.exe", {}}}));
}

}  // namespace
}  // namespace sulip::platform

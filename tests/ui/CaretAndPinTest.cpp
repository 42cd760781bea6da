// The caret queries' switching of the check timer, UI Automation's answers
// and fallbacks, and the pin per application window.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/GlobalObjects.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "ui/TwndSuggest.h"

namespace sulip {
namespace {

// Each test builds a fresh simulated desktop, then the globals, then one suggestion window. The
// global _wndSuggest is pointed at that window because the static caret queries under test reach
// the window through it.
class CaretAndPin : public ::testing::Test {
 protected:
  CaretAndPin() {
    // The ProgramData variable is set before the globals are emplaced, so anything the globals
    // read while they are built already sees a folder inside the simulated registry's folder.
    desktop.environment().set(u"ProgramData", (desktop.registry().folder() / "ProgramData").u16string());
    g.emplace();
    window.emplace();
    _wndSuggest = &*window;
    // The 1600 by 900 screen is what the fallback spot in the UI Automation cases is derived from:
    // left 800 is half of 1600, and top is 900 minus 100 minus the window's height.
    desktop.windows().setScreenSize({1600, 900});
  }
  // The global pointer is cleared before the members are destroyed, so it never points at a
  // destroyed window.
  ~CaretAndPin() override { _wndSuggest = nullptr; }

  platform::SimulatedDesktop desktop;
  std::optional<GlobalObjects> g;
  std::optional<TwndSuggest> window;
};

// The MSAA query turns the check timer off when it finds a caret and when the foreground window is
// one it skips. It turns the timer on when there is no caret object. A later UI Automation query
// turns it off again either way.
TEST_F(CaretAndPin, TheAccessibilityQuerySwitchesTheCheckTimer) {
  platform::SimulatedApplication& editor = desktop.application();
  window->handleCheck.setEnabled(true);
  TwndSuggest::getCaretPosMSAA();
  EXPECT_FALSE(window->handleCheck.enabled()) << "a caret was found";

  // A missing caret rectangle is how the simulated application reports that it has no caret
  // object.
  editor.setCaretRect(std::nullopt);
  TwndSuggest::getCaretPosMSAA();
  EXPECT_TRUE(window->handleCheck.enabled()) << "no caret object";
  CaretPosition position;
  TwndSuggest::getCaretPosUIA(position);
  EXPECT_FALSE(window->handleCheck.enabled()) << "the UI Automation query switches it off again";

  window->handleCheck.setEnabled(true);
  // With this class name the MSAA query skips the window, and the timer ends up off even though it
  // was enabled just before.
  editor.setClassName(u"Shell_TrayWnd");
  TwndSuggest::getCaretPosMSAA();
  EXPECT_FALSE(window->handleCheck.enabled()) << "a skipped window";
}

TEST_F(CaretAndPin, WindowTitlesLoseTrailingBlanksAndControlCharacters) {
  // Trailing space, tab, CR, LF and U+0085 are all removed, while the two leading blanks are kept.
  desktop.application().setTitle(u"  notes.txt \t\r\n\u0085 ");
  EXPECT_EQ(TwndSuggest::windowTitle(desktop.application().handle()), u"  notes.txt");
  // Handle 0 yields an empty title rather than a failure.
  EXPECT_EQ(TwndSuggest::windowTitle(0), u"");
}

TEST_F(CaretAndPin, UIAutomationAnswersAndFallsBack) {
  using Element = platform::UiaFocusedElement;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::int32_t spotLeft = 800;                       // half the screen width
  // For example, a window 200 high gives a spot top of 900 - 100 - 200 = 600.
  const std::int32_t spotTop = 900 - 100 - window->height();  // above the bottom edge
  struct Case {
    const char* what;
    std::optional<Element> element;
    std::int32_t left, top, height;  // expected; the record starts at (7, 8), height 33
  };
  // A usable rectangle is truncated toward zero (100.9 gives 100, -0.5 gives 0) and sets the
  // height to 40, whatever its own height. No element, no text pattern or an all-zero rectangle
  // moves the record to the screen spot and keeps height 33. Unusable ranges or numbers leave the
  // record exactly as it was.
  const std::vector<Case> cases{
      {"a character rectangle", Element{true, std::vector<double>{100.9, 200.7, 1, 16}}, 100, 200, 40},
      {"negative coordinates truncate toward zero", Element{true, std::vector<double>{-5.7, -0.5, 1, 16}}, -5, 0, 40},
      {"two numbers are enough", Element{true, std::vector<double>{30, 40}}, 30, 40, 40},
      {"no focused element", std::nullopt, spotLeft, spotTop, 33},
      {"no text pattern", Element{false, std::nullopt}, spotLeft, spotTop, 33},
      {"a zero rectangle", Element{true, std::vector<double>{0, 0, 0, 0}}, spotLeft, spotTop, 33},
      {"no selection range", Element{true, std::nullopt}, 7, 8, 33},
      {"no rectangles", Element{true, std::vector<double>{}}, 7, 8, 33},
      {"one number", Element{true, std::vector<double>{5}}, 7, 8, 33},
      {"not a number", Element{true, std::vector<double>{nan, 5, 1, 1}}, 7, 8, 33},
      {"beyond any screen", Element{true, std::vector<double>{1e300, 5, 1, 1}}, 7, 8, 33},
  };
  // Each case starts from the same record (7, 8, height 33), so a case that changes nothing is
  // told apart from one that moves to the spot. The width is expected to be 0 in every case.
  for (const Case& c : cases) {
    desktop.uiAutomation().setFocusedElement(c.element);
    CaretPosition position;
    position.left = 7;
    position.top = 8;
    position.height = 33;
    TwndSuggest::getCaretPosUIA(position);
    EXPECT_EQ(position.left, c.left) << c.what;
    EXPECT_EQ(position.top, c.top) << c.what;
    EXPECT_EQ(position.height, c.height) << c.what;
    EXPECT_EQ(position.width, 0) << c.what;
  }
}

// The window is recreated after the failing creation result is set, so its construction meets that
// failure. The query then leaves the record untouched: left stays 7 and top keeps its default of
// 0.
TEST_F(CaretAndPin, WithoutTheAutomationObjectTheQueryChangesNothing) {
  window.reset();
  desktop.uiAutomation().setCreateResult(-2147221164);  // REGDB_E_CLASSNOTREG
  window.emplace();
  _wndSuggest = &*window;
  desktop.uiAutomation().setFocusedElement(platform::UiaFocusedElement{false, std::nullopt});
  CaretPosition position;
  position.left = 7;
  TwndSuggest::getCaretPosUIA(position);
  EXPECT_EQ(position.left, 7);
  EXPECT_EQ(position.top, 0);
}

// Querying the caret must leave the other application in front and must add no window to the z
// order.
TEST_F(CaretAndPin, TheQueriesPutTheApplicationInFrontAgain) {
  const platform::WindowHandle other = desktop.windows().addApplicationWindow(u"Other", u"Other", {0, 0, 10, 10});
  desktop.windows().setForegroundWindow(other);
  const std::size_t before = desktop.windows().zOrder().size();
  CaretPosition position;
  TwndSuggest::getCaretPosUIA(position);
  EXPECT_EQ(platform::services().windows->foregroundWindow(), other);
  EXPECT_EQ(desktop.windows().zOrder().size(), before);
}

// Pins are stored in the globals per foreground application window, and each toggle records where
// the suggestion window stood at that moment.
TEST_F(CaretAndPin, ThePinIsKeptPerApplicationWindow) {
  platform::Windows& windows = *platform::services().windows;
  const platform::WindowHandle editor = desktop.application().handle();
  const platform::WindowHandle mail = desktop.windows().addApplicationWindow(u"Mail", u"Inbox", {0, 0, 900, 700});
  // moveTo keeps the window's size and changes only its position.
  const auto moveTo = [&](std::int32_t left, std::int32_t top) {
    window->setBounds({left, top, window->width(), window->height()});
  };
  struct Step {
    const char* what;
    platform::WindowHandle front;
    std::int32_t left, top;  // where the window stands at the toggle
    SuggestionPin stored;    // the front window's entry afterwards
  };
  // The editor's entry is overwritten at each of its toggles and alternates between pinned and
  // unpinned. The mail window's toggle creates a separate entry, which the editor's later toggle
  // leaves alone.
  const std::vector<Step> steps{
      {"first toggle pins where it stands", editor, 10, 20, {true, 10, 20}},
      {"second unpins and records the place", editor, 30, 40, {false, 30, 40}},
      {"another application's pin is its own", mail, 50, 60, {true, 50, 60}},
      {"third pins again at the new place", editor, 70, 80, {true, 70, 80}},
  };
  for (const Step& step : steps) {
    windows.setForegroundWindow(step.front);
    moveTo(step.left, step.top);
    window->btnFollow->click();
    EXPECT_EQ(g->suggestionPins.at(step.front), step.stored) << step.what;
    EXPECT_EQ(window->isPinned, step.stored.pinned) << step.what;
    // The button shows a lock while pinned and an unlock glyph otherwise, following the stored
    // pin.
    EXPECT_EQ(window->btnFollow->glyph(), step.stored.pinned ? toolkit::Glyph::lock : toolkit::Glyph::unlock)
        << step.what;
  }
  EXPECT_EQ(g->suggestionPins.at(mail), (SuggestionPin{true, 50, 60}));
  // Two entries, one per application toggled, and no more.
  EXPECT_EQ(g->suggestionPins.size(), 2u);
}

// No pin is stored when no application is in front, nor when the suggestion window itself is the
// foreground window.
TEST_F(CaretAndPin, NoPinWithoutAnApplicationInFront) {
  desktop.windows().setApplicationInFront(false);
  window->togglePin();
  EXPECT_TRUE(g->suggestionPins.empty());

  window->show();
  desktop.windows().setForegroundWindow(window->handle());
  window->togglePin();
  EXPECT_TRUE(g->suggestionPins.empty()) << "the suggestion window itself in front";
  EXPECT_FALSE(window->isPinned);
}

}  // namespace
}  // namespace sulip

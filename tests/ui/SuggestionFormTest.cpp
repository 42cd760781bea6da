// The suggestion window as a form: its creation, the start-up's look, the
// modern bar's buttons, the wheel, clicks on a scrolled list and the timer
// that hides it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/GlobalObjects.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"
#include "SuggestionWindowFixture.h"
#include "ui/TwndSuggest.h"

namespace sulip {
namespace {

namespace ws_ex = platform::ws_ex;
namespace swp = platform::swp;
using toolkit::MouseButton;

// Classic-bar form with an application message queue, so the tests below can run the window's
// posted messages and timers through `app->processMessages()`.
class SuggestionForm : public SuggestionWindowFixture {
 protected:
  explicit SuggestionForm(bool modern = false) : SuggestionWindowFixture(modern, /*withApplication=*/true) {}
};

class ModernSuggestionForm : public SuggestionForm {
 protected:
  // Passing true sets `g->settings.rebootSuggestionUI`, which selects the modern bar instead of
  // the classic list.
  ModernSuggestionForm() : SuggestionForm(true) {}
};

TEST_F(SuggestionForm, CreationMakesAHiddenNeverActivatedTopmostToolWindow) {
  // The style must be exactly these three flags; the no-activate flag is what the click check at
  // the end of this test depends on.
  EXPECT_EQ(window->exStyle(), ws_ex::kNoActivate | ws_ex::kToolWindow | ws_ex::kTopmost);
  EXPECT_EQ(window->owner(), toolkit::Form::Owner::desktop);
  const auto desktopWindow = desktop.windows().window(window->handle());
  ASSERT_TRUE(desktopWindow.has_value());
  EXPECT_EQ(desktopWindow->className, u"TwndSuggest");
  EXPECT_EQ(desktopWindow->owner, desktop.windows().desktopWindow());
  EXPECT_FALSE(window->visible());
  EXPECT_TRUE(window->doubleBuffered());
  EXPECT_EQ(window->glassFrame(), (toolkit::Form::GlassFrame{true, 1}));
  EXPECT_EQ(desktop.uiAutomation().createCalls(), 1);
  EXPECT_TRUE(window->alphaBlend());
  EXPECT_FALSE(window->isSuggestionsShown());

  // Two window-position calls are expected in this order, topmost then top, and neither may move,
  // resize or activate the window.
  const unsigned still = swp::kNoSize | swp::kNoMove | swp::kNoActivate;
  EXPECT_EQ(window->windowPosCalls(),
            (std::vector<toolkit::Form::WindowPosCall>{{swp::kTopmost, 0, 0, 0, 0, still},
                                                       {swp::kTop, 0, 0, 0, 0, still}}));

  // The classic list: title bar and grid, seven rows high.
  EXPECT_TRUE(window->suggestionTitleBar->visible());
  EXPECT_TRUE(window->suggestions->visible());
  EXPECT_FALSE(window->suggestions->verticalScrollBar());
  EXPECT_FALSE(window->dataInput->visible());
  EXPECT_FALSE(window->vertSug->visible());
  // The expected height is seven default rows plus the grid's top margin plus the title bar, and
  // the list shows no scroll bar.
  EXPECT_EQ(window->height(), window->suggestions->defaultRowHeight() * 7 + TwndSuggest::kGridTopMargin +
                                  window->suggestionTitleBar->height());

  // Shown, it leaves the application in front, and a click on it too.
  window->showSuggestions();
  EXPECT_TRUE(desktop.windows().window(window->handle())->visible);
  // After the window is shown, and again after a click on it, the foreground window is still the
  // application's handle.
  EXPECT_EQ(platform::services().windows->foregroundWindow(), desktop.application().handle());
  desktop.windows().click(window->handle());
  EXPECT_EQ(platform::services().windows->foregroundWindow(), desktop.application().handle());
}

TEST_F(ModernSuggestionForm, CreationShowsTheBarAndHidesTheList) {
  EXPECT_TRUE(window->vertSug->visible());
  EXPECT_FALSE(window->suggestions->visible());
  EXPECT_FALSE(window->dataInput->visible());
  EXPECT_FALSE(window->suggestions->verticalScrollBar());
  // The modern bar takes the whole height of the window.
  EXPECT_EQ(window->vertSug->height(), window->height());
}

TEST_F(SuggestionForm, TheStartUpsShadowSettingGivesFrameAndSelection) {
  struct Case {
    bool shadow;
    std::int32_t radius;
    toolkit::StringGrid::SelectionStyle selection;
  };
  // Both cases run on one window, so the second also checks that turning the shadow off undoes the
  // first case's frame radius of 0 and its styled selection.
  for (const Case& c : {Case{true, 0, toolkit::StringGrid::SelectionStyle::styled},
                        Case{false, 1, toolkit::StringGrid::SelectionStyle::color}}) {
    window->setSuggestionBarShadow(c.shadow);
    EXPECT_EQ(window->shadow(), c.shadow);
    EXPECT_EQ(window->ParentClient->frameRadius(), c.radius);
    EXPECT_EQ(window->suggestions->selectionStyle(), c.selection);
  }
}

TEST_F(ModernSuggestionForm, TheBarsButtonsShowTheFirstRowsAndChooseThem) {
  typed(u"ab");
  fill({"ab", "abc"});
  EXPECT_EQ(window->s0->caption(), u"ab");
  EXPECT_EQ(window->s1->caption(), u"abc");
  // With only two rows, the third button has an empty caption and is disabled.
  EXPECT_EQ(window->s2->caption(), u"");
  EXPECT_FALSE(window->s2->enabled());

  // A button click selects its row and writes that row's text into the application.
  window->s1->click();
  EXPECT_EQ(window->currentRow(), 1);
  EXPECT_EQ(desktop.application().text(), u"abc");
  // The click on the disabled, empty button leaves row 1 selected.
  window->s2->click();  // empty: nothing
  EXPECT_EQ(window->currentRow(), 1);
  window->s0->click();
  EXPECT_EQ(desktop.application().text(), u"ab");

  // Refilling with one row must clear `s1`'s old caption, not just overwrite `s0`.
  fill({"x"});
  EXPECT_EQ(window->s0->caption(), u"x");
  EXPECT_EQ(window->s1->caption(), u"") << "a refill empties the buttons it no longer fills";
}

TEST_F(ModernSuggestionForm, TheBarHoldsTheChosenRowsButtonDownAndKeepsItInSight) {
  struct Case {
    std::int32_t chosen;  // -1: none
    std::vector<std::u16string> captions;
    std::vector<bool> down;
  };
  // The three buttons show rows 0 to 2 until the chosen row passes 2. Then they show rows 3 to 5,
  // so for chosen 4 the captions are d, e and empty, and `s1` is down. Only the chosen row's
  // button is held down.
  const Case cases[] = {
      {-1, {u"a", u"b", u"c"}, {false, false, false}},
      {0, {u"a", u"b", u"c"}, {true, false, false}},
      {2, {u"a", u"b", u"c"}, {false, false, true}},
      {3, {u"d", u"e", u""}, {true, false, false}},
      {4, {u"d", u"e", u""}, {false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    // Each case first retypes the word and refills the same five rows.
    typed(u"a");
    fill({"a", "b", "c", "d", "e"});
    window->setCurrentRow(c.chosen);
    toolkit::Button* buttons[] = {window->s0, window->s1, window->s2};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(buttons[i]->caption(), c.captions[i]) << i;
      EXPECT_EQ(buttons[i]->down(), c.down[i]) << i;
    }
  }
  // A button of the later rows chooses its own row.
  window->setCurrentRow(3);
  // With rows 3 to 5 in view, `s1` stands for row 4, not row 1.
  window->s1->click();
  EXPECT_EQ(window->currentRow(), 4);
  EXPECT_TRUE(window->s1->down());
  EXPECT_EQ(desktop.application().text(), u"e");
}

TEST_F(SuggestionForm, TheWheelNeverScrollsTheList) {
  // Both wheel directions must return true, whatever the sign of the delta.
  EXPECT_TRUE(window->suggestions->mouseWheel(-120, 0, {}));
  EXPECT_TRUE(window->suggestions->mouseWheel(120, 0, {}));
}

TEST_F(SuggestionForm, AClickPicksTheRowUnderThePointerInAScrolledList) {
  // The phonetic layout sends a click to the phonetic engine. Its candidates are the same ten
  // rows, so `selectedRow` and `output` can be checked against `rows`.
  g->currentLayoutName = std::u16string(kPhoneticLayoutName);
  std::vector<std::string> rows;
  for (int i = 0; i < 10; ++i) rows.push_back("r" + std::to_string(i));
  g->phoneticEngine.candidates = rows;
  fill(rows);
  const std::int32_t h = window->suggestions->defaultRowHeight();
  struct Case {
    std::int32_t current;  // the row the selection moved to
    std::int32_t y;
    std::int32_t picked;
  };
  // Seven rows are in view and the cases share one view in this order. Moving to row 9 scrolls to
  // rows 3 to 9, so y 0 picks 3 and y 6h+1 picks 9. Moving back to row 4 keeps that view, so y h+1
  // picks 4.
  const std::vector<Case> cases{
      {0, h + 1, 1},      // not scrolled
      {9, 0, 3},          // rows 3 to 9 in view
      {9, h * 6 + 1, 9},  // the last row in view
      {4, h + 1, 4},      // moving up keeps the view until row 3 leaves it
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(window->setCurrentRow(c.current));
    // `selectedRow` is reset to -1 so that a click which picks nothing cannot pass on a leftover
    // value.
    g->phoneticEngine.selectedRow = -1;
    window->suggestions->mouseDown(MouseButton::left, 0, 5, c.y);
    EXPECT_EQ(g->phoneticEngine.selectedRow, c.picked) << c.current << " " << c.y;
    EXPECT_EQ(g->phoneticEngine.output, rows[static_cast<std::size_t>(c.picked)]);
  }
}

TEST_F(SuggestionForm, EachTickOfTheCheckTimerHidesTheWindowAndKeepsTheTimerOn) {
  typed(u"a");
  window->showSuggestionsIfInput();
  // The timer is switched on by hand here. Advancing the clock by one interval and running
  // messages fires one tick.
  window->handleCheck.setEnabled(true);
  desktop.clock().advance(window->handleCheck.interval());
  app->processMessages();
  EXPECT_FALSE(window->isSuggestionsShown());
  EXPECT_TRUE(window->handleCheck.enabled());
  // The window is shown and ticked a second time, which checks that the timer kept running after
  // the first tick.
  window->showSuggestionsIfInput();
  desktop.clock().advance(window->handleCheck.interval());
  app->processMessages();
  EXPECT_FALSE(window->isSuggestionsShown());
}

}  // namespace
}  // namespace sulip

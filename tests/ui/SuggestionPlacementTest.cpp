// The placement workers of the suggestion window on the simulated desktop,
// and where a placement puts the window.

#include <optional>
#include <string>
#include <vector>

#include "phonetic/LiveSessionFixture.h"
#include "phonetic/PhoneticTestSupport.h"
#include "toolkit/Thread.h"
#include "ui/SuggestionPlacement.h"
#include "ui/SulipSuggestionGUIThread.h"

namespace sulip::test {
namespace {

using Placements = LiveSession;

// How many placements were started since `serial` was taken; takes one.
std::uint64_t placementsStartedSince(std::uint64_t& serial) {
  const std::uint64_t now = takePlacementSerial();
  const std::uint64_t started = now - serial - 1;
  serial = now;
  return started;
}

// The key that asks for a placement returns before its worker starts; the
// loop starts it, and the worker queues its result without waiting.
TEST_F(Placements, AKeyNeitherStartsNorWaitsForAPlacementWorker) {
  const std::uint64_t handled = suggestionPlacementsHandled();
  type("a");
  EXPECT_EQ(toolkit::Thread::systemThreads().started, 0u);
  EXPECT_EQ(application.liveThreadCount(), 0u);
  EXPECT_EQ(suggestionPlacementsHandled(), handled);
  awaitPlacements(handled, 1);
  EXPECT_EQ(window->left(), 110);
  EXPECT_EQ(window->top(), 140);
  EXPECT_TRUE(window->isSuggestionsShown());

  // Run where the worker would, the placement only queues its result.
  window->setBounds({0, 0, window->width(), window->height()});
  placeSuggestionWindow(takePlacementSerial());
  EXPECT_EQ(window->left(), 0) << "nothing moved before the GUI thread comes to it";
  application.processMessages();
  EXPECT_EQ(window->left(), 110);
  EXPECT_EQ(window->top(), 140);
}

// A run whose caret is read at once (the typing run's) places the window
// in the loop's turn that would have started the worker.
TEST_F(Placements, PlacedOnTheGuiThreadAPlacementStartsNoWorker) {
  SulipSuggestionGUIThread::placeOnGuiThread(true);
  const std::uint64_t handled = suggestionPlacementsHandled();
  type("amarsonar");  // nine letters: after the first, fifth and ninth
  application.processMessages();
  SulipSuggestionGUIThread::placeOnGuiThread(false);
  EXPECT_EQ(suggestionPlacementsHandled(), handled + 3);
  EXPECT_EQ(toolkit::Thread::systemThreads().workers, 0u);
  EXPECT_EQ(application.liveThreadCount(), 0u);
  EXPECT_EQ(window->left(), 110);
  EXPECT_EQ(window->top(), 140);
  EXPECT_TRUE(window->isSuggestionsShown());
}

TEST_F(Placements, PlacementsFollowEveryFourthLetter) {
  const std::uint64_t handled = suggestionPlacementsHandled();
  std::uint64_t serial = takePlacementSerial();
  type("amarsonar");  // nine letters: after the first, fifth and ninth
  EXPECT_EQ(placementsStartedSince(serial), 3u);
  awaitPlacements(handled, 3);
  // The caret of the simulated editor: client (10, 20)-(11, 40) in a window
  // at (100, 100); the classic list goes below it.
  EXPECT_EQ(window->left(), 110);
  EXPECT_EQ(window->top(), 140);
  EXPECT_TRUE(window->visible());
  EXPECT_TRUE(window->isSuggestionsShown());
  EXPECT_FALSE(window->handleCheck.enabled());

  for (int i = 0; i < 4; ++i) desktop.keyboard().tap(vk::kBack);
  EXPECT_EQ(placementsStartedSince(serial), 1u) << "back to five letters";
  type(" k");
  EXPECT_EQ(placementsStartedSince(serial), 1u);
  desktop.keyboard().tap(vk::kBack);
  EXPECT_EQ(placementsStartedSince(serial), 0u) << "a one-letter word erased";
}

TEST_F(Placements, TheWindowStaysOnTheDisplayOfTheCaret) {
  // A second display right of the 1920 x 1080 primary one, and the editor
  // on it with its caret (client 10, 20) 50 pixels from that display's
  // right edge.
  desktop.windows().setOtherDisplays({platform::Rect{1920, 0, 3200, 984}});
  desktop.application().setWindowRect({3140, 100, 3190, 400});
  const std::uint64_t handled = suggestionPlacementsHandled();
  type("a");
  awaitPlacements(handled, 1);
  EXPECT_EQ(window->left(), 3200 - window->width()) << "inside the second display's right edge";
  EXPECT_EQ(window->top(), 140);

  // Near the bottom of the second display, whose work area ends above the
  // primary display's: the list goes above the caret.
  desktop.application().setWindowRect({2500, 900, 2900, 980});
  const std::uint64_t before = suggestionPlacementsHandled();
  type("mars");  // the fifth letter places the window again
  awaitPlacements(before, 1);
  EXPECT_EQ(window->left(), 2510);
  EXPECT_EQ(window->top(), 920 - window->height());
}

TEST_F(Placements, AnOlderPlacementIsDropped) {
  const std::uint64_t older = takePlacementSerial();
  const std::uint64_t newer = takePlacementSerial();
  CaretReading first;
  first.caret.left = 300;
  first.caret.top = 200;
  first.caretHeight = 20;
  CaretReading second = first;
  second.caret.left = 500;
  window->dataInput->setCaption(std::u16string(u"a"));
  applySuggestionPlacement(newer, first);
  applySuggestionPlacement(older, second);
  EXPECT_EQ(window->left(), 300);
  EXPECT_EQ(window->top(), 220);
}

// The caret query runs on the worker and may come back after the word has
// ended (a Space or Enter typed meanwhile): the closed window stays closed.
TEST_F(Placements, APlacementStartedBeforeItsWordEndedShowsNothing) {
  CaretReading reading;
  reading.caret.left = 300;
  reading.caret.top = 200;
  reading.caretHeight = 20;
  window->dataInput->setCaption(std::u16string(u"a"));
  const std::uint64_t started = takePlacementSerial();
  engine().resetSession();
  applySuggestionPlacement(started, reading);
  EXPECT_FALSE(window->isSuggestionsShown());
  // The next word's placements show it again.
  applySuggestionPlacement(takePlacementSerial(), reading);
  EXPECT_TRUE(window->isSuggestionsShown());
}

TEST_F(Placements, ThePlacementReadsThePinOfTheApplicationInFront) {
  window->dataInput->setCaption(std::u16string(u"a"));
  g().suggestionPins[desktop.application().handle()] = {true, 700, 300};
  placeSuggestionWindow(takePlacementSerial());
  application.processMessages();
  EXPECT_EQ(window->left(), 700);
  EXPECT_EQ(window->top(), 310);
  EXPECT_TRUE(window->isSuggestionsShown());
}

// --- The caret as the worker reads it. ---

TEST_F(Placements, CaretHeightBelowEightIsReplaced) {
  struct Case {
    std::optional<platform::Rect> caret;  // client coordinates
    std::int32_t left, top, caretHeight;
  };
  const Case cases[] = {
      {platform::Rect{10, 20, 11, 40}, 110, 120, 20},
      {platform::Rect{10, 20, 11, 28}, 110, 120, 8},
      {platform::Rect{10, 20, 11, 25}, 110, 120, CaretPosition::kAssumedHeight},
      // No caret object: UI Automation's character rectangle, height 40.
      {std::nullopt, 300, 400, 40},
  };
  desktop.uiAutomation().setFocusedElement(platform::UiaFocusedElement{true, std::vector<double>{300.9, 400.2, 1, 16}});
  for (const Case& c : cases) {
    desktop.application().setCaretRect(c.caret);
    const CaretReading reading = readCaret();
    EXPECT_EQ(reading.caret.left, c.left);
    EXPECT_EQ(reading.caret.top, c.top);
    EXPECT_EQ(reading.caretHeight, c.caretHeight);
    EXPECT_EQ(reading.foreground, desktop.application().handle());
  }
}

// --- Where the window goes. ---

TEST(SuggestionWindowPlace, KeepsInsideTheRightAndBottomEdges) {
  struct Case {
    const char* name;
    std::int32_t caretLeft, caretTop, caretHeight;
    std::optional<SuggestionPin> pin;
    bool modern;
    WindowPlace expected;
  };
  // A 200 x 150 window, a bar panel of 30, a 1000 x 800 screen.
  const Case cases[] = {
      {"below the caret", 100, 300, 20, std::nullopt, false, {100, 320}},
      {"right edge reached", 800, 300, 20, std::nullopt, false, {800, 320}},
      {"right edge passed", 801, 300, 20, std::nullopt, false, {800, 320}},
      {"bottom edge reached", 100, 650, 20, std::nullopt, false, {100, 500}},
      {"bottom edge near", 100, 629, 20, std::nullopt, false, {100, 649}},
      // The window below the caret would pass the bottom only by the caret's
      // height: it goes above.
      {"caret's height short of the bottom", 100, 630, 20, std::nullopt, false, {100, 480}},
      {"inside the caret's height of the bottom", 100, 649, 20, std::nullopt, false, {100, 499}},
      {"assumed caret height short of the bottom", 100, 611, 40, std::nullopt, false, {100, 461}},
      {"assumed caret height clear of the bottom", 100, 609, 40, std::nullopt, false, {100, 649}},
      {"modern bar above the caret", 100, 790, 20, std::nullopt, true, {100, 760}},
      {"modern bar at the top", 100, 10, 20, std::nullopt, true, {100, -20}},
      {"pinned", 100, 300, 20, SuggestionPin{true, 50, 60}, false, {50, 70}},
      {"pinned, bottom passed", 100, 300, 20, SuggestionPin{true, 900, 700}, false, {800, 560}},
      {"pinned, modern bar", 100, 300, 20, SuggestionPin{true, 50, 60}, true, {50, 40}},
      {"pin cleared", 100, 300, 20, SuggestionPin{false, 50, 60}, false, {100, 320}},
      {"nothing found", 0, 0, 40, std::nullopt, false, {0, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlacementGeometry geometry;
    geometry.caretLeft = c.caretLeft;
    geometry.caretTop = c.caretTop;
    geometry.caretHeight = c.caretHeight;
    geometry.pin = c.pin;
    geometry.modernBar = c.modern;
    geometry.windowWidth = 200;
    geometry.windowHeight = 150;
    geometry.barHeight = 30;
    geometry.workArea = {0, 0, 1000, 800};
    EXPECT_EQ(suggestionWindowPlace(geometry), c.expected);
  }
  PlacementGeometry wide;
  wide.windowWidth = 1200;
  wide.workArea = {0, 0, 1000, 800};
  EXPECT_EQ(suggestionWindowPlace(wide).left, -200) << "the left edge is never guarded";
}

TEST(SuggestionWindowPlace, KeepsInsideTheWorkAreaOfTheCaretsDisplay) {
  struct Case {
    const char* name;
    platform::Rect workArea;
    std::int32_t caretLeft, caretTop;
    std::optional<SuggestionPin> pin;
    WindowPlace expected;
  };
  // A 200 x 150 window below a caret 20 high.
  const platform::Rect primaryWithBar{0, 0, 1920, 1040};
  const platform::Rect right{1920, 0, 3200, 984};
  const platform::Rect left{-1280, 200, 0, 1224};
  const Case cases[] = {
      {"above the task bar", primaryWithBar, 100, 900, std::nullopt, {100, 750}},
      {"clear of the task bar", primaryWithBar, 100, 869, std::nullopt, {100, 889}},
      {"a caret's height short of the task bar", primaryWithBar, 100, 870, std::nullopt, {100, 720}},
      {"within a caret's height of the task bar", primaryWithBar, 100, 889, std::nullopt, {100, 739}},
      {"right display, inside", right, 2500, 300, std::nullopt, {2500, 320}},
      {"right display, its right edge", right, 3100, 300, std::nullopt, {3000, 320}},
      {"right display, its bottom edge", right, 2500, 900, std::nullopt, {2500, 750}},
      {"left display, its right edge", left, -100, 300, std::nullopt, {-200, 320}},
      {"left display, its bottom edge", left, -900, 1100, std::nullopt, {-900, 950}},
      {"pinned on the right display", right, 100, 300, SuggestionPin{true, 3150, 900}, {3000, 760}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlacementGeometry geometry;
    geometry.caretLeft = c.caretLeft;
    geometry.caretTop = c.caretTop;
    geometry.caretHeight = 20;
    geometry.pin = c.pin;
    geometry.windowWidth = 200;
    geometry.windowHeight = 150;
    geometry.workArea = c.workArea;
    EXPECT_EQ(suggestionWindowPlace(geometry), c.expected);
  }
}

}  // namespace
}  // namespace sulip::test

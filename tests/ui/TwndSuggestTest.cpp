// The suggestion window's rows, selection and the replacement it types.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/GlobalObjects.h"
#include "core/Keyboardhook.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/TextMetrics.h"
#include "SuggestionWindowFixture.h"
#include "ui/TwndSuggest.h"

namespace sulip {
namespace {

// Builds the suggestion window through the shared fixture with the application flag off; the
// `modern` flag is passed on unchanged, so the bar tests below reuse every helper of this one.
class TwndSuggestTest : public SuggestionWindowFixture {
 protected:
  explicit TwndSuggestTest(bool modern = false) : SuggestionWindowFixture(modern, /*withApplication=*/false) {}
};

// The same fixture with the modern bar chosen; one test below checks that `g->modernSuggestionBar`
// is then set.
class ModernBarTest : public TwndSuggestTest {
 protected:
  ModernBarTest() : TwndSuggestTest(true) {}
};

// Thirteen texts go in, but the grid stops at `kMaxRows`: cell 11 holds w12 and w13 is dropped,
// with the order of adding kept.
TEST_F(TwndSuggestTest, AddingKeepsOneRowPerTextUpToTwelve) {
  std::vector<std::string> texts;
  for (int i = 1; i <= 13; ++i) texts.push_back("w" + std::to_string(i));
  fill(texts);
  // An assert rather than an expect, so the cell reads that follow never run past the rows when
  // the cap fails.
  ASSERT_EQ(window->rowCount(), TwndSuggest::kMaxRows);
  EXPECT_EQ(window->cell(0), u"w1");
  EXPECT_EQ(window->cell(11), u"w12");

  // Whatever the row count was, clearing and adding one text leaves one row.
  fill({"\xE0\xA6\x95"});
  // `addSuggestion` takes UTF-8 and the cells hold UTF-16, so the one row read back is the
  // converted text.
  EXPECT_EQ(rows(), std::vector<std::u16string>{u"\u0995"});
}

// Row 1 is emptied, and the write to row 5 grows the grid to six rows, with rows 3 to 5 empty. The
// add trims those trailing empty rows, then fills the hole at row 1 with d, which gives a, d, c.
TEST_F(TwndSuggestTest, AddingTrimsEmptyRowsOffTheEndOnly) {
  fill({"a", "b", "c"});
  window->setCell(1, u"");
  window->setCell(5, u"");  // a direct write beyond the rows adds empty rows
  ASSERT_EQ(window->rowCount(), 6);
  window->addSuggestion("d");
  EXPECT_EQ(rows(), (std::vector<std::u16string>{u"a", u"d", u"c"}));
}

// Each case starts from one empty row, writes `before` from row 0, maybe clears, and then adds.
// The last case writes thirteen cells directly, one more than the cap, so an add finds no room and
// the grid stays as written.
TEST_F(TwndSuggestTest, FillAndTrimRules) {
  struct Case {
    const char* what;
    std::vector<std::u16string> before;  // cells written directly, from row 0
    bool clearFirst;
    std::vector<std::string> added;
    std::vector<std::u16string> expected;
  };
  const std::vector<Case> cases{
      {"empty grid takes the text in row 0", {}, false, {"a"}, {u"a"}},
      {"trailing empty rows are trimmed before adding", {u"a", u"", u""}, false, {"b"}, {u"a", u"b"}},
      {"a hole before the end is filled first", {u"a", u"", u"c"}, false, {"b", "d"}, {u"a", u"b", u"c", u"d"}},
      {"clearing keeps the count until the next add", {u"a", u"b", u"c"}, true, {"x"}, {u"x"}},
      {"twelve rows at most", {}, true, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"},
       {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10", u"11", u"12"}},
      {"a full grid of direct writes drops the text",
       {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10", u"11", u"12", u"13"}, false, {"x"},
       {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10", u"11", u"12", u"13"}},
  };
  for (const Case& c : cases) {
    // Resets whatever grid the previous case left: one row, then cleared, so no case's rows leak
    // into the next.
    window->setRowCount(1);
    window->clearSuggestions();
    // `setCell` takes an `int32_t` row; the cast only narrows the vector's index.
    for (std::size_t i = 0; i < c.before.size(); ++i) window->setCell(static_cast<std::int32_t>(i), c.before[i]);
    // A clear here, after the direct writes, leaves the row count alone; the add that follows is
    // what shrinks the grid to its one new row.
    if (c.clearFirst) window->clearSuggestions();
    for (const std::string& text : c.added) window->addSuggestion(text);
    EXPECT_EQ(rows(), c.expected) << c.what;
  }
}

// `showSuggestionsIfInput` shows the window only when `dataInput` has a caption and `typingState`
// is 1. `hideSuggestions`, `showSuggestions` and the close button then switch it off, on and off
// again.
TEST_F(TwndSuggestTest, ShownOnlyWithInputWhileBanglaIsOn) {
  window->showSuggestionsIfInput();
  EXPECT_FALSE(window->isSuggestionsShown()) << "no typed word";
  window->dataInput->setCaption(u"x");
  g->typingState = 0;
  window->showSuggestionsIfInput();
  EXPECT_FALSE(window->isSuggestionsShown()) << "English typing";
  g->typingState = 1;
  window->showSuggestionsIfInput();
  EXPECT_TRUE(window->isSuggestionsShown());
  window->hideSuggestions();
  EXPECT_FALSE(window->isSuggestionsShown());
  window->showSuggestions();
  EXPECT_TRUE(window->visible());
  window->CloseButton->click();
  EXPECT_FALSE(window->visible());
}

// The common prefix of the typed and chosen words stays put. For abcd to abx the prefix is ab, so
// two Backspaces erase cd and x is typed. Whatever the case, the typed word, the applied word and
// the fixed layout's current word all become the chosen one.
TEST_F(TwndSuggestTest, ApplyingARowTypesOnlyWhatDiffers) {
  struct Case {
    std::u16string typed, chosen, expectedText;
  };
  const Case cases[] = {
      {u"abcd", u"abx", u"abx"},     // two Backspaces, then x
      {u"abcd", u"abcd", u"abcd"},   // the same word types nothing
      {u"abcd", u"ab", u"ab"},       // a prefix only erases
      {u"abcd", u"xyz", u"xyz"},     // nothing in common
      {u"ab", u"abcdef", u"abcdef"}, // a completion only types
  };
  for (const auto& c : cases) {
    // Narrows each UTF-16 unit to a `char`, which is readable only because every case here is
    // ASCII.
    SCOPED_TRACE(std::string(c.chosen.begin(), c.chosen.end()));
    typed(c.typed);
    window->clearSuggestions();
    // Row 0 holds what was typed and row 1 the choice, the layout the window keeps.
    window->setCell(0, c.typed);
    window->setCell(1, c.chosen);
    // Emptied so that the same-word check counts only the input sent by this one selection.
    desktop.keyboard().clearSendInputCalls();
    window->selectSuggestion(1);
    EXPECT_EQ(desktop.application().text(), c.expectedText);
    EXPECT_EQ(window->typedWord, c.chosen);
    EXPECT_EQ(window->appliedWord, c.chosen);
    EXPECT_EQ(g->fixedLayoutProcessor.currentWord, c.chosen);
    if (c.typed == c.chosen) {
      EXPECT_TRUE(desktop.keyboard().sendInputCalls().empty());
    }
  }
}

// `typedWord` is set by hand, without typing through the fixture. Selecting row 1 then records abd
// as applied and as the layout's current word, while `typedWord` and the application's text both
// stay abc.
TEST_F(TwndSuggestTest, WithoutTypedWordTheChoiceIsOnlyRecorded) {
  desktop.application().setText(u"abc");
  window->typedWord = u"abc";
  fill({"abc", "abd"});
  window->selectSuggestion(1);
  EXPECT_EQ(window->appliedWord, u"abd");
  EXPECT_EQ(g->fixedLayoutProcessor.currentWord, u"abd");
  EXPECT_EQ(window->typedWord, u"abc");
  EXPECT_EQ(desktop.application().text(), u"abc");
}

// A row below 0 or at or past the row count leaves the current row at 1, yet each call still
// resets the input's font colour from gray to `kBtnText`. The text stays abc, the row already
// applied.
TEST_F(TwndSuggestTest, SelectingOutsideTheRowsKeepsTheCurrentRowButStillApplies) {
  typed(u"ab");
  fill({"ab", "abc"});
  window->selectSuggestion(1);
  for (std::int32_t row : {-1, 2, 40}) {
    window->dataInput->font().setColor(toolkit::colors::kGrayText);
    window->selectSuggestion(row);
    EXPECT_EQ(window->currentRow(), 1);
    EXPECT_EQ(window->dataInput->font().color(), toolkit::colors::kBtnText);
  }
  EXPECT_EQ(desktop.application().text(), u"abc");
}

// With a fixed layout the window follows `selectedSuggestion` and types the change, and row 0
// brings back what was typed. Asking for row 7 of three rows leaves the current row at 0, where
// the step before put it.
TEST_F(TwndSuggestTest, SyncFollowsTheFixedLayoutSelection) {
  typed(u"ab");
  fill({"ab", "abc", "abd"});
  g->fixedLayoutProcessor.selectedSuggestion = 2;
  window->syncSuggestionRow();
  EXPECT_EQ(window->currentRow(), 2);
  EXPECT_EQ(desktop.application().text(), u"abd");
  g->fixedLayoutProcessor.selectedSuggestion = 0;
  window->syncSuggestionRowOrCommit();
  EXPECT_EQ(desktop.application().text(), u"ab") << "row 0 restores what was typed";
  g->fixedLayoutProcessor.selectedSuggestion = 7;  // beyond the rows: no failure
  window->syncSuggestionRow();
  EXPECT_EQ(window->currentRow(), 0);
}

// With the phonetic layout the engine's `selectedRow` moves the window's row, but neither sync
// types anything: the text stays ab.
TEST_F(TwndSuggestTest, SyncWithThePhoneticLayoutOnlyMovesTheRow) {
  g->currentLayoutName = std::u16string(kPhoneticLayoutName);
  typed(u"ab");
  fill({"ab", "abc"});
  g->phoneticEngine.selectedRow = 1;
  window->syncSuggestionRow();
  window->syncSuggestionRowOrCommit();
  EXPECT_EQ(window->currentRow(), 1);
  EXPECT_EQ(desktop.application().text(), u"ab");
}

// With no row selected (-1) on the phonetic layout, the sync hands the engine's Latin word once to
// the `commitLatinWord` hook, which the test replaces to record it.
TEST_F(ModernBarTest, NoRowCommitsTheLatinWordWithThePhoneticLayout) {
  g->currentLayoutName = std::u16string(kPhoneticLayoutName);
  g->phoneticEngine.latinWord = "ami";
  g->phoneticEngine.selectedRow = -1;
  std::vector<std::string> committed;
  window->commitLatinWord = [&](const std::string& word) { committed.push_back(word); };
  window->syncSuggestionRowOrCommit();
  EXPECT_EQ(committed, std::vector<std::string>{"ami"});
  EXPECT_TRUE(g->modernSuggestionBar);
}

// Text metrics are swapped for 10 px per UTF-16 unit and restored at the end. The longer row has
// 25 units, so it measures 250. The window's width adds the client area's margins and 2 to a
// content width of 286, which is 36 above 250. At 150 % the same holds with 375 and 411.
TEST_F(TwndSuggestTest, WidthFollowsTheWidestRowWithAFloor) {
  const toolkit::TextMetrics previous = toolkit::installTextMetrics(
      {[](const toolkit::Font&, std::u16string_view text) { return static_cast<std::int32_t>(text.size()) * 10; },
       nullptr});
  window->setMinSize(0, 0);
  fill({""});
  window->fitSuggestionWidth();
  // With no minimum size and only an empty row, the column is the padding alone.
  EXPECT_EQ(window->suggestions->defaultColWidth(), TwndSuggest::kColumnPadding);
  window->setMinSize(100, 0);
  window->fitSuggestionWidth();
  // A minimum window width of 100 raises the column above the bare padding even though no row has
  // text.
  EXPECT_EQ(window->suggestions->defaultColWidth(), 111);
  fill({"short", "a much longer row of text"});
  window->fitSuggestionWidth();
  EXPECT_EQ(window->suggestions->defaultColWidth(), 250 + TwndSuggest::kColumnPadding);
  const toolkit::Margins& margins = window->InkwrightSulipWndClientArea1->margins();
  EXPECT_EQ(window->width(), margins.left + 286 + margins.right + 2);
  window->setScalePercent(150);  // scaled once: 250 * 1.5
  window->fitSuggestionWidth();
  EXPECT_EQ(window->suggestions->defaultColWidth(), 375 + TwndSuggest::kColumnPadding);
  EXPECT_EQ(window->width(), margins.left + 411 + margins.right + 2);
  toolkit::installTextMetrics(previous);
}

// On the modern bar, fitting keeps the window's width as it was. Only the column changes, and it
// never drops below the padding.
TEST_F(ModernBarTest, FittingLeavesTheBarItsOwnWidth) {
  const std::int32_t barWidth = window->width();
  fill({"a", "b"});
  window->fitSuggestionWidth();
  EXPECT_EQ(window->width(), barWidth) << "a narrow column must not cut the bar's buttons off";
  EXPECT_GE(window->suggestions->defaultColWidth(), TwndSuggest::kColumnPadding);
}

// The row comes from the y offset divided by the row height: h + 1 is row 1, 2h + 1 is row 2 and
// 9h is row 9. Only a left click on a row that has an engine candidate (rows 0 and 1 here) moves
// `selectedRow`, and it sets `output` to that candidate.
TEST_F(TwndSuggestTest, ALeftClickOnAFilledRowChoosesThePhoneticCandidate) {
  g->currentLayoutName = std::u16string(kPhoneticLayoutName);
  g->phoneticEngine.candidates = {"x", "y"};
  g->phoneticEngine.selectedRow = 0;
  fill({"x", "y", "z"});
  const std::int32_t h = window->suggestions->defaultRowHeight();
  window->suggestionsMouseDown(toolkit::MouseButton::right, 0, h + 1);
  window->suggestionsMouseDown(toolkit::MouseButton::left, 0, 2 * h + 1);  // no candidate there
  window->suggestionsMouseDown(toolkit::MouseButton::left, 0, 9 * h);     // below the rows
  EXPECT_EQ(g->phoneticEngine.selectedRow, 0);
  window->suggestionsMouseDown(toolkit::MouseButton::left, 0, h + 1);
  EXPECT_EQ(g->phoneticEngine.selectedRow, 1);
  EXPECT_EQ(g->phoneticEngine.output, "y");

  // Any name other than the phonetic layout's counts as a fixed layout here, so the same click
  // changes nothing.
  g->currentLayoutName = u"Probhat";
  g->phoneticEngine.selectedRow = 0;
  window->suggestionsMouseDown(toolkit::MouseButton::left, 0, h + 1);
  EXPECT_EQ(g->phoneticEngine.selectedRow, 0) << "a fixed layout ignores the click";
}

}  // namespace
}  // namespace sulip

// Controls: the class library's rules for events, bounds, groups and grids.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Form.h"
#include "toolkit/Menu.h"
#include "toolkit/StringGrid.h"
#include "toolkit/StyleManager.h"
#include "toolkit/TextMetrics.h"
#include "toolkit/Timer.h"
#include "toolkit/TrayIcon.h"

namespace sulip::toolkit {
namespace {

// Each test gets a fresh simulated desktop, application and form; members are built in declaration
// order, so the desktop exists before the application and the form and is destroyed after them.
class ControlsTest : public ::testing::Test {
 protected:
  platform::SimulatedDesktop desktop;
  Application app;
  Form form{"form"};
};

TEST_F(ControlsTest, TheTreeIsWalkableAndChangesAreSignalled) {
  Panel& panel = form.add<Panel>("ParentClient");
  panel.setBounds({5, 6, 100, 50});
  Button& button = panel.add<Button>("btnSwitch");
  button.setBounds({1, 2, 30, 20});
  form.setBounds({100, 200, 300, 300});
  EXPECT_EQ(form.find("btnSwitch"), &button);
  EXPECT_EQ(form.findAs<Label>("btnSwitch"), nullptr);
  EXPECT_EQ(button.form(), &form);
  // Origins add up along the parent chain: form 100 + panel 5 + button 1 = 106 across, and 200 + 6
  // + 2 = 208 down.
  EXPECT_EQ(button.screenOrigin(), (Point{106, 208}));
  // Only direct children are listed: the button belongs to the panel, so the form's list holds the
  // panel alone.
  EXPECT_EQ(form.children(), std::vector<Control*>{&panel});

  int changes = 0;
  button.changed.connect([&] { ++changes; });
  button.setCaption(u"English");
  button.setCaption(u"English");
  button.font().setSize(12);
  button.setColorOptions(
      {colors::kWhite, colors::kBlack, colors::kWhite, colors::kWhite, colors::kBlack, colors::kWhite});
  button.setImageIndex(3);
  // Four signals: the second, identical caption raises none, while the caption, the font size, the
  // colour options and the image index raise one each.
  EXPECT_EQ(changes, 4);

  panel.setVisible(false);
  // visible() is the control's own flag, but showing() also needs every parent visible; hiding the
  // panel leaves the button's flag set.
  EXPECT_TRUE(button.visible());
  EXPECT_FALSE(button.showing());
}

TEST_F(ControlsTest, AutoSizedLabelsFollowTextAndFontThroughTheMetrics) {
  // The measuring functions are swapped for plain arithmetic (width = code units × font size,
  // height = font size + 4), and the old ones are kept to put back at the end; EXPECT failures
  // don't stop the test, so the restore is reached.
  const TextMetrics previous =
      installTextMetrics({[](const Font& font, std::u16string_view text) {
                            return static_cast<std::int32_t>(text.size()) * font.size();
                          },
                          [](const Font& font) { return font.size() + 4; }});
  Label& label = form.add<Label>("Key_BaseLabel");
  label.font().setSize(10);
  label.setCaption(u"\u0995\u09BE");
  // Two UTF-16 code units at size 10 give 2 × 10 = 20 wide and 10 + 4 = 14 high.
  EXPECT_EQ(label.width(), 20);
  EXPECT_EQ(label.height(), 14);
  label.font().setSize(20);
  // A font change re-measures an auto-sized label: 2 × 20 = 40.
  EXPECT_EQ(label.width(), 40);
  label.setAutoSize(false);
  label.setCaption(u"abcdef");
  // With auto-size off, the six-unit caption would measure 6 × 20 = 120, but the width stays at
  // 40.
  EXPECT_EQ(label.width(), 40);
  installTextMetrics(previous);
}

TEST_F(ControlsTest, CheckBoxesAndRadioButtonsRaiseOnClickAsTheClassLibraryDoes) {
  CheckBox& box = form.add<CheckBox>("optShortcuts");
  int boxClicks = 0;
  box.onClick = [&] { ++boxClicks; };
  box.setChecked(true);  // by program: raises onClick too
  box.setChecked(true);  // unchanged: nothing
  box.click();           // toggles
  EXPECT_FALSE(box.checked());
  // One click comes from the programmatic check and one from click(), which also toggled the box
  // back off; the repeated setChecked(true) raised nothing.
  EXPECT_EQ(boxClicks, 2);

  Panel& group = form.add<Panel>("group");
  RadioButton& a = group.add<RadioButton>("a");
  RadioButton& b = group.add<RadioButton>("b");
  RadioButton& elsewhere = form.add<RadioButton>("c");
  std::vector<std::string> clicks;
  a.onClick = [&] { clicks.push_back("a"); };
  b.onClick = [&] { clicks.push_back("b"); };
  // This button's parent is the form, not the panel, so it is a group of its own and has no
  // handler to record.
  elsewhere.setChecked(true);
  a.setChecked(true);
  b.click();
  EXPECT_FALSE(a.checked());
  EXPECT_TRUE(b.checked());
  EXPECT_TRUE(elsewhere.checked()) << "another parent is another group";
  b.click();  // already checked
  // a is recorded from its programmatic check and b from its first click; the second click on an
  // already checked b raised nothing.
  EXPECT_EQ(clicks, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ControlsTest, ComboBoxesListOnlyOrFreeText) {
  ComboBox& list = form.add<ComboBox>("optThemeSelector");
  list.setStyle(ComboBox::Style::dropDownList);
  // The sorted list reorders items as they are added, which is why index 1 below is the dark
  // style.
  list.setSorted(true);
  for (const char16_t* name : {u"Sulip Yellow", u"Sulip Dark", u"Sulip Classic Light"}) list.addItem(name);
  EXPECT_EQ(list.items(),
            (std::vector<std::u16string>{u"Sulip Classic Light", u"Sulip Dark", u"Sulip Yellow"}));
  int changes = 0;
  list.onChange = [&] { ++changes; };
  list.setItemIndex(1);  // by program: no event
  EXPECT_EQ(list.text(), u"Sulip Dark");
  list.setText(u"No Such Style");
  EXPECT_EQ(list.itemIndex(), 1) << "list-only takes only item texts";
  list.selectFromUser(2);
  list.selectFromUser(7);  // no such item: ignored
  EXPECT_EQ(list.text(), u"Sulip Yellow");
  list.typeFromUser(u"free");  // a list-only box takes no typing
  // Only selectFromUser(2) counted: programmatic index changes, rejected text, an out-of-range
  // user choice and typing into a list-only box raise no onChange.
  EXPECT_EQ(changes, 1);
  list.setItemIndex(9);
  // An index past the three items clears the selection and the text instead of keeping the old
  // choice.
  EXPECT_EQ(list.itemIndex(), -1);
  EXPECT_EQ(list.text(), u"");

  ComboBox& free = form.add<ComboBox>("free");
  free.setItems({u"a", u"b"});
  // The free box shares the counter with the list above, which already holds 1.
  free.onChange = [&] { ++changes; };
  free.typeFromUser(u"b");
  // Typed text that equals an item selects that item.
  EXPECT_EQ(free.itemIndex(), 1);
  free.typeFromUser(u"zz");
  EXPECT_EQ(free.itemIndex(), -1);
  EXPECT_EQ(free.text(), u"zz");
  // Each of the two typings adds one change on top of the earlier 1.
  EXPECT_EQ(changes, 3);
}

TEST_F(ControlsTest, SpinEditsAndTrackBarsKeepTheirValuesInRange) {
  SpinEdit& spin = form.add<SpinEdit>("spinITime");
  std::vector<std::int32_t> seen;
  spin.onChange = [&] { seen.push_back(spin.value()); };
  spin.setValue(-5);  // unbounded while min == max
  spin.setRange(1, 60);
  spin.setValue(100);
  spin.stepUp();
  spin.setIncrement(10);
  spin.stepDown();
  // Traced: -5 stands while unbounded; setRange pulls it into 1..60, giving 1; 100 is clamped to
  // 60; stepUp at the top changes nothing and records nothing; with the increment at 10, stepDown
  // gives 50.
  EXPECT_EQ(seen, (std::vector<std::int32_t>{-5, 1, 60, 50}));

  TrackBar& track = form.add<TrackBar>("opacity");
  track.setRange(0, 100);
  int changes = 0;
  track.onChange = [&] { ++changes; };
  track.setPosition(150);
  EXPECT_EQ(track.position(), 100);
  track.setRange(0, 50);
  // Narrowing the range drags the position down with it, so the two changes are the clamp on set
  // and the clamp on the new range.
  EXPECT_EQ(track.position(), 50);
  EXPECT_EQ(changes, 2);
}

TEST_F(ControlsTest, MemosSplitAndJoinLines) {
  Memo& memo = form.add<Memo>("licence");
  // Every kind of line break (CRLF, LF and a lone CR) splits lines, and the final break adds no
  // empty fifth line.
  memo.setText(u"one\r\ntwo\nthree\rfour\r\n");
  EXPECT_EQ(memo.lines(), (std::vector<std::u16string>{u"one", u"two", u"three", u"four"}));
  // The text is joined again with CRLF after each line, the trailing one included.
  EXPECT_EQ(memo.text(), u"one\r\ntwo\r\nthree\r\nfour\r\n");
  memo.setReadOnly(true);
  memo.typeFromUser(u"x");
  // Read-only ignores typing, so the four lines stand.
  EXPECT_EQ(memo.lines().size(), 4u);
}

TEST_F(ControlsTest, PageViewersShowOnePageChosenByIndexOrTag) {
  PageViewer& viewer = form.add<PageViewer>("scPageViewer1");
  Page& eula = viewer.addPage("scEULA", 10);
  Page& ui = viewer.addPage("scUI", 20);
  // The first page added becomes current, and only it is visible.
  EXPECT_EQ(viewer.pageIndex(), 0);
  EXPECT_TRUE(eula.visible());
  EXPECT_FALSE(ui.visible());
  EXPECT_TRUE(viewer.showPageByTag(20));
  EXPECT_EQ(viewer.activePage(), &ui);
  EXPECT_FALSE(eula.visible());
  // An unknown tag returns false and leaves page 1 showing.
  EXPECT_FALSE(viewer.showPageByTag(99));
  viewer.setPageIndex(5);
  // An index past the two pages leaves the viewer on page 1, the last one.
  EXPECT_EQ(viewer.pageIndex(), 1);
}

TEST_F(ControlsTest, GridCellsBeyondTheRowsWaitForTheGridToGrow) {
  StringGrid& grid = form.add<StringGrid>("suggestions");
  // A cell set on row 3 of a one-row grid is stored without growing the grid and can be read back.
  grid.setCell(0, 3, u"later");
  EXPECT_EQ(grid.rowCount(), 1);
  EXPECT_EQ(grid.cell(0, 3), u"later");
  grid.setRowCount(5);
  EXPECT_EQ(grid.cell(0, 3), u"later");
  // Shrinking to two rows discards row 3's cell, so growing again finds it empty.
  grid.setRowCount(2);
  grid.setRowCount(5);
  EXPECT_EQ(grid.cell(0, 3), u"") << "shrinking drops the lost rows' cells";
  // A negative row reads as empty instead of failing.
  EXPECT_EQ(grid.cell(-1, 0), u"");

  grid.setRow(4);
  // Row 4 lies beyond three rows, so the current row is pulled to the last one, 2.
  grid.setRowCount(3);
  EXPECT_EQ(grid.row(), 2) << "the current row stays inside the grid";
  // -1 means no current row and is accepted; anything below -1, or at or past rowCount, throws and
  // leaves the row as it was.
  grid.setRow(-1);
  EXPECT_THROW(grid.setRow(3), std::out_of_range);
  EXPECT_THROW(grid.setRow(-2), std::out_of_range);
  EXPECT_EQ(grid.row(), -1);
}

TEST_F(ControlsTest, GridRowsUnderThePointerAndCellRectanglesFollowScrolling) {
  StringGrid& grid = form.add<StringGrid>("suggestions");
  grid.setDefaultRowHeight(20);
  grid.setDefaultColWidth(100);
  grid.setRowCount(10);
  grid.setHeight(60);  // three rows in view
  // 60 / 20 = 3 rows fit in view.
  EXPECT_EQ(grid.visibleRowCount(), 3);
  EXPECT_EQ(grid.cellRect(0, 0), (Rect{0, 0, 100, 20}));
  // Row 3 would start at y 60, outside the view, so its rectangle is empty; Rect here is left,
  // top, right, bottom.
  EXPECT_TRUE(grid.cellRect(0, 3).empty());
  grid.setRow(5);  // scrolls rows 3 to 5 into view
  // Scrolling puts row 5 at the bottom of the view, so the new top row is 5 - 3 + 1 = 3.
  EXPECT_EQ(grid.topRow(), 3);
  struct Case {
    std::int32_t y;
    std::int32_t row;
  };
  // rowAt maps y to topRow + y / 20 while y lies in 0..59, so 19 gives 3, 20 gives 4 and 59 gives
  // 5; a negative y or one past the view gives -1.
  for (const Case& c : std::vector<Case>{{0, 3}, {19, 3}, {20, 4}, {59, 5}, {-1, -1}, {200, -1}}) {
    EXPECT_EQ(grid.rowAt(c.y), c.row) << c.y;
  }
  EXPECT_TRUE(grid.cellRect(0, 0).empty()) << "row 0 is scrolled off";
  // Row 4 is one row below the top row 3, so it spans y 20 to 40.
  EXPECT_EQ(grid.cellRect(0, 4), (Rect{0, 20, 100, 40}));

  int refused = 0;
  // The handler vetoes row 7 by clearing can, and selectRow reports that veto as false.
  grid.onSelectCell = [&](std::int32_t, std::int32_t row, bool& can) {
    can = row != 7;
    refused += can ? 0 : 1;
  };
  EXPECT_FALSE(grid.selectRow(7));
  EXPECT_TRUE(grid.selectRow(6));
  EXPECT_EQ(grid.row(), 6);
  EXPECT_EQ(refused, 1);
}

TEST_F(ControlsTest, WheelHandlersCanSwallowTheTurn) {
  StringGrid& grid = form.add<StringGrid>("suggestions");
  // A negative delta is a downward turn; with no handler nothing takes it, and false is returned.
  EXPECT_FALSE(grid.mouseWheel(-120, 0, {}));
  grid.onMouseWheelDown = [](unsigned, Point, bool& handled) { handled = true; };
  EXPECT_TRUE(grid.mouseWheel(-120, 0, {}));
  // An upward turn reaches no handler, so the down handler's swallowing doesn't apply to it.
  EXPECT_FALSE(grid.mouseWheel(120, 0, {}));
}

TEST_F(ControlsTest, DisabledControlsIgnoreTheUser) {
  Button& button = form.add<Button>("b");
  int clicks = 0;
  button.onClick = [&] { ++clicks; };
  button.setEnabled(false);
  // Both the programmatic click and a left press on the disabled button stop before onClick.
  button.click();
  button.mouseDown(MouseButton::left, 0, 1, 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ControlsTest, FontChangesNotifyTheirUsers) {
  Font font;
  int changes = 0;
  font.changed.connect([&] { ++changes; });
  font.setSize(12);
  font.setName(u"Lohit Bengali");
  font.setStyle({true, false, false, false});
  Font other = font;  // copies the description, not the listeners
  other.setColor(colors::kWhite);
  font.assign(other);
  font.assign(other);  // same description: no change
  // Size, name and style changed the font three times; assign brought in other's new colour for
  // the fourth, and the repeated assign compared equal and raised nothing.
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(font, other);
}

TEST_F(ControlsTest, TrayIconClicksAndMenu) {
  TrayIcon tray("sulipTray");
  PopupMenu menu("popupTray");
  tray.setPopupMenu(&menu);
  std::vector<std::string> trace;
  tray.onClick = [&] { trace.push_back("click"); };
  tray.onDblClick = [&] { trace.push_back("double"); };
  tray.click();  // hidden: nothing
  tray.setVisible(true);
  tray.click();
  tray.click();  // a double click: its first press, then the double click
  tray.doubleClick();
  // A right click pops up the attached menu and raises neither click handler.
  tray.rightClick(5, 6);
  EXPECT_EQ(trace, (std::vector<std::string>{"click", "click", "double"}));
  EXPECT_EQ(menu.popupCount(), 1u);
}

TEST_F(ControlsTest, MessageDlgMapsTypeAndButtonsToTheBox) {
  struct Case {
    MsgDlgType type;
    unsigned buttons;
    std::u16string caption;
    unsigned flags;
  };
  // Each message type picks the box's caption and icon flag; the custom type adds no icon and
  // takes its caption from the application title set below.
  const std::vector<Case> cases{
      {MsgDlgType::error, mb::kOk, u"Error", platform::mb::kOk | platform::mb::kIconError},
      {MsgDlgType::confirmation, mb::kYesNo, u"Confirmation",
       platform::mb::kYesNo | platform::mb::kIconQuestion},
      {MsgDlgType::warning, mb::kOkCancel, u"Warning", platform::mb::kOkCancel | platform::mb::kIconWarning},
      {MsgDlgType::information, mb::kYesNoCancel, u"Information",
       platform::mb::kYesNoCancel | platform::mb::kIconInformation},
      {MsgDlgType::custom, mb::kOk, u"Sulip", platform::mb::kOk},
  };
  app.setTitle(u"Sulip");
  // Asked by the user, every box is shown at once and answered.
  const UserAction clicked;
  for (const Case& c : cases) {
    desktop.messageBoxes().clearLog();
    // The log is cleared and a No answer scripted for every case, so the log holds only this
    // case's box and messageDlg must hand the No back as mr::kNo.
    desktop.messageBoxes().scriptAnswer(platform::mb::kAnswerNo);
    EXPECT_EQ(messageDlg(u"text", c.type, c.buttons), mr::kNo);
    const auto log = desktop.messageBoxes().log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].caption, c.caption);
    EXPECT_EQ(log[0].flags, c.flags);
  }
}

// A box's kind follows from where it is shown, whoever shows it. What the
// user does in the program's windows asks for a box: it is shown at once,
// in front of the form it comes from, with the keys. Everything else is a
// report of the program's own work: shown from the loop (at once in posted
// work and timers, which the loop runs; after the caller has returned
// anywhere else, above all inside the keyboard hook), leaving the keys
// where the user types, or taking them when one of the program's own
// windows has them.
TEST_F(ControlsTest, ABoxsKindFollowsFromWhereItIsShown) {
  // Three forms: one shown, one never shown, and a shown bar that takes no keys.
  Form shown("Settings");
  shown.show();
  Form hidden("Hidden");
  Form bar("Bar");
  bar.setTakesNoKeys(true);
  bar.show();
  Button& button = shown.add<Button>("btnApply");
  ComboBox& list = shown.add<ComboBox>("optThemeSelector");
  list.setItems({u"Sulip Dark", u"Sulip Light"});
  // Accepting files is needed for dropFiles to reach onDropFiles.
  shown.setAcceptFiles(true);
  PopupMenu menu("popupTray");
  MenuItem& item = menu.items().addNew();
  TrayIcon tray("sulipTray");
  tray.setVisible(true);
  Timer timer("Timer", 100);
  using Placement = platform::MessageBoxes::Placement;
  using ShowBox = std::function<void()>;
  // These are the two placements most cases expect: the default one, and one with only background
  // set.
  const Placement withTheKeys{};
  const Placement background{.background = true};
  struct Case {
    const char* name;
    // Each case gives a way to trigger showBox, the form passed as the box's source, whether the
    // box appears before showMessageBox returns, and the placement it must finally have.
    std::function<void(const ShowBox& showBox)> run;
    const Form* from;
    bool shownBeforeItReturns;  // or only once the loop turns after it
    Placement placement;
  };
  // Posting the box and running the loop makes it the loop's own work.
  const auto inAPostedTask = [this](const ShowBox& showBox) {
    app.post(showBox);
    app.processMessages();
  };
  const std::vector<Case> cases{
      {"a button's click", [&](const ShowBox& showBox) { button.onClick = showBox; button.click(); }, nullptr, true,
       withTheKeys},
      {"a button's click, from its form",
       [&](const ShowBox& showBox) { button.onClick = showBox; button.click(); }, &shown, true,
       {.owner = shown.handle()}},
      {"a button's click, from a hidden form",
       [&](const ShowBox& showBox) { button.onClick = showBox; button.click(); }, &hidden, true, withTheKeys},
      {"a menu item's choice", [&](const ShowBox& showBox) { item.onClick = showBox; item.click(); }, nullptr, true,
       withTheKeys},
      {"the tray icon's click", [&](const ShowBox& showBox) { tray.onClick = showBox; tray.click(); }, nullptr, true,
       withTheKeys},
      {"a choice in a list",
       [&](const ShowBox& showBox) {
         list.onChange = showBox;
         // Picks whichever of the two items is not current, so the user's choice always differs
         // from the selection.
         list.selectFromUser(list.itemIndex() == 0 ? 1 : 0);
       },
       nullptr, true, withTheKeys},
      {"a file dropped on a form",
       [&](const ShowBox& showBox) {
         shown.onDropFiles = [showBox](const auto&) { showBox(); };
         shown.dropFiles({"/tmp/probhat.skbl"});
       },
       nullptr, true, withTheKeys},
      {"a posted task", inAPostedTask, nullptr, true, background},
      {"a posted task, from a form", inAPostedTask, &shown, true, background},
      {"a posted task handled by the loop's turn",
       [this](const ShowBox& showBox) {
         app.post(showBox);
         app.handleMessage();
       },
       nullptr, true, background},
      {"a timer",
       [&](const ShowBox& showBox) {
         timer.onTimer = [&] {
           // The timer is disabled before the box is shown, so it fires only once.
           timer.setEnabled(false);
           showBox();
         };
         timer.setEnabled(true);
         // Advancing the simulated clock by the full 100 ms interval makes the timer due, and
         // processMessages then runs it.
         desktop.clock().advance(100);
         app.processMessages();
       },
       nullptr, true, background},
      {"posted work that a click's own loop runs",
       [&](const ShowBox& showBox) {
         // The click handler itself runs a loop over posted work, so the box comes from that inner
         // loop and not from the click.
         button.onClick = [&] { inAPostedTask(showBox); };
         button.click();
       },
       nullptr, true, background},
      {"code outside the loop (the start-up, the exit)", [](const ShowBox& showBox) { showBox(); }, nullptr, false,
       background},
      {"work that must not wait (the keyboard hook)",
       [](const ShowBox& showBox) {
         // While this guard lives, a box asked for is held until the loop turns, as
         // shownBeforeItReturns false records.
         const MustNotWait inTheHook;
         showBox();
       },
       nullptr, false, background},
      {"a hand-over that work which must not wait runs",
       [this](const ShowBox& showBox) {
         const MustNotWait inTheHook;
         // The box still waits for the loop, even when it goes through the hand-over queue that is
         // run inside the guard.
         app.postHandOver(showBox);
         app.processHandOvers();
       },
       nullptr, false, background},
      {"a click that work which must not wait handles (keys typed by the on-screen keyboard)",
       [&](const ShowBox& showBox) {
         const MustNotWait inTheHook;
         button.onClick = showBox;
         button.click();
       },
       nullptr, false, background},
      {"a posted task while a window of the program has the keys",
       [&](const ShowBox& showBox) {
         // Activating one of the program's windows makes the next report owned by that window.
         shown.activated();
         inAPostedTask(showBox);
       },
       nullptr, true, {.owner = shown.handle()}},
      {"the keyboard hook while a window of the program has the keys",
       [&](const ShowBox& showBox) {
         shown.activated();
         const MustNotWait inTheHook;
         showBox();
       },
       nullptr, false, {.owner = shown.handle()}},
      {"a posted task while a window that takes no keys was activated",
       [&](const ShowBox& showBox) {
         // The bar was set to take no keys, so its activation gives the box no owner.
         bar.activated();
         inAPostedTask(showBox);
       },
       nullptr, true, background},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    desktop.messageBoxes().clearLog();
    std::optional<bool> shownBeforeReturning;
    // Straight after showMessageBox returns, showBox records whether the box has already reached
    // the log, which tells an immediate box from a deferred one.
    c.run([&] {
      showMessageBox(u"text", u"Sulip", platform::mb::kOk, c.from);
      shownBeforeReturning = !desktop.messageBoxes().log().empty();
    });
    // The value must be set, which proves the case's trigger really called showBox.
    ASSERT_TRUE(shownBeforeReturning.has_value());
    EXPECT_EQ(*shownBeforeReturning, c.shownBeforeItReturns);
    // Running the loop shows any deferred box, after which exactly one box must be logged.
    app.processMessages();
    const auto log = desktop.messageBoxes().log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].placement, c.placement);
    // Activation is reset after each case, so the next one starts with no program window holding
    // the keys.
    shown.deactivated();
    bar.deactivated();
  }

  // A question needs its answer at once: from the program's own work it is
  // shown at once all the same, as a report.
  desktop.messageBoxes().clearLog();
  desktop.messageBoxes().scriptAnswer(platform::mb::kAnswerNo);
  int answer = 0;
  // The yes/no box is asked from posted work, yet the call returns the scripted No before the task
  // ends.
  app.post([&] { answer = showMessageBox(u"Download?", u"Sulip", platform::mb::kYesNo); });
  app.processMessages();
  EXPECT_EQ(answer, platform::mb::kAnswerNo);
  ASSERT_EQ(desktop.messageBoxes().log().size(), 1u);
  EXPECT_EQ(desktop.messageBoxes().log()[0].placement, background);

  // The error box of a failing task is a report too.
  desktop.messageBoxes().clearLog();
  // The loop catches the exception that escapes the posted task and shows it as an error box.
  app.post([] { throw std::runtime_error("The learned words could not be saved."); });
  app.processMessages();
  ASSERT_EQ(desktop.messageBoxes().log().size(), 1u);
  EXPECT_EQ(desktop.messageBoxes().log()[0].placement, background);
}

// The reports made as the program starts wait for its loop: the splash's
// own loop, which runs posted work and timers during the start-up, shows
// none of them (it would hold the start-up until they were answered). A
// start that ends before its loop shows them as it ends.
TEST_F(ControlsTest, ReportsMadeAsTheProgramStartsWaitForItsLoop) {
  // Collects the texts of the boxes shown so far, in order.
  const auto texts = [this] {
    std::vector<std::u16string> shown;
    for (const auto& box : desktop.messageBoxes().log()) shown.push_back(box.text);
    return shown;
  };
  {
    // While a StartUpReports lives, reports are held, so neither the direct one nor the one from
    // the splash's loop appears.
    const StartUpReports startUp;
    showMessageBox(u"one", u"Sulip", platform::mb::kIconWarning);
    app.post([] { showMessageBox(u"two", u"Sulip", platform::mb::kIconWarning); });
    app.processMessages();  // the splash's loop
    EXPECT_TRUE(texts().empty());
    // Once the loop runs, a report made then comes after those held.
    app.post([this] {
      app.post([this] {
        showMessageBox(u"three", u"Sulip", platform::mb::kIconWarning);
        app.terminate();
      });
    });
    app.run();
    EXPECT_EQ(texts(), (std::vector<std::u16string>{u"one", u"two", u"three"}));
    // Held or not, every report has the background placement.
    for (const auto& box : desktop.messageBoxes().log()) EXPECT_TRUE(box.placement.background);
  }
  EXPECT_EQ(texts().size(), 3u) << "none was shown again as the start-up ended";

  desktop.messageBoxes().clearLog();
  {
    // No loop runs in this scope, so both reports wait until StartUpReports is destroyed and are
    // shown then, in order.
    const StartUpReports startUp;
    showMessageBox(u"set aside", u"Sulip", platform::mb::kIconWarning);
    showMessageBox(u"failed", u"Sulip", platform::mb::kIconError);
    EXPECT_TRUE(texts().empty());
  }
  EXPECT_EQ(texts(), (std::vector<std::u16string>{u"set aside", u"failed"}));
}

TEST_F(ControlsTest, StylesAreNamesBeginningWithWindows) {
  StyleManager styles;
  // Registering a name twice keeps one entry, after the built-in first name.
  styles.registerStyle(u"Sulip Dark");
  styles.registerStyle(u"Sulip Dark");
  EXPECT_EQ(styles.styleNames(), (std::vector<std::u16string>{u"Windows", u"Sulip Dark"}));
  int changes = 0;
  styles.onChange = [&] { ++changes; };
  EXPECT_TRUE(styles.trySetStyle(u"Sulip Dark"));
  // Setting the style that is already active succeeds again without a second onChange.
  EXPECT_TRUE(styles.trySetStyle(u"Sulip Dark"));
  EXPECT_EQ(changes, 1);
  // Names match case-sensitively; the failure leaves the active style alone and is reported
  // through a box that the loop shows.
  EXPECT_FALSE(styles.trySetStyle(u"sulip dark"));
  EXPECT_EQ(styles.activeStyleName(), u"Sulip Dark");
  app.processMessages();  // the reports the loop shows
  ASSERT_EQ(desktop.messageBoxes().log().size(), 1u);
  EXPECT_EQ(desktop.messageBoxes().log()[0].text, u"Style 'sulip dark' not found");
  // Passing false suppresses the report, so no new box follows.
  EXPECT_FALSE(styles.trySetStyle(u"Nope", false));
  EXPECT_EQ(desktop.messageBoxes().log().size(), 1u);
  // A name from a damaged setting, with a lone surrogate, still gets its box.
  EXPECT_FALSE(styles.trySetStyle(std::u16string(u"Bad") + char16_t(0xD800)));
  app.processMessages();
  ASSERT_EQ(desktop.messageBoxes().log().size(), 2u);
  EXPECT_EQ(desktop.messageBoxes().log()[1].text, u"Style 'Bad\uFFFD' not found");
}

}  // namespace
}  // namespace sulip::toolkit

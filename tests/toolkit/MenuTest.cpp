// Menu items: radio groups, finding by caption, shortcut texts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/Menu.h"

namespace sulip::toolkit {
namespace {

// Each case pairs a text with the ShortCut the parser must return. A zero expected value marks
// rejected text: a bare "Ctrl+", two key characters such as "PP", an unknown modifier word, spaces
// around the plus, or a non-Latin key letter. The reordered and lower-case rows expect the same
// value as "Ctrl+Alt+P".
TEST(ShortCutText, ParsesModifiersAndKeyNames) {
  struct Case {
    std::u16string text;
    ShortCut expected;
  };
  const std::vector<Case> cases{
      {u"Ctrl+Alt+P", shortcut::kCtrl | shortcut::kAlt | 'P'},
      {u"ctrl+alt+p", shortcut::kCtrl | shortcut::kAlt | 'P'},
      {u"Alt+Ctrl+P", shortcut::kCtrl | shortcut::kAlt | 'P'},
      {u"Shift+F5", shortcut::kShift | 0x74},
      {u"F12", 0x7B},
      {u"F24", 0x87},
      {u"Ctrl+Del", shortcut::kCtrl | 0x2E},
      {u"Ctrl+Shift+1", shortcut::kCtrl | shortcut::kShift | '1'},
      {u"Enter", 0x0D},
      {u"Esc", 0x1B},
      {u"Space", 0x20},
      {u"PgDn", 0x22},
      {u"", 0},
      {u"Ctrl+", 0},
      {u"Ctrl+Alt+", 0},
      {u"Ctrl+Alt+PP", 0},
      {u"Hyper+P", 0},
      {u"F25", 0},
      {u"Ctrl+Alt+\u0995", 0},
      {u"Ctrl + P", 0},
  };
  for (const Case& c : cases) {
    // The UTF-16 text is widened unit by unit into a std::string, only so that a failing case is
    // named in the test output.
    EXPECT_EQ(textToShortCut(c.text), c.expected) << std::string(c.text.begin(), c.text.end());
  }
}

TEST(ShortCutText, TextRoundTripsForEveryNamedKey) {
  int named = 0;
  // Every key code from 0 to 0xFF is tried with three modifier sets: none, Ctrl, and Shift with
  // Alt together.
  for (int key = 0; key <= 0xFF; ++key) {
    for (ShortCut modifiers : {ShortCut{0}, shortcut::kCtrl, ShortCut(shortcut::kShift | shortcut::kAlt)}) {
      const ShortCut shortCut = static_cast<ShortCut>(key | modifiers);
      const std::u16string text = shortCutToText(shortCut);
      // Codes the formatter gives no name come back as empty text and are skipped, so the round
      // trip is checked only for named keys.
      if (text.empty()) continue;
      ++named;
      EXPECT_EQ(textToShortCut(text), shortCut) << key;
    }
  }
  // 75 named key codes, each met once per modifier set, give 3 * 75 = 225 texts.
  EXPECT_EQ(named, 3 * (10 + 26 + 24 + 15));
  EXPECT_EQ(shortCutToText(shortcut::kCtrl | shortcut::kAlt | 'P'), u"Ctrl+Alt+P");
  // Zero, with no key and no modifier, formats to empty text, just as empty text parses to zero.
  EXPECT_EQ(shortCutToText(0), u"");
}

// Builds items under one parent: (caption, radio, group, checked), added in order.
struct ItemSetup {
  const char16_t* caption;
  bool radio;
  std::uint8_t group;
  bool checked;
};

// Gives the checked states of the parent's children in their order, so a case compares the whole
// row at once.
std::vector<bool> checks(const MenuItem& parent) {
  std::vector<bool> out;
  for (MenuItem* item : parent.items()) out.push_back(item->checked());
  return out;
}

TEST(MenuItem, CheckingARadioItemClearsTheRadioItemsOfItsGroupOnly) {
  struct Case {
    const char* what;
    std::size_t toCheck;
    std::vector<bool> expected;
  };
  // a, b: radio group 0; c: radio group 1; d: plain item; e: radio group 0
  const std::vector<ItemSetup> items{{u"a", true, 0, true},
                                    {u"b", true, 0, false},
                                    {u"c", true, 1, true},
                                    {u"d", false, 0, true},
                                    {u"e", true, 0, false}};
  // toCheck is an index into items. The expected rows show that only radio items of the checked
  // item's own group are cleared, and that c, in group 1, stays checked beside a, in group 0.
  const std::vector<Case> cases{
      {"b clears a, leaves other group and plain item", 1, {false, true, true, true, false}},
      {"e clears a", 4, {false, false, true, true, true}},
      {"plain item clears nothing", 3, {true, false, true, true, false}},
      {"other group clears nothing of group 0", 2, {true, false, true, true, false}},
  };
  for (const Case& c : cases) {
    // A fresh parent per case, so each case starts from the setup's states and not from what the
    // previous case left.
    MenuItem parent;
    for (const ItemSetup& setup : items) {
      auto item = std::make_unique<MenuItem>(setup.caption);
      item->setRadioItem(setup.radio);
      item->setGroupIndex(setup.group);
      item->setChecked(setup.checked);
      parent.add(std::move(item));
    }
    // Unchecking first makes the following setChecked(true) a real change, even for items the
    // setup already checked, such as c and d.
    parent.item(c.toCheck).setChecked(false);
    parent.item(c.toCheck).setChecked(true);
    EXPECT_EQ(checks(parent), c.expected) << c.what;
  }
}

// a is a child of root and b a child of sub, so they share no parent and checking b leaves a
// checked.
TEST(MenuItem, RadioItemsUnderAnotherParentAreNotSiblings) {
  MenuItem root;
  MenuItem& sub = root.addNew(u"Typing Encoding");
  MenuItem& a = root.addNew(u"a");
  MenuItem& b = sub.addNew(u"b");
  a.setRadioItem(true);
  b.setRadioItem(true);
  a.setChecked(true);
  b.setChecked(true);
  EXPECT_TRUE(a.checked());
  EXPECT_TRUE(b.checked());
}

TEST(MenuItem, ACheckedItemBecomingRadioOrBeingAddedClearsItsSiblings) {
  MenuItem parent;
  MenuItem& first = parent.addNew(u"first");
  first.setRadioItem(true);
  first.setChecked(true);
  // As the menu builder does it: Checked before RadioItem, then added.
  auto second = std::make_unique<MenuItem>(u"second");
  second->setChecked(true);
  second->setRadioItem(true);
  parent.add(std::move(second));
  EXPECT_EQ(checks(parent), (std::vector<bool>{false, true}));
  // Once first is a plain item, checking it leaves second checked, giving two checked items.
  first.setRadioItem(false);
  first.setChecked(true);
  EXPECT_EQ(checks(parent), (std::vector<bool>{true, true})) << "a plain item is no sibling";
}

// The query "&Layouts" finds "Layouts", and "save && exit" finds "Save && Exit". Probhat, a
// grandchild, is found from sub but not from root.
TEST(MenuItem, FindIgnoresAcceleratorsAndCaseAmongDirectChildrenOnly) {
  MenuItem root;
  root.addNew(u"&Typing Style");
  MenuItem& sub = root.addNew(u"Layouts");
  sub.addNew(u"Probhat");
  root.addNew(u"Save && Exit");
  EXPECT_EQ(root.find(u"typing style"), &root.item(0));
  EXPECT_EQ(root.find(u"&Layouts"), &sub);
  EXPECT_EQ(root.find(u"save && exit"), &root.item(2));
  EXPECT_EQ(root.find(u"Probhat"), nullptr);
  EXPECT_EQ(sub.find(u"PROBHAT"), &sub.item(0));
  EXPECT_EQ(root.indexOf(sub), 1);
  EXPECT_EQ(sub.parent(), &root);
}

TEST(MenuItem, ClicksReachOnlyEnabledItemsAndChangesAreSignalled) {
  MenuItem item(u"Exit");
  int clicks = 0;
  int changes = 0;
  item.onClick = [&] { ++clicks; };
  item.changed.connect([&] { ++changes; });
  // The first click counts. After setEnabled(false) the second click does not, so clicks ends at
  // 1.
  item.click();
  item.setEnabled(false);
  item.click();
  EXPECT_EQ(clicks, 1);
  item.setCaption(u"Exit");  // unchanged: no signal
  item.setShortCut(textToShortCut(u"Ctrl+Q"));
  // The two signals come from setEnabled(false) and the new shortcut. Setting the same caption
  // again adds none.
  EXPECT_EQ(changes, 2);
}

TEST(PopupMenu, PopupRunsOnPopupBeforeItIsShown) {
  PopupMenu menu("layoutList");
  std::vector<std::string> trace;
  menu.onPopup = [&] { trace.push_back("onPopup"); };
  menu.popupRequested.connect(
      [&](Point p) { trace.push_back("shown at " + std::to_string(p.x) + "," + std::to_string(p.y)); });
  // The trace shows onPopup running first, then popupRequested emitted with the point 10,20.
  menu.popup(10, 20);
  EXPECT_EQ(trace, (std::vector<std::string>{"onPopup", "shown at 10,20"}));
  EXPECT_EQ(menu.popupCount(), 1u);
  EXPECT_EQ(menu.lastPopupPoint(), (Point{10, 20}));
}

// The menu stands from its popping up until the drawing side says it has
// gone; a second popping up meanwhile stands on, and onClose runs once.
TEST(PopupMenu, StandsUntilTheDrawingSideSaysItHasGone) {
  PopupMenu menu("menuSettings");
  int closes = 0;
  menu.onClose = [&] { ++closes; };
  EXPECT_FALSE(menu.standing());
  // closed() before any popup runs no onClose.
  menu.closed();
  EXPECT_EQ(closes, 0) << "never shown";
  menu.popup(10, 20);
  EXPECT_TRUE(menu.standing());
  // A second popup while the menu stands, then two closed() calls: the first ends the standing,
  // and onClose runs only once.
  menu.popup(10, 20);
  menu.closed();
  menu.closed();
  EXPECT_FALSE(menu.standing());
  EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace sulip::toolkit

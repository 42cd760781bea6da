#include "InterfaceFixture.h"

#include <commctrl.h>

#include "InterfaceFixture.h"
#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/StringGrid.h"
#include "toolkit/StylePalettes.h"
#include "toolkit/win32/Styles.h"

namespace sulip::toolkit::win32 {
namespace {

// A shown form with the controls the test adds; the child windows in
// creation order.
class ControlsTest : public InterfaceTest {
 protected:
  ControlsTest() : form_("Controls", u"TTestControls") { form_.setBounds({30, 30, 420, 300}); }

  void show() {
    form_.show();
    settle(std::chrono::milliseconds(100));
  }
  HWND windowOf(int index) const {
    HWND child = GetWindow(reinterpret_cast<HWND>(form_.handle()), GW_CHILD);
    for (int i = 0; i < index && child != nullptr; ++i) child = GetWindow(child, GW_HWNDNEXT);
    return child;
  }

  Form form_;
};

TEST_F(ControlsTest, CheckBoxAndRadioButtonsTakeTheClickThroughTheirModels) {
  auto& box = form_.add<CheckBox>("Box");
  box.setBounds({10, 10, 150, 24});
  auto& first = form_.add<RadioButton>("First");
  first.setBounds({10, 40, 150, 24});
  first.setChecked(true);
  auto& second = form_.add<RadioButton>("Second");
  second.setBounds({10, 70, 150, 24});
  int boxClicks = 0;
  box.onClick = [&] { ++boxClicks; };
  show();

  SendMessageW(windowOf(0), BM_CLICK, 0, 0);
  EXPECT_TRUE(box.checked());
  EXPECT_EQ(boxClicks, 1);
  EXPECT_EQ(SendMessageW(windowOf(0), BM_GETCHECK, 0, 0), BST_CHECKED);

  SendMessageW(windowOf(2), BM_CLICK, 0, 0);
  EXPECT_TRUE(second.checked());
  EXPECT_FALSE(first.checked()) << "the group excludes";
  EXPECT_EQ(SendMessageW(windowOf(1), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(ControlsTest, AComboBoxShowsTheItemsAndReportsTheUsersChoice) {
  auto& combo = form_.add<ComboBox>("Combo");
  combo.setStyle(ComboBox::Style::dropDownList);
  combo.setBounds({10, 10, 200, 24});
  combo.setItems({u"Sulip Light", u"Sulip Dark"});
  combo.setItemIndex(0);
  int changes = 0;
  combo.onChange = [&] { ++changes; };
  show();
  const HWND window = windowOf(0);
  EXPECT_EQ(SendMessageW(window, CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageW(window, CB_GETCURSEL, 0, 0), 0);

  // What the list sends when the user picks the second item.
  SendMessageW(window, CB_SETCURSEL, 1, 0);
  SendMessageW(reinterpret_cast<HWND>(form_.handle()), WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(window));
  EXPECT_EQ(combo.itemIndex(), 1);
  EXPECT_EQ(changes, 1);

  combo.setItemIndex(0);
  EXPECT_EQ(SendMessageW(window, CB_GETCURSEL, 0, 0), 0) << "the program's choice is shown";
  EXPECT_EQ(changes, 1) << "and raises nothing";
}

TEST_F(ControlsTest, NumbersAndTextTypedIntoTheFieldsReachTheModels) {
  auto& spin = form_.add<SpinEdit>("Spin");
  spin.setBounds({10, 10, 100, 24});
  spin.setRange(1, 50);
  spin.setValue(5);
  auto& memo = form_.add<Memo>("Memo");
  memo.setBounds({10, 50, 300, 100});
  auto& track = form_.add<TrackBar>("Track");
  track.setBounds({10, 160, 200, 30});
  track.setRange(0, 10);
  show();

  EXPECT_EQ(windowText(windowOf(0)), u"5");
  SetWindowTextW(windowOf(0), L"42");
  EXPECT_EQ(spin.value(), 42);
  SetWindowTextW(windowOf(0), L"99");
  EXPECT_EQ(spin.value(), 50) << "bounded by the model";

  // windowOf(1) is the spin edit's arrows.
  // Typed: the selection replaced, as the keyboard does.
  SendMessageW(windowOf(2), EM_SETSEL, 0, -1);
  SendMessageW(windowOf(2), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\u0986\u09AE\u09BF\r\ntwo"));
  EXPECT_EQ(memo.lines(), (std::vector<std::u16string>{u"\u0986\u09AE\u09BF", u"two"}));

  SendMessageW(windowOf(3), TBM_SETPOS, TRUE, 7);
  SendMessageW(reinterpret_cast<HWND>(form_.handle()), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 7),
               reinterpret_cast<LPARAM>(windowOf(3)));
  EXPECT_EQ(track.position(), 7);
}

// Keys typed one by one into a field stay in the order typed: the model
// learning each change leaves the text and the caret as the person left
// them (a line break at the end included), and a number on its way into
// the range is not cut short.
TEST_F(ControlsTest, KeysTypedIntoAFieldStayInTheOrderTyped) {
  auto& spin = form_.add<SpinEdit>("Spin");
  spin.setBounds({10, 10, 100, 24});
  spin.setRange(2, 300);
  spin.setValue(5);
  auto& memo = form_.add<Memo>("Memo");
  memo.setBounds({10, 50, 300, 100});
  show();
  const auto type = [this](HWND field, std::wstring_view keys) {
    for (const wchar_t key : keys) {
      SendMessageW(field, WM_CHAR, key, 0);
      settle(std::chrono::milliseconds(30));
    }
  };

  const HWND memoField = windowOf(2);  // windowOf(1) is the spin edit's arrows
  SetFocus(memoField);
  type(memoField, L"ami\r");
  EXPECT_EQ(windowText(memoField), u"ami\r\n");
  type(memoField, L"tumi");
  EXPECT_EQ(windowText(memoField), u"ami\r\ntumi");
  EXPECT_EQ(memo.lines(), (std::vector<std::u16string>{u"ami", u"tumi"}));

  const HWND spinField = windowOf(0);
  SetFocus(spinField);
  SendMessageW(spinField, EM_SETSEL, 0, -1);
  type(spinField, L"10");
  EXPECT_EQ(windowText(spinField), u"10");
  EXPECT_EQ(spin.value(), 10);
  // Left below the range, the field shows the value the model kept.
  SendMessageW(spinField, EM_SETSEL, 0, -1);
  type(spinField, L"1");
  SetFocus(memoField);
  settle(std::chrono::milliseconds(100));
  EXPECT_EQ(spin.value(), 10);
  EXPECT_EQ(windowText(spinField), u"10");
}

// A control's hint is the tip shown while the pointer rests on it (the
// bar's buttons show only pictures), and follows a change of the hint.
TEST_F(ControlsTest, AControlsHintIsItsToolTip) {
  auto& button = form_.add<Button>("Switch");
  button.setBounds({10, 10, 40, 30});
  button.setHint(u"Switch language");
  auto& plain = form_.add<Button>("Plain");
  plain.setBounds({60, 10, 40, 30});
  show();
  const auto tipOf = [this](HWND control) {
    std::wstring found;
    const HWND form = reinterpret_cast<HWND>(form_.handle());
    for (HWND tip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); tip != nullptr;
         tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) {
      wchar_t text[80] = {};
      TTTOOLINFOW tool{};
      tool.cbSize = sizeof tool;
      tool.hwnd = form;
      tool.uId = reinterpret_cast<UINT_PTR>(control);
      tool.lpszText = text;
      if (SendMessageW(tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) {
        SendMessageW(tip, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
        found = text;
      }
    }
    return found;
  };
  EXPECT_EQ(tipOf(windowOf(0)), L"Switch language");
  EXPECT_EQ(tipOf(windowOf(1)), L"") << "no hint, no tip";
  button.setHint(u"Keyboard layout");
  settle(std::chrono::milliseconds(50));
  EXPECT_EQ(tipOf(windowOf(0)), L"Keyboard layout");
}

// A field takes a face with Bangla as soon as it shows Bangla (the
// converter's source text is set after the window opened).
TEST_F(ControlsTest, AFieldShowingBanglaHasAFontWithBangla) {
  auto& memo = form_.add<Memo>("Memo");
  memo.setBounds({10, 10, 300, 100});
  show();
  const HFONT bangla = fontFor(memo.font(), dpiOf(windowOf(0)));
  memo.setLines({u"\u0986\u09AE\u09BF", u"two"});
  settle(std::chrono::milliseconds(100));
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(windowOf(0), WM_GETFONT, 0, 0)), bangla);
}

TEST_F(ControlsTest, AClickOnAGridRowSelectsIt) {
  auto& grid = form_.add<StringGrid>("Grid");
  grid.setBounds({0, 0, 200, 150});
  grid.setRowCount(4);
  grid.setDefaultRowHeight(24);
  for (int row = 0; row < 4; ++row) grid.setCell(0, row, u"row");
  int selects = 0;
  grid.onClick = [&] { ++selects; };
  show();
  const Rect third = grid.cellRect(0, 2);
  clickAt(windowOf(0), POINT{third.left + 5, third.top + 5});
  ASSERT_TRUE(pumpUntil([&] { return selects > 0; }));
  EXPECT_EQ(grid.row(), 2);
  EXPECT_EQ(selects, 1);
}

TEST_F(ControlsTest, APageViewerShowsOnlyItsActivePage) {
  auto& viewer = form_.add<PageViewer>("Pages");
  viewer.setBounds({0, 0, 400, 280});
  Page& general = viewer.addPage("General");
  general.setBounds({0, 0, 400, 280});
  Page& fonts = viewer.addPage("Fonts");
  fonts.setBounds({0, 0, 400, 280});
  viewer.setPageIndex(0);
  show();
  const HWND first = GetWindow(windowOf(0), GW_CHILD);
  const HWND second = GetWindow(first, GW_HWNDNEXT);
  EXPECT_TRUE(IsWindowVisible(first));
  EXPECT_FALSE(IsWindowVisible(second));
  viewer.setPageIndex(1);
  EXPECT_FALSE(IsWindowVisible(first));
  EXPECT_TRUE(IsWindowVisible(second));
}

TEST_F(ControlsTest, ASpinEditsArrowsComeWithAPageShownLater) {
  auto& viewer = form_.add<PageViewer>("Pages");
  viewer.setBounds({0, 0, 400, 280});
  Page& general = viewer.addPage("General");
  general.setBounds({0, 0, 400, 280});
  Page& fade = viewer.addPage("Fade");
  fade.setBounds({0, 0, 400, 280});
  auto& seconds = fade.add<SpinEdit>("Seconds");
  seconds.setBounds({10, 10, 80, 24});
  viewer.setPageIndex(0);
  show();
  viewer.setPageIndex(1);
  settle(std::chrono::milliseconds(100));
  const HWND page = GetWindow(GetWindow(windowOf(0), GW_CHILD), GW_HWNDNEXT);
  const HWND arrows = FindWindowExW(page, nullptr, UPDOWN_CLASSW, nullptr);
  ASSERT_NE(arrows, nullptr);
  EXPECT_TRUE(IsWindowVisible(arrows));
  viewer.setPageIndex(0);
  EXPECT_FALSE(IsWindowVisible(arrows));
}

// The layout viewer's keys are buttons with labels in their corners.
TEST_F(ControlsTest, LabelsOnAButtonAreShownOnItsFaceAndLetTheClickThrough) {
  auto& key = form_.add<Button>("Key");
  key.setBounds({10, 10, 60, 60});
  auto& legend = key.add<Label>("Legend");
  legend.setCaption(u"\u0995");
  legend.setBounds({4, 4, 20, 20});
  show();
  const HWND label = GetWindow(windowOf(0), GW_CHILD);
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(IsWindowVisible(label));
  EXPECT_EQ(SendMessageW(label, WM_NCHITTEST, 0, MAKELPARAM(45, 45)), HTTRANSPARENT);
  EXPECT_EQ(backgroundOf(legend), activeColors().button);
}

TEST_F(ControlsTest, AButtonHeldDownIsDrawnPressedUntilLetUp) {
  auto& button = form_.add<Button>("Chosen");
  button.setCaption(u"\u0986\u09AE");  // আম
  button.setBounds({10, 10, 120, 32});
  show();
  // A point of the face beside the centred caption, as the screen shows it.
  const auto face = [&] {
    RECT rect{};
    GetWindowRect(windowOf(0), &rect);
    const HDC screen = GetDC(nullptr);
    const COLORREF pixel = GetPixel(screen, rect.left + 8, rect.top + 16);
    ReleaseDC(nullptr, screen);
    return pixel;
  };
  struct Case {
    bool down;
    COLORREF fill;
  };
  for (const Case c : {Case{true, activeColors().highlight}, Case{false, activeColors().button}}) {
    button.setDown(c.down);
    settle(std::chrono::milliseconds(100));
    EXPECT_EQ(face(), c.fill) << c.down;
  }
}

TEST_F(ControlsTest, ControlsAddedAfterTheFirstShowingAreDrawnToo) {
  show();
  auto& label = form_.add<Label>("Late");
  label.setCaption(u"late");
  label.setBounds({5, 5, 80, 20});
  ASSERT_NE(windowOf(0), nullptr);
  EXPECT_TRUE(IsWindowVisible(windowOf(0)));
}

// The colours themselves are checked once, in the toolkit's palettes; here
// that GDI takes them as they are, and that the system style and an unknown
// name are drawn in the system's colours.
TEST(Styles, EveryStyleIsDrawnInItsPalettesColoursAndOtherNamesInTheSystems) {
  const auto gdi = [](std::uint32_t rgb) { return RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF); };
  for (const NamedStylePalette& style : stylePalettes()) {
    const StyleColors c = colorsOf(style.name);
    const StylePalette& p = style.palette;
    EXPECT_EQ(c.window, gdi(p.window));
    EXPECT_EQ(c.base, gdi(p.base));
    EXPECT_EQ(c.text, gdi(p.text));
    EXPECT_EQ(c.button, gdi(p.button));
    EXPECT_EQ(c.buttonText, gdi(p.buttonText));
    EXPECT_EQ(c.highlight, gdi(p.highlight));
    EXPECT_EQ(c.highlightedText, gdi(p.highlightedText));
    EXPECT_EQ(c.border, gdi(p.border));
    EXPECT_EQ(c.titleBar, gdi(p.titleBar));
    EXPECT_EQ(c.titleText, gdi(p.titleText));
    EXPECT_EQ(c.dark, p.dark);
  }
  EXPECT_EQ(styleNames(), stylePaletteNames());
  for (const std::u16string_view name : {u"Windows", u"Sulip Purple"}) {
    const StyleColors c = colorsOf(name);
    EXPECT_EQ(c.window, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(c.base, GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(c.text, GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_FALSE(c.dark);
  }
}

}  // namespace
}  // namespace sulip::toolkit::win32

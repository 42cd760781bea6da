// Pictures of the Win32 peers of every control kind, in a light and a dark
// style, with Bangla text: run with SULIP_CAPTURE_DIR set (the test script
// does), skipped otherwise. A picture is looked at, not compared.

#include <atomic>
#include <cstdlib>
#include <thread>

#include "InterfaceFixture.h"
#include "platform/Windows.h"
#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/Menu.h"
#include "toolkit/StringGrid.h"
#include "toolkit/StyleManager.h"
#include "toolkit/win32/MenuPeer.h"

namespace sulip::toolkit::win32 {
namespace {

// বাংলা, ফোনেটিক, আমি, আমরা, ক্ষমা (a conjunct), কিছু (a pre-base vowel
// sign), স্কুল, কোথায় (a two-part vowel sign).
constexpr std::u16string_view kBangla = u"\u09AC\u09BE\u0982\u09B2\u09BE";
constexpr std::u16string_view kPhonetic = u"\u09AB\u09CB\u09A8\u09C7\u099F\u09BF\u0995";
// Used by index below: entry 2 is the conjunct, 3 the pre-base vowel sign, 4 স্কুল and 5 the
// two-part vowel sign, so reordering the list changes which shapes each picture shows.
constexpr std::u16string_view kWords[] = {
    u"\u0986\u09AE\u09BF", u"\u0986\u09AE\u09B0\u09BE", u"\u0995\u09CD\u09B7\u09AE\u09BE",
    u"\u0995\u09BF\u099B\u09C1", u"\u09B8\u09CD\u0995\u09C1\u09B2", u"\u0995\u09CB\u09A5\u09BE\u09AF\u09BC"};

// Each test sets a style of its own, and TearDown puts the system style back for later tests in
// the process; SetUp skips before any window is built when no folder is given.
class GalleryTest : public InterfaceTest {
 protected:
  void SetUp() override {
    const char* folder = std::getenv("SULIP_CAPTURE_DIR");
    // Matches the check in capture, so an empty value counts as unset, the same as a missing one.
    if (folder == nullptr || *folder == '\0') GTEST_SKIP() << "pictures only with SULIP_CAPTURE_DIR";
  }
  void TearDown() override { styleManager().trySetStyle(StyleManager::kSystemStyle, false); }
  // The form's handle is reinterpreted as its Win32 window, which capture needs in order to find
  // the window's rectangle on screen.
  static HWND hwndOf(const Form& form) { return reinterpret_cast<HWND>(form.handle()); }
};

TEST_F(GalleryTest, AFloatingBarInEnglishAndBangla) {
  styleManager().trySetStyle(u"Sulip Dark Blue", false);
  // The picture is read from the screen, so the bar is kept topmost; otherwise another window over
  // it would be captured in its place.
  Form bar("Bar", u"TGalleryBar", platform::ws_ex::kTopmost | platform::ws_ex::kToolWindow | platform::ws_ex::kNoActivate);
  // The five children run from x = 4 to 292 + 34 = 326, inside the 330-wide bar.
  bar.setBounds({400, 20, 330, 36});
  auto& handle = bar.add<Image>("Drag");
  handle.setBounds({4, 4, 20, 28});
  handle.setImageIndex(0);
  auto& language = bar.add<Button>("Switch");
  language.setBounds({28, 4, 90, 28});
  language.setColorOptions({Color::rgb(0x1A, 0x73, 0xE8), Color::rgb(0x35, 0x86, 0xF0), Color::rgb(0x10, 0x5C, 0xC0),
                            Color::rgb(0x1A, 0x73, 0xE8), Color::rgb(0x35, 0x86, 0xF0), Color::rgb(0x10, 0x5C, 0xC0)});
  language.font().setColor(colors::kWhite);
  auto& layout = bar.add<Button>("Layout");
  layout.setBounds({122, 4, 130, 28});
  layout.setImageIndex(1);
  layout.setCaption(std::u16string(kPhonetic));
  auto& settings = bar.add<Button>("Settings");
  settings.setBounds({256, 4, 34, 28});
  settings.setGlyph(Glyph::menu);
  auto& close = bar.add<Button>("Close");
  close.setBounds({292, 4, 34, 28});
  close.setGlyph(Glyph::close);

  // Both pictures come from the same shown bar, so they differ only in the caption of the Switch
  // button.
  language.setCaption(u"English");
  bar.show();
  capture(hwndOf(bar), "gallery-bar-english");
  language.setCaption(std::u16string(kBangla));
  // capture settles for 300 ms first, so the new caption is drawn before the grab.
  capture(hwndOf(bar), "gallery-bar-bangla");
}

TEST_F(GalleryTest, ASuggestionListWithConjunctsAndPreBaseVowelSigns) {
  styleManager().trySetStyle(u"Sulip Light", false);
  Form list("Suggestions", u"TGallerySuggest", platform::ws_ex::kTopmost | platform::ws_ex::kNoActivate);
  // The height is 7 * 28 = 196: one fixed row and six word rows, each 28 px high as set below. The
  // grid is inset by 1 px on every side, so it is 218 wide and 194 high.
  list.setBounds({400, 200, 220, 7 * 28});
  auto& grid = list.add<StringGrid>("Grid");
  grid.setBounds({1, 1, 218, 7 * 28 - 2});
  grid.setDefaultRowHeight(28);
  grid.setFixedRows(1);
  grid.setRowCount(7);
  // The fixed row 0 holds the Latin input, and rows 1 to 6 take kWords[0] to kWords[5].
  grid.setCell(0, 0, u"ami");
  for (int i = 0; i < 6; ++i) grid.setCell(0, i + 1, std::u16string(kWords[i]));
  grid.setSelectionStyle(StringGrid::SelectionStyle::styled);
  grid.font().setSize(12);
  // Row 3 holds kWords[2], the conjunct, so the styled selection is drawn over a conjunct.
  grid.setRow(3);
  list.show();
  capture(hwndOf(list), "gallery-suggestions");
}

TEST_F(GalleryTest, EveryControlKindInALightAndADarkStyle) {
  Form form("Controls", u"TGalleryControls");
  form.setBounds({100, 100, 460, 330});
  auto& caption = form.add<Panel>("Caption");
  caption.setBounds({0, 0, 460, 32});
  caption.setCaption(u"Settings \u2014 " + std::u16string(kBangla));
  caption.setColor(colors::kHighlight);
  caption.font().setColor(colors::kHighlightText);
  auto& label = form.add<Label>("Label");
  label.setBounds({16, 44, 200, 22});
  label.setCaption(u"\u09AB\u09A8\u09CD\u099F: " + std::u16string(kWords[2]));
  auto& combo = form.add<ComboBox>("Style");
  combo.setStyle(ComboBox::Style::dropDownList);
  combo.setBounds({230, 42, 210, 24});
  combo.setItems({u"Sulip Light", u"Sulip Dark"});
  combo.setItemIndex(0);
  auto& box = form.add<CheckBox>("Box");
  box.setBounds({16, 76, 200, 24});
  box.setCaption(u"Show suggestions");
  box.setChecked(true);
  auto& radioA = form.add<RadioButton>("A");
  radioA.setBounds({230, 76, 100, 24});
  radioA.setCaption(u"English");
  auto& radioB = form.add<RadioButton>("B");
  radioB.setBounds({330, 76, 110, 24});
  radioB.setCaption(std::u16string(kBangla));
  radioB.setChecked(true);
  auto& spin = form.add<SpinEdit>("Spin");
  spin.setBounds({16, 112, 80, 24});
  spin.setRange(1, 20);
  spin.setValue(9);
  auto& track = form.add<TrackBar>("Track");
  track.setBounds({230, 108, 210, 32});
  track.setRange(0, 10);
  track.setPosition(6);
  auto& memo = form.add<Memo>("Memo");
  memo.setBounds({16, 150, 424, 110});
  memo.setLines({std::u16string(kWords[0]) + u" " + std::u16string(kWords[3]), std::u16string(kWords[5]), u"Latin and digits 0123"});
  auto& ok = form.add<Button>("Ok");
  ok.setBounds({250, 280, 90, 30});
  ok.setCaption(u"OK");
  auto& apply = form.add<Button>("Apply");
  apply.setBounds({350, 280, 90, 30});
  apply.setCaption(u"Apply");
  auto& disabled = form.add<Button>("Disabled");
  disabled.setBounds({16, 280, 120, 30});
  disabled.setCaption(std::u16string(kWords[4]));
  disabled.setEnabled(false);

  // All controls are added before any style is set. Setting Light, then Dark, on the same shown
  // form gives one layout in both styles.
  styleManager().trySetStyle(u"Sulip Light", false);
  form.show();
  capture(hwndOf(form), "gallery-controls-light");
  styleManager().trySetStyle(u"Sulip Dark", false);
  capture(hwndOf(form), "gallery-controls-dark");
}

// menu.popup returns only once the menu has closed, so a second thread finds the menu, highlights
// an entry, captures the picture and closes the menu.
TEST_F(GalleryTest, AMenuWithCheckMarksAndShortcuts) {
  PopupMenu menu("Menu");
  MenuItem& english = menu.items().addNew(u"English");
  english.setRadioItem(true);
  MenuItem& bangla = menu.items().addNew(std::u16string(kBangla));
  bangla.setRadioItem(true);
  bangla.setChecked(true);
  // "-" becomes a separator entry.
  menu.items().addNew(u"-");
  MenuItem& settings = menu.items().addNew(u"Settings");
  settings.setShortCut(textToShortCut(u"Ctrl+Alt+S"));
  menu.items().addNew(u"Exit");
  interface_.attach(menu);
  std::atomic<bool> captured{false};
  std::thread driver([&] {
    // With no menu shown the thread ends without a picture, so captured stays false and the
    // expectation fails.
    const HWND shown = waitForShownMenu();
    if (shown == nullptr) return;
    Sleep(300);
    // Down once selects the first entry, so two presses highlight the Bangla radio item.
    PostMessageW(shown, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(shown, WM_KEYDOWN, VK_DOWN, 0);
    Sleep(300);
    RECT rect{};
    GetWindowRect(shown, &rect);
    // capture is not used here because it pumps loop_, which belongs to the test thread. getenv
    // returns a value here because SetUp skips the test otherwise.
    captured = saveScreenRect(rect, std::filesystem::path(std::getenv("SULIP_CAPTURE_DIR")) / "gallery-menu.bmp");
    // Escape closes the menu without a choice, which lets popup return and join finish.
    PostMessageW(shown, WM_KEYDOWN, VK_ESCAPE, 0);
  });
  menu.popup(300, 300);
  driver.join();
  // captured is atomic because the driver thread writes it and it is read here after join.
  EXPECT_TRUE(captured);
}

}  // namespace
}  // namespace sulip::toolkit::win32

/*
 * Builds the on-screen keyboard window and routes its clicks to the OnScreenKeyboardTyping member
 * typing_, which does the sending and keeps the Shift and Caps state. A title strip, a left pane
 * whose two buttons pick a page by their tags, and a page viewer holding an English and a Bangla
 * page are laid out in pixels from the constants below. After every Shift, Caps or English
 * character click, the form recaptions the 47 character keys from typing_. The Backspace keys of
 * both pages share the press and release handlers that drive bkspcTimer with the interval typing_
 * gives. The window calls keepOnTop on show, on activation, on a press of its title strip and on
 * position changes that are not its own, and the global pointer names the one open instance until
 * close.
 */
#include "ui/OnScreenKeyboard.h"

#include <utility>

#include "platform/VirtualKeys.h"
#include "platform/Windows.h"
#include "toolkit/Application.h"

namespace sulip {

TwndSulipOnScreenKeyaboard* _wndSulipOnScreenKeyaboard = nullptr;

namespace {

constexpr std::int32_t kTitleHeight = 30;
constexpr std::int32_t kPaneWidth = 90;
constexpr std::int32_t kPadding = 6;
constexpr std::int32_t kGap = 4;
// A key is four quarters wide; the English page's rows are 60 quarters.
constexpr std::int32_t kQuarter = 11;
// 716 pixels: 60 quarters of 11 plus 14 gaps of 4. The English rows' last keys are stretched to
// this edge, so row 0's Backspace comes out 716 − 624 = 92 wide.
constexpr std::int32_t kPageWidth = 60 * kQuarter + 14 * kGap;
// Five rows of 48 with four gaps make 256 pixels; both pages share this size.
constexpr std::int32_t kPageHeight = 5 * 48 + 4 * kGap;
// The Bangla page is a grid of 7 rows by 16 columns, with its key size derived in buildBanglaPage.
constexpr std::int32_t kBanglaRows = 7;
constexpr std::int32_t kBanglaColumns = 16;
// Bangla signs and clusters need a larger size than Latin letters to be
// read; a Bangla face is named first, the system's fallback standing in
// where it is not installed.
constexpr std::int32_t kBanglaFontSize = 12;
constexpr std::u16string_view kBanglaFontName = u"Lohit Bengali";

// Lays out one row of keys from the left, each `quarters` wide; the last
// key of the row reaches the page's right edge.
void placeRow(const std::vector<std::pair<toolkit::Button*, std::int32_t>>& row, std::int32_t top,
              std::int32_t height) {
  // Each key's width is its quarters plus the gaps it spans: 4 quarters give 44, and 8 give 88 + 4
  // = 92. The row's last key instead takes whatever is left of kPageWidth, so rounding never
  // leaves a ragged right edge.
  std::int32_t left = 0;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const auto [key, quarters] = row[i];
    std::int32_t width = quarters * kQuarter + (quarters / 4 - 1) * kGap;
    if (i + 1 == row.size()) width = kPageWidth - left;
    key->setBounds({left, top, width, height});
    left += width + kGap;
  }
}

}  // namespace

TwndSulipOnScreenKeyaboard::TwndSulipOnScreenKeyaboard()
    : toolkit::Form("wndSulipOnScreenKeyaboard", u"TwndSulipOnScreenKeyaboard", platform::ws_ex::kAppWindow) {
  buildComponents();
  onShow = [this] { keepOnTop(); };
  // Activated nevertheless (through its task-bar button, say), it goes back
  // to the top of the topmost band.
  onActivate = [this] { keepOnTop(); };
  onWindowPosChanged = [this](unsigned flags) { afterWindowPosChanged(flags); };
  onClose = [this](CloseAction&) { FormClose(); };
  // The timer's handler is in place before any Backspace press can enable it.
  bkspcTimer.onTimer = [this] { bkspcTimerTimer(); };
  FormCreate();
}

void TwndSulipOnScreenKeyaboard::buildComponents() {
  setCaption(u"On-Screen Keyboard");
  const std::int32_t width = kPaneWidth + kPageWidth + 2 * kPadding;
  const std::int32_t height = kTitleHeight + kPageHeight + 2 * kPadding;
  setBounds({120, 420, width, height});

  scGPPanel4 = &add<toolkit::Panel>("scGPPanel4");
  scGPPanel4->setBounds({0, 0, width, kTitleHeight});
  scGPPanel4->onMouseDown = [this](toolkit::MouseButton, unsigned, std::int32_t, std::int32_t) { keepOnTop(); };
  CaptionLabel = &scGPPanel4->add<toolkit::Label>("CaptionLabel");
  CaptionLabel->setCaption(u"On-Screen Keyboard");
  CaptionLabel->setBounds({10, 7, CaptionLabel->width(), CaptionLabel->height()});
  CloseButton = &scGPPanel4->add<toolkit::Button>("CloseButton");
  CloseButton->setGlyph(toolkit::Glyph::close);
  CloseButton->setBounds({width - kTitleHeight, 0, kTitleHeight, kTitleHeight});
  CloseButton->onClick = [this] { CloseButtonClick(); };
  MinButton = &scGPPanel4->add<toolkit::Button>("MinButton");
  MinButton->setGlyph(toolkit::Glyph::minimize);
  MinButton->setBounds({width - 2 * kTitleHeight, 0, kTitleHeight, kTitleHeight});
  MinButton->onClick = [this] { MinButtonClick(); };
  setMinimizeBox(true);

  leftPane = &add<toolkit::Panel>("leftPane");
  leftPane->setBounds({0, kTitleHeight, kPaneWidth, kPageHeight + 2 * kPadding});
  btnGen = &leftPane->add<toolkit::Button>("btnGen");
  btnGen->setCaption(u"English");
  btnGen->setTag(0);
  btnGen->setBounds({kPadding, kPadding, kPaneWidth - 2 * kPadding, 40});
  // Both page buttons share btnGenClick, which takes the page index from the sender's tag: 0 for
  // English and 1 for Bangla, matching the addPage indices below.
  btnGen->onClick = [this] { btnGenClick(*btnGen); };
  btnUI = &leftPane->add<toolkit::Button>("btnUI");
  btnUI->setCaption(u"\u09AC\u09BE\u0982\u09B2\u09BE");  // "বাংলা"
  btnUI->setTag(1);
  btnUI->setBounds({kPadding, kPadding + 44, kPaneWidth - 2 * kPadding, 40});
  btnUI->onClick = [this] { btnGenClick(*btnUI); };

  scPageViewer3 = &add<toolkit::PageViewer>("scPageViewer3");
  scPageViewer3->setBounds({kPaneWidth + kPadding, kTitleHeight + kPadding, kPageWidth, kPageHeight});
  oskEN = &scPageViewer3->addPage("oskEN", 0);
  oksBN = &scPageViewer3->addPage("oksBN", 1);
  for (toolkit::Page* page : {oskEN, oksBN}) page->setBounds({0, 0, kPageWidth, kPageHeight});
  buildEnglishPage();
  buildBanglaPage();
}

void TwndSulipOnScreenKeyaboard::buildEnglishPage() {
  auto key = [this](const char* name, std::u16string caption) {
    toolkit::Button& button = oskEN->add<toolkit::Button>(name);
    button.setCaption(std::move(caption));
    return &button;
  };
  for (std::size_t i = 0; i < kEnglishKeys.size(); ++i) {
    const std::u16string_view name = kEnglishKeys[i].name;
    // Each UTF-16 unit of the table's name becomes one char, which keeps these ASCII names
    // unchanged.
    toolkit::Button& button = oskEN->add<toolkit::Button>(std::string(name.begin(), name.end()));
    // The click types the button's current caption, so the captions set by setKeyLabels decide
    // what is sent.
    button.onClick = [this, &button] { KBKey_KClick(button); };
    characterKeys[i] = &button;
  }
  keyBackspace = key("keyBackspace", u"Backspace");
  statTAB = key("statTAB", u"Tab");
  statCaps = key("statCaps", u"Caps Lock");
  keyEnter = key("keyEnter", u"Enter");
  LShift = key("LShift", u"Shift");
  Rshift = key("Rshift", u"Shift");
  toolkit::Button* statLCtrl = key("statLCtrl", u"Ctrl");
  toolkit::Button* statLWin = key("statLWin", u"Win");
  toolkit::Button* statlAlt = key("statlAlt", u"Alt");
  statSpace = key("statSpace", u"");
  toolkit::Button* keyAltGr = key("keyAltGr", u"AltGr");
  toolkit::Button* statRWin = key("statRWin", u"Win");
  toolkit::Button* statRCtrl = key("statRCtrl", u"Ctrl");
  toolkit::Button* statPScr = key("statPScr", u"PrtSc");

  statTAB->onClick = [this] { typing_.functionKey(static_cast<std::uint16_t>(vk::kTab)); };
  statSpace->onClick = [this] { typing_.functionKey(static_cast<std::uint16_t>(vk::kSpace)); };
  keyEnter->onClick = [this] { typing_.functionKey(static_cast<std::uint16_t>(vk::kReturn)); };
  statCaps->onClick = [this] { statCapsClick(); };
  LShift->onClick = [this] { LShiftClick(); };
  // Both Shift keys drive the one latch in typing_.
  Rshift->onClick = [this] { LShiftClick(); };
  // Backspace acts on press and release rather than on click, so holding it down repeats through
  // bkspcTimer.
  keyBackspace->onMouseDown = [this](toolkit::MouseButton, unsigned, std::int32_t, std::int32_t) {
    backspaceMouseDown();
  };
  keyBackspace->onMouseUp = [this](toolkit::MouseButton, unsigned, std::int32_t, std::int32_t) {
    backspaceMouseUp();
  };

  const std::int32_t rowHeight = (kPageHeight - 4 * kGap) / 5;
  // Keys enter each row in the order they are pushed: left-hand modifiers first, then the
  // character keys in table order, then the right-hand keys. placeRow lays them out in that order.
  // Row 4 is 60 quarters without any character keys.
  std::vector<std::vector<std::pair<toolkit::Button*, std::int32_t>>> rows(5);
  rows[1].emplace_back(statTAB, 6);
  rows[2].emplace_back(statCaps, 7);
  rows[3].emplace_back(LShift, 9);
  for (std::size_t i = 0; i < kEnglishKeys.size(); ++i) {
    rows[static_cast<std::size_t>(kEnglishKeys[i].row)].emplace_back(characterKeys[i], 4);
  }
  rows[0].emplace_back(keyBackspace, 8);
  rows[2].emplace_back(keyEnter, 9);
  rows[3].emplace_back(Rshift, 11);
  rows[4] = {{statLCtrl, 6}, {statLWin, 4}, {statlAlt, 5}, {statSpace, 25},
             {keyAltGr, 5}, {statRWin, 4}, {statRCtrl, 5}, {statPScr, 6}};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    placeRow(rows[r], static_cast<std::int32_t>(r) * (rowHeight + kGap), rowHeight);
  }
}

void TwndSulipOnScreenKeyaboard::buildBanglaPage() {
  // With integer division, (256 − 6·4) / 7 = 33 and (716 − 15·4) / 16 = 41, so a full row of 16
  // keys is exactly 716 wide.
  const std::int32_t rowHeight = (kPageHeight - (kBanglaRows - 1) * kGap) / kBanglaRows;
  const std::int32_t keyWidth = (kPageWidth - (kBanglaColumns - 1) * kGap) / kBanglaColumns;
  // Each row's next free x position, so keys can be added to any row in any order and still pack
  // from left to right.
  std::array<std::int32_t, kBanglaRows> nextLeft{};
  auto place = [&](toolkit::Button& button, std::int32_t row, std::int32_t width) {
    auto& left = nextLeft[static_cast<std::size_t>(row)];
    button.setBounds({left, row * (rowHeight + kGap), width, rowHeight});
    left += width + kGap;
  };
  // Character keys go in first, so in row 4 the quotation-mark text keys follow the digits.
  for (const BanglaKey& design : banglaCharacterKeys()) {
    toolkit::Button& button = oksBN->add<toolkit::Button>(std::string(design.name.begin(), design.name.end()));
    button.setCaption(std::u16string(design.text));
    button.font().setSize(kBanglaFontSize);
    button.font().setName(std::u16string(kBanglaFontName));
    // Every character key is one UTF-16 unit. It is kept in the tag for sBitBtn41Click, which all
    // 73 character keys share.
    button.setTag(design.text[0]);  // the character's UTF-16 code
    button.onClick = [this, &button] { sBitBtn41Click(button); };
    place(button, design.row, keyWidth);
  }
  for (const BanglaKey& design : banglaTextKeys()) {
    toolkit::Button& button = oksBN->add<toolkit::Button>(std::string(design.name.begin(), design.name.end()));
    button.setCaption(std::u16string(design.text));
    button.font().setSize(kBanglaFontSize);
    button.font().setName(std::u16string(kBanglaFontName));
    const std::u16string text(design.text);
    // Text keys capture their own copy of the text, because a cluster cannot fit in one tag.
    button.onClick = [this, text] { typing_.typeText(text); };
    place(button, design.row, keyWidth);
  }
  const std::int32_t last = kBanglaRows - 1;
  toolkit::Button& space = oksBN->add<toolkit::Button>("sBitBtn99");
  space.setCaption(u"Space");
  space.onClick = [this] { typing_.functionKey(static_cast<std::uint16_t>(vk::kSpace)); };
  // Row 6 holds four cluster keys, then Space at 6 keys wide (266) and Enter at 2 keys wide (86).
  place(space, last, 6 * keyWidth + 5 * kGap);
  toolkit::Button& enter = oksBN->add<toolkit::Button>("sBitBtn100");
  enter.setCaption(u"Enter");
  enter.onClick = [this] { typing_.functionKey(static_cast<std::uint16_t>(vk::kReturn)); };
  place(enter, last, 2 * keyWidth + kGap);
  sBitBtn98 = &oksBN->add<toolkit::Button>("sBitBtn98");
  sBitBtn98->setCaption(u"Backspace");
  sBitBtn98->onMouseDown = [this](toolkit::MouseButton, unsigned, std::int32_t, std::int32_t) {
    backspaceMouseDown();
  };
  sBitBtn98->onMouseUp = [this](toolkit::MouseButton, unsigned, std::int32_t, std::int32_t) {
    backspaceMouseUp();
  };
  // Backspace is placed last because it takes the rest of the row. After the four clusters, Space
  // and Enter, nextLeft is 540, so it is 716 − 540 = 176 wide.
  place(*sBitBtn98, last, kPageWidth - nextLeft[static_cast<std::size_t>(last)]);
}

// Captions come from typing_'s state, which starts shifted when the system's Caps Lock is on. The
// no-activate style keeps clicks from taking the focus from the application being typed into.
void TwndSulipOnScreenKeyaboard::FormCreate() {
  setKeyLabels();
  scPageViewer3->setPageIndex(0);
  keepOnTop();
  addExStyle(platform::ws_ex::kNoActivate | platform::ws_ex::kTopmost);
}

// Only a change carrying all three flags is left alone, so the window's own keepOnTop does not
// raise it again. A drag, for example, lacks the no-move flag and brings the window back on top.
void TwndSulipOnScreenKeyaboard::afterWindowPosChanged(unsigned flags) {
  constexpr unsigned kStill = platform::swp::kNoSize | platform::swp::kNoMove | platform::swp::kNoActivate;
  if ((flags & kStill) != kStill) keepOnTop();
}

void TwndSulipOnScreenKeyaboard::setKeyLabels() {
  for (std::size_t i = 0; i < characterKeys.size(); ++i) {
    characterKeys[i]->setCaption(std::u16string(typing_.caption(i)));
  }
}

void TwndSulipOnScreenKeyaboard::btnGenClick(const toolkit::Control& sender) {
  scPageViewer3->setPageIndex(static_cast<std::int32_t>(sender.tag()));
}

void TwndSulipOnScreenKeyaboard::KBKey_KClick(const toolkit::Control& sender) {
  // The key may have released a latched Shift, so the captions are refreshed after every
  // character.
  typing_.characterKey(sender.caption());
  setKeyLabels();
}

void TwndSulipOnScreenKeyaboard::LShiftClick() {
  typing_.shiftKey();
  setKeyLabels();
}

void TwndSulipOnScreenKeyaboard::statCapsClick() {
  typing_.capsKey();
  setKeyLabels();
}

void TwndSulipOnScreenKeyaboard::sBitBtn41Click(const toolkit::Control& sender) {
  // Sends back the single code unit stored in the tag.
  typing_.typeText(std::u16string(1, static_cast<char16_t>(sender.tag())));
}

void TwndSulipOnScreenKeyaboard::backspaceMouseDown() {
  // One delete goes out at once, then the timer waits the first, longer delay before repeating.
  typing_.backspacePressed();
  bkspcTimer.setInterval(typing_.backspaceInterval());
  bkspcTimer.setEnabled(true);
}

void TwndSulipOnScreenKeyaboard::backspaceMouseUp() {
  // The timer stops and the repeat flag is cleared, so no further delete follows the release.
  typing_.backspaceReleased();
  bkspcTimer.setEnabled(false);
}

void TwndSulipOnScreenKeyaboard::bkspcTimerTimer() {
  // The interval is set only when it differs, which leaves it untouched on every tick after the
  // first repeat.
  typing_.backspaceTick();
  // After the first repeat the shorter interval takes over.
  if (bkspcTimer.interval() != typing_.backspaceInterval()) bkspcTimer.setInterval(typing_.backspaceInterval());
}

void TwndSulipOnScreenKeyaboard::FormClose() {
  // The timer is stopped first so that no tick runs for a closing window. The pointer is cleared
  // only if it names this instance.
  bkspcTimer.setEnabled(false);
  if (_wndSulipOnScreenKeyaboard == this) _wndSulipOnScreenKeyaboard = nullptr;
}

bool onScreenKeyboardOpen() { return _wndSulipOnScreenKeyaboard != nullptr; }

void openOnScreenKeyboard() {
  // A second call leaves the open keyboard as it is, so at most one is open through this function.
  if (_wndSulipOnScreenKeyaboard != nullptr) return;
  _wndSulipOnScreenKeyaboard = &toolkit::Application::current().createForm<TwndSulipOnScreenKeyaboard>();
  _wndSulipOnScreenKeyaboard->show();
  _wndSulipOnScreenKeyaboard->keepOnTop();
}

}  // namespace sulip

/*
 * Builds the suggestion window in one of two styles, fills its rows for the engines, applies a
 * chosen row to the target application, answers caret queries and keeps per-application pins. The
 * constructor builds both styles' controls, then createForm keeps one style's controls visible,
 * then the engines get their links to the window. The window is hidden and shown through its
 * opacity, not its visibility. Row changes go through the grid. A chosen row reaches the
 * application by backspaces and typed text for a fixed layout, or through commitLatinWord for the
 * phonetic one. The global window pointer, the UI Automation result and globals() are shared with
 * the placement worker and the engines.
 */
#include "ui/TwndSuggest.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>

#include "core/GlobalObjects.h"
#include "core/base/KeySender.h"
#include "core/base/TextConversions.h"
#include "platform/Services.h"
#include "platform/UIAutomation.h"
#include "platform/Windows.h"
#include "toolkit/TextMetrics.h"
#include "ui/SuggestionWindowLinks.h"

namespace sulip {

// The destructor clears this only while it still points at the window being destroyed, so a newer
// window's pointer is left alone.
TwndSuggest* _wndSuggest = nullptr;

namespace {

using toolkit::Bounds;

// The HRESULT of creating the UI Automation object; negative while there
// is none (before the window's creation and after its destruction).
constexpr std::int32_t kNotCreated = -1;
// Atomic because the GUI thread writes it at creation and destruction, while getCaretPosUIA reads
// it on the placement worker.
std::atomic<std::int32_t> uiAutomationResult{kNotCreated};

bool phoneticLayoutCurrent() { return globals().currentLayoutName == kPhoneticLayoutName; }

// An empty string that lives for the whole program, so cell can return a reference for a row the
// grid does not have.
const std::u16string kNoCell;

// Blanks and control characters, trimmed off window titles and class names.
bool blankOrControl(char16_t c) { return c <= u' ' || (c >= 0x7F && c <= 0x9F); }

// Trims both ends, so u"\t Notepad " becomes u"Notepad"; text made only of blanks becomes empty.
std::u16string trimmed(std::u16string_view text) {
  while (!text.empty() && blankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && blankOrControl(text.back())) text.remove_suffix(1);
  return std::u16string(text);
}

// Only 'a' to 'z' are shifted down by 0x20; every other character, including non-ASCII letters,
// compares unchanged.
char16_t asciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 0x20) : c; }

// The skip-list texts are ASCII, so folding ASCII letters finds them in any
// case.
bool containsIgnoringCase(std::u16string_view text, std::u16string_view part) {
  const auto found = std::search(text.begin(), text.end(), part.begin(), part.end(),
                                 [](char16_t a, char16_t b) { return asciiUpper(a) == asciiUpper(b); });
  return found != text.end();
}

// The shell's own windows, where no text is typed.
bool shellWindow(std::u16string_view title, std::u16string_view className) {
  // An empty title counts as a shell window. Names are matched anywhere inside the title or class
  // name, ignoring ASCII case.
  return title.empty() || containsIgnoringCase(title, u"Start Menu") ||
         containsIgnoringCase(title, u"Program Manager") || containsIgnoringCase(className, u"Progman") ||
         containsIgnoringCase(className, u"Shell_TrayWnd") ||
         containsIgnoringCase(className, u"Dv2ControlHost");
}

// A screen coordinate from UI Automation, truncated toward zero; empty for
// a value no screen has (not finite, or beyond 32 bits).
std::optional<std::int32_t> screenCoordinate(double value) {
  // The open bounds keep every truncated value inside int32: -2147483648.7 truncates to
  // -2147483648 and 2147483647.9 to 2147483647. NaN and the infinities fail isfinite.
  if (!std::isfinite(value) || value <= -2147483649.0 || value >= 2147483648.0) return std::nullopt;
  return static_cast<std::int32_t>(std::trunc(value));
}

// Tolerates null because the caret queries may run while no suggestion window exists.
void switchHandleCheck(TwndSuggest* window, bool on) {
  if (window != nullptr) window->handleCheck.setEnabled(on);
}

}  // namespace

// --- Creation. ---

TwndSuggest::TwndSuggest()
    : Form("wndSuggest", u"TwndSuggest",
           platform::ws_ex::kNoActivate | platform::ws_ex::kToolWindow | platform::ws_ex::kTopmost,
           Owner::desktop) {
  // Controls must exist before createForm sizes them; the links are bound last, so the engines
  // only ever reach a fully created window.
  buildControls();
  createForm();
  GlobalObjects& g = globals();
  bindSuggestionWindowLinks(g.phoneticEngine, g.fixedLayoutProcessor);
}

TwndSuggest::~TwndSuggest() {
  if (_wndSuggest == this) _wndSuggest = nullptr;
  // After destruction, worker caret queries see a negative result and skip UI Automation.
  uiAutomationResult = kNotCreated;
}

// Both styles' controls are always built; createForm decides which ones stay visible.
void TwndSuggest::buildControls() {
  using namespace toolkit;
  ParentClient = &add<Panel>("ParentClient");

  suggestionTitleBar = &ParentClient->add<Panel>("suggestionTitleBar");
  suggestionTitleBar->setVisible(false);
  btnDown = &suggestionTitleBar->add<Button>("btnDown");
  btnDown->setGlyph(Glyph::arrowDown);
  btnTop = &suggestionTitleBar->add<Button>("btnTop");
  btnTop->setGlyph(Glyph::arrowUp);
  btnFollow = &suggestionTitleBar->add<Button>("btnFollow");
  btnFollow->setGlyph(Glyph::unlock);
  CloseButton = &suggestionTitleBar->add<Button>("CloseButton");
  CloseButton->setGlyph(Glyph::close);

  InkwrightSulipWndClientArea1 = &ParentClient->add<Panel>("InkwrightSulipWndClientArea1");
  InkwrightSulipWndClientArea1->setMargins({kClientMargin, 0, kClientMargin, 0});
  dataInput = &InkwrightSulipWndClientArea1->add<Label>("dataInput");
  dataInput->setVisible(false);
  suggestions = &InkwrightSulipWndClientArea1->add<StringGrid>("suggestions");
  suggestions->setDefaultRowHeight(kRowHeight);
  suggestions->setFixedRows(0);

  vertSug = &ParentClient->add<Panel>("vertSug");
  vertSug->setVisible(false);
  s0 = &vertSug->add<Button>("s0");
  s1 = &vertSug->add<Button>("s1");
  s2 = &vertSug->add<Button>("s2");

  setMinSize(kMinWidth, 0);
  setAlphaBlend(true);
  // The window starts fully transparent; opacity 0 is what hideSuggestions and isSuggestionsShown
  // treat as hidden.
  setAlphaBlendValue(0);

  CloseButton->onClick = [this] { CloseButtonClick(); };
  btnFollow->onClick = [this] { btnFollowClick(); };
  s0->onClick = [this] { s0Click(); };
  s1->onClick = [this] { s1Click(); };
  s2->onClick = [this] { s2Click(); };
  suggestions->onMouseDown = [this](MouseButton button, unsigned, std::int32_t x, std::int32_t y) {
    suggestionsMouseDown(button, x, y);
  };
  // Both wheel handlers set handled, so the grid never scrolls by the wheel.
  suggestions->onMouseWheelDown = [this](unsigned, Point, bool& handled) {
    suggestionsMouseWheelDown(handled);
  };
  suggestions->onMouseWheelUp = [this](unsigned, Point, bool& handled) { suggestionsMouseWheelUp(handled); };
  handleCheck.onTimer = [this] { handleCheckTimer(); };
  onClose = [this](CloseAction&) { FormClose(); };
  // By default a commit goes straight to the phonetic engine, which types the difference itself.
  commitLatinWord = [](const std::string& text) { globals().phoneticEngine.setOutputAndSend(text); };
}

void TwndSuggest::createForm() {
  hide();
  setDoubleBuffered(true);
  setGlassFrame({true, 1});
  // Without the service the result stays kNotCreated, and getCaretPosUIA returns at once.
  if (platform::UIAutomation* uia = platform::services().uiAutomation) uiAutomationResult = uia->create();

  // The style is read once here and copied into globals, so later settings changes do not restyle
  // this window.
  modernSuggestionBar = globals().settings.rebootSuggestionUI;
  globals().modernSuggestionBar = modernSuggestionBar;
  suggestions->setVerticalScrollBar(false);
  // 120 + 11 = 131 pixels.
  const std::int32_t columnWidth = kMinWidth + 11;
  if (modernSuggestionBar) {
    vertSug->setVisible(true);
    dataInput->setVisible(false);
    suggestions->setVisible(false);
    setBounds({left(), top(), kModernBarWidth, kModernBarHeight});
    vertSug->setBounds({0, 0, kModernBarWidth, kModernBarHeight});
    // 360 / 3 = 120, so the buttons start at x = 0, 120 and 240.
    const std::int32_t third = kModernBarWidth / 3;
    s0->setBounds({0, 0, third, kModernBarHeight});
    s1->setBounds({third, 0, third, kModernBarHeight});
    s2->setBounds({2 * third, 0, third, kModernBarHeight});
    // The engines fill the hidden grid; the bar's buttons show its first rows.
    suggestions->changed.connect([this] { fillModernButtons(); });
    fillModernButtons();
  } else {
    suggestionTitleBar->setVisible(true);
    suggestions->setVisible(true);
    dataInput->setVisible(false);
    vertSug->setVisible(false);
    s0->setVisible(false);
    s1->setVisible(false);
    s2->setVisible(false);
    // 24 * 7 = 168 pixels of grid; the width is 4 + 131 + 4 + 2 = 141 and the window 168 + 2 + 24
    // = 194 high.
    const std::int32_t gridHeight = suggestions->defaultRowHeight() * kVisibleRows;
    const std::int32_t width = kClientMargin + columnWidth + kClientMargin + 2;
    setBounds({left(), top(), width, gridHeight + kGridTopMargin + kTitleBarHeight});
    suggestionTitleBar->setBounds({0, 0, width, kTitleBarHeight});
    // The close button takes the last 24 pixels (x = 117) and the pin button the 24 before them (x
    // = 93).
    CloseButton->setBounds({width - kTitleBarHeight, 0, kTitleBarHeight, kTitleBarHeight});
    btnFollow->setBounds({width - 2 * kTitleBarHeight, 0, kTitleBarHeight, kTitleBarHeight});
    InkwrightSulipWndClientArea1->setBounds({0, kTitleBarHeight, width, gridHeight + kGridTopMargin});
    suggestions->setBounds({kClientMargin, kGridTopMargin, columnWidth, gridHeight});
    suggestions->setDefaultColWidth(columnWidth);
  }
  // Runs after either branch, so the client panel takes whatever size that branch gave the form.
  ParentClient->setBounds({0, 0, width(), height()});
  keepOnTop();
  bringToFront();
}

void TwndSuggest::setSuggestionBarShadow(bool shadow) {
  setShadow(shadow);
  ParentClient->setFrameRadius(shadow ? 0 : 1);
  suggestions->setSelectionStyle(shadow ? toolkit::StringGrid::SelectionStyle::styled
                                        : toolkit::StringGrid::SelectionStyle::color);
}

// --- Shown or hidden. ---

void TwndSuggest::showSuggestions() { show(); }

void TwndSuggest::hideSuggestions() { setAlphaBlendValue(0); }

// A window that is visible but transparent counts as not shown.
bool TwndSuggest::isSuggestionsShown() const { return alphaBlendValue() != 0; }

void TwndSuggest::showSuggestionsIfInput() {
  // This only raises the opacity; it never lowers it when the condition fails.
  if (!dataInput->caption().empty() && globals().typingState == 1) setAlphaBlendValue(255);
}

// The timer is switched on only by getCaretPosMSAA when the focused window has no caret.
void TwndSuggest::handleCheckTimer() { hideSuggestions(); }

void TwndSuggest::CloseButtonClick() { hide(); }

void TwndSuggest::FormClose() {}

// --- Caret queries. ---

std::u16string TwndSuggest::windowTitle(platform::WindowHandle window) {
  // Only the end is trimmed here; getCaretPosMSAA also trims the start through trimmed.
  std::u16string title = platform::services().windows->title(window);
  while (!title.empty() && blankOrControl(title.back())) title.pop_back();
  return title;
}

CaretPosition TwndSuggest::getCaretPosMSAA() {
  CaretPosition position;
  platform::Windows& windows = *platform::services().windows;
  // The global is read once, so the whole query uses the same window pointer.
  TwndSuggest* self = _wndSuggest;
  const platform::WindowHandle front = windows.foregroundWindow();
  const std::optional<platform::GuiThreadInfo> info = windows.guiThreadInfo(front);
  const std::u16string className = trimmed(windows.className(front));
  const std::u16string title = trimmed(windowTitle(front));
  // The timer is switched off up front, so every early return except the no-caret one leaves it
  // off.
  switchHandleCheck(self, false);
  // A skipped window returns the defaults: left and top 0, both heights 40.
  if (shellWindow(title, className) || !info) return position;
  const std::optional<platform::Rect> caret = windows.caretLocation(info->focus);
  if (!caret) {
    // No caret object: the timer hides the window unless a placement
    // switches it off again.
    switchHandleCheck(self, true);
    return position;
  }
  switchHandleCheck(self, false);
  // Calls setForegroundWindow on the window already in front whenever it is not the suggestion
  // window, including when no suggestion window exists.
  if (self == nullptr || front != self->handle()) windows.setForegroundWindow(front);
  position.left = caret->left;
  position.top = caret->top;
  // Edges become sizes: left 100 and right 102 give a width of 2.
  position.width = caret->right - caret->left;
  position.height = caret->bottom - caret->top;
  // Taken from the thread's own caret rectangle, not from the accessibility rectangle above.
  position.caretHeight = info->caret.bottom - info->caret.top;
  return position;
}

void TwndSuggest::getCaretPosUIA(CaretPosition& position) {
  platform::Windows& windows = *platform::services().windows;
  TwndSuggest* self = _wndSuggest;
  const platform::WindowHandle front = windows.foregroundWindow();
  switchHandleCheck(self, false);
  platform::UIAutomation* uia = platform::services().uiAutomation;
  // Returning here leaves every field of position as the caller passed it.
  if (uiAutomationResult.load() < 0 || uia == nullptr) return;

  // Where no caret can be located: centred, near the screen's bottom edge.
  const auto fallbackSpot = [&] {
    const platform::Size screen = windows.screenSize();
    position.left = screen.width / 2;
    // For example, 1080 - 100 - 194 = 786 for the classic window on a 1080-pixel screen, or 980
    // with no window.
    position.top = screen.height - kFallbackBottomGap - (self != nullptr ? self->height() : 0);
  };
  const std::optional<platform::UiaFocusedElement> element = uia->focusedElement();
  if (!element || !element->hasTextPattern) {
    fallbackSpot();
  } else if (element->firstRangeRectangles && element->firstRangeRectangles->size() >= 2) {
    const std::vector<double>& numbers = *element->firstRangeRectangles;
    // A range off the screen reports an empty rectangle at the origin.
    const bool zero = std::all_of(numbers.begin(), numbers.begin() + std::min<std::size_t>(numbers.size(), 4),
                                  [](double n) { return n == 0.0; });
    const std::optional<std::int32_t> left = screenCoordinate(numbers[0]);
    const std::optional<std::int32_t> top = screenCoordinate(numbers[1]);
    if (zero) {
      fallbackSpot();
    } else if (left && top) {
      position.left = *left;
      position.top = *top;
      position.height = kUiaCaretHeight;
    }
  }
  if (self == nullptr || front != self->handle()) windows.setForegroundWindow(front);
}

// --- Pinning. ---

void TwndSuggest::togglePin() {
  platform::Windows& windows = *platform::services().windows;
  const platform::WindowHandle front = windows.foregroundWindow();
  // Nothing changes when no window is in front or the suggestion window itself is.
  if (front == 0 || front == handle()) return;
  std::int32_t pinLeft = left();
  std::int32_t pinTop = top();
  // The platform's rectangle is preferred; the form's own left and top are used only when it gives
  // none.
  if (const std::optional<platform::Rect> rect = windows.windowRect(handle())) {
    pinLeft = rect->left;
    pinTop = rect->top;
  }
  auto& pins = globals().suggestionPins;
  const auto found = pins.find(front);
  // A window with no entry, or an unpinned one, becomes pinned; a pinned one becomes unpinned.
  // Either way its stored coordinates are replaced with the current ones.
  const bool pin = found == pins.end() || !found->second.pinned;
  pins[front] = SuggestionPin{pin, pinLeft, pinTop};
  isPinned = pin;
  btnFollow->setGlyph(pin ? toolkit::Glyph::lock : toolkit::Glyph::unlock);
}

// --- Rows. ---

const std::u16string& TwndSuggest::cell(std::int32_t row) const {
  if (row < 0 || row >= rowCount()) return kNoCell;
  return suggestions->cell(0, row);
}

void TwndSuggest::setCell(std::int32_t row, std::u16string text) {
  // The limit is kClearedRows (15), not kMaxRows: writing row 5 on a two-row grid makes six rows,
  // with rows 2 to 4 empty.
  if (row < 0 || row >= kClearedRows) return;
  if (row >= rowCount()) suggestions->setRowCount(row + 1);
  suggestions->setCell(0, row, std::move(text));
}

bool TwndSuggest::setCurrentRow(std::int32_t row) {
  // -1 is accepted and clears the current row.
  if (row < -1 || row >= rowCount()) return false;
  suggestions->setRow(row);
  return true;
}

void TwndSuggest::setRowCount(std::int32_t rows) {
  // 0 becomes 1 and 20 becomes 15.
  suggestions->setRowCount(std::clamp(rows, 1, kClearedRows));
}

void TwndSuggest::clearSuggestions() {
  for (std::int32_t row = 0; row < kClearedRows; ++row) suggestions->setCell(0, row, u"");
}

void TwndSuggest::showSuggestionList(const SuggestionList& list) {
  dataInput->setCaption(list.typedWord);
  switch (list.fill) {
    case SuggestionList::Fill::keep:
      break;
    // Rebuilds through addSuggestion, so rows past kMaxRows are dropped. Exact sets the count
    // first and is capped at 15; an empty list still leaves one row.
    case SuggestionList::Fill::append:
      clearSuggestions();
      for (const std::u16string& row : list.rows) addSuggestion(row);
      break;
    case SuggestionList::Fill::exact:
      clearSuggestions();
      setRowCount(static_cast<std::int32_t>(list.rows.size()));
      for (std::size_t row = 0; row < list.rows.size(); ++row) setCell(static_cast<std::int32_t>(row), list.rows[row]);
      break;
  }
  // An index the grid lacks is ignored by setCurrentRow.
  if (list.selectedRow) setCurrentRow(*list.selectedRow);
}

void TwndSuggest::showFixedSuggestionList(const SuggestionList& list) {
  dataInput->setCaption(list.typedWord);
  typedWord = list.typedWord;
  clearSuggestions();
  // The typed word goes through UTF-8 and back via the string_view overload to take the first
  // empty row.
  addSuggestion(toUtf8(list.typedWord));
  // Without a typed word the list's rows and selected row are ignored.
  if (dataInput->caption().empty()) return;
  if (list.rows.empty()) {
    // Clearing again also empties the typed word's row added just above.
    clearSuggestions();
    hideSuggestions();
  } else {
    for (const std::u16string& row : list.rows) addSuggestion(row);
    refreshSuggestionBar();
    showSuggestionsIfInput();
    showSuggestions();
    bringToFront();
  }
  if (list.selectedRow) setCurrentRow(*list.selectedRow);
}

void TwndSuggest::addSuggestion(std::string_view utf8) { addSuggestion(toUtf16(utf8)); }

void TwndSuggest::addSuggestion(std::u16string text) {
  while (rowCount() > 1 && cell(rowCount() - 1).empty()) suggestions->setRowCount(rowCount() - 1);

  for (std::int32_t row = 0; row < rowCount(); ++row) {
    if (cell(row).empty()) {
      suggestions->setCell(0, row, std::move(text));
      return;
    }
  }
  // With twelve rows and none empty, the text is dropped.
  if (rowCount() < kMaxRows) {
    suggestions->setRowCount(rowCount() + 1);
    suggestions->setCell(0, rowCount() - 1, std::move(text));
  }
}

void TwndSuggest::fitSuggestionWidth() {
  setDoubleBuffered(true);
  std::int32_t widest = 0;
  for (std::int32_t row = 0; row < rowCount(); ++row) {
    widest = std::max(widest, scaleInt(toolkit::textWidth(suggestions->font(), cell(row))));
  }
  // Each width is scaled once, as measured; scaling the widest again would
  // make the window too wide at every scale above 100 %.
  const std::int32_t columnWidth = std::max(widest + kColumnPadding, minWidth() + 11);
  suggestions->setDefaultColWidth(columnWidth);
  // The modern bar keeps the width it was created with: fitted to the
  // hidden list's column it would cut its own buttons off.
  if (modernSuggestionBar) return;
  const toolkit::Margins& margins = InkwrightSulipWndClientArea1->margins();
  // With the 4-pixel margins, a 236 column gives a window 4 + 236 + 4 + 2 = 246 wide.
  const std::int32_t width = margins.left + columnWidth + margins.right + 2;
  setWidth(width);
  ParentClient->setWidth(width);
  suggestionTitleBar->setWidth(width);
  InkwrightSulipWndClientArea1->setWidth(width);
  suggestions->setWidth(columnWidth);
}

// --- Selection. ---

void TwndSuggest::selectSuggestion(std::int32_t row) {
  // An out-of-range row keeps the current row, which is still applied below.
  if (row >= 0 && row < rowCount()) suggestions->setRow(row);
  const bool phonetic = phoneticLayoutCurrent();
  // Modern with phonetic commits through the engine. Modern with a fixed layout, or classic with
  // one, types the row. Classic with phonetic applies nothing here.
  if (modernSuggestionBar && phonetic) {
    applyPhoneticRow();
  } else if (modernSuggestionBar || !phonetic) {
    fixedSuggestionsClick();
  }
  dataInput->font().setColor(toolkit::colors::kBtnText);
}

void TwndSuggest::applyPhoneticRow() {
  // Typing the row over the session's own text, as fixedSuggestionsClick
  // would, leaves both in the application and the session unaware of it.
  const std::vector<std::string>& rows = globals().phoneticEngine.candidates;
  const std::int32_t row = currentRow();
  // Indexes the engine's candidate list, not the grid's cells; a row beyond that list does
  // nothing.
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return;
  if (commitLatinWord) commitLatinWord(std::string(rows[static_cast<std::size_t>(row)]));
}

void TwndSuggest::modernButtonClick(std::int32_t button) {
  const std::int32_t row = firstModernRow() + button;
  if (cell(row).empty()) return;
  selectSuggestion(row);
}

std::int32_t TwndSuggest::firstModernRow() const {
  // Three rows at a time, so that a choice moved on past the third row is
  // still seen.
  const std::int32_t row = currentRow();
  // For example, current row 7 gives 7 - 1 = 6, so the buttons show rows 6, 7 and 8; no current
  // row gives 0.
  return row < 0 ? 0 : row - row % 3;
}

void TwndSuggest::fillModernButtons() {
  toolkit::Button* buttons[] = {s0, s1, s2};
  const std::int32_t first = firstModernRow();
  for (std::int32_t i = 0; i < 3; ++i) {
    const std::int32_t row = first + i;
    buttons[i]->setCaption(cell(row));
    // A button whose row is empty is disabled and never held down.
    buttons[i]->setEnabled(!cell(row).empty());
    buttons[i]->setDown(row == currentRow() && !cell(row).empty());
  }
}

void TwndSuggest::syncSuggestionRow() {
  GlobalObjects& g = globals();
  const bool phonetic = phoneticLayoutCurrent();
  // An index the grid lacks keeps the current row rather than failing
  // inside the keyboard hook.
  setCurrentRow(phonetic ? g.phoneticEngine.selectedRow : g.fixedLayoutProcessor.selectedSuggestion);
  // Only a fixed layout types the row here; a phonetic selection only moves the grid.
  if (!phonetic) fixedSuggestionsClick();
}

void TwndSuggest::syncSuggestionRowOrCommit() {
  GlobalObjects& g = globals();
  const bool phonetic = phoneticLayoutCurrent();
  setCurrentRow(phonetic ? g.phoneticEngine.selectedRow : g.fixedLayoutProcessor.selectedSuggestion);
  if (modernSuggestionBar) {
    // With no current row the engine's Latin word is committed in place of a suggestion.
    if (currentRow() < 0 && phonetic) {
      if (commitLatinWord) commitLatinWord(std::string(g.phoneticEngine.latinWord));
    } else if (phonetic) {
      applyPhoneticRow();
    } else {
      fixedSuggestionsClick();
    }
  }
  if (!phonetic) fixedSuggestionsClick();
}

void TwndSuggest::fixedSuggestionsClick() {
  const std::int32_t row = currentRow();
  // With no current row nothing is applied or told to the engine.
  if (row < 0) return;
  appliedWord = cell(row);
  // The engine learns the applied word even when no typed word is shown; only the typing below is
  // skipped then.
  globals().fixedLayoutProcessor.takeAppliedSuggestion(appliedWord);
  if (dataInput->caption().empty()) return;

  // For example, typed "abcd" and applied "abxy" share 2 characters: 2 backspaces are sent, then
  // "xy". Typed "abc" and applied "ab" send 1 backspace and no text.
  const auto [typedEnd, appliedEnd] =
      std::mismatch(typedWord.begin(), typedWord.end(), appliedWord.begin(), appliedWord.end());
  const auto common = static_cast<std::size_t>(typedEnd - typedWord.begin());
  const auto erase = static_cast<std::int32_t>(typedWord.size() - common);
  if (erase > 0) sendBackspaces(erase);
  sendText(std::u16string_view(appliedWord).substr(common));
  // Keeping typedWord equal to what now stands in the application lets the next choice erase only
  // what differs.
  typedWord = appliedWord;
}

void TwndSuggest::suggestionsMouseDown(MouseButton button, std::int32_t, std::int32_t y) {
  if (button != MouseButton::left) return;
  // With no fixed rows the threshold is 0, so only a negative y is ignored here.
  if (y < suggestions->fixedRows() * suggestions->defaultRowHeight()) return;
  // The row under the pointer, counting the rows scrolled off the top.
  const std::int32_t row = suggestions->rowAt(y);
  GlobalObjects& g = globals();
  // Out-of-range or empty rows are ignored; after that, a fixed layout ignores the press
  // altogether.
  if (row < 0 || row >= rowCount() || cell(row).empty()) return;
  if (!phoneticLayoutCurrent()) return;
  // Only the engine's choice changes here; the grid's current row is left as it is.
  g.phoneticEngine.chooseRow(row);
}

}  // namespace sulip

#include "ui/TwndSuggest.h"

#include <algorithm>
#include <optional>

#include "core/GlobalObjects.h"
#include "core/KeySender.h"
#include "core/TextConversions.h"
#include "platform/Services.h"
#include "platform/Windows.h"

namespace sulip {

TwndSuggest* _wndSuggest = nullptr;

namespace {

bool phoneticLayoutCurrent() { return globals().currentLayoutName == kPhoneticLayoutName; }

const std::u16string kNoCell;

// Blanks and control characters, trimmed off window titles and class names.
bool blankOrControl(char16_t c) { return c <= u' ' || (c >= 0x7F && c <= 0x9F); }

std::u16string trimmed(std::u16string_view text) {
  while (!text.empty() && blankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && blankOrControl(text.back())) text.remove_suffix(1);
  return std::u16string(text);
}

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
  return title.empty() || containsIgnoringCase(title, u"Start Menu") ||
         containsIgnoringCase(title, u"Program Manager") || containsIgnoringCase(className, u"Progman") ||
         containsIgnoringCase(className, u"Shell_TrayWnd") || containsIgnoringCase(className, u"Dv2ControlHost");
}

}  // namespace

TwndSuggest::TwndSuggest() : modernSuggestionBar(globals().settings.rebootSuggestionUI) {
  globals().modernSuggestionBar = modernSuggestionBar;
  // Until the drawing side measures in the grid's font: an average Bangla
  // glyph of the default font.
  textWidth = [](std::u16string_view text) { return static_cast<std::int32_t>(text.size()) * 9; };
  // Seven rows visible in the classic list (the title bar is part of the
  // drawing); further rows are reached by moving the selection.
  height = defaultRowHeight * 7;
  commitLatinWord = [](const std::string& text) { globals().phoneticEngine.setOutputAndSend(text); };
}

// --- Shown or hidden. ---

void TwndSuggest::showSuggestions() { visible = true; }

void TwndSuggest::hideSuggestions() { alphaBlendValue = 0; }

bool TwndSuggest::isSuggestionsShown() const { return alphaBlendValue != 0; }

void TwndSuggest::showSuggestionsIfInput() {
  if (!dataInput.empty() && globals().typingState == 1) alphaBlendValue = 255;
}

void TwndSuggest::handleCheckTimer() { hideSuggestions(); }

void TwndSuggest::CloseButtonClick() { visible = false; }

// --- Caret queries. ---

CaretPosition TwndSuggest::getCaretPosMSAA() {
  CaretPosition position;
  platform::Windows& windows = *platform::services().windows;
  const platform::WindowHandle front = windows.foregroundWindow();
  const std::optional<platform::GuiThreadInfo> info = windows.guiThreadInfo(front);
  if (shellWindow(trimmed(windows.title(front)), trimmed(windows.className(front))) || !info) return position;
  const std::optional<platform::Rect> caret = windows.caretLocation(info->focus);
  if (!caret) return position;
  position.left = caret->left;
  position.top = caret->top;
  position.width = caret->right - caret->left;
  position.height = caret->bottom - caret->top;
  position.caretHeight = info->caret.bottom - info->caret.top;
  return position;
}

void TwndSuggest::getCaretPosUIA(CaretPosition&) {}

// --- Rows. ---

const std::u16string& TwndSuggest::cell(std::int32_t row) const {
  if (row < 0 || row >= rowCount()) return kNoCell;
  return cells_[static_cast<std::size_t>(row)];
}

void TwndSuggest::setCell(std::int32_t row, std::u16string text) {
  if (row < 0 || row >= kClearedRows) return;
  if (row >= rowCount()) cells_.resize(static_cast<std::size_t>(row) + 1);
  cells_[static_cast<std::size_t>(row)] = std::move(text);
}

bool TwndSuggest::setCurrentRow(std::int32_t row) {
  if (row < -1 || row >= rowCount()) return false;
  currentRow_ = row;
  return true;
}

void TwndSuggest::setRowCount(std::int32_t rows) {
  cells_.resize(static_cast<std::size_t>(std::clamp(rows, 1, kClearedRows)));
  currentRow_ = std::min(currentRow_, rowCount() - 1);
}

void TwndSuggest::clearSuggestions() {
  for (auto& text : cells_) text.clear();
}

void TwndSuggest::addSuggestion(std::string_view utf8) {
  while (cells_.size() > 1 && cells_.back().empty()) cells_.pop_back();
  // A grid keeps its current row inside its rows.
  currentRow_ = std::min(currentRow_, rowCount() - 1);

  std::u16string text = toUtf16(utf8);
  for (auto& existing : cells_) {
    if (existing.empty()) {
      existing = std::move(text);
      return;
    }
  }
  if (rowCount() < kMaxRows) cells_.push_back(std::move(text));
}

std::int32_t TwndSuggest::scaleInt(std::int32_t value) const {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(value) * scalePercent / 100);
}

void TwndSuggest::fitSuggestionWidth() {
  std::int32_t widest = 0;
  for (const auto& text : cells_) widest = std::max(widest, scaleInt(textWidth ? textWidth(text) : 0));
  // The width is scaled a second time, as the window always has.
  defaultColWidth = std::max(scaleInt(widest) + kColumnPadding, minWidthConstraint + 11);
  width = clientLeftMargin + defaultColWidth + clientRightMargin + 2;
}

// --- Selection. ---

void TwndSuggest::selectSuggestion(std::int32_t row) {
  if (row >= 0 && row < rowCount()) currentRow_ = row;
  const bool phonetic = phoneticLayoutCurrent();
  if (modernSuggestionBar && phonetic) {
    applyPhoneticRow();
  } else if (modernSuggestionBar || !phonetic) {
    fixedSuggestionsClick();
  }
  dataInputHighlighted = true;
}

void TwndSuggest::applyPhoneticRow() {
  // Typing the row over the session's own text, as fixedSuggestionsClick
  // would, leaves both in the application and the session unaware of it.
  const std::vector<std::string>& rows = globals().phoneticEngine.candidates;
  if (currentRow_ < 0 || static_cast<std::size_t>(currentRow_) >= rows.size()) return;
  if (commitLatinWord) commitLatinWord(std::string(rows[static_cast<std::size_t>(currentRow_)]));
}

void TwndSuggest::syncSuggestionRow() {
  GlobalObjects& g = globals();
  const bool phonetic = phoneticLayoutCurrent();
  // An index the grid lacks keeps the current row rather than failing
  // inside the keyboard hook.
  setCurrentRow(phonetic ? g.phoneticEngine.selectedRow : g.fixedLayoutProcessor.selectedSuggestion);
  if (!phonetic) fixedSuggestionsClick();
}

void TwndSuggest::syncSuggestionRowOrCommit() {
  GlobalObjects& g = globals();
  const bool phonetic = phoneticLayoutCurrent();
  setCurrentRow(phonetic ? g.phoneticEngine.selectedRow : g.fixedLayoutProcessor.selectedSuggestion);
  if (modernSuggestionBar) {
    if (currentRow_ < 0 && phonetic) {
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
  if (currentRow_ < 0) return;
  appliedWord = cell(currentRow_);
  globals().fixedLayoutProcessor.currentWord = appliedWord;
  if (dataInput.empty()) return;

  const auto [typedEnd, appliedEnd] =
      std::mismatch(typedWord.begin(), typedWord.end(), appliedWord.begin(), appliedWord.end());
  const auto common = static_cast<std::size_t>(typedEnd - typedWord.begin());
  const auto erase = static_cast<std::int32_t>(typedWord.size() - common);
  if (erase > 0) sendBackspaces(erase);
  sendText(std::u16string_view(appliedWord).substr(common));
  typedWord = appliedWord;
}

void TwndSuggest::suggestionsMouseDown(MouseButton button, std::int32_t, std::int32_t y) {
  if (button != MouseButton::left || defaultRowHeight <= 0) return;
  const std::int32_t offset = y - fixedRows * defaultRowHeight;
  if (offset < 0) return;
  const std::int32_t row = offset / defaultRowHeight;
  GlobalObjects& g = globals();
  if (row >= rowCount() || cell(row).empty()) return;
  if (static_cast<std::size_t>(row) >= g.phoneticEngine.candidates.size()) return;
  if (!phoneticLayoutCurrent()) return;
  g.phoneticEngine.selectedRow = row;
  g.phoneticEngine.output = g.phoneticEngine.candidates[static_cast<std::size_t>(row)];
}

}  // namespace sulip

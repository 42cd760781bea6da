#pragma once
// The suggestion window: the rows offered for the word being typed, the row
// selected among them, and the word as it stands in the target application.
//
// This is the window's state and the operations the typing engines call on
// it; drawing it is left to the toolkit's drawing side, which reads the
// fields below. The window never takes the keyboard focus, so everything it
// types goes to the application being typed into.
//
// All operations run on the GUI thread, except the two caret queries, which
// touch no state of the window and ask only the platform, so that the
// placement worker can ask them.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sulip {

// Where the caret of the application in front stands, in screen pixels.
// Fields a query does not reach keep their values; the height fields start
// at the caret height that the placement assumes when none is known.
struct CaretPosition {
  static constexpr std::int32_t kAssumedHeight = 40;

  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = kAssumedHeight;
  std::int32_t caretHeight = kAssumedHeight;  // of the focus window's thread
};

class TwndSuggest {
 public:
  // The grid shows the typed word and at most eleven suggestions.
  static constexpr std::int32_t kMaxRows = 12;
  // clearSuggestions empties this many rows, more than the grid ever holds.
  static constexpr std::int32_t kClearedRows = 15;
  // The column's width beyond its widest text.
  static constexpr std::int32_t kColumnPadding = 36;

  enum class MouseButton { left, right, middle };

  // Takes the style (modern bar or classic list) from the live settings,
  // as the window does once at creation.
  TwndSuggest();
  TwndSuggest(const TwndSuggest&) = delete;
  TwndSuggest& operator=(const TwndSuggest&) = delete;

  // --- Shown or hidden. ---

  // Makes the window visible; whether it is seen also depends on its
  // opacity.
  void showSuggestions();
  // Makes the window transparent; it stays visible and in place.
  void hideSuggestions();
  bool isSuggestionsShown() const;
  // Opaque again, but only while there is a typed word and Bangla typing is on.
  void showSuggestionsIfInput();
  // A tick of the window's check timer: hides it like hideSuggestions.
  void handleCheckTimer();
  // The close button: no longer visible.
  void CloseButtonClick();

  // --- Rows. ---

  // Empties the cells of the first kClearedRows rows; the row count stays.
  void clearSuggestions();
  // Puts a UTF-8 text into the first empty row after trimming empty rows off
  // the end, adding a row when none is empty; a text beyond kMaxRows rows is
  // dropped.
  void addSuggestion(std::string_view utf8);
  // Sizes the column to the widest row and the window to the column.
  void fitSuggestionWidth();

  // --- Selection. ---

  // Makes `row` current when the grid has it; then, in the modern bar or
  // with a fixed layout, applies the current row.
  void selectSuggestion(std::int32_t row);
  // Copies the selection of the engine in force into the grid; with a fixed
  // layout, applies it.
  void syncSuggestionRow();
  // As syncSuggestionRow; in the modern bar with the phonetic layout and no
  // current row, the typed Latin word is committed instead.
  void syncSuggestionRowOrCommit();
  // Replaces the typed word in the target application by the current row:
  // erases what follows the common beginning and types the rest.
  void fixedSuggestionsClick();
  // Sets the grid's row count; new rows are empty, the current row stays
  // inside the grid.
  void setRowCount(std::int32_t rows);
  // Kept as operations that the engines call; they change nothing.
  void refreshSuggestionBar() {}
  void suggestionRowChanged(std::int32_t) {}

  // A mouse press on the grid at (x, y) in the grid's pixels: with the
  // phonetic layout, a left press on a filled row makes it the engine's
  // pending choice.
  void suggestionsMouseDown(MouseButton button, std::int32_t x, std::int32_t y);

  // --- Caret queries; safe on any thread. ---

  // The caret of the application in front, through its accessibility caret
  // object. The shell's own windows (task bar, desktop, Start menu) and
  // windows without a title are skipped, as is a window without a caret:
  // then left and top are 0.
  static CaretPosition getCaretPosMSAA();
  // Overwrites what UI Automation finds for the focused element. The
  // desktop behind the platform layer offers no UI Automation object, so
  // the record keeps what the accessibility query gave.
  static void getCaretPosUIA(CaretPosition& position);

  // --- The grid. ---

  std::int32_t rowCount() const { return static_cast<std::int32_t>(cells_.size()); }
  // The text of a row; "" for a row the grid does not have.
  const std::u16string& cell(std::int32_t row) const;
  // Writes a cell directly, as the phonetic session does for its number
  // words; a row beyond the grid is added with empty rows before it, up to
  // kClearedRows.
  void setCell(std::int32_t row, std::u16string text);
  // -1 for none.
  std::int32_t currentRow() const { return currentRow_; }
  // Makes `row` current when the grid has it (or -1); otherwise, where the
  // grid would fail, leaves the current row as it is and returns false.
  bool setCurrentRow(std::int32_t row);

  // --- State the engines and the drawing side read and write. ---

  std::u16string appliedWord;      // the suggestion applied last
  std::u16string typedWord;        // what stands in the application for the word
  bool isPinned = false;
  std::u16string dataInput;        // the hidden label: the word being typed
  bool dataInputHighlighted = false;  // its colour was set to the button-text colour
  bool modernSuggestionBar = false;   // the style, fixed at creation

  bool visible = false;
  // The check timer that hides the window on each tick; every placement
  // leaves it off.
  bool handleCheckEnabled = false;
  std::uint8_t alphaBlendValue = 0;  // 0: transparent

  // Sizes in pixels, at 100 % scaling unless scaled.
  std::int32_t scalePercent = 100;
  std::int32_t defaultRowHeight = 24;
  std::int32_t fixedRows = 0;
  std::int32_t defaultColWidth = 0;
  std::int32_t minWidthConstraint = 120;
  std::int32_t clientLeftMargin = 4;
  std::int32_t clientRightMargin = 4;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t vertSugHeight = 40;  // the modern bar's panel
  // The width of a text in the grid's font; the drawing side replaces the
  // estimate.
  std::function<std::int32_t(std::u16string_view)> textWidth;

  // The phonetic session's PhoneticEngine::setOutputAndSend: makes a text
  // the word's output and types the difference to what the session typed.
  // The modern bar commits the typed Latin word and applies a chosen row
  // through it, so that the session's record of what it typed stays true.
  std::function<void(const std::string& text)> commitLatinWord;

 private:
  std::int32_t scaleInt(std::int32_t value) const;
  // The modern bar with the phonetic layout: the current row becomes the
  // phonetic session's output.
  void applyPhoneticRow();

  std::vector<std::u16string> cells_{1};
  std::int32_t currentRow_ = 0;
};

// The one suggestion window, set by its creator; null while there is none.
// The engines and the placement worker reach the window through it.
extern TwndSuggest* _wndSuggest;

}  // namespace sulip

#pragma once
// The suggestion window: the rows offered for the word being typed, the row
// selected among them, the word as it stands in the target application,
// the caret queries that place the window and the pin that fixes its place
// per application.
//
// A form of the toolkit: the drawing side shows its controls; the engines
// reach the operations below through the links the window binds when it is
// made (ui/SuggestionWindowLinks.h), and the window hands choices back
// through the engines' own operations. The window never takes the keyboard focus, so
// everything it types goes to the application being typed into.
//
// All operations run on the GUI thread, except the two caret queries,
// which the placement worker calls: they ask only the platform, and touch
// the window only through its timer switch (thread-safe) and its handle
// and height.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/base/SuggestionList.h"
#include "platform/Windows.h"
#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/StringGrid.h"
#include "toolkit/Timer.h"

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

class TwndSuggest : public toolkit::Form {
 public:
  // The grid shows the typed word and at most eleven suggestions.
  static constexpr std::int32_t kMaxRows = 12;
  // clearSuggestions empties this many rows, more than the grid ever holds.
  static constexpr std::int32_t kClearedRows = 15;
  // The column's width beyond its widest text.
  static constexpr std::int32_t kColumnPadding = 36;
  // The window's design: rows, title bar, margins, the modern bar.
  static constexpr std::int32_t kRowHeight = 24;
  static constexpr std::int32_t kVisibleRows = 7;
  static constexpr std::int32_t kTitleBarHeight = 24;
  static constexpr std::int32_t kGridTopMargin = 2;
  static constexpr std::int32_t kClientMargin = 4;
  static constexpr std::int32_t kMinWidth = 120;
  static constexpr std::int32_t kModernBarHeight = 40;
  static constexpr std::int32_t kModernBarWidth = 360;
  static constexpr std::uint32_t kHandleCheckInterval = 1000;
  // The caret height the UI Automation query reports.
  static constexpr std::int32_t kUiaCaretHeight = 40;
  // How far above the screen's bottom edge the fallback spot stands.
  static constexpr std::int32_t kFallbackBottomGap = 100;

  using MouseButton = toolkit::MouseButton;

  // Builds the form (both styles' controls) and runs its creation: hidden,
  // double-buffered, a glass frame of one pixel at the top, the UI
  // Automation object created, the style (modern bar or classic list) taken
  // from the live settings, and the window put on top of the topmost band.
  // The engines of the live global objects get their links to the window.
  TwndSuggest();
  ~TwndSuggest() override;

  // The start-up's look: with a shadow, frame radius 0 and the style's
  // selection; without, frame radius 1 and a colour selection.
  void setSuggestionBarShadow(bool shadow);

  // --- Shown or hidden. ---

  // Makes the window visible; whether it is seen also depends on its
  // opacity.
  void showSuggestions();
  // Makes the window transparent; it stays visible and in place.
  void hideSuggestions();
  bool isSuggestionsShown() const;
  // Opaque again, but only while there is a typed word and Bangla typing is on.
  void showSuggestionsIfInput();
  // A tick of handleCheck: hides the window like hideSuggestions.
  void handleCheckTimer();
  // The close button: no longer visible.
  void CloseButtonClick();
  // The form's close handler: the window's use of COM ends (nothing to do
  // on this desktop).
  void FormClose();

  // --- Rows. ---

  // Empties the cells of the first kClearedRows rows; the row count stays.
  void clearSuggestions();
  // Puts a UTF-8 text into the first empty row after trimming empty rows off
  // the end, adding a row when none is empty; a text beyond kMaxRows rows is
  // dropped.
  void addSuggestion(std::string_view utf8);
  // The same for a text already in UTF-16.
  void addSuggestion(std::u16string text);
  // The phonetic session's search: the typed word as the caption, then the
  // rows as the list's fill says, then its selected row, if any.
  void showSuggestionList(const SuggestionList& list);
  // The fixed layout's search: the typed word (also what stands in the
  // application for it) as the caption and the first row; for a word, the
  // rows found after it and the window shown, or no rows and the window
  // hidden when none were found; then the list's selected row, if any.
  void showFixedSuggestionList(const SuggestionList& list);
  // Sizes the column to the widest row in the grid's font and the window
  // to the column, at the form's scale.
  void fitSuggestionWidth();

  // --- Selection. ---

  // Makes `row` current when the grid has it; then, in the modern bar or
  // with a fixed layout, applies the current row; the typed word's label
  // takes the button-text colour.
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
  // Sets the grid's row count (at least 1, at most kClearedRows); the
  // current row stays inside the grid.
  void setRowCount(std::int32_t rows);
  // Kept as operations that the engines' links call; they change nothing.
  void refreshSuggestionBar() {}
  void suggestionRowChanged(std::int32_t) {}

  // A mouse press on the grid at (x, y) in the grid's pixels: with the
  // phonetic layout, a left press on a filled row makes it the engine's
  // pending choice. The row is the one under the pointer, also when the
  // grid is scrolled.
  void suggestionsMouseDown(MouseButton button, std::int32_t x, std::int32_t y);
  // The wheel never scrolls the grid.
  void suggestionsMouseWheelDown(bool& handled) { handled = true; }
  void suggestionsMouseWheelUp(bool& handled) { handled = true; }
  // The modern bar's three buttons show the three rows around the current
  // one (rows 0 to 2 while none is current) and choose their row.
  void s0Click() { modernButtonClick(0); }
  void s1Click() { modernButtonClick(1); }
  void s2Click() { modernButtonClick(2); }

  // --- Caret queries; safe on any thread. ---

  // The caret of the application in front, through its accessibility caret
  // object. The shell's own windows (task bar, desktop, Start menu) and
  // windows without a title are skipped, as is a window without a caret:
  // then left and top are 0 (and handleCheck is switched on for the
  // latter).
  static CaretPosition getCaretPosMSAA();
  // Overwrites from UI Automation what it finds for the focused element:
  // the first selection's character rectangle (left, top, and height 40);
  // without a focused element, a text pattern or a usable rectangle, the
  // spot centred near the screen's bottom edge.
  static void getCaretPosUIA(CaretPosition& position);
  // A window's title without trailing blanks and control characters.
  static std::u16string windowTitle(platform::WindowHandle window);

  // --- Pinning. ---

  // Pins the window where it stands for the application in front, or
  // unpins it; the pin button shows a closed lock while pinned.
  void togglePin();
  void btnFollowClick() { togglePin(); }

  // --- The grid. ---

  std::int32_t rowCount() const { return suggestions->rowCount(); }
  // The text of a row; "" for a row the grid does not have.
  const std::u16string& cell(std::int32_t row) const;
  // Writes a cell directly, as the phonetic session's number words are
  // drawn; a row beyond the grid is added with empty rows before it, up to
  // kClearedRows.
  void setCell(std::int32_t row, std::u16string text);
  // -1 for none.
  std::int32_t currentRow() const { return suggestions->row(); }
  // Makes `row` current when the grid has it (or -1); otherwise, where the
  // grid would fail, leaves the current row as it is and returns false.
  bool setCurrentRow(std::int32_t row);

  // --- Components (owned by the form). ---

  toolkit::Timer handleCheck{"handleCheck", kHandleCheckInterval, false};
  toolkit::Panel* ParentClient;
  toolkit::Panel* suggestionTitleBar;
  toolkit::Panel* InkwrightSulipWndClientArea1;
  toolkit::Button* CloseButton;
  toolkit::Button* btnFollow;
  toolkit::Button* btnTop;
  toolkit::Button* btnDown;
  toolkit::Label* dataInput;  // hidden; its caption is the word being typed
  toolkit::Panel* vertSug;    // the modern bar
  toolkit::Button* s0;
  toolkit::Button* s1;
  toolkit::Button* s2;
  toolkit::StringGrid* suggestions;

  // --- Own state. ---

  std::u16string appliedWord;        // the suggestion applied last
  std::u16string typedWord;          // what stands in the application for the word
  bool isPinned = false;             // as the last togglePin left it
  bool modernSuggestionBar = false;  // the style, fixed at creation

  // The phonetic session's PhoneticEngine::setOutputAndSend: makes a text
  // the word's output and types the difference to what the session typed.
  // The modern bar commits the typed Latin word and applies a chosen row
  // through it, so that the session's record of what it typed stays true.
  std::function<void(const std::string& text)> commitLatinWord;

 private:
  void buildControls();
  void createForm();
  // The modern bar with the phonetic layout: the current row becomes the
  // phonetic session's output.
  void applyPhoneticRow();
  void modernButtonClick(std::int32_t button);
  // The row the modern bar's first button shows.
  std::int32_t firstModernRow() const;
  // The modern bar's buttons show their rows, the current one held down.
  void fillModernButtons();
};

// The one suggestion window, set by its creator; null while there is none.
// The engines' links and the placement worker reach the window through it.
extern TwndSuggest* _wndSuggest;

}  // namespace sulip

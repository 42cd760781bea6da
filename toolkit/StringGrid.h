#pragma once
// A grid of text cells (TStringGrid): rows of a fixed default height, the
// first fixedRows of them fixed at the top, a current row (-1 for none) and
// a top row for scrolling.
//
// Cells are stored apart from the row count, as the class library does: a
// cell may be written beyond RowCount and shows once the grid grows to it;
// shrinking the grid drops the cells of the rows it loses.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "toolkit/Control.h"

namespace sulip::toolkit {

class StringGrid : public Control {
 public:
  // standard: the class library's; color: a flat colour bar; styled: the
  // style's own selection drawing.
  enum class SelectionStyle { standard, color, styled };
  using SelectCellHandler = std::function<void(std::int32_t col, std::int32_t row, bool& canSelect)>;

  explicit StringGrid(std::string name = {});
  std::string_view kind() const override { return "StringGrid"; }

  std::int32_t colCount() const { return colCount_; }
  void setColCount(std::int32_t cols);
  std::int32_t rowCount() const { return rowCount_; }
  // At least one row; the current and top rows are kept inside the grid.
  void setRowCount(std::int32_t rows);
  std::int32_t fixedRows() const { return fixedRows_; }
  void setFixedRows(std::int32_t rows);
  std::int32_t defaultRowHeight() const { return defaultRowHeight_; }
  void setDefaultRowHeight(std::int32_t height);
  std::int32_t defaultColWidth() const { return defaultColWidth_; }
  void setDefaultColWidth(std::int32_t width);
  // The rows and the column grow with the grid.
  void changeScale(std::int32_t to, std::int32_t from) override;

  // "" for a cell never written. Negative indexes read as "".
  const std::u16string& cell(std::int32_t col, std::int32_t row) const;
  // Negative indexes are ignored.
  void setCell(std::int32_t col, std::int32_t row, std::u16string text);

  // The current row, -1 for none.
  std::int32_t row() const { return row_; }
  // std::out_of_range for a row outside [-1, rowCount), as the grid's
  // index error.
  void setRow(std::int32_t row);

  // The first scrollable row shown below the fixed rows.
  std::int32_t topRow() const { return topRow_; }
  // Clamped into [fixedRows, rowCount - 1].
  void setTopRow(std::int32_t row);
  // How many scrollable rows fit below the fixed rows.
  std::int32_t visibleRowCount() const;

  // The cell's rectangle in the grid's pixels; an empty rectangle for a
  // cell out of view (scrolled off or beyond the rows).
  Rect cellRect(std::int32_t col, std::int32_t row) const;
  // The row under a point in the grid's pixels, counting the scrolled-off
  // rows; -1 above the rows or below the last one.
  std::int32_t rowAt(std::int32_t y) const;

  bool verticalScrollBar() const { return verticalScrollBar_; }
  void setVerticalScrollBar(bool shown);
  SelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(SelectionStyle style);

  // Asked before the user's selection moves; a handler may refuse it.
  SelectCellHandler onSelectCell;

  // From the user: picks a row (the click on it); a refused, disabled or
  // out-of-range choice changes nothing. Returns whether the row changed.
  bool selectRow(std::int32_t row);

 private:
  std::int32_t colCount_ = 1;
  std::int32_t rowCount_ = 1;
  std::int32_t fixedRows_ = 0;
  std::int32_t defaultRowHeight_ = 24;
  std::int32_t defaultColWidth_ = 64;
  std::int32_t row_ = 0;
  std::int32_t topRow_ = 0;
  bool verticalScrollBar_ = true;
  SelectionStyle selectionStyle_ = SelectionStyle::standard;
  std::map<std::pair<std::int32_t, std::int32_t>, std::u16string> cells_;  // (row, col)
};

}  // namespace sulip::toolkit

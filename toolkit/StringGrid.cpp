/*
 * Keeps a text grid's column and row counts, cells, current row and scroll position within each
 * other's bounds, and calls notifyChanged only on a real change. Cells live in a map keyed by
 * (row, col), ordered by row first, so a shrinking row count drops every later row with one range
 * erase. Pixel geometry gives every row the default height: the fixed rows take the top slots, and
 * the rows from topRow on follow them. selectRow is the user's path: it asks onSelectCell, then
 * calls setRow, which scrolls the new row into view.
 */
#include "toolkit/StringGrid.h"

#include <algorithm>
#include <stdexcept>

#include "toolkit/Dialogs.h"
#include "toolkit/Dispatch.h"

namespace sulip::toolkit {

namespace {
// Lets cell() return a reference for a cell that was never written.
const std::u16string kEmpty;
}

StringGrid::StringGrid(std::string name) : Control(std::move(name)) { setColor(colors::kWindow); }

void StringGrid::setColCount(std::int32_t cols) {
  cols = std::max(cols, 1);
  if (cols == colCount_) return;
  colCount_ = cols;
  // Drops the cells of the columns that no longer exist.
  std::erase_if(cells_, [&](const auto& entry) { return entry.first.second >= colCount_; });
  notifyChanged();
}

void StringGrid::setRowCount(std::int32_t rows) {
  // Keeps one scrollable row below the fixed ones. Example: fixedRows 2 and rows 1 give 3.
  rows = std::max({rows, 1, fixedRows_ + 1});
  if (rows == rowCount_) return;
  rowCount_ = rows;
  // (rowCount_, 0) is the first key of the first dropped row. Example: rowCount 5 erases from (5,
  // 0) to the end.
  cells_.erase(cells_.lower_bound({rowCount_, 0}), cells_.end());
  // A current row of -1 stays -1.
  row_ = std::min(row_, rowCount_ - 1);
  // fixedRows_ stays below rowCount_, so this range is never empty.
  topRow_ = std::clamp(topRow_, fixedRows_, rowCount_ - 1);
  notifyChanged();
}

void StringGrid::setFixedRows(std::int32_t rows) {
  // Leaves at least one row below the fixed ones.
  rows = std::clamp(rows, 0, rowCount_ - 1);
  if (rows == fixedRows_) return;
  fixedRows_ = rows;
  topRow_ = std::max(topRow_, fixedRows_);
  // A current row inside the fixed rows moves to the first scrollable row; -1 is left alone.
  if (row_ >= 0 && row_ < fixedRows_) row_ = fixedRows_;
  notifyChanged();
}

void StringGrid::setDefaultRowHeight(std::int32_t height) {
  if (height == defaultRowHeight_) return;
  defaultRowHeight_ = height;
  notifyChanged();
}

void StringGrid::setDefaultColWidth(std::int32_t width) {
  if (width == defaultColWidth_) return;
  defaultColWidth_ = width;
  notifyChanged();
}

void StringGrid::changeScale(std::int32_t to, std::int32_t from) {
  Control::changeScale(to, from);
  // Each default goes through its setter, so a change is reported.
  setDefaultRowHeight(rescaled(defaultRowHeight_, to, from));
  setDefaultColWidth(rescaled(defaultColWidth_, to, from));
}

const std::u16string& StringGrid::cell(std::int32_t col, std::int32_t row) const {
  const auto found = cells_.find({row, col});
  return found == cells_.end() ? kEmpty : found->second;
}

void StringGrid::setCell(std::int32_t col, std::int32_t row, std::u16string text) {
  if (col < 0 || row < 0) return;
  if (text.empty()) {
    // Empty text removes the cell rather than storing "". Erasing a cell that was never there is
    // no change.
    if (cells_.erase({row, col}) == 0) return;
  } else {
    std::u16string& stored = cells_[{row, col}];
    if (stored == text) return;
    stored = std::move(text);
  }
  notifyChanged();
}

void StringGrid::setRow(std::int32_t row) {
  if (row < -1 || row >= rowCount_) throw std::out_of_range("Grid index out of range");
  if (row == row_) return;
  row_ = row;
  // The grid scrolls the current row into view.
  if (row_ >= fixedRows_) {
    // Counts at least one row even when the grid is too short, so the current row is always shown.
    // Example: 5 visible, topRow 2, row 9 gives topRow 5.
    const std::int32_t visible = std::max(visibleRowCount(), 1);
    if (row_ < topRow_) topRow_ = row_;
    if (row_ >= topRow_ + visible) topRow_ = row_ - visible + 1;
  }
  notifyChanged();
}

void StringGrid::setTopRow(std::int32_t row) {
  row = std::clamp(row, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
  if (row == topRow_) return;
  topRow_ = row;
  notifyChanged();
}

std::int32_t StringGrid::visibleRowCount() const {
  if (defaultRowHeight_ <= 0) return 0;
  // Example: height 100, one fixed row of 24 pixels: 76 pixels are left, which hold 3 rows.
  const std::int32_t below = height() - fixedRows_ * defaultRowHeight_;
  return std::max(below / defaultRowHeight_, 0);
}

Rect StringGrid::cellRect(std::int32_t col, std::int32_t row) const {
  if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) return {};
  std::int32_t slot = 0;  // the row's place from the top of the grid
  if (row < fixedRows_) {
    slot = row;
  } else if (row >= topRow_ && row < topRow_ + std::max(visibleRowCount(), 1)) {
    slot = fixedRows_ + row - topRow_;
  } else {
    return {};
  }
  // Example: one fixed row, topRow 4, row 6: slot 3, so the top is 72 at a height of 24.
  const std::int32_t top = slot * defaultRowHeight_;
  const std::int32_t left = col * defaultColWidth_;
  return Rect{left, top, left + defaultColWidth_, top + defaultRowHeight_};
}

std::int32_t StringGrid::rowAt(std::int32_t y) const {
  if (y < 0 || defaultRowHeight_ <= 0) return -1;
  const std::int32_t slot = y / defaultRowHeight_;
  // The inverse of cellRect. Example: y 80, height 24, one fixed row, topRow 4: slot 3 gives row
  // 6. Visible rows are not checked, so a point below the last shown row can still give a later
  // row.
  const std::int32_t row = slot < fixedRows_ ? slot : topRow_ + (slot - fixedRows_);
  return row < rowCount_ ? row : -1;
}

void StringGrid::setVerticalScrollBar(bool shown) {
  if (shown == verticalScrollBar_) return;
  verticalScrollBar_ = shown;
  notifyChanged();
}

void StringGrid::setSelectionStyle(SelectionStyle style) {
  if (style == selectionStyle_) return;
  selectionStyle_ = style;
  notifyChanged();
}

bool StringGrid::selectRow(std::int32_t row) {
  // Fixed rows cannot be picked, and picking the current row is no change.
  if (!takesInput() || row < fixedRows_ || row >= rowCount_ || row == row_) return false;
  const UserAction action;
  bool canSelect = true;
  // Column 0 is passed; the handler may clear canSelect to refuse the row.
  fire(onSelectCell, 0, row, canSelect);
  if (!canSelect) return false;
  setRow(row);
  return true;
}

}  // namespace sulip::toolkit

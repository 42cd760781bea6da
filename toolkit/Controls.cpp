/*
 * Implements the concrete controls on top of the base's compare, store and notify pattern. Several
 * setters also fire the control's own onClick or onChange, so programmatic changes raise events
 * just as user ones do. The user entry points (click, selectFromUser, typeFromUser) check
 * takesInput(), hold a UserAction, and then reuse those setters. ComboBox keeps its selected index
 * and text consistent with its items, and PageViewer shows only its active page.
 */
#include "toolkit/Controls.h"

#include <algorithm>

#include "toolkit/Dialogs.h"
#include "toolkit/Dispatch.h"
#include "toolkit/Form.h"
#include "toolkit/TextMetrics.h"

namespace sulip::toolkit {

// --- Button. ---

void Button::setImageIndex(std::int32_t index) {
  if (index == imageIndex_) return;
  imageIndex_ = index;
  notifyChanged();
}

void Button::setGlyph(Glyph glyph) {
  if (glyph == glyph_) return;
  glyph_ = glyph;
  notifyChanged();
}

void Button::setColorOptions(const ColorOptions& options) {
  if (options == colorOptions_) return;
  colorOptions_ = options;
  notifyChanged();
}

void Button::setDown(bool down) {
  if (down == down_) return;
  down_ = down;
  notifyChanged();
}

void Button::click() {
  if (!takesInput()) return;
  const UserAction action;
  // A modal result of zero means none. The form's result is set before onClick runs, so the
  // handler already sees it; a button outside any form only fires.
  if (modalResult_ != 0) {
    if (Form* owner = form()) owner->setModalResult(modalResult_);
  }
  fire(onClick);
}

// --- Label. ---

Label::Label(std::string name) : Control(std::move(name)) {
  setColor(colors::kNone);  // transparent over its parent
  // The label has no parent yet, so form() is null here and the first size is at 100 %.
  adjustSize();
}

void Label::setAutoSize(bool autoSize) {
  if (autoSize == autoSize_) return;
  autoSize_ = autoSize;
  // setBounds inside adjustSize may already have notified, so one change can emit `changed` twice.
  adjustSize();
  notifyChanged();
}

void Label::setAlignment(Alignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  notifyChanged();
}

void Label::setWordWrap(bool wordWrap) {
  if (wordWrap == wordWrap_) return;
  wordWrap_ = wordWrap;
  notifyChanged();
}

void Label::setCaption(std::u16string caption) {
  Control::setCaption(std::move(caption));
  adjustSize();
}

void Label::fontChanged() {
  // Resizes before the base notifies, so observers see the new size.
  adjustSize();
  Control::fontChanged();
}

void Label::adjustSize() {
  if (!autoSize_) return;
  // The text is measured at 100 %; the label is sized at its form's scale.
  const Form* shownIn = form();
  // Measurements are converted through the form's scaleInt; outside a form they are used as
  // measured.
  const auto scaled = [shownIn](std::int32_t length) { return shownIn ? shownIn->scaleInt(length) : length; };
  setBounds({left(), top(), scaled(textWidth(font(), caption())), scaled(lineHeight(font()))});
}

// --- CheckBox. ---

void CheckBox::setChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  notifyChanged();
  // onClick fires for every real change, programmatic ones included, but never when the state
  // stays the same.
  fire(onClick);
}

void CheckBox::click() {
  if (!takesInput()) return;
  const UserAction action;
  setChecked(!checked_);
}

// --- RadioButton. ---

void RadioButton::setChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  // Only radio buttons with the same parent form a group. Each sibling's setChecked(false) returns
  // at once when it is already unchecked and never fires onClick.
  if (checked && parent() != nullptr) {
    for (Control* sibling : parent()->children()) {
      if (auto* radio = dynamic_cast<RadioButton*>(sibling); radio != nullptr && radio != this) {
        radio->setChecked(false);
      }
    }
  }
  notifyChanged();
  if (checked) fire(onClick);
}

void RadioButton::click() {
  if (!takesInput()) return;
  const UserAction action;
  setChecked(true);
}

// --- ComboBox. ---

void ComboBox::setStyle(Style style) {
  if (style == style_) return;
  style_ = style;
  // Without a selection, dropDownList style keeps no free text.
  if (style_ == Style::dropDownList && itemIndex_ < 0) text_.clear();
  notifyChanged();
}

void ComboBox::setItems(std::vector<std::u16string> items) {
  items_ = std::move(items);
  if (sorted_) std::sort(items_.begin(), items_.end());
  // Any replacement of the items drops the selection.
  itemIndex_ = -1;
  if (style_ == Style::dropDownList) text_.clear();
  notifyChanged();
}

void ComboBox::addItem(std::u16string item) {
  if (sorted_) {
    // upper_bound inserts after equal items, so the list stays sorted. Example: with {"a","c"} and
    // "c" selected at 1, adding "b" gives {"a","b","c"}, and indexOf finds "c" at 2.
    items_.insert(std::upper_bound(items_.begin(), items_.end(), item), std::move(item));
    // The selected text stays selected wherever the insertion moved it.
    if (itemIndex_ >= 0) itemIndex_ = indexOf(text_);
  } else {
    // Appending moves no existing item, so the selected index stays correct.
    items_.push_back(std::move(item));
  }
  notifyChanged();
}

void ComboBox::clearItems() { setItems({}); }

void ComboBox::setSorted(bool sorted) {
  if (sorted == sorted_) return;
  sorted_ = sorted;
  if (sorted_) {
    std::sort(items_.begin(), items_.end());
    if (itemIndex_ >= 0) itemIndex_ = indexOf(text_);
  }
  notifyChanged();
}

void ComboBox::setItemIndex(std::int32_t index) {
  // Any out-of-range index, negative included, means no selection. In the other styles the typed
  // text is kept when nothing is selected.
  if (index < 0 || index >= static_cast<std::int32_t>(items_.size())) {
    index = -1;
  }
  itemIndex_ = index;
  if (index >= 0) {
    text_ = items_[static_cast<std::size_t>(index)];
  } else if (style_ == Style::dropDownList) {
    text_.clear();
  }
  notifyChanged();
}

void ComboBox::setText(std::u16string text) {
  const std::int32_t index = indexOf(text);
  // dropDownList accepts only text that matches an item; any other text leaves the state
  // untouched. In the other styles any text is kept, and the index is set to its match or to -1.
  if (style_ == Style::dropDownList) {
    if (index >= 0) setItemIndex(index);
    return;
  }
  itemIndex_ = index;
  text_ = std::move(text);
  notifyChanged();
}

std::int32_t ComboBox::indexOf(std::u16string_view item) const {
  // Linear search; when items repeat, the first match wins.
  const auto found = std::find(items_.begin(), items_.end(), item);
  return found == items_.end() ? -1 : static_cast<std::int32_t>(found - items_.begin());
}

void ComboBox::selectFromUser(std::int32_t index) {
  // Unlike setItemIndex, an out-of-range index from the user is ignored rather than clearing the
  // selection.
  if (!takesInput() || index < 0 || index >= static_cast<std::int32_t>(items_.size())) return;
  const UserAction action;
  setItemIndex(index);
  fire(onChange);
}

void ComboBox::typeFromUser(std::u16string text) {
  if (!takesInput() || style_ == Style::dropDownList) return;
  const UserAction action;
  setText(std::move(text));
  fire(onChange);
}

// --- SpinEdit. ---

std::int32_t SpinEdit::bounded(std::int32_t value) const {
  // Equal bounds (for instance both zero) turn clamping off.
  if (minValue_ == maxValue_) return value;
  return std::clamp(value, minValue_, maxValue_);
}

void SpinEdit::setValue(std::int32_t value) {
  value = bounded(value);
  if (value == value_) return;
  value_ = value;
  notifyChanged();
  fire(onChange);
}

void SpinEdit::setRange(std::int32_t minValue, std::int32_t maxValue) {
  minValue_ = minValue;
  // Raising max to min keeps std::clamp's lo <= hi precondition. Re-setting the value may fire
  // onChange, and the final notification also covers a range change that leaves the value alone.
  maxValue_ = std::max(minValue, maxValue);
  setValue(value_);
  notifyChanged();
}

// --- TrackBar. ---

void TrackBar::setPosition(std::int32_t position) {
  position = std::clamp(position, min_, max_);
  if (position == position_) return;
  position_ = position;
  notifyChanged();
  fire(onChange);
}

void TrackBar::setRange(std::int32_t min, std::int32_t max) {
  min_ = min;
  max_ = std::max(min, max);
  setPosition(position_);
  notifyChanged();
}

void TrackBar::setFrequency(std::int32_t frequency) {
  if (frequency == frequency_) return;
  frequency_ = frequency;
  notifyChanged();
}

// --- Memo. ---

void Memo::setLines(std::vector<std::u16string> lines) {
  if (lines == lines_) return;
  lines_ = std::move(lines);
  notifyChanged();
  fire(onChange);
}

void Memo::addLine(std::u16string line) {
  // Works on a copy so that setLines can compare it against the old lines.
  std::vector<std::u16string> lines = lines_;
  lines.push_back(std::move(line));
  setLines(std::move(lines));
}

// Every line, the last included, is followed by CRLF, so no lines give an empty string.
std::u16string Memo::text() const {
  std::u16string out;
  for (const auto& line : lines_) {
    out += line;
    out += u"\r\n";
  }
  return out;
}

void Memo::setText(std::u16string_view text) { setLines(splitLines(text)); }

// CR, LF and a CRLF pair each count as one break, and a trailing break adds no empty line.
// Example: "a\n\nb\r\n" gives {"a","","b"}, and text() of that splits back to the same lines.
std::vector<std::u16string> Memo::splitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  std::u16string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      lines.push_back(std::move(line));
      line.clear();
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

void Memo::setReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  readOnly_ = readOnly;
  notifyChanged();
}

void Memo::setWordWrap(bool wordWrap) {
  if (wordWrap == wordWrap_) return;
  wordWrap_ = wordWrap;
  notifyChanged();
}

void Memo::typeFromUser(std::u16string_view text) {
  // Read-only blocks only the user; setText still works.
  if (!takesInput() || readOnly_) return;
  const UserAction action;
  setText(text);
}

// Yields 0 for an empty memo, so the clamp range below stays valid.
std::int32_t Memo::lastLine() const { return std::max<std::int32_t>(0, static_cast<std::int32_t>(lines_.size()) - 1); }

void Memo::scrollTo(std::int32_t line) {
  // Always told to the drawing side: the person may have scrolled away
  // from the line the model last knew.
  topLine_ = std::clamp(line, 0, lastLine());
  notifyChanged();
}

// Records the user's scroll without notifying, since the drawing side already shows that position.
void Memo::scrollFromUser(std::int32_t line) { topLine_ = std::clamp(line, 0, lastLine()); }

// --- Image. ---

void Image::setImageIndex(std::int32_t index) {
  if (index == imageIndex_) return;
  imageIndex_ = index;
  notifyChanged();
}

void Image::setList(List list) {
  if (list == list_) return;
  list_ = list;
  notifyChanged();
}

// --- PageViewer. ---

Page& PageViewer::addPage(std::string name, std::intptr_t tag) {
  Page& page = add<Page>(std::move(name));
  page.setTag(tag);
  // The first page becomes active through setPageIndex(0), which shows it and fires onChange.
  // Every later page starts hidden.
  if (pageIndex_ < 0) {
    setPageIndex(0);
  } else {
    page.setVisible(false);  // only the active page shows
  }
  return page;
}

std::vector<Page*> PageViewer::pages() const {
  std::vector<Page*> out;
  for (Control* child : children()) {
    // Only Page children count, so other child kinds don't shift page indices.
    if (auto* page = dynamic_cast<Page*>(child)) out.push_back(page);
  }
  return out;
}

void PageViewer::setPageIndex(std::int32_t index) {
  const std::vector<Page*> all = pages();
  // An out-of-range or unchanged index is ignored and fires no onChange.
  if (index < 0 || index >= static_cast<std::int32_t>(all.size()) || index == pageIndex_) return;
  pageIndex_ = index;
  for (std::size_t i = 0; i < all.size(); ++i) all[i]->setVisible(static_cast<std::int32_t>(i) == index);
  notifyChanged();
  fire(onChange);
}

Page* PageViewer::activePage() const {
  const std::vector<Page*> all = pages();
  if (pageIndex_ < 0 || pageIndex_ >= static_cast<std::int32_t>(all.size())) return nullptr;
  return all[static_cast<std::size_t>(pageIndex_)];
}

bool PageViewer::showPageByTag(std::intptr_t tag) {
  const std::vector<Page*> all = pages();
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Returns true on the first page with the tag, even when it is already active and nothing
    // changes.
    if (all[i]->tag() == tag) {
      setPageIndex(static_cast<std::int32_t>(i));
      return true;
    }
  }
  return false;
}

}  // namespace sulip::toolkit

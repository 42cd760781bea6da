#pragma once
// The controls the windows are built from, with the class library's
// meaning: which changes raise which event, how values are bounded, how
// radio buttons exclude each other.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/Control.h"

namespace sulip::toolkit {

// The six colours of a styled button's states (ColorOptions).
struct ColorOptions {
  Color normalColor = colors::kBtnFace;
  Color hotColor = colors::kBtnFace;
  Color pressedColor = colors::kBtnFace;
  Color frameNormalColor = colors::kBtnFace;
  Color frameHotColor = colors::kBtnFace;
  Color framePressedColor = colors::kBtnFace;
  friend bool operator==(const ColorOptions&, const ColorOptions&) = default;
};

// The drawn glyphs of glyph buttons.
enum class Glyph { none, close, lock, unlock, arrowUp, arrowDown, minimize, menu };

// A push button, styled or glyph button alike. A click on a button with a
// modal result also ends its form's modal showing with that result.
class Button : public Control {
 public:
  using Control::Control;
  std::string_view kind() const override { return "Button"; }

  // An index into the owner's image list; -1 for none.
  std::int32_t imageIndex() const { return imageIndex_; }
  void setImageIndex(std::int32_t index);
  Glyph glyph() const { return glyph_; }
  void setGlyph(Glyph glyph);
  const ColorOptions& colorOptions() const { return colorOptions_; }
  void setColorOptions(const ColorOptions& options);
  int modalResult() const { return modalResult_; }
  void setModalResult(int result) { modalResult_ = result; }
  // Held down: drawn as pressed while set, as a chosen one of a row of
  // buttons.
  bool down() const { return down_; }
  void setDown(bool down);

  void click() override;

 private:
  std::int32_t imageIndex_ = -1;
  bool down_ = false;
  Glyph glyph_ = Glyph::none;
  ColorOptions colorOptions_;
  int modalResult_ = 0;
};

// A text. With autoSize (the default) its size follows its caption and
// font through the text metrics.
class Label : public Control {
 public:
  enum class Alignment { left, center, right };

  explicit Label(std::string name = {});
  std::string_view kind() const override { return "Label"; }

  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool autoSize);
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment alignment);
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool wordWrap);
  void setCaption(std::u16string caption) override;

 protected:
  void fontChanged() override;

 private:
  void adjustSize();

  bool autoSize_ = true;
  Alignment alignment_ = Alignment::left;
  bool wordWrap_ = false;
};

// As the class library's check box, a change of `checked`, by the program
// or by a click, raises onClick.
class CheckBox : public Control {
 public:
  using Control::Control;
  std::string_view kind() const override { return "CheckBox"; }

  bool checked() const { return checked_; }
  void setChecked(bool checked);
  // A click toggles the box.
  void click() override;

 private:
  bool checked_ = false;
};

// Radio buttons with the same parent form one group: checking one clears
// the others. Becoming checked raises onClick.
class RadioButton : public Control {
 public:
  using Control::Control;
  std::string_view kind() const override { return "RadioButton"; }

  bool checked() const { return checked_; }
  void setChecked(bool checked);
  // A click checks the button.
  void click() override;

 private:
  bool checked_ = false;
};

// A combo box: list-only (dropDownList) or with free text (dropDown).
// Setting itemIndex or text by program raises nothing; the user's choice
// or typing raises onChange.
class ComboBox : public Control {
 public:
  enum class Style { dropDown, dropDownList };
  using ChangeHandler = std::function<void()>;

  using Control::Control;
  std::string_view kind() const override { return "ComboBox"; }

  Style style() const { return style_; }
  void setStyle(Style style);
  const std::vector<std::u16string>& items() const { return items_; }
  void setItems(std::vector<std::u16string> items);
  void addItem(std::u16string item);
  void clearItems();
  // Items kept in ascending order of their UTF-16 units.
  bool sorted() const { return sorted_; }
  void setSorted(bool sorted);
  // -1 for none.
  std::int32_t itemIndex() const { return itemIndex_; }
  // An index outside the items selects none.
  void setItemIndex(std::int32_t index);
  // The edit text: the selected item's text, or free text.
  const std::u16string& text() const { return text_; }
  // Free text in dropDown; in dropDownList only an item's text is taken
  // (selecting it), anything else is ignored.
  void setText(std::u16string text);
  // The index of an item with exactly that text; -1 when none.
  std::int32_t indexOf(std::u16string_view item) const;

  ChangeHandler onChange;

  // From the user.
  void selectFromUser(std::int32_t index);
  void typeFromUser(std::u16string text);

 private:
  Style style_ = Style::dropDown;
  std::vector<std::u16string> items_;
  bool sorted_ = false;
  std::int32_t itemIndex_ = -1;
  std::u16string text_;
};

// A number field with arrows. With minValue == maxValue the value is not
// bounded; otherwise it is clamped into [minValue, maxValue]. Every change
// of the value raises onChange.
class SpinEdit : public Control {
 public:
  using ChangeHandler = std::function<void()>;

  using Control::Control;
  std::string_view kind() const override { return "SpinEdit"; }

  std::int32_t value() const { return value_; }
  void setValue(std::int32_t value);
  std::int32_t minValue() const { return minValue_; }
  std::int32_t maxValue() const { return maxValue_; }
  void setRange(std::int32_t minValue, std::int32_t maxValue);
  std::int32_t increment() const { return increment_; }
  void setIncrement(std::int32_t increment) { increment_ = increment; }

  ChangeHandler onChange;

  // From the user: the arrows, or a typed number.
  void stepUp() { setValue(value_ + increment_); }
  void stepDown() { setValue(value_ - increment_); }

 private:
  std::int32_t bounded(std::int32_t value) const;

  std::int32_t value_ = 0;
  std::int32_t minValue_ = 0;
  std::int32_t maxValue_ = 0;
  std::int32_t increment_ = 1;
};

// A slider; position clamped into [min, max]; every change raises onChange.
class TrackBar : public Control {
 public:
  using ChangeHandler = std::function<void()>;

  using Control::Control;
  std::string_view kind() const override { return "TrackBar"; }

  std::int32_t position() const { return position_; }
  void setPosition(std::int32_t position);
  std::int32_t min() const { return min_; }
  std::int32_t max() const { return max_; }
  // A max below min is raised to min.
  void setRange(std::int32_t min, std::int32_t max);
  std::int32_t frequency() const { return frequency_; }
  void setFrequency(std::int32_t frequency);

  ChangeHandler onChange;

 private:
  std::int32_t min_ = 0;
  std::int32_t max_ = 10;
  std::int32_t position_ = 0;
  std::int32_t frequency_ = 1;
};

// Lines of text. Every change of the text raises onChange.
class Memo : public Control {
 public:
  using ChangeHandler = std::function<void()>;

  using Control::Control;
  std::string_view kind() const override { return "Memo"; }

  const std::vector<std::u16string>& lines() const { return lines_; }
  void setLines(std::vector<std::u16string> lines);
  void addLine(std::u16string line);
  // The lines joined by CR LF, each line ended by one (as TStrings.Text).
  std::u16string text() const;
  // Splits at CR LF, LF or CR.
  void setText(std::u16string_view text);
  // The lines of a text as setText makes them (a line break ending the
  // text starts no line).
  static std::vector<std::u16string> splitLines(std::u16string_view text);
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly);
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool wordWrap);
  // The first line shown; the drawing side scrolls to it.
  std::int32_t topLine() const { return topLine_; }
  // Asks for `line` (bounded to the text) to be the first line shown.
  void scrollTo(std::int32_t line);
  // WM_VSCROLL with SB_TOP.
  void scrollToTop() { scrollTo(0); }

  ChangeHandler onChange;

  // From the user.
  void typeFromUser(std::u16string_view text);
  // The person scrolled: the model learns where, the drawing side is
  // already there.
  void scrollFromUser(std::int32_t line);

 private:
  std::int32_t lastLine() const;

  std::vector<std::u16string> lines_;
  bool readOnly_ = false;
  bool wordWrap_ = true;
  std::int32_t topLine_ = 0;
};

// A picture from the owner's image list.
class Image : public Control {
 public:
  // The program's image lists: the bar's (its buttons' and menus' pictures)
  // and the splash window's (the program's picture, index 1 for the dark
  // styles and 3 for the light ones).
  enum class List { bar, splash };

  using Control::Control;
  std::string_view kind() const override { return "Image"; }

  std::int32_t imageIndex() const { return imageIndex_; }
  void setImageIndex(std::int32_t index);
  List list() const { return list_; }
  void setList(List list);

 private:
  std::int32_t imageIndex_ = -1;
  List list_ = List::bar;
};

// One page of a page viewer; its controls are its children.
class Page : public Control {
 public:
  using Control::Control;
  std::string_view kind() const override { return "Page"; }
};

// Shows one of its Page children at a time.
class PageViewer : public Control {
 public:
  using ChangeHandler = std::function<void()>;

  using Control::Control;
  std::string_view kind() const override { return "PageViewer"; }

  Page& addPage(std::string name, std::intptr_t tag = 0);
  std::vector<Page*> pages() const;
  // -1 while the viewer has no pages.
  std::int32_t pageIndex() const { return pageIndex_; }
  // An index outside the pages is ignored.
  void setPageIndex(std::int32_t index);
  Page* activePage() const;
  // Shows the first page with that tag; false (nothing changes) when none.
  bool showPageByTag(std::intptr_t tag);

  ChangeHandler onChange;

 private:
  std::int32_t pageIndex_ = -1;
};

}  // namespace sulip::toolkit

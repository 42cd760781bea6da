#pragma once
// Menus (TMenuItem, TPopupMenu) and menu shortcuts (TShortCut with the
// class library's TextToShortCut and ShortCutToText).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Graphics.h"
#include "toolkit/Signal.h"

namespace sulip::toolkit {

// A virtual-key code in the low byte and modifier bits above it; 0 is none.
using ShortCut = std::uint16_t;
namespace shortcut {
inline constexpr ShortCut kShift = 0x2000;
inline constexpr ShortCut kCtrl = 0x4000;
inline constexpr ShortCut kAlt = 0x8000;
}  // namespace shortcut

// Parses "Ctrl+Alt+P", "Shift+F5", "Ctrl+Del" ...: modifiers "Shift+",
// "Ctrl+", "Alt+" in any order and letter case, then one key name (a letter
// or digit, F1 to F24, or a name such as "Enter", "Esc", "Space", "Tab",
// "BkSp", "Ins", "Del", "Home", "End", "PgUp", "PgDn", "Left", "Up",
// "Right", "Down"), case ignored. Returns 0 for a text that names no key.
ShortCut textToShortCut(std::u16string_view text);
// The display text: modifiers in the order Shift, Ctrl, Alt, then the key
// name; "" for 0 or an unnamed key.
std::u16string shortCutToText(ShortCut shortCut);

// A menu item and, through its children, a submenu. Items own their
// children. The program derives its own item kinds from it.
class MenuItem {
 public:
  using ClickHandler = std::function<void()>;

  explicit MenuItem(std::u16string caption = {});
  virtual ~MenuItem();
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  const std::u16string& caption() const { return caption_; }
  void setCaption(std::u16string caption);
  // A caption of "-" makes the item a separator line.
  bool isLine() const { return caption_ == u"-"; }
  bool checked() const { return checked_; }
  // Checking a radio item clears the other radio items of the same group
  // under the same parent.
  void setChecked(bool checked);
  bool radioItem() const { return radioItem_; }
  void setRadioItem(bool radioItem);
  std::uint8_t groupIndex() const { return groupIndex_; }
  void setGroupIndex(std::uint8_t groupIndex);
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool visible() const { return visible_; }
  void setVisible(bool visible);
  std::intptr_t tag() const { return tag_; }
  void setTag(std::intptr_t tag) { tag_ = tag; }
  ShortCut shortCut() const { return shortCut_; }
  void setShortCut(ShortCut shortCut);
  std::int32_t imageIndex() const { return imageIndex_; }
  void setImageIndex(std::int32_t index);

  // --- The submenu. ---

  MenuItem* parent() const { return parent_; }
  std::size_t count() const { return items_.size(); }
  MenuItem& item(std::size_t index) const { return *items_.at(index); }
  std::vector<MenuItem*> items() const;
  // Appends (or inserts) an item and takes ownership of it; a checked radio
  // item clears its checked siblings of the same group.
  MenuItem& add(std::unique_ptr<MenuItem> item);
  MenuItem& insert(std::size_t index, std::unique_ptr<MenuItem> item);
  template <class T = MenuItem, class... Args>
  T& addNew(Args&&... args) {
    return static_cast<T&>(add(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  // -1 when `item` is not a child.
  std::int32_t indexOf(const MenuItem& item) const;
  // The child whose caption equals `caption`, ignoring '&' accelerator
  // marks and letter case; null when none.
  MenuItem* find(std::u16string_view caption) const;

  ClickHandler onClick;
  // From the user: runs onClick guarded; a disabled item ignores it, as
  // every item does while a message box of the program stands.
  virtual void click();

  // Emitted after a change of this item or of its list of children.
  Signal<> changed;

 private:
  void turnSiblingsOff();

  std::u16string caption_;
  bool checked_ = false;
  bool radioItem_ = false;
  std::uint8_t groupIndex_ = 0;
  bool enabled_ = true;
  bool visible_ = true;
  std::intptr_t tag_ = 0;
  ShortCut shortCut_ = 0;
  std::int32_t imageIndex_ = -1;
  MenuItem* parent_ = nullptr;
  std::vector<std::unique_ptr<MenuItem>> items_;
};

// A menu that pops up at a point; its items hang under items().
class PopupMenu {
 public:
  using PopupHandler = std::function<void()>;

  explicit PopupMenu(std::string name = {});
  PopupMenu(const PopupMenu&) = delete;
  PopupMenu& operator=(const PopupMenu&) = delete;

  const std::string& name() const { return name_; }
  MenuItem& items() { return items_; }
  const MenuItem& items() const { return items_; }

  // Runs onPopup, then asks the drawing side to show the menu at a screen
  // point (popupRequested). The menu stands until the drawing side says it
  // has gone (closed); on Windows that is before popup returns, elsewhere
  // later.
  void popup(std::int32_t x, std::int32_t y);
  // From the drawing side: the menu has gone, before the item chosen from
  // it, if any, is clicked. Runs onClose, once for each time the menu
  // stood.
  void closed();
  // Between popup and closed.
  bool standing() const { return standing_; }
  // Where the menu popped up last, and how often it did.
  Point lastPopupPoint() const { return lastPopupPoint_; }
  std::size_t popupCount() const { return popupCount_; }

  PopupHandler onPopup;
  PopupHandler onClose;
  Signal<Point> popupRequested;

 private:
  std::string name_;
  MenuItem items_;
  Point lastPopupPoint_;
  std::size_t popupCount_ = 0;
  bool standing_ = false;
};

}  // namespace sulip::toolkit

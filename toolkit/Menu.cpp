/*
 * Turns shortcut texts into ShortCut values and back, both through one key-name lookup, and keeps
 * the state of menu items and popup menus. Each MenuItem setter returns early when nothing
 * changes, so `changed` is emitted only on a real change. Radio items stay exclusive within a
 * group index under one parent: every path that can leave a checked radio item beside a checked
 * sibling (checking, making it a radio item, regrouping, inserting) runs turnSiblingsOff. A
 * PopupMenu counts as standing from popup until closed, and runs onClose only once for each popup.
 */
#include "toolkit/Menu.h"

#include <array>
#include <stdexcept>

#include "toolkit/Dialogs.h"
#include "toolkit/Dispatch.h"

namespace sulip::toolkit {

namespace {

struct KeyName {
  std::uint8_t key;
  std::u16string_view name;
};

// The key names of the class library's shortcut texts.
constexpr std::array<KeyName, 15> kKeyNames{{{0x08, u"BkSp"},
                                             {0x09, u"Tab"},
                                             {0x0D, u"Enter"},
                                             {0x1B, u"Esc"},
                                             {0x20, u"Space"},
                                             {0x21, u"PgUp"},
                                             {0x22, u"PgDn"},
                                             {0x23, u"End"},
                                             {0x24, u"Home"},
                                             {0x25, u"Left"},
                                             {0x26, u"Up"},
                                             {0x27, u"Right"},
                                             {0x28, u"Down"},
                                             {0x2D, u"Ins"},
                                             {0x2E, u"Del"}}};

// F1's virtual-key code; the 24 function keys F1 to F24 take the codes 0x70 to 0x87.
constexpr std::uint8_t kF1 = 0x70;
constexpr int kFunctionKeys = 24;

// Folds ASCII letters only; every other character must match exactly.
char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c; }

bool equalIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  }
  return true;
}

// Takes `prefix` off the front of `text`, ignoring case.
bool takePrefix(std::u16string_view& text, std::u16string_view prefix) {
  if (text.size() < prefix.size() || !equalIgnoringCase(text.substr(0, prefix.size()), prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

std::u16string keyName(std::uint8_t key) {
  // Letters and digits are their own virtual-key codes. For function keys, 0x74 gives 0x74 - 0x70
  // + 1 = 5, so "F5". An empty result means an unnamed key, which both conversions treat as no
  // key.
  if ((key >= u'0' && key <= u'9') || (key >= u'A' && key <= u'Z')) return std::u16string(1, key);
  if (key >= kF1 && key < kF1 + kFunctionKeys) {
    std::u16string name = u"F";
    for (char c : std::to_string(key - kF1 + 1)) name.push_back(static_cast<char16_t>(c));
    return name;
  }
  for (const KeyName& entry : kKeyNames) {
    if (entry.key == key) return std::u16string(entry.name);
  }
  return {};
}

// The caption as compared by find: '&' marks dropped ("&&" stands for '&').
std::u16string strippedCaption(std::u16string_view caption) {
  std::u16string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&') {
      // "Save &&Exit" gives "Save &Exit" and "&File" gives "File"; a lone '&' at the end is
      // dropped.
      if (i + 1 < caption.size() && caption[i + 1] == u'&') out.push_back(u'&'), ++i;
      continue;
    }
    out.push_back(caption[i]);
  }
  return out;
}

}  // namespace

ShortCut textToShortCut(std::u16string_view text) {
  ShortCut modifiers = 0;
  // The loop repeats until a pass takes no prefix, so modifiers may come in any order. For
  // "Alt+Ctrl+P", the first pass takes Alt, the second takes Ctrl, and the third takes nothing.
  // That leaves "P", which becomes 0x50 | 0x4000 | 0x8000 = 0xC050. A repeated modifier is simply
  // ORed in again.
  for (bool more = true; more;) {
    more = false;
    if (takePrefix(text, u"Shift+")) modifiers |= shortcut::kShift, more = true;
    if (takePrefix(text, u"Ctrl+")) modifiers |= shortcut::kCtrl, more = true;
    if (takePrefix(text, u"Alt+")) modifiers |= shortcut::kAlt, more = true;
  }
  // Text holding only modifiers names no key.
  if (text.empty()) return 0;
  // Looks the key up in reverse by naming every code from 0x08 to 0xFF and comparing, ignoring
  // case.
  for (int key = 0x08; key <= 0xFF; ++key) {
    const std::u16string name = keyName(static_cast<std::uint8_t>(key));
    if (!name.empty() && equalIgnoringCase(text, name)) return static_cast<ShortCut>(key | modifiers);
  }
  return 0;
}

std::u16string shortCutToText(ShortCut shortCut) {
  // Only the low byte names the key; the three modifier bits are the only high bits read.
  const std::u16string name = keyName(static_cast<std::uint8_t>(shortCut & 0xFF));
  if (name.empty()) return {};
  std::u16string text;
  if (shortCut & shortcut::kShift) text += u"Shift+";
  if (shortCut & shortcut::kCtrl) text += u"Ctrl+";
  if (shortCut & shortcut::kAlt) text += u"Alt+";
  return text + name;
}

// --- MenuItem. ---

MenuItem::MenuItem(std::u16string caption) : caption_(std::move(caption)) {}

MenuItem::~MenuItem() = default;

void MenuItem::setCaption(std::u16string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  changed.emit();
}

void MenuItem::setChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  // Clearing a sibling goes through setChecked(false), which never comes back here, so there is no
  // recursion.
  if (checked_ && radioItem_) turnSiblingsOff();
  changed.emit();
}

void MenuItem::setRadioItem(bool radioItem) {
  if (radioItem == radioItem_) return;
  radioItem_ = radioItem;
  // Making an already checked item a radio item enforces the group rule as well.
  if (checked_ && radioItem_) turnSiblingsOff();
  changed.emit();
}

void MenuItem::setGroupIndex(std::uint8_t groupIndex) {
  if (groupIndex == groupIndex_) return;
  groupIndex_ = groupIndex;
  // Moving a checked radio item into another group clears the checked members of the new group.
  if (checked_ && radioItem_) turnSiblingsOff();
  changed.emit();
}

void MenuItem::turnSiblingsOff() {
  if (parent_ == nullptr) return;
  for (const auto& sibling : parent_->items_) {
    if (sibling.get() != this && sibling->radioItem_ && sibling->groupIndex_ == groupIndex_) {
      // Each sibling that is cleared emits its own `changed`.
      sibling->setChecked(false);
    }
  }
}

void MenuItem::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  changed.emit();
}

void MenuItem::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  changed.emit();
}

void MenuItem::setShortCut(ShortCut shortCut) {
  if (shortCut == shortCut_) return;
  shortCut_ = shortCut;
  changed.emit();
}

void MenuItem::setImageIndex(std::int32_t index) {
  if (index == imageIndex_) return;
  imageIndex_ = index;
  changed.emit();
}

std::vector<MenuItem*> MenuItem::items() const {
  std::vector<MenuItem*> out;
  out.reserve(items_.size());
  for (const auto& item : items_) out.push_back(item.get());
  return out;
}

MenuItem& MenuItem::add(std::unique_ptr<MenuItem> item) { return insert(items_.size(), std::move(item)); }

MenuItem& MenuItem::insert(std::size_t index, std::unique_ptr<MenuItem> item) {
  if (!item) throw std::invalid_argument("no menu item to insert");
  // An index equal to count() is allowed and appends.
  if (index > items_.size()) throw std::out_of_range("Menu index out of range");
  MenuItem& added = *item;
  // The parent is set before the group check below, since turnSiblingsOff needs it to find the
  // siblings.
  added.parent_ = this;
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
  // A checked radio item that is added wins over the siblings already checked.
  if (added.checked_ && added.radioItem_) added.turnSiblingsOff();
  changed.emit();
  return added;
}

std::int32_t MenuItem::indexOf(const MenuItem& item) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].get() == &item) return static_cast<std::int32_t>(i);
  }
  return -1;
}

MenuItem* MenuItem::find(std::u16string_view caption) const {
  // Both sides are stripped, so "&File" matches a child captioned "file". The first match in child
  // order is returned.
  const std::u16string wanted = strippedCaption(caption);
  for (const auto& item : items_) {
    if (equalIgnoringCase(strippedCaption(item->caption_), wanted)) return item.get();
  }
  return nullptr;
}

void MenuItem::click() {
  if (!enabled_ || messageBoxStands()) return;
  const UserAction action;
  fire(onClick);
}

// --- PopupMenu. ---

PopupMenu::PopupMenu(std::string name) : name_(std::move(name)) {}

void PopupMenu::popup(std::int32_t x, std::int32_t y) {
  // onPopup runs before the request, so its handler can still change the items. standing_ is set
  // before the emit because, on Windows, closed() arrives during the emit and returns early unless
  // the menu stands.
  fire(onPopup);
  lastPopupPoint_ = Point{x, y};
  ++popupCount_;
  standing_ = true;
  popupRequested.emit(lastPopupPoint_);
}

void PopupMenu::closed() {
  // Extra calls without a popup in between are ignored, which keeps onClose to one run for each
  // popup.
  if (!standing_) return;
  standing_ = false;
  fire(onClose);
}

}  // namespace sulip::toolkit

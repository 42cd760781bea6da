#include "toolkit/win32/MenuPeer.h"

#include <algorithm>

#include "toolkit/TextMetrics.h"
#include "toolkit/win32/FocusReturn.h"
#include "toolkit/win32/Painting.h"
#include "toolkit/win32/Styles.h"

namespace sulip::toolkit::win32 {

MenuPeer::MenuPeer(PopupMenu& menu, HWND owner) : menu_(menu), owner_(owner) {
  connection_ = menu.popupRequested.connect([this](Point at) { popup(at); });
}

MenuPeer::~MenuPeer() {
  menu_.popupRequested.disconnect(connection_);
  if (shown_ != nullptr) EndMenu();
}

namespace {

// The menu's font and the widths of its columns at 96 DPI.
Font menuFont() { return Font(); }
constexpr int kCheckColumn = 24;
constexpr int kShortCutGap = 32;
constexpr int kPadding = 8;
constexpr int kSeparatorHeight = 7;
constexpr int kArrowSide = 8;

int scaled(int value) { return MulDiv(value, static_cast<int>(dpiOf(nullptr)), 96); }

}  // namespace

void MenuPeer::measure(MEASUREITEMSTRUCT& item) {
  const auto* entry = reinterpret_cast<const Entry*>(item.itemData);
  if (entry == nullptr) return;
  if (entry->separator) {
    item.itemWidth = 0;
    item.itemHeight = static_cast<UINT>(scaled(kSeparatorHeight));
    return;
  }
  const Font font = menuFont();
  // The text is measured at 96 DPI too.
  int width = scaled(kCheckColumn + kPadding + textWidth(font, entry->text));
  if (!entry->shortCut.empty()) width += scaled(kShortCutGap + textWidth(font, entry->shortCut));
  item.itemWidth = static_cast<UINT>(width);
  item.itemHeight = static_cast<UINT>(scaled(lineHeight(font) + 8));
}

void MenuPeer::draw(const DRAWITEMSTRUCT& item) {
  const auto* entry = reinterpret_cast<const Entry*>(item.itemData);
  if (entry == nullptr) return;
  const StyleColors& c = activeColors();
  if (entry->separator) {
    // A thin line in the style's border colour: the system's etched line
    // shows white on the dark styles.
    fillRect(item.hDC, item.rcItem, c.base);
    const int middle = (item.rcItem.top + item.rcItem.bottom) / 2;
    fillRect(item.hDC, RECT{item.rcItem.left + scaled(4), middle, item.rcItem.right - scaled(4), middle + 1}, c.border);
    return;
  }
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  fillRect(item.hDC, item.rcItem, selected && !disabled ? c.highlight : c.base);
  const COLORREF ink = disabled ? fadedText(c.text, c.base) : selected ? c.highlightedText : c.text;
  const HFONT font = fontFor(menuFont(), dpiOf(nullptr));
  RECT box = item.rcItem;
  if (entry->checked) {
    const RECT mark{box.left, box.top, box.left + scaled(kCheckColumn), box.bottom};
    // A dot for the chosen one of a group, a tick for a switch.
    drawText(item.hDC, entry->radio ? u"●" : u"✓", mark, DT_CENTER | DT_VCENTER | DT_SINGLELINE, font, ink);
  }
  box.left += scaled(kCheckColumn);
  box.right -= scaled(kPadding);
  drawText(item.hDC, entry->text, box, DT_LEFT | DT_VCENTER | DT_SINGLELINE, font, ink);
  if (!entry->shortCut.empty()) {
    drawText(item.hDC, entry->shortCut, box, DT_RIGHT | DT_VCENTER | DT_SINGLELINE, font, ink);
  }
  if (entry->submenu) {
    // The submenu's arrow in the entry's ink; the system's own (a bitmap
    // on the system's menu colour) is kept out of the entry.
    const int side = scaled(kArrowSide), middle = (item.rcItem.top + item.rcItem.bottom) / 2;
    const int right = item.rcItem.right - scaled(kPadding);
    const POINT arrow[3] = {{right - side / 2, middle - side / 2}, {right, middle}, {right - side / 2, middle + side / 2}};
    SetDCBrushColor(item.hDC, ink);
    SetDCPenColor(item.hDC, ink);
    const HGDIOBJ brush = SelectObject(item.hDC, GetStockObject(DC_BRUSH));
    const HGDIOBJ pen = SelectObject(item.hDC, GetStockObject(DC_PEN));
    Polygon(item.hDC, arrow, 3);
    SelectObject(item.hDC, pen);
    SelectObject(item.hDC, brush);
    ExcludeClipRect(item.hDC, item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom);
  }
}

HMENU MenuPeer::build(const MenuItem& items, std::vector<MenuItem*>& commands,
                      std::vector<std::unique_ptr<Entry>>& entries) {
  const HMENU menu = CreatePopupMenu();
  // The background between and around the entries, in the style's colour.
  static HBRUSH background = nullptr;
  static COLORREF backgroundColor = 0;
  if (background == nullptr || backgroundColor != activeColors().base) {
    if (background != nullptr) DeleteObject(background);
    backgroundColor = activeColors().base;
    background = CreateSolidBrush(backgroundColor);
  }
  MENUINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIM_BACKGROUND;
  info.hbrBack = background;
  SetMenuInfo(menu, &info);
  for (MenuItem* item : items.items()) {
    if (!item->visible()) continue;
    Entry& entry = *entries.emplace_back(std::make_unique<Entry>());
    if (item->isLine()) {
      entry.separator = true;
      MENUITEMINFOW line{};
      line.cbSize = sizeof line;
      line.fMask = MIIM_FTYPE | MIIM_DATA;
      line.fType = MFT_OWNERDRAW | MFT_SEPARATOR;
      line.dwItemData = reinterpret_cast<ULONG_PTR>(&entry);
      InsertMenuItemW(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &line);
      continue;
    }
    entry.text = item->caption();
    // The program's own hook handles the shortcut keys; the menu shows them.
    if (item->count() == 0 && item->shortCut() != 0) entry.shortCut = shortCutToText(item->shortCut());
    entry.checked = item->checked();
    entry.radio = item->radioItem();
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_DATA | MIIM_STRING;
    info.fType = MFT_OWNERDRAW;
    info.fState = (item->checked() ? MFS_CHECKED : 0) | (item->enabled() ? MFS_ENABLED : MFS_DISABLED);
    info.dwItemData = reinterpret_cast<ULONG_PTR>(&entry);
    // The text is kept too, for the keyboard's first-letter choice and for
    // whoever reads the menu.
    const std::wstring wide = wideOf(entry.text);
    info.dwTypeData = const_cast<wchar_t*>(wide.c_str());
    if (item->count() > 0) {
      entry.submenu = true;
      info.fMask |= MIIM_SUBMENU;
      info.hSubMenu = build(*item, commands, entries);
    } else {
      commands.push_back(item);
      info.wID = static_cast<UINT>(commands.size());
    }
    InsertMenuItemW(menu, static_cast<UINT>(GetMenuItemCount(menu)), TRUE, &info);
  }
  return menu;
}

void MenuPeer::popup(Point at) {
  if (shown_ != nullptr) EndMenu();
  std::vector<MenuItem*> commands;
  std::vector<std::unique_ptr<Entry>> entries;
  const HMENU menu = build(menu_.items(), commands, entries);
  focus::noteTypingWindow();
  const HWND front = GetForegroundWindow();
  // The menu closes when the user clicks elsewhere only while a window of
  // its thread is in front: its owner comes to the front for it when
  // another program's window is (the tray icon and the bar were clicked
  // without taking the keys). The empty message after it lets the menu go
  // at once.
  if (!focus::isOwn(front)) SetForegroundWindow(owner_);
  shown_ = menu;
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, owner_, nullptr));
  PostMessageW(owner_, WM_NULL, 0, 0);
  shown_ = nullptr;
  DestroyMenu(menu);
  menu_.closed();
  // The click runs after the menu has gone, as the system's WM_COMMAND
  // would arrive.
  if (chosen >= 1 && chosen <= commands.size()) commands[chosen - 1]->click();
  // The focus the menu's window (or the bar clicked for it) took goes back
  // where the user types; a window the choice opened keeps it.
  const HWND frontNow = GetForegroundWindow();
  if (frontNow == nullptr || frontNow == owner_ || frontNow == front) focus::giveBack();
}

}  // namespace sulip::toolkit::win32

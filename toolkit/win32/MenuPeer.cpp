#include "toolkit/win32/MenuPeer.h"

namespace sulip::toolkit::win32 {

MenuPeer::MenuPeer(PopupMenu& menu, HWND owner) : menu_(menu), owner_(owner) {
  connection_ = menu.popupRequested.connect([this](Point at) { popup(at); });
}

MenuPeer::~MenuPeer() {
  menu_.popupRequested.disconnect(connection_);
  if (shown_ != nullptr) EndMenu();
}

HMENU MenuPeer::build(const MenuItem& items, std::vector<MenuItem*>& commands) {
  const HMENU menu = CreatePopupMenu();
  for (MenuItem* item : items.items()) {
    if (!item->visible()) continue;
    if (item->isLine()) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    std::u16string text = item->caption();
    const UINT enabled = item->enabled() ? MF_ENABLED : MF_GRAYED;
    if (item->count() > 0) {
      const HMENU submenu = build(*item, commands);
      AppendMenuW(menu, MF_POPUP | MF_STRING | enabled, reinterpret_cast<UINT_PTR>(submenu), wideOf(text).c_str());
      continue;
    }
    // The shortcut is shown after a tab, as the system menu aligns it; the
    // program's own hook handles the keys.
    if (item->shortCut() != 0) text += u"\t" + shortCutToText(item->shortCut());
    commands.push_back(item);
    const std::wstring wide = wideOf(text);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
    info.fType = MFT_STRING | (item->radioItem() ? MFT_RADIOCHECK : 0);
    info.fState = (item->checked() ? MFS_CHECKED : 0) | (item->enabled() ? MFS_ENABLED : MFS_DISABLED);
    info.wID = static_cast<UINT>(commands.size());
    info.dwTypeData = const_cast<wchar_t*>(wide.c_str());
    InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &info);
  }
  return menu;
}

void MenuPeer::popup(Point at) {
  if (shown_ != nullptr) EndMenu();
  std::vector<MenuItem*> commands;
  const HMENU menu = build(menu_.items(), commands);
  shown_ = menu;
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, owner_, nullptr));
  shown_ = nullptr;
  DestroyMenu(menu);
  // The click runs after the menu has gone, as the system's WM_COMMAND
  // would arrive.
  if (chosen >= 1 && chosen <= commands.size()) commands[chosen - 1]->click();
}

}  // namespace sulip::toolkit::win32

#pragma once
// The floating bar's two menus that name layouts and encodings, built once
// at start-up from the installed layouts and typing encodings: the layout
// menu under the layout button (layoutList) and the tray icon's menu
// (popupTray). Through them the user picks the keyboard layout, the typing
// encoding and the typing style, uninstalls a fixed layout (Ctrl held while
// picking it), opens other windows and exits.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "toolkit/Menu.h"

namespace sulip {

// A menu item carrying the value it stands for and a descriptive kind.
class TMenuItemExtended : public toolkit::MenuItem {
 public:
  using toolkit::MenuItem::MenuItem;

  // A layout name or layout file path, an encoding name or file path, a
  // typing-style name, or a tool's name.
  std::u16string ItemValue;
  // "Layout", "Encoding", "TypingStyle" or "App"; nothing reads it.
  std::u16string ItemKind;
};

using MenuClickHandler = std::function<void(TMenuItemExtended& item)>;

// Appends a radio item of group 0 to `parent` and returns it.
TMenuItemExtended& addMenuItem(toolkit::MenuItem& parent, std::u16string caption, std::u16string value,
                               MenuClickHandler handler, std::u16string kind);
// The same, checked when `caption` equals `currentValue` exactly.
TMenuItemExtended& addCheckedMenuItem(toolkit::MenuItem& parent, std::u16string caption, std::u16string value,
                                      std::u16string_view currentValue, MenuClickHandler handler,
                                      std::u16string kind);

inline constexpr std::u16string_view kTypingEncodingCaption = u"Typing Encoding";
inline constexpr std::u16string_view kTypingStyleCaption = u"Typing Style";
inline constexpr std::u16string_view kLayoutDesignerCaption = u"Inkwright Layout Designer";
inline constexpr std::u16string_view kUninstallerCaption = u"Sulip Keyboard Layout Uninstaller";

// Tags of the tray menu's plain items.
namespace tray_item {
inline constexpr std::intptr_t kSwitchToTopbar = 0;
inline constexpr std::intptr_t kSettings = 1;
inline constexpr std::intptr_t kEncodingConverter = 2;
inline constexpr std::intptr_t kExit = 3;
inline constexpr std::intptr_t kOnScreenKeyboard = 4;
}  // namespace tray_item

// What the menus ask of the bar and of the other windows. An empty link
// does nothing.
struct RuntimeMenuLinks {
  // Puts a text on the bar's layout button.
  std::function<void(std::u16string_view caption)> showLayoutName;
  // "Switch to Topbar": the bar centred at the top and shown.
  std::function<void()> showBarCentred;
  std::function<void()> openSettings;
  std::function<void()> openEncodingConverter;
  std::function<void()> openOnScreenKeyboard;
  std::function<void()> openCurrentLayout;
  std::function<void()> openLayoutDesigner;
  // Saves the settings and the learned words and ends the program.
  std::function<void()> exitProgram;
};

// Made shared (std::make_shared): the items and menus it fills keep it
// alive through their handlers, so it lives exactly as long as they do.
class RuntimeMenus : public std::enable_shared_from_this<RuntimeMenus> {
 public:
  RuntimeMenus(toolkit::PopupMenu& layoutList, toolkit::PopupMenu& popupTray, RuntimeMenuLinks links);
  RuntimeMenus(const RuntimeMenus&) = delete;
  RuntimeMenus& operator=(const RuntimeMenus&) = delete;

  // Fills both menus from the installed layouts and typing encodings
  // (registering the encodings on the way) and attaches the pop-up
  // handlers. Called once.
  void build();

  // --- Click handlers. ---

  void dynamicPhoneticLayoutClick(TMenuItemExtended& item);
  // Makes the layout current; with Ctrl held (and a name other than "Sulip"
  // or "Sulip Phonetic") offers to uninstall it instead.
  void dynamicFixedLayoutClick(TMenuItemExtended& item);
  void dynamicTypingEncodingClick(TMenuItemExtended& item);
  void dynamicTypingStyleClick(TMenuItemExtended& item);
  // By the item's tag (tray_item); other tags do nothing.
  void dynamicTrayItemClick(toolkit::MenuItem& item);

  // --- Each time a menu opens. ---

  // The two submenus can be used only while a fixed layout is in force; the
  // saved layout's item is checked, and so is the encoding in force.
  void layoutListPopup();
  void popupTrayPopup();

  TMenuItemExtended* typingEncodingItem = nullptr;
  TMenuItemExtended* typingStyleItem = nullptr;
  TMenuItemExtended* trayTypingEncodingItem = nullptr;

 private:
  TMenuItemExtended& addLayoutItem(toolkit::MenuItem& parent, const std::u16string& name, const std::u16string& value,
                                   std::u16string_view shortcutText, MenuClickHandler handler);
  void addToolItem(toolkit::MenuItem& parent, std::u16string caption, std::u16string value,
                   std::function<void()> RuntimeMenuLinks::*link);
  void uninstall(const std::u16string& name);
  // Checks, in both encoding submenus, the item of the encoding in force.
  void checkEncodingInForce();
  void refresh(toolkit::PopupMenu& menu);

  toolkit::PopupMenu& layoutList_;
  toolkit::PopupMenu& popupTray_;
  RuntimeMenuLinks links_;
};

}  // namespace sulip

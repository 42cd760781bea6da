/*
 * Builds the layout menu and the tray menu once, then answers their clicks by changing the global
 * layout, encoding and script state. build() fills both menus and gives every handler a shared
 * pointer to this object. Each time either menu opens, refresh() re-enables its submenus and
 * re-checks its items from the globals. Layout and style clicks are saved through
 * saveLayoutAndScript, while encoding clicks change only the globals and the check marks. Links to
 * other windows go through call(), so a link left unset is skipped.
 */
#include "ui/RuntimeMenus.h"

#include <stdexcept>

#include "core/GlobalObjects.h"
#include "core/Restart.h"
#include "core/base/KeySender.h"
#include "platform/Services.h"
#include "toolkit/Dialogs.h"
#include "ui/SulipDirectHWND.h"

namespace sulip {

namespace {

// Values and captions compared against the globals; kDefaultScript is also the style that any
// caption other than Traditional maps to.
constexpr std::u16string_view kUnicode = u"Unicode";
constexpr std::u16string_view kTraditional = u"Traditional";
constexpr std::u16string_view kDefaultScript = u"Default";

// Lets every site fire a link that the owner may have left empty, without a check of its own.
void call(const std::function<void()>& link) {
  if (link) link();
}

// An item of a "Typing Encoding" submenu stands for the encoding in force:
// the Unicode item while the output is Unicode, else the legacy encoding's
// item of that name.
bool standsForEncodingInForce(const TMenuItemExtended& item, std::u16string_view typingEncodingName) {
  // An empty name counts as Unicode too, so the Unicode item is checked before any encoding is
  // chosen. The Unicode item is matched by its value, the others by their caption. Example: the
  // name "Alpha" checks only the item captioned "Alpha", and the name "" or "Unicode" checks only
  // the item whose value is "Unicode".
  const bool unicodeInForce = typingEncodingName.empty() || typingEncodingName == kUnicode;
  if (item.ItemValue == kUnicode) return unicodeInForce;
  return !unicodeInForce && item.caption() == typingEncodingName;
}

// The menus open from the bar: their boxes stand in front of it, owned by
// it, rather than behind a window kept on top.
int barBox(std::u16string_view text, std::u16string_view caption, unsigned flags) {
  return toolkit::showMessageBox(text, caption, flags, _SulipDirectHWND);
}

}  // namespace

TMenuItemExtended& addMenuItem(toolkit::MenuItem& parent, std::u16string caption, std::u16string value,
                               MenuClickHandler handler, std::u16string kind) {
  auto item = std::make_unique<TMenuItemExtended>(std::move(caption));
  item->ItemValue = std::move(value);
  item->ItemKind = std::move(kind);
  item->setRadioItem(true);
  // The handler gets the item itself through this raw pointer. The pointer stays valid because the
  // closure is stored in the item, and the item is owned by parent once it is added.
  TMenuItemExtended* self = item.get();
  item->onClick = [self, handler = std::move(handler)] {
    if (handler) handler(*self);
  };
  // parent.add returns the base MenuItem; the cast holds because the object just added was made as
  // a TMenuItemExtended.
  return static_cast<TMenuItemExtended&>(parent.add(std::move(item)));
}

TMenuItemExtended& addCheckedMenuItem(toolkit::MenuItem& parent, std::u16string caption, std::u16string value,
                                      std::u16string_view currentValue, MenuClickHandler handler,
                                      std::u16string kind) {
  auto item = std::make_unique<TMenuItemExtended>(std::move(caption));
  item->ItemValue = std::move(value);
  item->ItemKind = std::move(kind);
  // The caption, not the value, is compared with currentValue; for the Typing Style items the two
  // are the same string.
  item->setChecked(item->caption() == currentValue);
  item->setRadioItem(true);
  TMenuItemExtended* self = item.get();
  item->onClick = [self, handler = std::move(handler)] {
    if (handler) handler(*self);
  };
  return static_cast<TMenuItemExtended&>(parent.add(std::move(item)));
}

RuntimeMenus::RuntimeMenus(toolkit::PopupMenu& layoutList, toolkit::PopupMenu& popupTray, RuntimeMenuLinks links)
    : layoutList_(layoutList), popupTray_(popupTray), links_(std::move(links)) {}

TMenuItemExtended& RuntimeMenus::addLayoutItem(toolkit::MenuItem& parent, const std::u16string& name,
                                               const std::u16string& value, std::u16string_view shortcutText,
                                               MenuClickHandler handler) {
  // Layout items start unchecked; a click or the next pop-up's refresh sets the check mark.
  TMenuItemExtended& item = addMenuItem(parent, name, value, std::move(handler), u"Layout");
  // A shortcut text that names no key leaves the item without a shortcut.
  if (globals().settings.showShortcuts) item.setShortCut(toolkit::textToShortCut(shortcutText));
  return item;
}

void RuntimeMenus::addToolItem(toolkit::MenuItem& parent, std::u16string caption, std::u16string value,
                               std::function<void()> RuntimeMenuLinks::*link) {
  // The closure holds a shared pointer and a member pointer, so the link is read from links_ at
  // click time, not at build time.
  addMenuItem(
      parent, std::move(caption), std::move(value),
      [self = shared_from_this(), link](TMenuItemExtended&) { call(self->links_.*link); }, u"App");
}

void RuntimeMenus::build() {
  GlobalObjects& g = globals();
  toolkit::MenuItem& layouts = layoutList_.items();
  toolkit::MenuItem& tray = popupTray_.items();
  // Every handler built below holds a copy of this pointer, and that is what keeps the object
  // alive while the menus can still call it.
  const std::shared_ptr<RuntimeMenus> self = shared_from_this();
  const MenuClickHandler phonetic = [self](TMenuItemExtended& item) { self->dynamicPhoneticLayoutClick(item); };
  const MenuClickHandler fixed = [self](TMenuItemExtended& item) { self->dynamicFixedLayoutClick(item); };
  const MenuClickHandler encoding = [self](TMenuItemExtended& item) { self->dynamicTypingEncodingClick(item); };
  const MenuClickHandler style = [self](TMenuItemExtended& item) { self->dynamicTypingStyleClick(item); };
  // The tray's plain items reach dynamicTrayItemClick, which switches on the tag; the item's own
  // address is captured so the handler reads the tag of the item that was clicked.
  const auto addTrayItem = [&self, &tray](std::u16string caption, std::intptr_t tag) {
    toolkit::MenuItem& item = tray.addNew(std::move(caption));
    item.setTag(tag);
    toolkit::MenuItem* clicked = &item;
    item.onClick = [self, clicked] { self->dynamicTrayItemClick(*clicked); };
  };
  const std::u16string phoneticName{kPhoneticLayoutName};

  // The phonetic layout comes first in both menus, with its name and value the same, so the value
  // that its click saves as lastKeyboardLayout matches its caption in refresh.
  addLayoutItem(layouts, phoneticName, phoneticName, u"Ctrl+Alt+P", phonetic);
  addTrayItem(u"Switch to Topbar", tray_item::kSwitchToTopbar);
  addLayoutItem(tray, phoneticName, phoneticName, u"Ctrl+Alt+P", phonetic);
  // Installed fixed layouts follow in both menus; each carries its file path as value, while the
  // click and refresh work from the caption.
  for (const auto& [name, layout] : g.layoutProcessor.installedLayouts) {
    addLayoutItem(layouts, name, layout.path, layout.shortcutText, fixed);
    addLayoutItem(tray, name, layout.path, layout.shortcutText, fixed);
  }

  // Must run before the two loops below, which read typingEncodings as this call leaves it.
  g.encodingProcessor.listTypingEncodings(g.encodingGlobals());

  typingEncodingItem = &layouts.addNew<TMenuItemExtended>(std::u16string(kTypingEncodingCaption));
  // The Unicode item starts checked here, since its caption equals kUnicode; checkEncodingInForce
  // corrects the marks at the first pop-up.
  addCheckedMenuItem(*typingEncodingItem, u"Unicode", u"Unicode", kUnicode, encoding, u"Encoding");
  typingStyleItem = &layouts.addNew<TMenuItemExtended>(std::u16string(kTypingStyleCaption));
  // Example: a saved script of "Traditional" checks the first item and leaves "Default" unchecked,
  // and any other saved value checks neither.
  for (const std::u16string_view name : {kTraditional, kDefaultScript}) {
    addCheckedMenuItem(*typingStyleItem, std::u16string(name), std::u16string(name), g.settings.lastKeyboardScript,
                       style, u"TypingStyle");
  }
  for (const auto& [name, path] : g.encodingProcessor.typingEncodings) {
    addMenuItem(*typingEncodingItem, name, path, encoding, u"Encoding");
  }
  addToolItem(layouts, u"On-Screen Keyboard", u"Sulip On-Screen Keyboard", &RuntimeMenuLinks::openOnScreenKeyboard);

  trayTypingEncodingItem = &tray.addNew<TMenuItemExtended>(std::u16string(kTypingEncodingCaption));
  // The tray gets only an encoding submenu, with nothing checked until a pop-up runs
  // checkEncodingInForce; the Typing Style submenu exists only in the layout menu.
  addMenuItem(*trayTypingEncodingItem, u"Unicode", u"Unicode", encoding, u"Encoding");
  for (const auto& [name, path] : g.encodingProcessor.typingEncodings) {
    addMenuItem(*trayTypingEncodingItem, name, path, encoding, u"Encoding");
  }

  addToolItem(layouts, u"Current Keyboard Layout", u"Current Keyboard Layout", &RuntimeMenuLinks::openCurrentLayout);
  addToolItem(layouts, std::u16string(kLayoutDesignerCaption), std::u16string(kLayoutDesignerCaption),
              &RuntimeMenuLinks::openLayoutDesigner);

  addTrayItem(u"Sulip Settings", tray_item::kSettings);
  addTrayItem(u"Encoding Converter", tray_item::kEncodingConverter);
  // This item is tagged like the others but calls its link directly, so dynamicTrayItemClick,
  // which has no case for kOnScreenKeyboard, never receives it.
  toolkit::MenuItem& keyboard = tray.addNew(std::u16string(u"On-Screen Keyboard"));
  keyboard.setTag(tray_item::kOnScreenKeyboard);
  keyboard.onClick = [self] { call(self->links_.openOnScreenKeyboard); };
  addTrayItem(u"Exit Sulip", tray_item::kExit);

  // Attached last, when typingEncodingItem and trayTypingEncodingItem are already set for the
  // refresh these handlers run.
  layoutList_.onPopup = [self] { self->layoutListPopup(); };
  popupTray_.onPopup = [self] { self->popupTrayPopup(); };
}

void RuntimeMenus::dynamicPhoneticLayoutClick(TMenuItemExtended& item) {
  GlobalObjects& g = globals();
  const std::u16string value = item.ItemValue;
  if (links_.showLayoutName) links_.showLayoutName(value);
  // The phonetic layout has no file to load, so the globals switch at once; dropping
  // fixedLayoutActive disables both submenus at the next pop-up.
  g.currentLayoutName = value;
  g.fixedLayoutActive = false;
  item.setChecked(true);
  // lastKeyboardLayout is what refresh matches against captions and what saveLayoutAndScript
  // stores.
  g.settings.lastKeyboardLayout = value;
  g.settings.saveLayoutAndScript();
}

void RuntimeMenus::dynamicFixedLayoutClick(TMenuItemExtended& item) {
  GlobalObjects& g = globals();
  const std::u16string name = item.caption();
  // Ctrl held at click time turns the click into an uninstall, and the two built-in names are kept
  // out of that path.
  if (isCtrlDown() && name != u"Sulip" && name != kPhoneticLayoutName) {
    uninstall(name);
    return;
  }
  // A layout that failed to load (the loader has said so) is not in force:
  // nothing may name it as the current one.
  if (!g.layoutProcessor.selectLayout(g.layoutContext(), name)) return;
  // The name shown and saved is the one selectLayout made current, not the item's caption.
  if (links_.showLayoutName) links_.showLayoutName(g.currentLayout.name);
  item.setChecked(true);
  g.settings.lastKeyboardLayout = g.currentLayout.name;
  g.fixedLayoutActive = true;
  g.settings.saveLayoutAndScript();
}

void RuntimeMenus::uninstall(const std::u16string& name) {
  GlobalObjects& g = globals();
  // Any answer but Yes leaves everything as it was.
  if (barBox(u"Are you sure you want to uninstall \"" + name + u"\"?", kUninstallerCaption,
                 platform::mb::kYesNo | platform::mb::kIconQuestion) != platform::mb::kAnswerYes) {
    return;
  }
  // The file goes first: a layout that could not be removed stays the one
  // in force, and the program is not restarted for nothing.
  bool removed = false;
  try {
    // An unknown name, which deleteLayout reports as std::out_of_range, counts as a removal that
    // failed.
    removed = g.layoutProcessor.deleteLayout(name);
  } catch (const std::out_of_range&) {
    removed = false;
  }
  if (!removed) {
    barBox(u"The Layout, " + name + u" could not be uninstalled.", kUninstallerCaption,
               platform::mb::kIconError);
    return;
  }

  // Past this point the removed layout cannot stay in force, so the phonetic layout becomes
  // current and is saved before the restart.
  const std::u16string phonetic{kPhoneticLayoutName};
  g.currentLayoutName = phonetic;
  g.settings.lastKeyboardLayout = phonetic;
  if (links_.showLayoutName) links_.showLayoutName(phonetic);
  g.fixedLayoutActive = false;
  // Ctrl was held for the click that led here; all three modifier flags of the shortcut state are
  // reset to 0.
  g.shortcutState.ctrl = g.shortcutState.alt = g.shortcutState.shift = 0;
  g.settings.saveLayoutAndScript();
  barBox(u"The Layout, " + name + u" is has been uninstalled. Sulip is now restarting.", kUninstallerCaption,
             platform::mb::kIconInformation);
  // Reached only after the settings have been saved.
  restartProgram(g);
}

void RuntimeMenus::dynamicTypingEncodingClick(TMenuItemExtended& item) {
  GlobalObjects& g = globals();
  const std::u16string value = item.ItemValue;
  // Stays true for the Unicode item, and becomes false only after a legacy file has loaded.
  bool unicode = true;
  if (value != kUnicode) {
    // A failed load must not switch the output: the engines would type
    // Unicode text marked as legacy. It has put the name back to Unicode
    // with the key classes on, while the encoding in force is still
    // published; the output in force is restored whole.
    const std::u16string previousName = g.typingEncodingName;
    const bool previousClasses = g.currentLayout.scriptClassesActive;
    if (!g.encodingProcessor.readTypingEncoding(g.encodingGlobals(), value, false)) {
      g.typingEncodingName = previousName;
      g.currentLayout.scriptClassesActive = previousClasses;
      // Re-marks both submenus from the restored name, so the marks follow the encoding still in
      // force, not the failed click.
      checkEncodingInForce();
      barBox(u"The encoding " + item.caption() + u" could not be loaded.", u"Sulip", platform::mb::kIconError);
      return;
    }
    // The caption, not the file path, becomes the name, since that is what
    // standsForEncodingInForce compares.
    g.typingEncodingName = item.caption();
    unicode = false;
  } else {
    g.typingEncodingName = kUnicode;
  }
  // Key classes are on exactly when the output is Unicode.
  g.currentLayout.scriptClassesActive = unicode;
  g.unicodeOutput = unicode;
  checkEncodingInForce();
}

void RuntimeMenus::dynamicTypingStyleClick(TMenuItemExtended& item) {
  GlobalObjects& g = globals();
  // Any caption other than Traditional selects Default.
  const std::u16string style = item.caption() == kTraditional ? std::u16string(kTraditional)
                                                                : std::u16string(kDefaultScript);
  g.currentScriptName = style;
  g.settings.lastKeyboardScript = style;
  // The fixed layout in force takes its key classes from the new script at
  // once; the phonetic layout has none to reload.
  const std::u16string& layout = g.settings.lastKeyboardLayout;
  // contains() keeps a saved name whose layout is no longer installed away from selectLayout. The
  // result of the reload is not checked, so the new style is saved whether or not the reload
  // succeeded.
  if (layout != kPhoneticLayoutName && g.layoutProcessor.installedLayouts.contains(layout)) {
    g.layoutProcessor.selectLayout(g.layoutContext(), layout);
  }
  item.setChecked(true);
  g.settings.saveLayoutAndScript();
}

void RuntimeMenus::dynamicTrayItemClick(toolkit::MenuItem& item) {
  GlobalObjects& g = globals();
  switch (item.tag()) {
    case tray_item::kSwitchToTopbar:
      call(links_.showBarCentred);
      // Showing the bar also stores appState as 0 and saves it at once.
      g.settings.appState = 0;
      g.settings.saveAppState();
      break;
    case tray_item::kSettings:
      call(links_.openSettings);
      break;
    case tray_item::kEncodingConverter:
      call(links_.openEncodingConverter);
      break;
    case tray_item::kExit:
      call(links_.exitProgram);
      break;
    // Any other tag, kOnScreenKeyboard among them, ends here; that item has a handler of its own.
    default:
      break;
  }
}

void RuntimeMenus::checkEncodingInForce() {
  const std::u16string& inForce = globals().typingEncodingName;
  // Either pointer stays null until build has made its submenu.
  for (TMenuItemExtended* submenu : {typingEncodingItem, trayTypingEncodingItem}) {
    if (submenu == nullptr) continue;
    for (toolkit::MenuItem* child : submenu->items()) {
      // Children that are not TMenuItemExtended are skipped.
      auto* item = dynamic_cast<TMenuItemExtended*>(child);
      if (item == nullptr) continue;
      const bool checked = standsForEncodingInForce(*item, inForce);
      // Set only on change, so an item that is already right is left alone.
      if (item->checked() != checked) item->setChecked(checked);
    }
  }
}

void RuntimeMenus::refresh(toolkit::PopupMenu& menu) {
  GlobalObjects& g = globals();
  // Each submenu is looked up by caption; the tray has no Typing Style submenu, so the lookup
  // finds nothing there and the step is skipped.
  for (const std::u16string_view caption : {kTypingEncodingCaption, kTypingStyleCaption}) {
    if (toolkit::MenuItem* submenu = menu.items().find(caption)) submenu->setEnabled(g.fixedLayoutActive);
  }
  // Only the top level is searched, and only the first caption equal to the saved layout is
  // checked; nothing here unchecks the other items.
  for (toolkit::MenuItem* item : menu.items().items()) {
    if (item->caption() == g.settings.lastKeyboardLayout) {
      item->setChecked(true);
      break;
    }
  }
  checkEncodingInForce();
}

// Each pop-up redoes the whole refresh, since a click in one menu checks items only in that menu.
void RuntimeMenus::layoutListPopup() { refresh(layoutList_); }

void RuntimeMenus::popupTrayPopup() { refresh(popupTray_); }

}  // namespace sulip

#include "core/HookShortcuts.h"

#include <string>

#include "core/GlobalObjects.h"
#include "core/base/KeySender.h"
#include "platform/VirtualKeys.h"

namespace sulip {

namespace {

struct EncodingRow {
  std::uint32_t vk;
  std::u16string_view encoding;  // a legacy typing encoding, or "Unicode"
};

constexpr EncodingRow kEncodingRows[] = {
    {0x31, u"Unicode"},  // '1'
    {0x32, u"Sulip"},    // '2'
    {0x33, u"ANSI"},     // '3'
};

void switchTypingEncoding(GlobalObjects& g, std::u16string_view encoding) {
  const bool unicode = encoding == u"Unicode";
  // A legacy encoding that is not installed, or fails to load, must not
  // switch the output: the engines would type Unicode text marked as legacy.
  // A failed load has already put the name back to Unicode with the key
  // classes on, while the encoding that was in force is still published; the
  // output it was typing in is restored whole.
  if (!unicode) {
    const std::u16string previousName = g.typingEncodingName;
    const bool previousClasses = g.currentLayout.scriptClassesActive;
    if (!(g.targets.selectTypingEncoding && g.targets.selectTypingEncoding(std::u16string(encoding)))) {
      g.typingEncodingName = previousName;
      g.currentLayout.scriptClassesActive = previousClasses;
      return;
    }
  }
  g.typingEncodingName = encoding;
  g.currentLayout.scriptClassesActive = unicode;
  g.unicodeOutput = unicode;
}

}  // namespace

ShortcutOutcome encodingShortcut(std::uintptr_t message, std::uint32_t vk) {
  GlobalObjects& g = globals();
  if (!g.settings.encodingShortcuts) return ShortcutOutcome::GoOn;
  for (const EncodingRow& row : kEncodingRows) {
    if (vk != row.vk || !isCtrlDown()) continue;
    if (message == platform::kWmKeyUp) return ShortcutOutcome::Swallow;
    if (message != platform::kWmKeyDown) return ShortcutOutcome::GoOn;
    switchTypingEncoding(g, row.encoding);
    g.shortcutState.ctrl = 0;
    return ShortcutOutcome::Swallow;
  }
  return ShortcutOutcome::GoOn;
}

ShortcutOutcome layoutShortcut(std::uint32_t vk) {
  GlobalObjects& g = globals();
  if (!g.settings.layoutShortcuts) return ShortcutOutcome::GoOn;
  ShortcutStruct& held = g.shortcutState;

  if (vk == vk::kP && held.ctrl == 1 && held.alt == 1) {
    hookHandled = 1;
    g.currentLayoutName = kPhoneticLayoutName;
    g.settings.lastKeyboardLayout = kPhoneticLayoutName;
    if (g.targets.showLayoutName) g.targets.showLayoutName(kPhoneticLayoutName);
    g.fixedLayoutActive = false;
    held.ctrl = held.alt = held.shift = 0;  // the letter stays recorded
    g.settings.saveLayoutAndScript();
    return ShortcutOutcome::Swallow;
  }

  // Only a letter recorded by the hook selects a layout: the 0 that stands
  // for "no letter yet" (at start and after a layout was selected) would
  // otherwise pick a file that declares key 0, with Ctrl and Shift alone.
  if (held.ctrl == 1 && (held.alt == 1 || held.shift == 1) && held.keycode != 0) {
    const auto& byShortcut = g.layoutProcessor.layoutsByShortcut;
    const auto found = byShortcut.find(held);
    if (found != byShortcut.end()) {
      const std::u16string name = found->second;
      held = ShortcutStruct{};
      // A layout that failed to load is not in force: the layout that is
      // keeps its saved name and its menus.
      if (!(g.targets.selectLayout && g.targets.selectLayout(name))) return ShortcutOutcome::GoOn;
      g.settings.lastKeyboardLayout = g.currentLayoutName;
      g.fixedLayoutActive = true;
      g.settings.saveLayoutAndScript();
    }
  }
  return ShortcutOutcome::GoOn;
}

}  // namespace sulip

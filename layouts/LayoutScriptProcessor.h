#pragma once
// Registers and loads the keyboard-layout and typing-script files.

#include <cstdint>
#include <map>
#include <string>

#include "core/Keyboardhook.h"
#include "layouts/KeyboardLayoutModel.h"
#include "layouts/TypingScriptModel.h"

namespace sulip {

// A registered layout file: where it lies and its key combination as menu
// text.
struct InstalledLayout {
  std::u16string path;
  std::u16string shortcutText;
};

class LayoutScriptProcessor {
 public:
  // The name by which layout files map the key of a virtual-key code ("A",
  // "0", "SEMICOLON", "NumAdd"...), or "" for a key without a name. It
  // depends on the code alone.
  static std::u16string keyName(std::uint32_t virtualKey);

  TypingScriptModel workingScript;
  std::map<std::u16string, std::u16string> installedScripts;  // name to path
  KeyboardLayoutModel workingLayout;
  std::map<std::u16string, InstalledLayout> installedLayouts;  // by name
  std::map<ShortcutStruct, std::u16string> layoutsByShortcut;  // to a layout name
};

}  // namespace sulip

#pragma once
// Registers and loads the keyboard-layout and typing-script files, and
// installs, uninstalls and selects layouts.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/base/ShortcutStruct.h"
#include "layouts/KeyboardLayoutModel.h"
#include "layouts/TypingScriptModel.h"

namespace sulip {

// A registered layout file: where it lies and its key combination as menu
// text.
struct InstalledLayout {
  std::u16string path;
  std::u16string shortcutText;
};

// The typing script read at every start:
// <dataRoot>/Scripts/Traditional.sck
std::filesystem::path traditionalScriptPath(const std::filesystem::path& dataRoot);

// The program state that the loaders read and change beside the processor's
// own fields. The program's global objects own all of it and hand the same
// context to every call; tests build one over their own objects. Operations
// take the context as const: it only names the objects, which they change.
struct LayoutScriptContext {
  // The data root: layouts lie in "Keyboard Layouts" below it.
  std::filesystem::path dataRoot;
  // Replaced as a whole by each successful full load of a layout.
  KeyboardLayoutModel& currentLayout;
  std::u16string& currentLayoutName;
  // Replaced as a whole by each successful full load of a typing script.
  TypingScriptModel& currentScript;
  // The typing script in force; "Default" (or "") stands for none.
  std::u16string& currentScriptName;
  // Puts a newly loaded layout's name on the floating bar's layout button.
  // May be empty while there is no bar.
  std::function<void(std::u16string_view)> showLayoutName = {};
  // Asks the application to end at the next turn of its message loop. May
  // be empty.
  std::function<void()> requestTermination = {};
};

class LayoutScriptProcessor {
 public:
  // The text of the box that every layout file failing to load shows.
  static constexpr std::u16string_view kLoadErrorText = u"There was an error while loading one or more layouts";
  static constexpr std::u16string_view kInstallerCaption = u"Sulip Keyboard Layout Installer";
  // Names an installed layout file may not take.
  static constexpr std::u16string_view kReservedPhoneticName = u"Sulip Phonetic";
  static constexpr std::u16string_view kReservedProgramName = u"Sulip";

  // The name by which layout files map the key of a virtual-key code ("A",
  // "0", "SEMICOLON", "NumAdd"...), or "" for a key without a name. It
  // depends on the code alone.
  static std::u16string keyName(std::uint32_t virtualKey);

  // Registers every "*.skbl" file of the layout folder, in the order the
  // folder lists them. Each file that fails shows the load error box and is
  // skipped.
  void loadLayouts(const LayoutScriptContext& context);

  // Reads one layout file. The scan (`scanOnly`) registers its name and
  // shortcut, the first file of a name or shortcut keeping it; the full load
  // builds the layout in workingLayout and makes it current. A failure shows
  // the load error box (from the loop when the context asks so) and leaves
  // the registrations and the current layout as they were; nothing escapes
  // to the caller. True when the file was read.
  bool parseLayout(const LayoutScriptContext& context, const std::u16string& path, bool scanOnly);

  // Reads one typing-script file: the scan registers its name, the full load
  // makes it the current script. False when the reading fails; no message.
  // Only the scan, which runs at start-up, ends the program for a missing
  // file.
  bool parseScript(const LayoutScriptContext& context, const std::u16string& path, bool scanOnly);

  // Fully loads the script registered under exactly this name; false for an
  // unregistered name and for a failed load.
  bool loadScriptByName(const LayoutScriptContext& context, const std::u16string& name);

  // Fully loads the layout registered under this name. std::out_of_range for
  // an unregistered name; a failed load is reported by the load itself, and
  // the result tells the caller whether the layout is now in force.
  bool selectLayout(const LayoutScriptContext& context, const std::u16string& name);

  // Uninstalls a registered layout by renaming its file to the same path
  // followed by ".deleted", or by ".deleted.2" and on where an earlier
  // uninstall's file holds the name (platform::setAside). False when the
  // move fails (the file is gone). std::out_of_range for an unregistered
  // name.
  bool deleteLayout(const std::u16string& name);

  // What an install does when another one holds the layout folder's lock.
  enum class InstallWait {
    // Tells the user that another layout is being installed and installs
    // nothing: the program's own thread, which serves its windows and the
    // keyboard hook, never waits on another process.
    never,
    // Tells the user that it waits for the other install, then waits: the
    // installer run, which has no window or hook to serve.
    sayingSo,
  };

  // Reads the layout file at `path` whole, then asks the user and copies it
  // into the layout folder, replacing a file there of its name in one step
  // (never written over in place); any other layout file there that
  // declares the same name is set aside as an uninstall sets it aside (or
  // else removed), so that the file just installed is the layout of that
  // name. Installs into one layout folder run one at a time, whoever runs
  // them, under the lock of its file kInstallLockName; where that lock
  // cannot be had, nothing is changed. 0: not installed (a file that cannot
  // be read or fully parsed, a reserved or empty name, no layout folder);
  // 1: installed (and the user told so, with a note when the disk reported
  // an error as the copy was put in place, or when an older file of the
  // layout stays beside it); 2: the user declined; 3: not installed, which
  // the user is told with the reason: the copy could not be written into
  // the layout folder (a full disk, no right to write there; the layout
  // installed before is kept whole), the lock is held by another install
  // (InstallWait::never) or cannot be had, or an older file of the layout
  // stays and is the one the next start reads. Never throws.
  int installLayout(const LayoutScriptContext& context, const std::u16string& path, InstallWait wait);

  // The file in the layout folder whose lock installs take.
  static constexpr std::u16string_view kInstallLockName = u"install.lock";

  TypingScriptModel workingScript;
  std::map<std::u16string, std::u16string> installedScripts;  // name to path
  KeyboardLayoutModel workingLayout;
  std::map<std::u16string, InstalledLayout> installedLayouts;  // by name
  std::map<ShortcutStruct, std::u16string> layoutsByShortcut;  // to a layout name

 private:
  void readLayout(const LayoutScriptContext& context, const std::u16string& path, bool scanOnly);
  void readScript(const LayoutScriptContext& context, const std::u16string& path, bool scanOnly);
  void addKeyClasses(const LayoutScriptContext& context, const std::u16string& keyName);
};

}  // namespace sulip

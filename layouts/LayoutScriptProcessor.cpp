#include "layouts/LayoutScriptProcessor.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <vector>
#include <string_view>

#include "layouts/JsonValue.h"
#include "layouts/LayoutFileFormat.h"
#include "platform/FileSystem.h"
#include "platform/SaveWhole.h"
#include "platform/Services.h"
#include "platform/SetAside.h"
#include "toolkit/Dialogs.h"

namespace sulip {

namespace {

// Key names by virtual-key code. The numpad digits share the names of the
// main block's digits, and the punctuation keys are named after their
// character on the US keyboard whatever the system layout prints on them.
constexpr std::array<std::u16string_view, 256> makeKeyNames() {
  std::array<std::u16string_view, 256> names{};
  constexpr std::u16string_view digits[] = {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9"};
  constexpr std::u16string_view letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int i = 0; i < 10; ++i) {
    names[0x30 + i] = digits[i];  // top-row digits
    names[0x60 + i] = digits[i];  // VK_NUMPAD0..VK_NUMPAD9
  }
  for (int i = 0; i < 26; ++i) names[0x41 + i] = letters.substr(i, 1);
  names[0x6A] = u"NumMultiply";
  names[0x6B] = u"NumAdd";
  // 0x6C, VK_SEPARATOR, has no name.
  names[0x6D] = u"NumSubtract";
  names[0x6E] = u"NumDecimal";
  names[0x6F] = u"NumDivide";
  names[0xBA] = u"SEMICOLON";
  names[0xBB] = u"PLUS";
  names[0xBC] = u"COMMA";
  names[0xBD] = u"MINUS";
  names[0xBE] = u"PERIOD";
  names[0xBF] = u"SLASH";
  names[0xC0] = u"TILDE";
  names[0xDB] = u"LBRACKET";
  names[0xDC] = u"BACKSLASH";
  names[0xDD] = u"RBRACKET";
  names[0xDE] = u"APOSTROPHE";
  return names;
}

constexpr std::array<std::u16string_view, 256> kKeyNames = makeKeyNames();

}  // namespace

std::u16string LayoutScriptProcessor::keyName(std::uint32_t virtualKey) {
  if (virtualKey >= kKeyNames.size()) return {};
  return std::u16string(kKeyNames[virtualKey]);
}

namespace {

namespace fs = std::filesystem;

constexpr std::u16string_view kLayoutFolder = u"Keyboard Layouts";
// The caption of the box for a layout that fails to load.
constexpr std::u16string_view kLoadErrorCaption = u"Sulip";

void requireObject(const JsonValue& document) {
  if (!document.isObject()) throw JsonError("the top-level value is no object");
}

// The first element of a top-level array member, which must be an object.
const JsonValue& firstElement(const JsonValue& document, std::u16string_view name) {
  const JsonValue& member = document.at(name);
  if (!member.isArray() || member.elements().empty() || !member.elements().front().isObject()) {
    throw JsonError("a top-level member is no array of objects");
  }
  return member.elements().front();
}

// A top-level member that must be an array of objects, empty or not.
const std::vector<JsonValue>& objectElements(const JsonValue& document, std::u16string_view name) {
  const JsonValue& member = document.at(name);
  if (!member.isArray()) throw JsonError("a top-level member is no array");
  for (const JsonValue& element : member.elements()) {
    if (!element.isObject()) throw JsonError("an element is no object");
  }
  return member.elements();
}

// The typing script's lists in the order they are tried, with the class each
// gives.
struct ListClass {
  std::u16string ScriptLists::*list;
  std::u16string_view className;
};
constexpr std::array<ListClass, 5> kListClasses = {{
    {&ScriptLists::post, u"pending"},
    {&ScriptLists::left, u"left"},
    {&ScriptLists::joiner, u"charex2"},
    {&ScriptLists::zstart, u"exchar"},
    {&ScriptLists::zend, u"charex1"},
}};

// The file name that an installed copy of `path` gets: the text after the
// last folder separator, "\" and "/" alike, or after a drive's ":". Empty
// when that leaves no usable name, so that the copy can never land outside
// the layout folder.
std::u16string installedFileName(std::u16string_view path) {
  const std::size_t separator = path.find_last_of(u"\\/:");
  const std::u16string_view name = separator == std::u16string_view::npos ? path : path.substr(separator + 1);
  if (name.empty() || name == u"." || name == u"..") return {};
  return std::u16string(name);
}

// The "name" of the layout file at `path`, or nothing when the file holds no
// readable layout.
std::optional<std::u16string> declaredLayoutName(const fs::path& path) {
  try {
    const JsonValue document = JsonValue::readFile(path);
    requireObject(document);
    return firstElement(document, u"data").at(u"name").text();
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

// Whether the file at `destination` holds a layout of another name than
// `name`: an install keeps it. A damaged file holds no layout to keep.
bool holdsAnotherLayout(platform::FileSystem& files, const fs::path& destination, const std::u16string& name) {
  if (!files.fileExists(destination)) return false;
  const std::optional<std::u16string> installedName = declaredLayoutName(destination);
  return installedName && *installedName != name;
}

// The layout `name` is now the file at `destination`: every other file of
// the folder that declares the name is set aside as an uninstall sets it
// aside, or else removed, so that the next start cannot pick the old one.
// The files that could be neither, which still declare it.
std::vector<fs::path> setAsideOtherFilesOf(platform::FileSystem& files, const fs::path& folder,
                                           const fs::path& destination, const std::u16string& name) {
  std::vector<fs::path> kept;
  for (const fs::path& other : files.listFiles(folder, u"*.skbl")) {
    const fs::path otherPath = folder / other;
    if (otherPath == destination || declaredLayoutName(otherPath) != name) continue;
    if (!platform::setAside(files, otherPath, u".deleted") && !files.deleteFile(otherPath)) kept.push_back(otherPath);
  }
  return kept;
}

// Of `candidates`, files that declare one layout, the one the next start
// takes as the layout: its scan registers a name from the first file the
// folder lists that declares it.
std::optional<fs::path> firstListed(const platform::FileSystem& files, const fs::path& folder,
                                    const std::vector<fs::path>& candidates) {
  for (const fs::path& name : files.listFiles(folder, u"*.skbl")) {
    const fs::path path = folder / name;
    if (std::find(candidates.begin(), candidates.end(), path) != candidates.end()) return path;
  }
  return std::nullopt;
}

std::u16string quoted(const fs::path& path) {
  std::u16string text = u"\"";
  text += path.u16string();
  text += u'"';
  return text;
}

// "an older file of the layout, "X", could be neither set aside nor removed",
// with a capital where it begins a sentence.
std::u16string olderFilesKept(const std::vector<fs::path>& kept, bool capital) {
  std::u16string text = kept.size() == 1 ? (capital ? u"An older file" : u"an older file")
                                         : (capital ? u"Older files" : u"older files");
  text += u" of the layout, ";
  for (std::size_t i = 0; i < kept.size(); ++i) text += (i > 0 ? u", " : u"") + quoted(kept[i]);
  return text + u", could be neither set aside nor removed";
}

// Why the lock of the layout folder could not be had.
std::u16string noLockReason(platform::LockResult result) {
  const std::u16string lockName(LayoutScriptProcessor::kInstallLockName);
  switch (result) {
    case platform::LockResult::NoAccess:
      return u"Sulip may not create or open the file \"" + lockName + u"\" in it";
    case platform::LockResult::NotAFile:
      return u"\"" + lockName + u"\" in it is no file (a folder or a link has that name)";
    default: return u"the file \"" + lockName + u"\" in it could not be opened or locked";
  }
}

// A report of the installer.
void tell(const std::u16string& text, unsigned flags) {
  toolkit::showMessageBox(text, LayoutScriptProcessor::kInstallerCaption, flags);
}

// A path that the file system cannot spell (a lone surrogate, say) names no
// file; its conversion must not throw out of the script reader.
bool scriptFileExists(const std::u16string& path) {
  try {
    return platform::services().fileSystem->fileExists(fs::path(path));
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

fs::path traditionalScriptPath(const fs::path& dataRoot) { return dataRoot / "Scripts" / "Traditional.sck"; }

void LayoutScriptProcessor::loadLayouts(const LayoutScriptContext& context) {
  const fs::path folder = context.dataRoot / kLayoutFolder;
  for (const fs::path& name : platform::services().fileSystem->listFiles(folder, u"*.skbl")) {
    parseLayout(context, (folder / name).u16string(), true);
  }
}

bool LayoutScriptProcessor::parseLayout(const LayoutScriptContext& context, const std::u16string& path,
                                        bool scanOnly) {
  try {
    readLayout(context, path, scanOnly);
    return true;
  } catch (const std::exception&) {
    toolkit::showMessageBox(kLoadErrorText, kLoadErrorCaption, platform::mb::kOk);
    return false;
  }
}

void LayoutScriptProcessor::readLayout(const LayoutScriptContext& context, const std::u16string& path,
                                       bool scanOnly) {
  const JsonValue document = JsonValue::readFile(fs::path(path));
  requireObject(document);

  const JsonValue& data = firstElement(document, u"data");
  workingLayout.name = data.at(u"name").text();
  workingLayout.displayName = workingLayout.name;
  workingLayout.path = path;
  workingLayout.developer = data.at(u"developer").text();

  workingLayout.shortcutText.clear();
  const JsonValue& shortcut = firstElement(document, u"shortcut");
  const auto readModifier = [&](std::u16string_view member, std::uint8_t& field, std::u16string_view text) {
    field = parseBool(shortcut.at(member).text()) ? 1 : 0;
    if (field) workingLayout.shortcutText += text;
  };
  readModifier(u"ctrl", workingLayout.shortcut.ctrl, u"Ctrl+");
  readModifier(u"alt", workingLayout.shortcut.alt, u"Alt+");
  readModifier(u"shift", workingLayout.shortcut.shift, u"Shift+");
  const std::optional<std::int32_t> keycode = parseKeycode(shortcut.at(u"keycode").text());
  if (!keycode) throw JsonError("the keycode is no 32-bit decimal integer");
  workingLayout.shortcut.keycode = *keycode;
  // Only letter keys can select a layout; other codes get no character,
  // which keeps control and unpaired surrogate units out of the menu text.
  if (*keycode >= 1 && *keycode <= 127) workingLayout.shortcutText.push_back(static_cast<char16_t>(*keycode));

  workingLayout.encoding = data.at(u"encoding").text();

  if (scanOnly) {
    installedLayouts.emplace(workingLayout.name, InstalledLayout{path, workingLayout.shortcutText});
    layoutsByShortcut.emplace(workingLayout.shortcut, workingLayout.name);
    return;
  }

  workingLayout.reserved.clear();
  // Copied: a successful script load changes the context's name.
  const std::u16string scriptName = context.currentScriptName;
  workingLayout.scriptClassesActive = scriptName != u"Default" && !scriptName.empty() &&
                                      workingLayout.encoding == u"Unicode" && loadScriptByName(context, scriptName);

  const std::vector<JsonValue>& mappings = objectElements(document, u"mappings");
  workingLayout.clearMappings();
  workingLayout.keyClasses[1].clear();
  workingLayout.keyClasses[0].clear();
  for (const JsonValue& element : mappings) {
    for (const JsonMember& member : element.members()) {
      workingLayout.entryOutputs = parseKeyOutputs(member.value.text());
      // The first entry of a key name keeps its outputs, but every entry
      // takes part in the key classes.
      workingLayout.mappings.emplace(member.name, workingLayout.entryOutputs);
      if (workingLayout.scriptClassesActive) addKeyClasses(context, member.name);
    }
  }

  workingLayout.sequences.emplace();
  for (const JsonValue& element : objectElements(document, u"sequences")) {
    for (const JsonMember& member : element.members()) workingLayout.sequences->set(member.name, member.value.text());
  }

  context.currentLayout = workingLayout;
  context.currentLayoutName = workingLayout.name;
  if (context.showLayoutName) context.showLayoutName(context.currentLayoutName);
}

void LayoutScriptProcessor::addKeyClasses(const LayoutScriptContext& context, const std::u16string& keyName) {
  const KeyOutputs& outputs = workingLayout.entryOutputs;
  for (const ListClass& listClass : kListClasses) {
    // Cut at every comma without trimming: two commas in a row or one at the
    // end give an empty element, which matches an empty output.
    const std::u16string_view list = context.currentScript.lists.*listClass.list;
    if (list.empty()) continue;
    std::size_t start = 0;
    while (true) {
      const std::size_t comma = list.find(u',', start);
      const std::u16string_view element =
          list.substr(start, comma == std::u16string_view::npos ? std::u16string_view::npos : comma - start);
      // emplace keeps a class entered earlier.
      if (element == outputs.normal) workingLayout.keyClasses[0].emplace(keyName, listClass.className);
      if (element == outputs.shifted) workingLayout.keyClasses[1].emplace(keyName, listClass.className);
      if (comma == std::u16string_view::npos) break;
      start = comma + 1;
    }
  }
}

bool LayoutScriptProcessor::parseScript(const LayoutScriptContext& context, const std::u16string& path,
                                        bool scanOnly) {
  if (!scriptFileExists(path)) {
    // The required file is gone at start-up: the program cannot type in the
    // traditional way and ends. Later, a load simply fails and the layout
    // goes without key classes.
    if (scanOnly && context.requestTermination) context.requestTermination();
    return false;
  }
  try {
    readScript(context, path, scanOnly);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void LayoutScriptProcessor::readScript(const LayoutScriptContext& context, const std::u16string& path,
                                       bool scanOnly) {
  const JsonValue document = JsonValue::readFile(fs::path(path));
  requireObject(document);

  const JsonValue& data = firstElement(document, u"data");
  workingScript.name = data.at(u"name").text();
  workingScript.path = path;
  workingScript.currentName = workingScript.name;
  workingScript.currentPath = workingScript.path;

  if (scanOnly) {
    installedScripts.emplace(workingScript.name, path);
    return;
  }

  workingScript.language = data.at(u"language").text();
  workingScript.encoding = data.at(u"encoding").text();
  workingScript.currentLanguage = workingScript.language;
  workingScript.currentEncoding = workingScript.encoding;
  const JsonValue& script = firstElement(document, u"script");
  workingScript.lists.left = script.at(u"left").text();
  workingScript.lists.post = script.at(u"post").text();
  workingScript.lists.joiner = script.at(u"joiner").text();
  workingScript.lists.zstart = script.at(u"zstart").text();
  workingScript.lists.zend = script.at(u"zend").text();

  context.currentScript = workingScript;
  context.currentScriptName = workingScript.currentName;
}

bool LayoutScriptProcessor::loadScriptByName(const LayoutScriptContext& context, const std::u16string& name) {
  const auto found = installedScripts.find(name);
  if (found == installedScripts.end()) return false;
  const std::u16string path = found->second;
  return parseScript(context, path, false);
}

bool LayoutScriptProcessor::selectLayout(const LayoutScriptContext& context, const std::u16string& name) {
  const std::u16string path = installedLayouts.at(name).path;
  return parseLayout(context, path, false);
}

bool LayoutScriptProcessor::deleteLayout(const std::u16string& name) {
  const std::u16string& path = installedLayouts.at(name).path;
  return platform::setAside(*platform::services().fileSystem, fs::path(path), u".deleted").has_value();
}

int LayoutScriptProcessor::installLayout(const LayoutScriptContext& context, const std::u16string& path,
                                         InstallWait wait) {
  try {
    const std::u16string fileName = installedFileName(path);
    if (fileName.empty()) return 0;

    // The whole file is read as a full load would read it, into objects of
    // its own, so that a damaged file is refused before the user is asked.
    LayoutScriptProcessor scratch;
    KeyboardLayoutModel scratchLayout;
    std::u16string scratchLayoutName;
    TypingScriptModel scratchScript;
    std::u16string scratchScriptName = u"Default";
    scratch.readLayout(LayoutScriptContext{context.dataRoot, scratchLayout, scratchLayoutName, scratchScript,
                                           scratchScriptName},
                       path, false);
    const std::u16string name = scratch.workingLayout.name;
    const std::u16string developer = scratch.workingLayout.developer;
    // The built-in phonetic layout and the program go by these names.
    if (name.empty() || name == kReservedPhoneticName || name == kReservedProgramName) return 0;

    // Replacing an installed file is the re-install of the same layout; a
    // file of the same name that holds another layout is kept.
    platform::FileSystem& files = *platform::services().fileSystem;
    const fs::path folder = context.dataRoot / kLayoutFolder;
    const fs::path destination = folder / fileName;
    if (holdsAnotherLayout(files, destination, name)) return 0;

    const std::u16string question =
        installedLayouts.contains(name)
            ? u"The Layout, " + name + u" is already installed.\nDo you want to re-install it?"
            : u"Do you want to install the Layout, " + name + u"\n developed by: " + developer + u" ?";
    if (toolkit::showMessageBox(question, kInstallerCaption, platform::mb::kIconQuestion | platform::mb::kYesNo) !=
        platform::mb::kAnswerYes) {
      return 2;
    }
    // The layout folder is not made here: a data root without one is no
    // data root of this program.
    if (!files.directoryExists(folder)) return 0;

    // Each install moves its file into place and then sets aside every
    // other file of the layout: one running in between, in this program or
    // another, of this user or another (the installer switch, a file
    // dropped on the bar), would set aside the file just installed, or
    // find gone a file it was about to set aside. Installs into one folder
    // run one at a time under the lock of a file of that folder, which
    // whoever may install there may open; the boxes wait outside it.
    const fs::path lockPath = folder / kInstallLockName;
    platform::LockAttempt lock = files.lockFile(lockPath, false);
    if (lock.result == platform::LockResult::Held && wait == InstallWait::sayingSo) {
      tell(u"Another layout is being installed. The Layout, " + name + u" will be installed once that install is done.",
           platform::mb::kIconInformation);
      lock = files.lockFile(lockPath, true);
    }
    if (lock.result == platform::LockResult::Held) {
      tell(u"The Layout, " + name + u" was not installed: another layout is being installed. Please try again once "
                                    u"that install is done.",
           platform::mb::kIconWarning);
      return 3;
    }
    if (lock.result != platform::LockResult::Taken) {
      tell(u"The Layout, " + name + u" could not be installed: the folder " + quoted(folder) +
               u" could not be locked against other installs, as " + noLockReason(lock.result) +
               u". Nothing was changed.",
           platform::mb::kIconError);
      return 3;
    }

    bool replacing = false;
    platform::ReplaceResult saved = platform::ReplaceResult::Failed;
    std::vector<fs::path> kept;    // older files of the layout that stay
    bool removedAgain = false;     // the new file was taken out again
    std::optional<fs::path> used;  // where files stay: the one the next start reads
    {
      const std::unique_ptr<platform::FileLock> oneAtATime = std::move(lock.lock);
      // Another install may have put another layout there since the question.
      if (holdsAnotherLayout(files, destination, name)) return 0;
      std::string bytes;
      if (files.readFile(fs::path(path), JsonValue::kMaxFileBytes, bytes) != platform::FileRead::Read) return 0;
      replacing = files.fileExists(destination);
      // Never written over in place: a full disk, a failed write or a kill
      // leaves the layout installed before whole.
      saved = platform::saveWhole(files, destination, bytes, ".tmp");
      if (saved != platform::ReplaceResult::Failed) {
        kept = setAsideOtherFilesOf(files, folder, destination, name);
        if (!kept.empty()) {
          // Two files declare the name. A new file name is taken out again;
          // either way the user is told which file the next start reads.
          removedAgain = !replacing && files.deleteFile(destination);
          std::vector<fs::path> declaring = kept;
          if (!removedAgain) declaring.push_back(destination);
          used = firstListed(files, folder, declaring);
        }
      }
    }
    if (saved == platform::ReplaceResult::Failed) {
      tell(u"The Layout, " + name + u" could not be installed: the file " + quoted(destination) +
               u" could not be written." + (replacing ? u" The layout installed before is kept as it was." : u""),
           platform::mb::kIconError);
      return 3;
    }
    const bool newFileUsed = kept.empty() || used == destination;
    if (!newFileUsed) {
      const std::u16string olders = olderFilesKept(kept, false);
      const std::u16string usedName = used ? quoted(*used) : u"the older file";
      tell(u"The Layout, " + name + u" could not be installed: " + olders + u"." +
               (removedAgain ? u" The new file was removed again, and Sulip goes on using " + usedName + u"."
                             : u" Sulip reads " + usedName + u" before the new file, " + quoted(destination) +
                                   u", and goes on using the older one."),
           platform::mb::kIconError);
      return 3;
    }
    // A file in place is installed, also when the disk reported an error
    // as the move was put on it: only a power loss could still undo it.
    const bool confirmed = saved == platform::ReplaceResult::Replaced;
    std::u16string text = u"The Layout, " + name + u" is successfully installed. Please restart Sulip to use it.";
    if (!kept.empty()) {
      text += u'\n';
      text += olderFilesKept(kept, true) + u"; Sulip reads the new file, " + quoted(destination) +
              u", first and uses it.";
    }
    if (!confirmed) {
      text += u"\nThe disk reported an error as the file was saved: should the computer lose power soon, install the "
              u"layout again.";
    }
    tell(text, confirmed && kept.empty() ? platform::mb::kIconInformation : platform::mb::kIconWarning);
    return 1;
  } catch (...) {
    return 0;
  }
}

}  // namespace sulip

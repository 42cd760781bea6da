#pragma once
// The record of one keyboard layout, as read from its layout file.

#include <array>
#include <map>
#include <optional>
#include <string>

#include "core/base/ShortcutStruct.h"
#include "layouts/TStrMap.h"

namespace sulip {

// The four outputs of one key.
struct KeyOutputs {
  std::u16string normal;      // neither Shift nor AltGr
  std::u16string shifted;     // Shift, or CapsLock, but not both
  std::u16string altGr;
  std::u16string shiftAltGr;
};

// Copying the record copies everything, the sequences included: the current
// layout must keep its own replacements when a later load fails half-way
// through the working record.
struct KeyboardLayoutModel {
  std::u16string name;
  std::u16string developer;
  std::u16string reserved;      // emptied by every full load; nothing reads it
  std::u16string encoding;      // "Unicode" marks a layout with Unicode outputs
  std::u16string path;
  std::u16string shortcutText;  // e.g. "Ctrl+Alt+K", for the layout menu
  KeyOutputs entryOutputs;      // the loader's scratch: the entry being read
  ShortcutStruct shortcut;
  std::u16string displayName = u"Sulip";
  bool scriptClassesActive = false;
  // Key name to the key's outputs.
  std::map<std::u16string, KeyOutputs> mappings;
  // Typed sequence to replacement, in file order. Empty (no map) until a
  // full load gives the record a map of its own.
  std::optional<TStrMap> sequences;
  // One map per field of KeyOutputs, in the same order: key name to the key
  // class that the typing script gives the output in that position.
  std::array<std::map<std::u16string, std::u16string>, 4> keyClasses;

  void clearMappings() { mappings.clear(); }
};

}  // namespace sulip

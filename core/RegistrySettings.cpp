/*
 * Loads and saves the settings record under the settings key through the platform registry
 * service, and keeps the autostart value under the Run key. Loading goes through lenient helpers
 * that turn a missing, wrongly typed or unreadable value into a fallback, so each value is read on
 * its own. Saving writes every field in a fixed order, then closes the key explicitly so that a
 * failed save is reported. The partial saves follow the same open, write and close pattern for one
 * or two fields.
 */
#include "core/RegistrySettings.h"

#include <memory>
#include <optional>

#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/Shell.h"

namespace sulip {

namespace {

using platform::RegistryAccess;
using platform::RegistryError;
using platform::RegistryKey;

// Each operation opens its own key, which the caller owns and drops when done.
std::unique_ptr<RegistryKey> openKey(std::u16string_view subKey, RegistryAccess access) {
  return platform::services().registry->open(subKey, access);
}

// A stored number, or nothing when the value is missing or is no REG_DWORD
// (a damaged value must not keep the rest of the settings from loading).
std::optional<std::int32_t> storedNumber(const RegistryKey& key, std::u16string_view name) {
  if (key.valueType(name) != platform::RegistryType::DWord) return std::nullopt;
  try {
    return key.readInteger(name);
  } catch (const RegistryError&) {
    return std::nullopt;  // a REG_DWORD of the wrong size
  }
}

// Only REG_SZ and REG_EXPAND_SZ count as text, and a read that throws RegistryError also gives
// nothing. A stored empty string comes back as empty.
std::optional<std::u16string> storedText(const RegistryKey& key, std::u16string_view name) {
  const platform::RegistryType type = key.valueType(name);
  if (type != platform::RegistryType::String && type != platform::RegistryType::ExpandString) {
    return std::nullopt;
  }
  try {
    return key.readString(name);
  } catch (const RegistryError&) {
    return std::nullopt;
  }
}

// A number kept only inside [low, high]; outside it, and when missing, the
// field takes `fallback`.
void readNumber(const RegistryKey& key, std::u16string_view name, std::int32_t& field, std::int32_t low,
                std::int32_t high, std::int32_t fallback) {
  // Example: inactiveTime is limited to 2..300 with fallback 5. A stored 1 or 301 gives 5, a
  // stored 300 stays 300, and a missing value gives 5.
  const std::optional<std::int32_t> stored = storedNumber(key, name);
  field = stored && *stored >= low && *stored <= high ? *stored : fallback;
}

// Any non-zero number is true; a missing value gives `missing`, or leaves the
// field as it was when `missing` is empty.
void readFlag(const RegistryKey& key, std::u16string_view name, bool& field, std::optional<bool> missing) {
  // A stored 2 or -1 reads as true, and 0 as false.
  if (const std::optional<std::int32_t> stored = storedNumber(key, name)) {
    field = *stored != 0;
  } else if (missing) {
    field = *missing;
  }
}

void readText(const RegistryKey& key, std::u16string_view name, std::u16string& field,
              std::optional<std::u16string_view> missing) {
  // A stored empty text is kept as empty; only a missing or wrongly typed value turns to
  // `missing`.
  if (std::optional<std::u16string> stored = storedText(key, name)) {
    field = std::move(*stored);
  } else if (missing) {
    field = *missing;
  }
}

void writeText(RegistryKey& key, std::u16string_view name, const std::u16string& text,
               std::u16string_view whenEmpty) {
  // The caller's string is not changed: an empty layout name is written as kDefaultLayout but
  // stays empty in the record.
  key.writeString(name, text.empty() ? whenEmpty : std::u16string_view(text));
}

}  // namespace

void RegistrySettings::loadAll() {
  const std::unique_ptr<RegistryKey> key = openKey(kSettingsKey, RegistryAccess::ReadOnly);
  const RegistryKey& k = *key;
  // Each field is read independently, so one damaged value does not stop the fields after it from
  // loading.
  readNumber(k, u"env", env, 0, 1, 0);
  readNumber(k, u"appState", appState, 0, 1, 0);
  readFlag(k, u"layoutShortcuts", layoutShortcuts, true);
  readFlag(k, u"showShortcuts", showShortcuts, true);
  readFlag(k, u"traverseTab", traverseTab, true);
  readFlag(k, u"encodingShortcuts", encodingShortcuts, true);
  readFlag(k, u"sulipPhoneticSuggestions", sulipPhoneticSuggestions, true);
  readFlag(k, u"sulipFixedSuggestions", sulipFixedSuggestions, false);
  readNumber(k, u"trackingState", trackingState, 0, 1, 0);
  // The hook maps 0 to 11 to F1..F12 and 12 to Space with left Ctrl; the fallback 9 is F10.
  readNumber(k, u"langCode", langCode, 0, 12, 9);
  readNumber(k, u"inactiveTime", inactiveTime, 2, 300, 5);
  readNumber(k, u"appOpacity", appOpacity, 0, 100, 50);
  readNumber(k, u"switchWidth", switchWidth, 0, 2, 0);
  readNumber(k, u"bootState", bootState, 0, 2, 0);
  readFlag(k, u"mapNumpad", mapNumpad, std::nullopt);
  readFlag(k, u"suggestionBarShadow", suggestionBarShadow, std::nullopt);
  readFlag(k, u"enableOpacity", enableOpacity, std::nullopt);
  readFlag(k, u"startWithWindows", startWithWindows, std::nullopt);
  readFlag(k, u"rebootSuggestionUI", rebootSuggestionUI, std::nullopt);
  readText(k, u"lastKeyboardLayout", lastKeyboardLayout, std::nullopt);
  readText(k, u"lastKeyboardScript", lastKeyboardScript, std::nullopt);
  // A missing appTheme reads as kMissingTheme, while an empty one is saved as kDefaultTheme, so
  // the two cases end on different themes.
  readText(k, u"appTheme", appTheme, kMissingTheme);
}

void RegistrySettings::saveAll() const {
  // CreateIfMissing lets the first save make the settings key.
  const std::unique_ptr<RegistryKey> key = openKey(kSettingsKey, RegistryAccess::CreateIfMissing);
  RegistryKey& k = *key;
  writeText(k, u"lastKeyboardLayout", lastKeyboardLayout, kDefaultLayout);
  writeText(k, u"lastKeyboardScript", lastKeyboardScript, kDefaultScript);
  writeText(k, u"appTheme", appTheme, kDefaultTheme);
  k.writeBool(u"mapNumpad", mapNumpad);
  k.writeBool(u"suggestionBarShadow", suggestionBarShadow);
  k.writeBool(u"startWithWindows", startWithWindows);
  k.writeBool(u"rebootSuggestionUI", rebootSuggestionUI);
  k.writeBool(u"enableOpacity", enableOpacity);
  k.writeInteger(u"bootState", bootState);
  k.writeBool(u"sulipFixedSuggestions", sulipFixedSuggestions);
  k.writeBool(u"sulipPhoneticSuggestions", sulipPhoneticSuggestions);
  k.writeBool(u"encodingShortcuts", encodingShortcuts);
  k.writeBool(u"layoutShortcuts", layoutShortcuts);
  k.writeBool(u"showShortcuts", showShortcuts);
  k.writeBool(u"traverseTab", traverseTab);
  k.writeInteger(u"langCode", langCode);
  k.writeInteger(u"inactiveTime", inactiveTime);
  k.writeInteger(u"appState", appState);
  k.writeInteger(u"env", env);
  k.writeInteger(u"appOpacity", appOpacity);
  k.writeInteger(u"switchWidth", switchWidth);
  k.writeInteger(u"trackingState", trackingState);
  // Closed here rather than dropped, since a store saved as its key closes
  // reports a failed save only to an explicit close; and before the
  // autostart value, so that such a failure names the settings' own key.
  k.close();
  // The autostart value follows startWithWindows on every full save, even when the flag did not
  // change.
  applyStartWithWindows(startWithWindows);
}

void RegistrySettings::saveLayoutAndScript() const {
  const std::unique_ptr<RegistryKey> key = openKey(kSettingsKey, RegistryAccess::CreateIfMissing);
  writeText(*key, u"lastKeyboardLayout", lastKeyboardLayout, kDefaultLayout);
  writeText(*key, u"lastKeyboardScript", lastKeyboardScript, kDefaultScript);
  // Closed explicitly, for the same reason as in saveAll.
  key->close();
}

void RegistrySettings::saveAppState() const {
  const std::unique_ptr<RegistryKey> key = openKey(kSettingsKey, RegistryAccess::CreateIfMissing);
  key->writeInteger(u"appState", appState);
  key->close();
}

void RegistrySettings::saveEnv() const {
  const std::unique_ptr<RegistryKey> key = openKey(kSettingsKey, RegistryAccess::CreateIfMissing);
  key->writeInteger(u"env", env);
  key->close();
}

void RegistrySettings::applyStartWithWindows(bool enabled) {
  const std::unique_ptr<RegistryKey> key = openKey(kRunKey, RegistryAccess::CreateIfMissing);
  if (enabled) {
    // The path is wrapped in double quotes: for example, C:\Apps\Sulip.exe is stored with a quote
    // at each end.
    const std::u16string path = platform::services().shell->executablePath().u16string();
    key->writeString(kRunValue, u"\"" + path + u"\"");
  } else {
    key->deleteValue(kRunValue);
  }
  // Closed explicitly, like the settings key, so that a failed save is reported.
  key->close();
}

}  // namespace sulip

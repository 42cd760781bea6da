#pragma once
// All user settings in one plain record, kept in the user's registry as one
// named value per field (the value is named as the field).
//
// Two records exist: the live `settings` and the settings window's working
// copy `pendingSettings` (GlobalObjects.h). The operations read and write
// the registry directly through the platform; nothing is cached.

#include <cstdint>
#include <string>
#include <string_view>

namespace sulip {

class RegistrySettings {
 public:
  // HKEY_CURRENT_USER subkeys.
  static constexpr std::u16string_view kSettingsKey = u"Software\\Inkwright\\Sulip";
  static constexpr std::u16string_view kRunKey = u"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  static constexpr std::u16string_view kRunValue = u"Sulip";

  // What an empty text is written as; also the constructor's defaults.
  static constexpr std::u16string_view kDefaultLayout = u"Sulip Phonetic";
  static constexpr std::u16string_view kDefaultScript = u"Traditional";
  static constexpr std::u16string_view kDefaultTheme = u"Sulip Light";
  // A missing appTheme reads as this, unlike the default above.
  static constexpr std::u16string_view kMissingTheme = u"Sulip Dark";

  // Fields in their fixed order, with the constructor's defaults.
  bool mapNumpad = true;
  bool startWithWindows = true;
  bool rebootSuggestionUI = false;
  bool enableOpacity = true;
  std::int32_t bootState = 0;      // 0..2
  std::int32_t appState = 0;       // 0..1: 1 while the bar is hidden to the tray
  std::int32_t switchWidth = 0;    // 0..2
  std::int32_t trackingState = 0;  // 0..1
  std::int32_t env = 0;            // 0..1: beginner, professional
  std::int32_t langCode = 9;       // 0..12: the language hot key
  std::int32_t inactiveTime = 5;   // 2..300 seconds
  std::int32_t appOpacity = 50;    // 0..100 percent
  bool sulipPhoneticSuggestions = true;
  bool showShortcuts = true;
  bool traverseTab = true;
  bool sulipFixedSuggestions = false;
  bool suggestionBarShadow = true;
  bool layoutShortcuts = true;
  bool encodingShortcuts = true;
  std::u16string lastKeyboardLayout{kDefaultLayout};
  std::u16string lastKeyboardScript{kDefaultScript};
  std::u16string appTheme{kDefaultTheme};

  // Reads every value into the record. A number outside its range, and a
  // missing value, give the field's fixed fallback, except that mapNumpad,
  // startWithWindows, rebootSuggestionUI, enableOpacity, suggestionBarShadow
  // and the two names keep what the record held. A value stored with the
  // wrong type counts as missing and the values after it are still read;
  // nothing is written back.
  void loadAll();

  // Writes every value (an empty text as its default, the record itself
  // unchanged), then applies the autostart value. A value that cannot be
  // written throws platform::RegistryError naming it; the values after it
  // are not written. So does a store that cannot be saved as the key
  // closes, naming the first value of the operation.
  void saveAll() const;
  void saveLayoutAndScript() const;
  void saveAppState() const;
  void saveEnv() const;

  // Sets the autostart value to the running executable's path in double
  // quotes, so that a path with spaces starts the right program, or deletes
  // it (a missing value is no error). Does not read the record.
  static void applyStartWithWindows(bool enabled);

  friend bool operator==(const RegistrySettings&, const RegistrySettings&) = default;
};

}  // namespace sulip

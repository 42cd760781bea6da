#pragma once
// What one call of the bar's language switch does, as plain values, and the
// per-window language memory that the foreground-window tracker keeps.
//
// The bar (SulipDirectHWND.h) applies these to its buttons, tray icon and
// the typing engines; keeping the decisions here lets them be read and
// tested without a window.

#include <cstdint>
#include <map>

#include "platform/Windows.h"

namespace sulip {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The switch button's colours for one shown state: normal, hot (mouse over)
// and pressed; each frame colour equals its face colour.
struct SwitchColours {
  Rgb normal;
  Rgb hot;
  Rgb pressed;

  friend bool operator==(const SwitchColours&, const SwitchColours&) = default;
};

// The start-up shows English in a softer red than a switch to English does.
enum class SwitchColourRow { bangla, englishAfterToggle, englishShownAgain };

SwitchColours switchColours(SwitchColourRow row);

// Tray icon images: Bangla and English.
inline constexpr std::int32_t kTrayIconBangla = 0;
inline constexpr std::int32_t kTrayIconEnglish = 1;

// One call of the switch with the state it found.
struct LanguageSwitchStep {
  std::int32_t typingState = 0;  // afterwards
  // Both engines forget the word being typed; only on the way to English.
  bool resetEngines = false;
  SwitchColourRow colours = SwitchColourRow::englishShownAgain;
  // The layout button shows the last chosen layout; otherwise "English".
  bool showLayoutName = false;
  std::int32_t trayIconIndex = kTrayIconEnglish;
  // The window the switch is for remembers the new state (while tracking).
  bool rememberWindow = false;
  // The suggestion window is hidden outright (the engine resets hide it too).
  bool hideSuggestions = false;

  friend bool operator==(const LanguageSwitchStep&, const LanguageSwitchStep&) = default;
};

// typingState 1 is Bangla; any other value counts as English.
LanguageSwitchStep languageSwitchStep(std::int32_t typingState, bool toggle);

// Remembers for each top-level window whether Bangla was on there, in the
// shared map (entries are added and changed, never removed), and which
// application window was in front last.
//
// Only application windows are remembered and tracked: the bar itself and
// the task bar come to the front whenever the user clicks the switch or the
// tray icon, and a switch made then is meant for the application the user
// came from. No other window of the program's process is an application's
// either: its message boxes, or the tray icon's hidden window, in front
// while the tray menu is open.
class WindowLanguageMemory {
 public:
  explicit WindowLanguageMemory(std::map<platform::WindowHandle, bool>& states) : states_(states) {}

  // The window a switch is for: the foreground window when it is an
  // application window (which then becomes the last one seen), else the
  // last application window seen, else the foreground window itself.
  platform::WindowHandle switchWindow(platform::WindowHandle foreground, bool isApplication);

  void rememberIfUnseen(platform::WindowHandle window, bool bangla);
  void remember(platform::WindowHandle window, bool bangla);

  // A tick of the tracker: whether the language must flip for the window
  // in front. A window seen for the first time while Bangla is on flips to
  // English; one seen first while English is on stays unrecorded.
  bool trackerWantsToggle(platform::WindowHandle foreground, bool isApplication, bool bangla);

  platform::WindowHandle lastApplicationWindow() const { return lastApplication_; }

 private:
  std::map<platform::WindowHandle, bool>& states_;
  platform::WindowHandle lastApplication_ = 0;
};

}  // namespace sulip

/*
 * Turns the switch's state into display values and keeps the per-window language memory in a map
 * the caller owns. languageSwitchStep picks one of four cases from whether Bangla is on and
 * whether this call toggles.
 */
#include "ui/LanguageSwitch.h"

namespace sulip {

SwitchColours switchColours(SwitchColourRow row) {
  switch (row) {
    case SwitchColourRow::bangla:
      return {{117, 191, 100}, {127, 207, 108}, {136, 222, 117}};
    case SwitchColourRow::englishAfterToggle:
      return {{238, 77, 76}, {255, 90, 89}, {255, 102, 102}};
    case SwitchColourRow::englishShownAgain:
      break;
  }
  // englishShownAgain breaks out of the switch to this row, which also covers any value outside
  // the enum.
  return {{209, 92, 89}, {255, 90, 89}, {255, 102, 102}};
}

LanguageSwitchStep languageSwitchStep(std::int32_t typingState, bool toggle) {
  const bool bangla = typingState == 1;
  // Bangla toggled goes to English (state 0); Bangla untoggled keeps its state; English toggled
  // goes to 1; English untoggled keeps its state.
  if (bangla && toggle) {
    return {.typingState = 0,
            .resetEngines = true,
            .colours = SwitchColourRow::englishAfterToggle,
            .showLayoutName = false,
            .trayIconIndex = kTrayIconEnglish,
            .rememberWindow = true,
            .hideSuggestions = false};
  }
  if (bangla) {
    return {.typingState = typingState,
            .colours = SwitchColourRow::bangla,
            .showLayoutName = true,
            .trayIconIndex = kTrayIconBangla};
  }
  if (toggle) {
    // A toggle from any state other than 1 sets exactly 1, so an unknown state becomes Bangla.
    return {.typingState = 1,
            .colours = SwitchColourRow::bangla,
            .showLayoutName = true,
            .trayIconIndex = kTrayIconBangla,
            .rememberWindow = true,
            .hideSuggestions = true};
  }
  return {.typingState = typingState,
          .colours = SwitchColourRow::englishShownAgain,
          .showLayoutName = false,
          .trayIconIndex = kTrayIconEnglish,
          .hideSuggestions = true};
}

platform::WindowHandle WindowLanguageMemory::switchWindow(platform::WindowHandle foreground, bool isApplication) {
  if (isApplication) {
    lastApplication_ = foreground;
    return foreground;
  }
  // A zero handle means no application window has been seen yet.
  return lastApplication_ != 0 ? lastApplication_ : foreground;
}

void WindowLanguageMemory::rememberIfUnseen(platform::WindowHandle window, bool bangla) {
  // try_emplace leaves an existing entry unchanged.
  states_.try_emplace(window, bangla);
}

void WindowLanguageMemory::remember(platform::WindowHandle window, bool bangla) { states_[window] = bangla; }

bool WindowLanguageMemory::trackerWantsToggle(platform::WindowHandle foreground, bool isApplication, bool bangla) {
  if (!isApplication) return false;
  lastApplication_ = foreground;
  const auto found = states_.find(foreground);
  // An unrecorded window flips only while Bangla is on; this call stores nothing for it.
  if (found == states_.end()) return bangla;
  return found->second != bangla;
}

}  // namespace sulip

#pragma once
// The floating bar's creation handler: the whole interface start-up, run
// once on the GUI thread right after the bar is constructed. In order: the
// suggestion window, one placement of it, the bar hidden, the splash (which
// loads the dictionary), the fade timer, the bar's size, the typing script,
// the menus, the saved layout, English shown, the bar placed, the keyboard
// hook, and the working set trimmed.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace sulip {

class GlobalObjects;
class RuntimeMenus;

namespace toolkit {
class Form;
class Timer;
class TrayIcon;
}  // namespace toolkit

// The steps, in their order. The bar binds them to itself
// (interfaceStartupSteps below); a test records or replaces them.
struct InterfaceStartupSteps {
  std::function<void()> createSuggestionWindow;
  // Only while phonetic suggestions are on and the output is Unicode.
  std::function<void()> startSuggestionPlacement;
  std::function<void()> hideBar;
  std::function<void()> showSplash;
  std::function<void()> setFadeTimer;
  std::function<void()> sizeBar;
  std::function<void()> loadTypingScript;
  std::function<void()> buildMenus;
  std::function<void()> makeSavedLayoutCurrent;
  std::function<void()> showEnglish;
  std::function<void()> placeBar;
  std::function<void()> installHook;
  std::function<void()> trimWorkingSet;
};

void runInterfaceStartup(const InterfaceStartupSteps& steps);

// What the start-up needs of the floating bar.
struct StartupBar {
  toolkit::Form& form;
  toolkit::Timer& guiOpac;     // the fade timer
  toolkit::TrayIcon& sulipTray;
  RuntimeMenus& menus;
  // Puts a text on the layout button.
  std::function<void(std::u16string_view caption)> setLayoutCaption;
  // Sizes the bar for the shown language (redrawTopbarSw).
  std::function<void()> redrawTopbarSw;
  // Shows the language in force on the bar, the tray icon and the switch.
  std::function<void(bool toggle)> switchLanguage;
  // Shows the bar centred at the top of the screen, or parks it so that
  // only the tray icon shows.
  std::function<void()> showCentred;
  std::function<void()> parkInTray;
};

// The steps as the program runs them, on `bar`.
InterfaceStartupSteps interfaceStartupSteps(const StartupBar& bar);

// --- The decisions of the start-up, apart from the bar. ---

enum class BarPlacement { shownCentred, parkedInTray };

// bootState 1 shows the bar, 2 parks it; 0 starts as the bar was left:
// parked when appState is 1, else shown. Other values show the bar.
BarPlacement barPlacement(std::int32_t bootState, std::int32_t appState);

inline constexpr std::u16string_view kCouldNotLoadPrefix = u"Could not load ";

enum class SavedLayout {
  phonetic,   // the phonetic layout was saved
  loaded,     // the saved fixed layout is in force
  fellBack,   // it is gone or failed to load: the phonetic layout is in force
};

// Makes `name` (the phonetic layout or an installed fixed one) the layout in
// force and sets fixedLayoutActive from it; saves nothing. False when no
// installed layout bears the name or its file fails to load.
bool makeLayoutCurrent(GlobalObjects& g, const std::u16string& name);

// Makes the layout named by lastKeyboardLayout current and sets
// fixedLayoutActive from the layout in force. A fixed layout that is no
// longer installed, or whose file fails to load, shows "Could not load
// <name>." (after the loader's own message for a damaged file), falls back
// to the phonetic layout and saves the settings, so that the next start
// does not ask for it again.
SavedLayout makeSavedLayoutCurrent(GlobalObjects& g);

// Registers the typing-script file of the data root and loads the script
// saved in lastKeyboardScript. A file that is there but cannot be read (or
// whose saved script fails to load) is said in a box, and the script name
// stays "Default": every fixed layout then types without key classes.
// False in that case.
bool loadTypingScript(GlobalObjects& g);

}  // namespace sulip

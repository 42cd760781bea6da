#pragma once
// The floating bar: the program's main window, a small always-on-top strip
// of six buttons (drag handle, language switch, layout, settings,
// information, close) with the tray icon, the bar's menus and its two
// timers. It shows whether Bangla typing is on, switches it, remembers the
// language per application window and fades when left alone.
//
// This is the bar's state and behaviour; the drawing side reads the
// controls and forwards what a person does. One bar exists at a time,
// reached through _SulipDirectHWND.

#include <cstdint>
#include <functional>
#include <limits>
#include <string_view>

#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/Menu.h"
#include "toolkit/Signal.h"
#include "toolkit/Timer.h"
#include "toolkit/TrayIcon.h"
#include "ui/BarLinks.h"
#include "ui/LanguageSwitch.h"

namespace sulip {

class TMenuItemExtended;

class TSulipDirectHWND : public toolkit::Form {
 public:
  static constexpr std::u16string_view kWindowClass = u"TSulipDirectHWND";
  // A left edge outside every screen: the bar is parked there while only
  // the tray icon shows.
  static constexpr std::int32_t kParkedLeft = std::numeric_limits<std::int32_t>::max();
  static constexpr std::uint32_t kStateTrackerInterval = 500;  // milliseconds
  static constexpr std::u16string_view kEnglishCaption = u"English";

  // Window messages the bar handles itself.
  static constexpr std::uint32_t kWmDwmCompositionChanged = 0x031E;
  static constexpr std::uint32_t kWmDwmNcRenderingChanged = 0x031F;

  // The interface start-up that the creation handler runs (suggestion
  // window, splash, menus, saved layout, placement, keyboard hook). The
  // program's start-up unit sets it before it creates the bar; tests leave
  // it empty and get a bare bar.
  static inline std::function<void(TSulipDirectHWND& bar)> interfaceStartup;

  // Builds the bar hidden and centred at the top of the primary screen,
  // English on, accepting dropped files, and becomes _SulipDirectHWND; then
  // runs FormCreate. An error of the start-up leaves the constructor, and
  // _SulipDirectHWND is empty again.
  TSulipDirectHWND();
  ~TSulipDirectHWND() override;

  // --- Language switch and per-window language. ---

  // Flips Bangla typing on or off (toggle) or shows the current state again
  // on the switch, the layout button and the tray icon.
  void switchLanguage(bool toggle);
  // A tick of the foreground-window tracker.
  void stateTrackerTimer();
  // Sizes the switch from the switchWidth setting (or the width class
  // given, as a preview), then the bar from its buttons about its centre
  // (a centred bar stays centred), and picks the glyph set of the style in
  // force.
  void redrawTopbarSw();
  void redrawTopbarSw(std::int32_t widthClass);
  // Extends the window frame into the client area under the desktop window
  // manager; true when that was done. Recorded by the platform; nothing is
  // drawn differently where there is no such manager.
  bool applyDwmFrame();
  // The bar's window procedure for the messages it handles itself; true
  // when the message is handled (result 0) and the default procedure must
  // not run.
  bool WndProc(std::uint32_t message);

  // --- Placement. ---

  void centreAtTop();  // horizontally centred on the primary screen, top edge 0
  void parkOffScreen();  // visible, but at kParkedLeft
  bool parked() const { return left() == kParkedLeft; }
  // Shown from the tray ("Switch to Topbar" and the tray icon's double
  // click): centred horizontally, its top kept but on the work area, and
  // appState 0 saved.
  void showFromTray();

  // --- Exit and tool windows, also for the tray menu. ---

  // Saves the settings and the learned words, then ends the program.
  void exitProgram();
  // Opens a tool window unless it is open already.
  void openToolWindow(ToolWindow window) { windowOpeners.open(window); }
  // How each tool window is opened; each window's unit plugs itself in.
  ToolWindowOpeners windowOpeners;
  // Repaints, after a style change, what of the tool windows does not
  // follow the style by itself; plugged in with the openers.
  std::function<void()> repaintToolWindows;

  // --- Event handlers. ---

  void FormCreate();
  void FormShow();
  void FormActivate();
  void FormMouseEnter();
  void FormMouseLeave();
  void FormClose();
  void guiOpacTimer();
  void btnDragMouseDown();
  void btnDragMouseEnter();
  // The interactive move is over; keeps the bar on the work area.
  void dragFinished();
  void btnSwitchMouseEnter();
  void btnSwitchMouseLeave();
  void btnSwitchClick();
  void sulipTrayClick();
  void sulipTrayDblClick();
  void switchToTrayClick();
  void optExitClick();
  void btnLayoutClick();
  void btnClosecClick();
  void btnSettingsClick();
  void btnInfoClick();
  void Beginner1Click();
  void Pro1Click();
  void menuSettingsPopup();
  void sulipOnScreenKeyboardClick();
  void sulipCrLayoutClick();
  void itemSulipSettingsClick();
  void SulipSettings1Click();
  void aboutSulipClick();
  void kbLSClick();
  void getSulipAndroidClick();
  void visitInkwrightClick();
  void InkwrightMurak1Click();
  void sulipThemeManagerAfterChange();
  void scStyledForm1StyleChanged();

  // --- Components. ---

  toolkit::Button* btnDrag;
  toolkit::Button* btnSwitch;
  toolkit::Button* btnLayout;
  toolkit::Button* btnSettings;
  toolkit::Button* btnInfo;
  toolkit::Button* btnClose;

  // Filled at start-up by the run-time menus.
  toolkit::PopupMenu layoutList{"layoutList"};
  toolkit::PopupMenu popupTray{"popupTray"};
  toolkit::PopupMenu popupExit{"popupExit"};
  toolkit::PopupMenu menuSettings{"menuSettings"};
  toolkit::PopupMenu menuSulip{"menuSulip"};
  toolkit::MenuItem* switchToTray;
  toolkit::MenuItem* optExit;
  toolkit::MenuItem* itemSulipSettings;
  toolkit::MenuItem* SulipSettings1;
  toolkit::MenuItem* Level1;
  toolkit::MenuItem* Beginner1;
  toolkit::MenuItem* Pro1;
  toolkit::MenuItem* aboutSulip;
  toolkit::MenuItem* getSulipAndroid;
  toolkit::MenuItem* visitInkwright;
  toolkit::MenuItem* InkwrightMurak1;
  // The update check; its handler comes with the update check itself.
  toolkit::MenuItem* C1;

  toolkit::TrayIcon sulipTray{"sulipTray"};
  toolkit::Timer stateTracker{"stateTracker", kStateTrackerInterval};
  toolkit::Timer guiOpac{"guiOpac"};

  // The submenus the run-time menus keep; set while they are built.
  TMenuItemExtended* typingEncodingItem = nullptr;
  TMenuItemExtended* typingStyleItem = nullptr;
  TMenuItemExtended* trayTypingEncodingItem = nullptr;

  // The system's interactive move of the bar, started by a press on the
  // drag handle. The drawing side connects: it moves the bar while the
  // button is held and calls dragFinished() when it is let go.
  toolkit::Signal<> moveRequested;

  // Whether the styled frame draws a Fluent background (never).
  bool fluentBackground() const { return fluentBackground_; }
  // The last application window the tracker or a switch saw.
  platform::WindowHandle lastApplicationWindow() const { return languageMemory_.lastApplicationWindow(); }

 private:
  void buildControls();
  void buildMenus();
  void connectEvents();
  // Puts the buttons side by side and sizes the bar to them, the last
  // button ending on the bar's right edge.
  void layoutButtons();
  // The middle of the bar's width on the screen.
  std::int32_t centreX() const;
  // Moves the bar's middle across to `centre`, its left and right edges
  // kept on the work area of its display; a parked bar stays parked.
  void standCentredOn(std::int32_t centre);
  // Pops a menu up under a button's bottom-left corner, the button's hint
  // put away until the menu has gone.
  void popupUnder(toolkit::Button& button, toolkit::PopupMenu& menu);
  // Whether the foreground window is an application's, not the task bar or
  // any window of the program's process.
  bool isApplicationWindow(platform::WindowHandle window) const;

  WindowLanguageMemory languageMemory_;
  toolkit::Signal<>::Connection styleConnection_ = 0;
  bool fluentBackground_ = false;
  // centreX() before a change of the scale, kept again after it.
  std::int32_t centreBeforeScale_ = 0;
};

// The bar, once created; null before and after.
extern TSulipDirectHWND* _SulipDirectHWND;

}  // namespace sulip

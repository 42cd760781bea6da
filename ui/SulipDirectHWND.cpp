#include "ui/SulipDirectHWND.h"

#include <array>
#include <string>

#include "core/GlobalObjects.h"
#include "platform/Services.h"
#include "platform/Windows.h"
#include "toolkit/Application.h"
#include "toolkit/Screen.h"
#include "toolkit/StyleManager.h"
#include "toolkit/TrayIcon.h"
#include "ui/BarGeometry.h"
#include "ui/ProgramExit.h"
#include "ui/TwndSuggest.h"

namespace sulip {

TSulipDirectHWND* _SulipDirectHWND = nullptr;

namespace {

// The bar's design: one row of buttons as high as the drag handle is wide.
constexpr std::int32_t kButtonSize = 30;
constexpr std::int32_t kLayoutButtonWidth = 120;
constexpr std::int32_t kSwitchRightMargin = 3;
// DWMWCP_ROUNDSMALL
constexpr std::int32_t kSmallRoundedCorners = 3;

// The task bar and its notification area: clicking the tray icon brings
// them to the front, and no one types there.
constexpr std::array<std::u16string_view, 4> kTaskBarClasses = {
    u"Shell_TrayWnd", u"Shell_SecondaryTrayWnd", u"NotifyIconOverflowWindow",
    u"TopLevelWindowForOverflowXamlIsland"};

toolkit::ColorOptions colorOptionsOf(SwitchColourRow row) {
  const SwitchColours c = switchColours(row);
  const auto color = [](Rgb rgb) { return toolkit::Color::rgb(rgb.red, rgb.green, rgb.blue); };
  return {.normalColor = color(c.normal),
          .hotColor = color(c.hot),
          .pressedColor = color(c.pressed),
          .frameNormalColor = color(c.normal),
          .frameHotColor = color(c.hot),
          .framePressedColor = color(c.pressed)};
}

platform::Windows& desktopWindows() { return *platform::services().windows; }

// The hook reaches the bar through the pointer, so once the bar is gone (or
// its making failed) the calls do nothing.
void bindHookTargets(HookTargets& targets) {
  targets.switchLanguage = [](bool toggle) {
    if (_SulipDirectHWND != nullptr) _SulipDirectHWND->switchLanguage(toggle);
  };
  targets.showLayoutName = [](std::u16string_view caption) {
    if (_SulipDirectHWND != nullptr) _SulipDirectHWND->btnLayout->setCaption(std::u16string(caption));
  };
}

}  // namespace

TSulipDirectHWND::TSulipDirectHWND()
    : toolkit::Form("SulipDirectHWND", std::u16string(kWindowClass),
                    platform::ws_ex::kTopmost | platform::ws_ex::kToolWindow, Owner::application),
      languageMemory_(globals().windowLanguageStates) {
  // Reachable at once: the start-up run by FormCreate reaches the bar
  // through the pointer.
  _SulipDirectHWND = this;
  bindHookTargets(globals().targets);
  setCaption(u"Sulip");
  buildControls();
  buildMenus();
  connectEvents();

  setTop(0);
  setLeft(centredLeft(toolkit::screen().width(), width()));
  // The bar places itself: parked off the screen, centred, dropped where
  // the user lets go.
  setKeptInWorkArea(false);
  globals().typingState = 0;
  setAcceptFiles(true);
  // The bar stands beside the application the user types in and never
  // takes its keys: a click on its buttons leaves them there, and the menu
  // a button opens hands them back as it closes.
  setTakesNoKeys(true);
  onSystemMessage = [this](std::uint32_t message) { return WndProc(message); };
  if (handle() != 0 && desktopWindows().osVersion().major >= 6) applyDwmFrame();

  try {
    FormCreate();
  } catch (...) {
    // Not a bar after all: nothing may reach it any more.
    toolkit::styleManager().changed.disconnect(styleConnection_);
    _SulipDirectHWND = nullptr;
    throw;
  }
}

TSulipDirectHWND::~TSulipDirectHWND() {
  toolkit::styleManager().changed.disconnect(styleConnection_);
  if (_SulipDirectHWND == this) _SulipDirectHWND = nullptr;
}

void TSulipDirectHWND::buildControls() {
  const auto button = [this](const char* name, std::int32_t width) {
    toolkit::Button& b = add<toolkit::Button>(name);
    b.setBounds({0, 0, width, kButtonSize});
    return &b;
  };
  btnDrag = button("btnDrag", kButtonSize);
  btnDrag->setHint(u"Drag");
  btnSwitch = button("btnSwitch", switchButtonWidth(0, 0));
  btnSwitch->setHint(u"Switch language");
  btnLayout = button("btnLayout", kLayoutButtonWidth);
  btnLayout->setCaption(std::u16string(kEnglishCaption));
  btnLayout->setHint(u"Keyboard layout");
  btnSettings = button("btnSettings", kButtonSize);
  btnSettings->setHint(u"Settings");
  btnInfo = button("btnInfo", kButtonSize);
  btnInfo->setHint(u"Sulip");
  btnClose = button("btnClose", kButtonSize);
  btnClose->setGlyph(toolkit::Glyph::close);
  btnClose->setHint(u"Hide or exit");

  const BarGlyphs glyphs = barGlyphs(u"");
  btnDrag->setImageIndex(glyphs.drag);
  btnSettings->setImageIndex(glyphs.settings);
  btnInfo->setImageIndex(glyphs.info);
  btnSwitch->setColorOptions(colorOptionsOf(SwitchColourRow::englishShownAgain));
  layoutButtons();

  sulipTray.setHint(u"Sulip");
  sulipTray.setIconIndex(kTrayIconEnglish);
  sulipTray.setPopupMenu(&popupTray);
  guiOpac.setInterval(5000);
}

void TSulipDirectHWND::buildMenus() {
  const auto item = [](toolkit::MenuItem& parent, std::u16string caption) {
    return &parent.addNew<toolkit::MenuItem>(std::move(caption));
  };
  switchToTray = item(popupExit.items(), u"Switch to Tray");
  optExit = item(popupExit.items(), u"Exit Sulip");

  itemSulipSettings = item(menuSettings.items(), u"Sulip Settings");
  SulipSettings1 = item(menuSettings.items(), u"Encoding Converter");
  Level1 = item(menuSettings.items(), u"User Level");
  Beginner1 = item(*Level1, u"Beginner");
  Pro1 = item(*Level1, u"Pro");
  // One radio group, so exactly one level is checked.
  Beginner1->setRadioItem(true);
  Pro1->setRadioItem(true);
  Beginner1->setChecked(true);

  aboutSulip = item(menuSulip.items(), u"About Sulip");
  getSulipAndroid = item(menuSulip.items(), u"Sulip for Android");
  visitInkwright = item(menuSulip.items(), u"Visit Inkwright");
  InkwrightMurak1 = item(menuSulip.items(), u"Inkwright Murak");
  C1 = item(menuSulip.items(), u"Check for Updates");
}

void TSulipDirectHWND::connectEvents() {
  onShow = [this] { FormShow(); };
  onActivate = [this] { FormActivate(); };
  onMouseEnter = [this] { FormMouseEnter(); };
  onMouseLeave = [this] { FormMouseLeave(); };
  onClose = [this](CloseAction&) { FormClose(); };
  // The buttons are laid out again at the new scale, and the bar keeps its
  // middle where it was.
  onBeforeChangeScale = [this] { centreBeforeScale_ = centreX(); };
  onChangeScale = [this] {
    layoutButtons();
    standCentredOn(centreBeforeScale_);
  };

  btnDrag->onMouseDown = [this](toolkit::MouseButton, unsigned, std::int32_t, std::int32_t) { btnDragMouseDown(); };
  btnDrag->onMouseUp = [this](toolkit::MouseButton, unsigned, std::int32_t, std::int32_t) { dragFinished(); };
  btnDrag->onMouseEnter = [this] { btnDragMouseEnter(); };
  btnSwitch->onMouseEnter = [this] { btnSwitchMouseEnter(); };
  btnSwitch->onMouseLeave = [this] { btnSwitchMouseLeave(); };
  btnSwitch->onClick = [this] { btnSwitchClick(); };
  btnLayout->onClick = [this] { btnLayoutClick(); };
  btnClose->onClick = [this] { btnClosecClick(); };
  btnSettings->onClick = [this] { btnSettingsClick(); };
  btnInfo->onClick = [this] { btnInfoClick(); };

  sulipTray.onClick = [] {
    if (_SulipDirectHWND != nullptr) _SulipDirectHWND->sulipTrayClick();
  };
  sulipTray.onDblClick = [this] { sulipTrayDblClick(); };
  stateTracker.onTimer = [this] { stateTrackerTimer(); };
  guiOpac.onTimer = [this] { guiOpacTimer(); };

  switchToTray->onClick = [this] { switchToTrayClick(); };
  optExit->onClick = [this] { optExitClick(); };
  menuSettings.onPopup = [this] { menuSettingsPopup(); };
  popupExit.onPopup = [this] { switchToTray->setEnabled(toolkit::trayAreaAvailable()); };
  Beginner1->onClick = [this] { Beginner1Click(); };
  Pro1->onClick = [this] { Pro1Click(); };
  itemSulipSettings->onClick = [this] { itemSulipSettingsClick(); };
  SulipSettings1->onClick = [this] { SulipSettings1Click(); };
  aboutSulip->onClick = [this] { aboutSulipClick(); };
  getSulipAndroid->onClick = [this] { getSulipAndroidClick(); };
  visitInkwright->onClick = [this] { visitInkwrightClick(); };
  InkwrightMurak1->onClick = [this] { InkwrightMurak1Click(); };

  // An observer rather than the manager's one handler, which the settings
  // window may take as well.
  styleConnection_ = toolkit::styleManager().changed.connect([this] {
    sulipThemeManagerAfterChange();
    scStyledForm1StyleChanged();
  });
}

// --- Language switch and per-window language. ---

void TSulipDirectHWND::switchLanguage(bool toggle) {
  GlobalObjects& g = globals();
  const bool tracking = g.settings.trackingState == 0;
  guiOpac.setEnabled(false);
  setAlphaBlendValue(255);
  stateTracker.setEnabled(false);

  const platform::WindowHandle front = desktopWindows().foregroundWindow();
  const platform::WindowHandle window = languageMemory_.switchWindow(front, isApplicationWindow(front));
  if (tracking) languageMemory_.rememberIfUnseen(window, g.typingState == 1);

  const LanguageSwitchStep step = languageSwitchStep(g.typingState, toggle);
  g.typingState = step.typingState;
  if (step.resetEngines) {
    if (g.targets.resetFixedState) g.targets.resetFixedState();
    if (g.targets.resetSession) g.targets.resetSession();
  }
  btnSwitch->setColorOptions(colorOptionsOf(step.colours));
  btnLayout->setCaption(step.showLayoutName ? g.settings.lastKeyboardLayout : std::u16string(kEnglishCaption));
  sulipTray.setIconIndex(step.trayIconIndex);
  if (tracking && step.rememberWindow) languageMemory_.remember(window, step.typingState == 1);
  if (step.hideSuggestions && _wndSuggest != nullptr) _wndSuggest->hideSuggestions();

  if (tracking) stateTracker.setEnabled(true);
  if (g.settings.enableOpacity) guiOpac.setEnabled(true);
}

void TSulipDirectHWND::stateTrackerTimer() {
  // The pin glyph follows the suggestion window's pin whether or not the
  // language is tracked.
  if (_wndSuggest != nullptr && _wndSuggest->visible()) {
    _wndSuggest->btnFollow->setGlyph(_wndSuggest->isPinned ? toolkit::Glyph::lock : toolkit::Glyph::unlock);
  }
  GlobalObjects& g = globals();
  if (g.settings.trackingState != 0) return;
  const platform::WindowHandle front = desktopWindows().foregroundWindow();
  if (front == handle()) return;
  if (languageMemory_.trackerWantsToggle(front, isApplicationWindow(front), g.typingState == 1)) {
    switchLanguage(true);
  }
}

bool TSulipDirectHWND::isApplicationWindow(platform::WindowHandle window) const {
  // Not only the forms: the system makes windows for the program too (its
  // message boxes, the tray icon's hidden window, which comes to the front
  // while the tray menu is open), and no one types there either.
  if (window == 0 || desktopWindows().belongsToProgram(window)) return false;
  const std::u16string className = desktopWindows().className(window);
  for (std::u16string_view taskBar : kTaskBarClasses) {
    if (className == taskBar) return false;
  }
  return true;
}

void TSulipDirectHWND::redrawTopbarSw() { redrawTopbarSw(globals().settings.switchWidth); }

void TSulipDirectHWND::redrawTopbarSw(std::int32_t widthClass) {
  // The widths are the design's, at 100 %; any other class keeps the width.
  const std::int32_t designWidth = switchButtonWidth(widthClass, 0);
  const std::int32_t centre = centreX();
  btnSwitch->setWidth(designWidth == 0 ? btnSwitch->width() : scaleInt(designWidth));
  layoutButtons();
  standCentredOn(centre);
  const BarGlyphs glyphs = barGlyphs(globals().settings.appTheme);
  btnDrag->setImageIndex(glyphs.drag);
  btnSettings->setImageIndex(glyphs.settings);
  btnInfo->setImageIndex(glyphs.info);
}

void TSulipDirectHWND::layoutButtons() {
  std::int32_t x = 0;
  for (toolkit::Button* b : {btnDrag, btnSwitch, btnLayout, btnSettings, btnInfo, btnClose}) {
    b->setBounds({x, 0, b->width(), btnDrag->width()});
    x += b->width() + (b == btnSwitch ? scaleInt(kSwitchRightMargin) : 0);
  }
  setWidth(x);
  setHeight(btnDrag->width());
}

std::int32_t TSulipDirectHWND::centreX() const {
  return static_cast<std::int32_t>(std::int64_t{left()} + width() / 2);
}

void TSulipDirectHWND::standCentredOn(std::int32_t centre) {
  if (parked()) return;
  const std::int32_t newLeft = centre - width() / 2;
  // Only across: the top stays where the bar was put (at the screen's top
  // edge when centred).
  const toolkit::Rect work = toolkit::screen().workAreaAt({newLeft, top(), newLeft + width(), top() + height()});
  const Point place = clampToWorkArea({newLeft, work.top}, {width(), height()}, {work.left, work.top, work.right, work.bottom});
  setLeft(place.x);
}

bool TSulipDirectHWND::applyDwmFrame() {
  if (handle() == 0) return false;
  platform::Windows& windows = desktopWindows();
  const platform::OsVersion version = windows.osVersion();
  if (version.major < 6) return false;
  if (windows.dwmSetWindowAttribute(handle(), platform::dwm::kNcRenderingPolicy,
                                    platform::dwm::kNcRenderingEnabled) < 0 ||
      !windows.dwmIsCompositionEnabled()) {
    return false;
  }
  if (version.build >= platform::dwm::kCornerPreferenceBuild) {
    windows.dwmSetWindowAttribute(handle(), platform::dwm::kWindowCornerPreference, kSmallRoundedCorners);
  }
  return windows.dwmExtendFrameIntoClientArea(handle(), 1) >= 0;
}

bool TSulipDirectHWND::WndProc(std::uint32_t message) {
  if (message == kWmDwmCompositionChanged || message == kWmDwmNcRenderingChanged) return applyDwmFrame();
  return false;
}

// --- Placement. ---

void TSulipDirectHWND::centreAtTop() {
  setTop(0);
  setLeft(centredLeft(toolkit::screen().width(), width()));
}

void TSulipDirectHWND::parkOffScreen() {
  show();
  setLeft(kParkedLeft);
}

void TSulipDirectHWND::showFromTray() {
  sulipTray.setVisible(true);
  show();
  // Centred as the bar always comes back; the top it had is kept unless it
  // would leave the bar off the work area.
  const toolkit::Rect work = toolkit::screen().workArea();
  const Point place = clampToWorkArea({centredLeft(toolkit::screen().width(), width()), top()},
                                      {width(), height()}, {work.left, work.top, work.right, work.bottom});
  setBounds({place.x, place.y, width(), height()});
  GlobalObjects& g = globals();
  g.settings.appState = 0;
  g.settings.saveAppState();
}

// --- Exit. ---

void TSulipDirectHWND::exitProgram() {
  GlobalObjects& g = globals();
  saveSettingsAndLearnedWords(g.settings, g.userCandidates);
  if (toolkit::Application::exists()) toolkit::Application::current().terminate();
}

void TSulipDirectHWND::optExitClick() { exitProgram(); }

// Closing the main form ends the program.
void TSulipDirectHWND::FormClose() { exitProgram(); }

// --- Handlers. ---

// A failing start-up leaves the construction, so that the entry point shows
// it and ends the program: a bar half started (without its menus, tray icon
// or hook) must not run on holding the single-instance lock.
void TSulipDirectHWND::FormCreate() {
  if (interfaceStartup) interfaceStartup(*this);
}

void TSulipDirectHWND::FormShow() { invalidate(); }

// The application object here has no window of its own, so there is no
// task-bar button to hide; the tool-window style keeps the bar off the task
// bar.
void TSulipDirectHWND::FormActivate() {}

void TSulipDirectHWND::FormMouseEnter() {
  guiOpac.setEnabled(false);
  setAlphaBlendValue(255);
}

void TSulipDirectHWND::FormMouseLeave() {
  if (globals().settings.enableOpacity) guiOpac.setEnabled(true);
}

void TSulipDirectHWND::guiOpacTimer() {
  setAlphaBlendValue(fadedAlpha(globals().settings.appOpacity));
  guiOpac.setEnabled(false);
}

void TSulipDirectHWND::btnDragMouseDown() { moveRequested.emit(); }

void TSulipDirectHWND::dragFinished() {
  // The display it was dropped on, not the primary one.
  const toolkit::Rect work = toolkit::screen().workAreaAt({left(), top(), left() + width(), top() + height()});
  const Point place = clampToWorkArea({left(), top()}, {width(), height()}, {work.left, work.top, work.right, work.bottom});
  if (place.x != left() || place.y != top()) setBounds({place.x, place.y, width(), height()});
}

// The fade timer keeps running: the bar may fade while the mouse rests on
// the handle.
void TSulipDirectHWND::btnDragMouseEnter() { setAlphaBlendValue(255); }

// While the mouse is over the switch the bar cannot be activated, so the
// application being typed into stays in front for the switch to record.
void TSulipDirectHWND::btnSwitchMouseEnter() {
  addExStyle(platform::ws_ex::kNoActivate);
  guiOpac.setEnabled(false);
  setAlphaBlendValue(255);
}

void TSulipDirectHWND::btnSwitchMouseLeave() { removeExStyle(platform::ws_ex::kNoActivate); }

void TSulipDirectHWND::btnSwitchClick() { switchLanguage(true); }

void TSulipDirectHWND::sulipTrayClick() { switchLanguage(true); }

void TSulipDirectHWND::sulipTrayDblClick() { showFromTray(); }

void TSulipDirectHWND::switchToTrayClick() {
  // Without a tray to hold the icon the program would run on with nothing
  // on the screen to reach it by: the bar stays.
  if (!toolkit::trayAreaAvailable()) return;
  GlobalObjects& g = globals();
  g.settings.appState = 1;
  hide();
  // The tray icon first: a failing save must not leave the program with
  // neither the bar nor the icon to reach it by.
  sulipTray.setVisible(true);
  g.settings.saveAppState();
}

void TSulipDirectHWND::popupUnder(toolkit::Button& button, toolkit::PopupMenu& menu) {
  const toolkit::Point origin = button.screenOrigin();
  // The button's tip opens under the pointer, where the menu's first item
  // stands, even once the menu is up when the click came before the tip's
  // delay ran out: the button has no hint while its menu stands.
  if (!menu.standing()) {
    menu.onClose = [&button, hint = button.hint()] { button.setHint(hint); };
    button.setHint({});
  }
  menu.popup(origin.x, origin.y + button.height());
}

void TSulipDirectHWND::btnLayoutClick() { popupUnder(*btnLayout, layoutList); }
void TSulipDirectHWND::btnClosecClick() { popupUnder(*btnClose, popupExit); }
void TSulipDirectHWND::btnSettingsClick() { popupUnder(*btnSettings, menuSettings); }
void TSulipDirectHWND::btnInfoClick() { popupUnder(*btnInfo, menuSulip); }

void TSulipDirectHWND::Beginner1Click() {
  GlobalObjects& g = globals();
  g.settings.env = 0;
  g.settings.saveEnv();
}

void TSulipDirectHWND::Pro1Click() {
  GlobalObjects& g = globals();
  g.settings.env = 1;
  g.settings.saveEnv();
}

void TSulipDirectHWND::menuSettingsPopup() {
  if (globals().settings.env == 1) {
    Pro1->setChecked(true);
  } else {
    Beginner1->setChecked(true);
  }
}

void TSulipDirectHWND::sulipOnScreenKeyboardClick() { openToolWindow(ToolWindow::onScreenKeyboard); }
void TSulipDirectHWND::sulipCrLayoutClick() { openToolWindow(ToolWindow::keyboardLayout); }
void TSulipDirectHWND::itemSulipSettingsClick() { openToolWindow(ToolWindow::settings); }
void TSulipDirectHWND::SulipSettings1Click() { openToolWindow(ToolWindow::encodingConverter); }
void TSulipDirectHWND::aboutSulipClick() { openToolWindow(ToolWindow::about); }

void TSulipDirectHWND::kbLSClick() { openWebPage(WebPage::layoutDesigner); }
void TSulipDirectHWND::getSulipAndroidClick() { openWebPage(WebPage::androidKeyboard); }
void TSulipDirectHWND::visitInkwrightClick() { openWebPage(WebPage::makerSite); }
void TSulipDirectHWND::InkwrightMurak1Click() { openWebPage(WebPage::murak); }

void TSulipDirectHWND::sulipThemeManagerAfterChange() {
  invalidate();
  if (repaintToolWindows) repaintToolWindows();
}

void TSulipDirectHWND::scStyledForm1StyleChanged() { fluentBackground_ = false; }

}  // namespace sulip

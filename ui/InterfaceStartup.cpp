#include "ui/InterfaceStartup.h"

#include <filesystem>
#include <stdexcept>

#include "core/GlobalObjects.h"
#include "core/Keyboardhook.h"
#include "core/RequiredDataFiles.h"
#include "layouts/LayoutScriptProcessor.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"
#include "platform/Shell.h"
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Form.h"
#include "toolkit/Screen.h"
#include "toolkit/Timer.h"
#include "toolkit/TrayIcon.h"
#include "ui/RuntimeMenus.h"
#include "ui/SplashWindow.h"
#include "ui/SulipSuggestionGUIThread.h"
#include "ui/TwndSuggest.h"

namespace sulip {

namespace {

void call(const std::function<void()>& step) {
  if (step) step();
}

void fallBackToPhonetic(GlobalObjects& g) {
  const std::u16string phonetic{kPhoneticLayoutName};
  g.settings.lastKeyboardLayout = phonetic;
  // Written and read back, so that the next start no longer asks for the
  // layout. A registry that refuses the write only means the next start
  // asks again; the program can run on.
  try {
    g.settings.saveAll();
  } catch (const std::exception&) {
  }
  g.settings.loadAll();
  g.currentLayoutName = phonetic;
  g.fixedLayoutActive = false;
}

}  // namespace

void runInterfaceStartup(const InterfaceStartupSteps& steps) {
  GlobalObjects& g = globals();
  call(steps.createSuggestionWindow);
  if (g.settings.sulipPhoneticSuggestions && g.unicodeOutput) call(steps.startSuggestionPlacement);
  call(steps.hideBar);
  call(steps.showSplash);
  call(steps.setFadeTimer);
  call(steps.sizeBar);
  call(steps.loadTypingScript);
  call(steps.buildMenus);
  call(steps.makeSavedLayoutCurrent);
  call(steps.showEnglish);
  call(steps.placeBar);
  call(steps.installHook);
  call(steps.trimWorkingSet);
}

BarPlacement barPlacement(std::int32_t bootState, std::int32_t appState) {
  if (bootState == 2 || (bootState == 0 && appState == 1)) return BarPlacement::parkedInTray;
  return BarPlacement::shownCentred;
}

bool makeLayoutCurrent(GlobalObjects& g, const std::u16string& name) {
  if (name == kPhoneticLayoutName) {
    g.currentLayoutName = kPhoneticLayoutName;
    g.fixedLayoutActive = false;
    return true;
  }
  try {
    if (!g.layoutProcessor.selectLayout(g.layoutContext(), name)) return false;
  } catch (const std::out_of_range&) {
    return false;  // no installed layout bears the name
  }
  g.fixedLayoutActive = true;
  return true;
}

SavedLayout makeSavedLayoutCurrent(GlobalObjects& g) {
  const std::u16string name = g.settings.lastKeyboardLayout;
  if (makeLayoutCurrent(g, name)) return name == kPhoneticLayoutName ? SavedLayout::phonetic : SavedLayout::loaded;
  toolkit::messageDlg(std::u16string(kCouldNotLoadPrefix) + name + u".", toolkit::MsgDlgType::error,
                      toolkit::mb::kOk);
  fallBackToPhonetic(g);
  return SavedLayout::fellBack;
}

bool loadTypingScript(GlobalObjects& g) {
  const std::filesystem::path script = traditionalScriptPath(std::filesystem::path(g.dataRoot));
  const LayoutScriptContext context = g.layoutContext();
  bool readable = g.layoutProcessor.parseScript(context, script.u16string(), true);
  // "Default" names no script file: none is loaded.
  const std::u16string& saved = g.settings.lastKeyboardScript;
  if (readable && g.layoutProcessor.installedScripts.contains(saved)) {
    readable = g.layoutProcessor.loadScriptByName(context, saved);
  }
  // A missing file has ended the program already; one that is there but
  // cannot be read leaves the script name at "Default", so that every
  // layout loads without key classes, and the user is told why.
  if (!readable && platform::services().fileSystem->fileExists(script)) {
    toolkit::showMessageBox(unreadableTypingScriptText(script), kStartErrorCaption, platform::mb::kIconWarning);
  }
  return readable;
}

InterfaceStartupSteps interfaceStartupSteps(const StartupBar& bar) {
  GlobalObjects& g = globals();
  InterfaceStartupSteps steps;

  steps.createSuggestionWindow = [&g] {
    _wndSuggest = &toolkit::Application::current().createForm<TwndSuggest>();
    _wndSuggest->setSuggestionBarShadow(g.settings.suggestionBarShadow);
  };
  steps.startSuggestionPlacement = [] { SulipSuggestionGUIThread::start(); };
  steps.hideBar = [&form = bar.form] {
    form.setAlphaBlend(true);
    form.setVisible(false);
  };
  steps.showSplash = [tray = &bar.sulipTray] {
    _starterGUI = &toolkit::Application::current().createForm<TstarterGUI>(tray);
    _starterGUI->showModal();
  };
  steps.setFadeTimer = [&g, &timer = bar.guiOpac] {
    timer.setInterval(static_cast<std::uint32_t>(g.settings.inactiveTime) * 1000u);
    if (g.settings.enableOpacity) timer.setEnabled(true);
  };
  steps.sizeBar = [&g, bar] {
    g.typingState = 0;
    bar.form.setTop(0);
    bar.form.setDoubleBuffered(true);
    bar.form.setGlassFrame({.enabled = true, .top = 1});
    if (bar.redrawTopbarSw) bar.redrawTopbarSw();
  };
  steps.loadTypingScript = [&g] { loadTypingScript(g); };
  steps.buildMenus = [&g, bar] {
    g.typingState = 0;
    if (bar.setLayoutCaption) bar.setLayoutCaption(g.settings.lastKeyboardLayout);
    bar.menus.build();
  };
  steps.makeSavedLayoutCurrent = [&g] {
    makeSavedLayoutCurrent(g);
    if (g.settings.lastKeyboardLayout.empty()) g.settings.lastKeyboardLayout = g.currentLayoutName;
  };
  steps.showEnglish = [bar] {
    if (bar.setLayoutCaption) bar.setLayoutCaption(u"English");
    if (bar.switchLanguage) bar.switchLanguage(false);
  };
  steps.placeBar = [&g, bar] {
    // The placement is decided here and kept as the bar's state; nothing is
    // read back from where the window happens to stand.
    BarPlacement placement = barPlacement(g.settings.bootState, g.settings.appState);
    // Parked where the desktop has no tray, the bar could never be reached.
    if (placement == BarPlacement::parkedInTray && !toolkit::trayAreaAvailable()) {
      placement = BarPlacement::shownCentred;
    }
    if (placement == BarPlacement::parkedInTray) {
      if (bar.parkInTray) bar.parkInTray();
    } else if (bar.showCentred) {
      bar.showCentred();
    }
    bar.sulipTray.setVisible(true);
    g.settings.appState = placement == BarPlacement::parkedInTray ? 1 : 0;
  };
  steps.installHook = [] { installKeyboardHook(); };
  steps.trimWorkingSet = [] { platform::services().shell->trimWorkingSet(); };
  return steps;
}

}  // namespace sulip

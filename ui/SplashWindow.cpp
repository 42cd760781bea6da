#include "ui/SplashWindow.h"

#include <iostream>

#include "core/GlobalObjects.h"
#include "core/RequiredDataFiles.h"
#include "dictionaries/PrebuiltDictionary.h"
#include "platform/Windows.h"
#include "toolkit/Screen.h"
#include "toolkit/TrayIcon.h"
#include "ui/AboutWindowTexts.h"

namespace sulip {

TstarterGUI* _starterGUI = nullptr;

TstarterGUI::TstarterGUI(toolkit::TrayIcon* barTray)
    : toolkit::Form("starterGUI", u"TstarterGUI", platform::ws_ex::kToolWindow, Owner::desktop),
      base(add<toolkit::Panel>("base")),
      themeImage(base.add<toolkit::Image>("themeImage")),
      labName(base.add<toolkit::Label>("labName")),
      labVer(base.add<toolkit::Label>("labVer")) {
  buildComponents();
  init.onTimer = [this] { initTimer(); };
  onShow = [this] { init.setEnabled(true); };
  // Above every other window while shown, never taking the focus: the
  // program may start while the user types on in another.
  setTakesNoKeys(true);
  onActivate = [this] { keepOnTop(); };
  onDeactivate = [this] { keepOnTop(); };
  FormCreate(barTray);
}

std::int32_t TstarterGUI::imageIndexFor(std::u16string_view appTheme) {
  for (const std::u16string_view word : {u"Dark", u"Blue", u"Glow"}) {
    if (appTheme.find(word) != std::u16string_view::npos) return kDarkImage;
  }
  return kLightImage;
}

void TstarterGUI::buildComponents() {
  const toolkit::Screen& screen = toolkit::screen();
  setBounds({(screen.width() - kWidth) / 2, (screen.height() - kHeight) / 2, kWidth, kHeight});
  base.setBounds({0, 0, kWidth, kHeight});
  themeImage.setList(toolkit::Image::List::splash);
  themeImage.setBounds({28, 35, 80, 80});
  labName.font().setSize(22);
  labName.font().setStyle({.bold = true});
  labName.setCaption(std::u16string(about::kProgramName));
  labName.setBounds({128, 38, kWidth - 128 - 16, 44});
  labVer.setCaption(globals().appVersion);
  labVer.setBounds({130, 84, kWidth - 130 - 16, 24});
}

void TstarterGUI::FormCreate(toolkit::TrayIcon* barTray) {
  setDoubleBuffered(true);
  setGlassFrame({.enabled = true, .top = 1});
  if (barTray != nullptr) barTray->setIconIndex(0);
  themeImage.setImageIndex(imageIndexFor(globals().settings.appTheme));
}

void TstarterGUI::initTimer() {
  // One tick is all it is for: a timer left running would wake the idle
  // program for the rest of its life.
  init.setEnabled(false);
  // Loaded here rather than as the window is made: the loop has had the
  // timer's wait to draw the splash, which stays while the loading blocks.
  // A dictionary that is not there has ended the program: the termination
  // ends the modal showing as it is taken, before the loop would run.
  if (loadDictionary()) close();
}

bool TstarterGUI::loadDictionary() {
  GlobalObjects& g = globals();
  const std::filesystem::path root(g.dataRoot);
  switch (loadPrebuiltDictionary(root, g.dictionaryTrie, g.suggestionTrie, std::cerr)) {
    case PrebuiltDictionaryLoad::Loaded:
      return true;
    case PrebuiltDictionaryLoad::Missing:
      endForDataFile(missingDataFileText(prebuiltDictionaryPath(root), root));
      return false;
    case PrebuiltDictionaryLoad::Failed:
      // No search may run on a dictionary that is not there.
      endForDataFile(unreadableDataFileText(prebuiltDictionaryPath(root)));
      return false;
  }
  return false;
}

}  // namespace sulip

#include "ui/LayoutDrop.h"

#include "core/GlobalObjects.h"
#include "layouts/LayoutScriptProcessor.h"
#include "platform/Services.h"
#include "toolkit/Dialogs.h"
#include "ui/AboutWindow.h"
#include "ui/ConverterWindow.h"
#include "ui/LayoutViewer.h"
#include "ui/OnScreenKeyboard.h"
#include "ui/SettingsWindow.h"
#include "ui/SulipDirectHWND.h"
#include "ui/UpdateCheck.h"

namespace sulip {

std::u16string lowerCaseExtension(std::u16string_view path) {
  const std::size_t separator = path.find_last_of(u"\\/:");
  const std::size_t dot = path.rfind(u'.');
  if (dot == std::u16string_view::npos || (separator != std::u16string_view::npos && dot < separator)) return {};
  std::u16string extension(path.substr(dot));
  for (char16_t& c : extension) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return extension;
}

void layoutFilesDropped(const std::vector<std::filesystem::path>& files) {
  if (files.size() != 1) return;
  const std::u16string path = files.front().u16string();
  if (lowerCaseExtension(path) != u".skbl") return;

  GlobalObjects& g = globals();
  // Dropped on the bar: its boxes are owned by the bar.
  const auto barBox = [](std::u16string_view text, unsigned flags) {
    toolkit::showMessageBox(text, LayoutScriptProcessor::kInstallerCaption, flags, _SulipDirectHWND);
  };
  // The bar's thread runs the keyboard hook: an install held up by another
  // is refused rather than waited for.
  switch (g.layoutProcessor.installLayout(g.layoutContext(), path, LayoutScriptProcessor::InstallWait::never)) {
    case 2:
      barBox(kLayoutCancelledText, platform::mb::kIconWarning);
      break;
    case 0:
      barBox(kLayoutFailedText, platform::mb::kIconError);
      break;
    default:
      break;  // the installer has told the user: installed, or why not
  }
}

void plugBarServices(TSulipDirectHWND& bar) {
  bar.windowOpeners.plug(ToolWindow::settings, instancePointerOpener(_wndSettings));
  // The tool windows' own openers keep each window single and, for the
  // on-screen keyboard, put it on top once shown.
  bar.windowOpeners.plug(ToolWindow::about, {aboutWindowOpen, openAboutWindow});
  bar.windowOpeners.plug(ToolWindow::onScreenKeyboard, {onScreenKeyboardOpen, openOnScreenKeyboard});
  bar.windowOpeners.plug(ToolWindow::keyboardLayout, {keyboardLayoutWindowOpen, openKeyboardLayoutWindow});
  bar.windowOpeners.plug(ToolWindow::encodingConverter, {encodingConverterWindowOpen, openEncodingConverterWindow});
  // The settings window's spin edit does not follow a style change by
  // itself.
  bar.repaintToolWindows = [] {
    if (_wndSettings != nullptr) _wndSettings->spinITime->invalidate();
  };
  bar.onDropFiles = layoutFilesDropped;
  bar.C1->onClick = C1Click;
}

}  // namespace sulip

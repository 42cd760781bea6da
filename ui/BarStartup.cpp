/*
 * Runs the floating bar's interface start-up. It plugs the bar's services, builds the runtime
 * menus over the bar's layout list and tray popup with callbacks into the bar, and gathers the
 * bar's parts into a StartupBar for the start-up steps. After the steps run, it copies three menu
 * items back onto the bar. createFloatingBar stores this start-up as the bar class's creation
 * hook, optionally wrapped by a caller's function, before creating the form.
 */
#include "ui/BarStartup.h"

#include <memory>

#include "toolkit/Application.h"
#include "ui/InterfaceStartup.h"
#include "ui/LayoutDrop.h"
#include "ui/RuntimeMenus.h"
#include "ui/SulipDirectHWND.h"

namespace sulip {

void runBarStartup(TSulipDirectHWND& bar) {
  // Services are plugged first, before any menu or start-up step can call into them.
  plugBarServices(bar);
  TSulipDirectHWND* self = &bar;
  // One callback serves both the menus and the start-up steps for writing the layout name on the
  // layout button.
  const auto showLayoutName = [self](std::u16string_view caption) { self->btnLayout->setCaption(std::u16string(caption)); };
  const auto menus = std::make_shared<RuntimeMenus>(
      bar.layoutList, bar.popupTray,
      RuntimeMenuLinks{
          .showLayoutName = showLayoutName,
          .showBarCentred = [self] { self->showFromTray(); },
          .openSettings = [self] { self->openToolWindow(ToolWindow::settings); },
          .openEncodingConverter = [self] { self->openToolWindow(ToolWindow::encodingConverter); },
          .openOnScreenKeyboard = [self] { self->sulipOnScreenKeyboardClick(); },
          .openCurrentLayout = [self] { self->sulipCrLayoutClick(); },
          .openLayoutDesigner = [self] { self->kbLSClick(); },
          .exitProgram = [self] { self->exitProgram(); },
      });
  const StartupBar startupBar{
      .form = bar,
      .guiOpac = bar.guiOpac,
      .sulipTray = bar.sulipTray,
      .menus = *menus,
      .setLayoutCaption = showLayoutName,
      .redrawTopbarSw = [self] { self->redrawTopbarSw(); },
      .switchLanguage = [self](bool toggle) { self->switchLanguage(toggle); },
      .showCentred =
          [self] {
            // Centred once shown: the first showing scales the bar to the
            // display's DPI, and the centre is that of the scaled bar.
            self->centreAtTop();
            self->show();
            self->centreAtTop();
          },
      // Parked: hidden, with only the tray icon to bring it back, as the
      // bar's own "hide to tray" leaves it.
      .parkInTray = [self] { self->hide(); },
  };
  runInterfaceStartup(interfaceStartupSteps(startupBar));
  // Copied only after the steps have run, from the menus built above.
  bar.typingEncodingItem = menus->typingEncodingItem;
  bar.typingStyleItem = menus->typingStyleItem;
  bar.trayTypingEncodingItem = menus->trayTypingEncodingItem;
}

TSulipDirectHWND& createFloatingBar(AroundBarStartup around) {
  // Stored before the form is created, so the hook is in place when the bar's creation handler
  // runs it; it stays set on the class afterwards.
  TSulipDirectHWND::interfaceStartup = [around = std::move(around)](TSulipDirectHWND& bar) {
    if (around) {
      // The start-up callback refers to the bar by reference, so it is meant to be called while
      // `around` is running.
      around(bar, [&bar] { runBarStartup(bar); });
    } else {
      runBarStartup(bar);
    }
  };
  return toolkit::Application::current().createForm<TSulipDirectHWND>();
}

}  // namespace sulip

#include "app/qt/QtRun.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "app/ProgramSteps.h"
#include "platform/Services.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"
#include "toolkit/qt/FormPeer.h"
#include "toolkit/qt/QtEventLoop.h"
#include "toolkit/qt/QtInterface.h"
#include "toolkit/qt/QtMessageBoxes.h"
#include "toolkit/qt/TypingWindow.h"
#include "ui/SulipDirectHWND.h"

namespace sulip {

namespace {

// The menus and the tray icon are no controls of a form: the interface
// draws the ones it is handed.
// A press on the drag handle moves the bar until the button is let go; the
// bar then keeps itself on the work area.
toolkit::Signal<>::Connection attachBar(toolkit::qt::QtInterface& interface, TSulipDirectHWND& bar) {
  for (toolkit::PopupMenu* menu : {&bar.layoutList, &bar.popupTray, &bar.popupExit, &bar.menuSettings, &bar.menuSulip}) {
    interface.attach(*menu);
  }
  interface.attach(bar.sulipTray);
  TSulipDirectHWND* self = &bar;
  return bar.moveRequested.connect([&interface, self] {
    if (toolkit::qt::FormPeer* peer = interface.peerOf(*self)) peer->moveWhileHeld([self] { self->dragFinished(); });
  });
}

void detachBar(toolkit::qt::QtInterface& interface, TSulipDirectHWND& bar, toolkit::Signal<>::Connection drag) {
  bar.moveRequested.disconnect(drag);
  interface.detach(bar.sulipTray);
  for (toolkit::PopupMenu* menu : {&bar.layoutList, &bar.popupTray, &bar.popupExit, &bar.menuSettings, &bar.menuSulip}) {
    interface.detach(*menu);
  }
}

}  // namespace

int runWithQt(int argc, char** argv, const CommandLine& arguments, platform::SimulatedDesktop& desktop) {
  QApplication qtApplication(argc, argv);
  QApplication::setApplicationName("Sulip");
  // The typing window stays open while the bar is parked in the tray.
  QApplication::setQuitOnLastWindowClosed(false);

  toolkit::qt::QtMessageBoxes boxes;
  platform::Services services = platform::services();
  const platform::Services previous = services;
  services.messageBoxes = &boxes;
  platform::install(services);

  // The simulated desktop's screen is the real one, so that the bar is
  // centred and kept where a person sees it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect whole = screen->geometry();
    const QRect area = screen->availableGeometry();
    desktop.windows().setScreenSize({whole.width(), whole.height()});
    desktop.windows().setWorkArea(platform::Rect{area.left(), area.top(), area.right() + 1, area.bottom() + 1});
  }

  toolkit::Application& application = toolkit::Application::current();
  toolkit::qt::QtEventLoop loop(application);
  toolkit::qt::QtInterface interface(qtApplication);
  toolkit::qt::TypingWindow typing(desktop.keyboard(), desktop.application());
  typing.setWindowTitle("Sulip - type here");

  const int result = WinMain(arguments, programSteps([&] {
    TSulipDirectHWND* bar = _SulipDirectHWND;
    toolkit::Signal<>::Connection drag = 0;
    if (bar != nullptr) drag = attachBar(interface, *bar);
    // Where a person can type at once: below the bar, in front.
    typing.resize(720, 360);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      typing.move(area.center() - QPoint(360, 180));
    }
    typing.show();
    typing.raise();
    typing.activateWindow();
    loop.run();
    typing.hide();
    if (bar != nullptr && _SulipDirectHWND == bar) detachBar(interface, *bar, drag);
  }));

  platform::install(previous);
  return result;
}

}  // namespace sulip

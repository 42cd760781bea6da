#include "app/qt/QtRun.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <exception>

#include "app/ProgramSteps.h"
#include "core/GlobalObjects.h"
#include "platform/Services.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"
#include "toolkit/StyleManager.h"
#include "toolkit/qt/FormPeer.h"
#include "toolkit/qt/QtEventLoop.h"
#include "toolkit/qt/QtInterface.h"
#include "toolkit/qt/QtMessageBoxes.h"
#include "toolkit/qt/TypingWindow.h"
#include "ui/BarPeers.h"
#include "ui/SulipDirectHWND.h"

namespace sulip {

namespace {

// How long the start waits for the typing window to be drawn (ms): one
// round trip to the X server, normally.
constexpr int kTypingWindowDrawWait = 200;

// Takes the saved style ahead of the start-up, so that the typing window is
// drawn in its colours from the first instead of changing them once the
// bar is up. Reads only; the start-up reads the settings again and is the
// one to report a style that is not there, or settings it cannot read.
void takeSavedStyle() {
  try {
    GlobalObjects& g = globals();
    g.settings.loadAll();
    toolkit::styleManager().trySetStyle(kBaseStyle, false);
    toolkit::styleManager().trySetStyle(g.settings.appTheme, false);
  } catch (const std::exception&) {
  }
}

// Shows the typing window where a person can type at once, in the middle
// of the screen and in front, and lets the X server draw it: it is the
// application being typed into, there before the typing program has loaded
// its dictionary, as on a desktop. Waits at most `limit` for the window to be
// exposed (and so painted); keys are left queued for the message loop.
void showTypingWindow(toolkit::qt::TypingWindow& typing, int limit) {
  typing.resize(720, 360);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    typing.move(area.center() - QPoint(360, 180));
  }
  typing.show();
  typing.raise();
  typing.activateWindow();
  QTimer deadline;
  deadline.setSingleShot(true);
  deadline.start(limit);
  const QWindow* window = typing.windowHandle();
  while (deadline.isActive() && window != nullptr && !window->isExposed()) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
  }
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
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

  ProgramSteps steps = programSteps([&] {
    TSulipDirectHWND* bar = _SulipDirectHWND;
    BarPeers<toolkit::qt::QtInterface> barPeers(interface);
    if (bar != nullptr) {
      // A click on the bar leaves the keyboard with the typing window,
      // where the person goes on typing.
      interface.keepFocusAway(*bar, [&typing] { typing.activateWindow(); });
      barPeers.attach(*bar);
    }
    // Back in front with the focus, below the bar, once the start-up's
    // windows have come and gone.
    typing.raise();
    typing.activateWindow();
    loop.run();
    typing.hide();
    if (bar != nullptr && _SulipDirectHWND == bar) {
      interface.keepFocusAway(*bar, nullptr);  // the typing window it hands the focus to goes first
      barPeers.detach(*bar);
    }
  });
  // Only once this process is the one instance: a second one shows its
  // message and no window besides.
  steps.beginNormalRun = [&typing] {
    takeSavedStyle();
    showTypingWindow(typing, kTypingWindowDrawWait);
  };
  const int result = WinMain(arguments, steps);

  platform::install(previous);
  return result;
}

}  // namespace sulip

// A bare tray host for the tests: takes the screen's tray selection,
// announces itself as a tray host starting up does, and prints "docked" once
// an icon asks to be docked, then exits; with --stay it goes on holding the
// tray, as a desktop's panel does, and prints "docked" for each icon until
// it is ended.
//   tray_host [--stay]   (on $DISPLAY)

#include <X11/Xlib.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  const bool stay = argc > 1 && std::string(argv[1]) == "--stay";
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 2;
  const int screen = DefaultScreen(display);
  const Window root = RootWindow(display, screen);
  const Atom selection = XInternAtom(display, ("_NET_SYSTEM_TRAY_S" + std::to_string(screen)).c_str(), False);
  const Atom opcode = XInternAtom(display, "_NET_SYSTEM_TRAY_OPCODE", False);
  const Atom manager = XInternAtom(display, "MANAGER", False);
  const Window tray = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(display, selection, tray, CurrentTime);
  if (XGetSelectionOwner(display, selection) != tray) return 2;

  XEvent announce{};
  announce.xclient.type = ClientMessage;
  announce.xclient.window = root;
  announce.xclient.message_type = manager;
  announce.xclient.format = 32;
  announce.xclient.data.l[0] = CurrentTime;
  announce.xclient.data.l[1] = static_cast<long>(selection);
  announce.xclient.data.l[2] = static_cast<long>(tray);
  XSendEvent(display, root, False, StructureNotifyMask, &announce);
  XFlush(display);

  constexpr long kRequestDock = 0;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == ClientMessage && event.xclient.message_type == opcode &&
        event.xclient.data.l[1] == kRequestDock) {
      std::printf("docked\n");
      std::fflush(stdout);
      if (stay) continue;
      XCloseDisplay(display);
      return 0;
    }
  }
}

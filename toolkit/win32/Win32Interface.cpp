/*
 * Sets up the Win32 side of the interface and removes it again in the destructor, largely in
 * reverse order. The hidden notify window's procedure routes each tray notification to its peer by
 * id. It also handles sync requests that workers post for forms or trays, measures and draws
 * owner-drawn menu items, and passes the task bar's restart to every tray peer. A form gets a peer
 * only once it has a native window; menus and trays are tied to the notify window.
 */
#include "toolkit/win32/Win32Interface.h"

#include <commctrl.h>

#include "toolkit/Screen.h"
#include "toolkit/StyleManager.h"
#include "toolkit/win32/FormPeer.h"
#include "toolkit/win32/MenuPeer.h"
#include "toolkit/win32/Painting.h"
#include "toolkit/win32/Peer.h"
#include "toolkit/win32/Styles.h"
#include "toolkit/win32/TrayPeer.h"

namespace sulip::toolkit::win32 {

namespace {

constexpr wchar_t kNotifyClass[] = L"SulipNotify";

}  // namespace

// The constructing thread is recorded as the GUI thread; formChanged compares the caller against
// it.
Win32Interface::Win32Interface() : guiThread_(GetCurrentThreadId()) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&controls);
  registerWindowClasses();

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &Win32Interface::notifyProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kNotifyClass;
  RegisterClassExW(&windowClass);
  // A top-level window, never shown: the task bar's restart is broadcast
  // only to top-level windows.
  notifyWindow_ = CreateWindowExW(WS_EX_TOOLWINDOW, kNotifyClass, L"Sulip", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
  // The pointer is stored only after creation, so messages sent during CreateWindowExW find no
  // object and go to DefWindowProcW.
  SetWindowLongPtrW(notifyWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
  // Run elevated, the program would not hear the task bar (which runs with
  // less rights) restart, and its icon would stay lost.
  ChangeWindowMessageFilterEx(notifyWindow_, taskbarCreated_, MSGFLT_ALLOW, nullptr);

  // The metrics in place before are kept so the destructor can put them back.
  previousMetrics_ = installTextMetrics(gdiTextMetrics());
  for (const std::u16string& name : styleNames()) styleManager().registerStyle(name);
  styleChanged_ = styleManager().changed.connect([this] { repaintAll(); });
  followForms();
}

Win32Interface::~Win32Interface() {
  // The style connection is dropped first, so a style change can no longer reach repaintAll while
  // the peers are being detached.
  styleManager().changed.disconnect(styleChanged_);
  detachAll();
  stopFollowingForms();
  installTextMetrics(previousMetrics_);
  DestroyWindow(notifyWindow_);
}

void Win32Interface::formChanged(const Form& form) {
  if (GetCurrentThreadId() == guiThread_) {
    drawIfShown(&form);
  } else {
    // A worker showed the form: its peer is made on the GUI thread.
    PostMessageW(notifyWindow_, wm::kSync, 0, reinterpret_cast<LPARAM>(&form));
  }
}

std::unique_ptr<FormPeer> Win32Interface::makePeer(Form& form) {
  // A form without a native window (handle 0) gets no peer.
  if (form.handle() == 0) return nullptr;
  return std::make_unique<FormPeer>(form, reinterpret_cast<HWND>(form.handle()));
}

std::unique_ptr<MenuPeer> Win32Interface::makePeer(PopupMenu& menu) {
  return std::make_unique<MenuPeer>(menu, notifyWindow_);
}

std::unique_ptr<TrayPeer> Win32Interface::makePeer(TrayIcon& icon) {
  // Ids start at 1 and only grow, so no two trays share an id; trayOf finds a peer by a linear
  // search over the tray peers.
  return std::make_unique<TrayPeer>(icon, notifyWindow_, nextTrayId_++);
}

TrayPeer* Win32Interface::trayOf(UINT id) const {
  for (const auto& [icon, peer] : trays().peers()) {
    if (peer->id() == id) return peer.get();
  }
  return nullptr;
}

void Win32Interface::repaintAll() {
  forEachFormPeer([](FormPeer& peer) {
    RedrawWindow(peer.window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  });
}

LRESULT CALLBACK Win32Interface::notifyProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Win32Interface*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (message == wm::kTray) {
    if (TrayPeer* tray = self->trayOf(static_cast<UINT>(wParam))) tray->notified(lParam);
    return 0;
  }
  if (message == wm::kSync) {
    // A nonzero lParam carries a form pointer; zero means a tray sync, with the tray's id in
    // wParam.
    if (lParam != 0) {
      // A form a worker changed, if it is still there.
      self->drawIfShown(reinterpret_cast<const Form*>(lParam));
    } else if (TrayPeer* tray = self->trayOf(static_cast<UINT>(wParam))) {
      tray->sync();
    }
    return 0;
  }
  // Only owner-drawn menu items are handled here; other controls' items fall through to the
  // default procedure.
  if (message == WM_MEASUREITEM && reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlType == ODT_MENU) {
    MenuPeer::measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (message == WM_DRAWITEM && reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->CtlType == ODT_MENU) {
    MenuPeer::draw(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  // The check against zero keeps WM_NULL from matching if the message registration failed and left
  // taskbarCreated_ at 0.
  if (message == self->taskbarCreated_ && message != 0) {
    for (const auto& [icon, peer] : self->trays().peers()) peer->taskbarCreated();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace sulip::toolkit::win32

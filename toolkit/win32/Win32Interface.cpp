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
  SetWindowLongPtrW(notifyWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
  // Run elevated, the program would not hear the task bar (which runs with
  // less rights) restart, and its icon would stay lost.
  ChangeWindowMessageFilterEx(notifyWindow_, taskbarCreated_, MSGFLT_ALLOW, nullptr);

  previousMetrics_ = installTextMetrics(gdiTextMetrics());
  for (const std::u16string& name : styleNames()) styleManager().registerStyle(name);
  styleChanged_ = styleManager().changed.connect([this] { repaintAll(); });
  for (Form* form : screen().forms()) follow(*form);
  formAdded_ = screen().formAdded.connect([this](Form& form) { follow(form); });
  formRemoved_ = screen().formRemoved.connect([this](Form& form) { forget(form); });
}

Win32Interface::~Win32Interface() {
  screen().formAdded.disconnect(formAdded_);
  screen().formRemoved.disconnect(formRemoved_);
  styleManager().changed.disconnect(styleChanged_);
  trays_.clear();
  menus_.clear();
  while (!forms_.empty()) forget(*const_cast<Form*>(forms_.begin()->first));
  installTextMetrics(previousMetrics_);
  DestroyWindow(notifyWindow_);
}

void Win32Interface::follow(Form& form) {
  FormEntry& entry = forms_[&form];
  if (entry.connection != 0) return;
  // The form is noted now and drawn at its first showing, when a derived
  // form has built its controls.
  const Form* key = &form;
  entry.connection = form.changed.connect([this, key] {
    if (GetCurrentThreadId() == guiThread_) {
      formChanged(*const_cast<Form*>(key));
    } else {
      // A worker showed the form: its peer is made on the GUI thread.
      PostMessageW(notifyWindow_, wm::kSync, 0, reinterpret_cast<LPARAM>(key));
    }
  });
  formChanged(form);
}

void Win32Interface::formChanged(Form& form) {
  FormEntry& entry = forms_[&form];
  if (entry.peer == nullptr && !entry.makingPeer && form.visible() && form.handle() != 0) {
    entry.makingPeer = true;
    auto peer = std::make_unique<FormPeer>(form, reinterpret_cast<HWND>(form.handle()));
    entry.makingPeer = false;
    entry.peer = std::move(peer);
  }
}

void Win32Interface::forget(Form& form) {
  const auto found = forms_.find(&form);
  if (found == forms_.end()) return;
  form.changed.disconnect(found->second.connection);
  forms_.erase(found);
}

FormPeer* Win32Interface::peerOf(const Form& form) const {
  const auto found = forms_.find(&form);
  return found == forms_.end() ? nullptr : found->second.peer.get();
}

MenuPeer& Win32Interface::attach(PopupMenu& menu) {
  return menus_.attach(menu, [&] { return std::make_unique<MenuPeer>(menu, notifyWindow_); });
}

TrayPeer& Win32Interface::attach(TrayIcon& icon) {
  return trays_.attach(icon, [&] { return std::make_unique<TrayPeer>(icon, notifyWindow_, nextTrayId_++); });
}

void Win32Interface::detach(const PopupMenu& menu) { menus_.detach(menu); }

void Win32Interface::detach(const TrayIcon& icon) { trays_.detach(icon); }

MenuPeer* Win32Interface::peerOf(const PopupMenu& menu) const { return menus_.peerOf(menu); }

TrayPeer* Win32Interface::peerOf(const TrayIcon& icon) const { return trays_.peerOf(icon); }

TrayPeer* Win32Interface::trayOf(UINT id) const {
  for (const auto& [icon, peer] : trays_.peers()) {
    if (peer->id() == id) return peer.get();
  }
  return nullptr;
}

void Win32Interface::repaintAll() {
  for (const auto& [form, entry] : forms_) {
    if (entry.peer == nullptr) continue;
    RedrawWindow(entry.peer->window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  }
}

LRESULT CALLBACK Win32Interface::notifyProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Win32Interface*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (message == wm::kTray) {
    if (TrayPeer* tray = self->trayOf(static_cast<UINT>(wParam))) tray->notified(lParam);
    return 0;
  }
  if (message == wm::kSync) {
    if (lParam != 0) {
      // A form a worker changed, if it is still there.
      const auto* key = reinterpret_cast<const Form*>(lParam);
      if (self->forms_.count(key) != 0) self->formChanged(*const_cast<Form*>(key));
    } else if (TrayPeer* tray = self->trayOf(static_cast<UINT>(wParam))) {
      tray->sync();
    }
    return 0;
  }
  if (message == WM_MEASUREITEM && reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->CtlType == ODT_MENU) {
    MenuPeer::measure(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (message == WM_DRAWITEM && reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->CtlType == ODT_MENU) {
    MenuPeer::draw(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (message == self->taskbarCreated_ && message != 0) {
    for (const auto& [icon, peer] : self->trays_.peers()) peer->taskbarCreated();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace sulip::toolkit::win32

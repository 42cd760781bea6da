/*
 * Keeps a hidden window that turns WM_CLOSE, and a session that really ends, into a call of the
 * stored close callback. The constructor registers the class and creates the window with `this` as
 * its creation parameter; procedure stores that pointer at WM_NCCREATE and reads it back for each
 * later message.
 */
#include "app/win32/ProgramWindow.h"

namespace sulip {

ProgramWindow::ProgramWindow(std::function<void()> close) : close_(std::move(close)) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);
  // A top-level window (not message-only), so that a close request for the
  // program's windows reaches it.
  window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"Sulip", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                            GetModuleHandleW(nullptr), this);
}

ProgramWindow::~ProgramWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
}

LRESULT CALLBACK ProgramWindow::procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  // Messages before WM_NCCREATE find no pointer yet, so self is null and the callback is skipped.
  auto* self = reinterpret_cast<ProgramWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_CLOSE:
      if (self != nullptr && self->close_) self->close_();
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      // A zero w means the end of the session was cancelled, so nothing closes.
      if (w != 0 && self != nullptr && self->close_) self->close_();
      return 0;
    default:
      return DefWindowProcW(window, message, w, l);
  }
}

}  // namespace sulip

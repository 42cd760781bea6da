#include "toolkit/win32/TrayPeer.h"

#include <shellapi.h>

#include <algorithm>

#include "toolkit/win32/Painting.h"

namespace sulip::toolkit::win32 {

TrayPeer::TrayPeer(TrayIcon& icon, HWND window, UINT id)
    : model_(icon), window_(window), id_(id), guiThread_(GetCurrentThreadId()) {
  connection_ = icon.changed.connect([this] {
    if (GetCurrentThreadId() == guiThread_) {
      sync();
    } else {
      PostMessageW(window_, wm::kSync, id_, 0);
    }
  });
  sync();
}

TrayPeer::~TrayPeer() {
  model_.changed.disconnect(connection_);
  if (added_) {
    NOTIFYICONDATAW d = data();
    Shell_NotifyIconW(NIM_DELETE, &d);
  }
  if (icon_ != nullptr) DestroyIcon(icon_);
}

NOTIFYICONDATAW TrayPeer::data() const {
  NOTIFYICONDATAW d{};
  d.cbSize = sizeof d;
  d.hWnd = window_;
  d.uID = id_;
  d.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  d.uCallbackMessage = wm::kTray;
  d.hIcon = icon_;
  const std::wstring hint = wideOf(model_.hint());
  wcsncpy(d.szTip, hint.c_str(), std::size(d.szTip) - 1);
  return d;
}

void TrayPeer::sync() {
  if (model_.iconIndex() != shownIndex_ || icon_ == nullptr) {
    if (icon_ != nullptr) DestroyIcon(icon_);
    icon_ = createTrayIcon(model_.iconIndex());
    shownIndex_ = model_.iconIndex();
  }
  NOTIFYICONDATAW d = data();
  if (model_.visible()) {
    if (added_) {
      Shell_NotifyIconW(NIM_MODIFY, &d);
    } else {
      // After a restart notice the shell may still hold the icon: then it
      // is updated instead.
      added_ = Shell_NotifyIconW(NIM_ADD, &d) != FALSE || Shell_NotifyIconW(NIM_MODIFY, &d) != FALSE;
    }
  } else if (added_) {
    Shell_NotifyIconW(NIM_DELETE, &d);
    added_ = false;
  }
}

void TrayPeer::taskbarCreated() {
  added_ = false;
  sync();
}

void TrayPeer::notified(LPARAM event) {
  switch (LOWORD(event)) {
    case WM_LBUTTONUP:
      // The shell reports a double click as press, release, double click,
      // release: the first release was the click, the second is none.
      if (afterDoubleClick_) {
        afterDoubleClick_ = false;
      } else {
        model_.click();
      }
      break;
    case WM_LBUTTONDBLCLK:
      afterDoubleClick_ = true;
      model_.doubleClick();
      break;
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU: {
      POINT at{};
      GetCursorPos(&at);
      // The menu it opens comes to the front for as long as it is open.
      model_.rightClick(at.x, at.y);
      break;
    }
    default:
      break;
  }
}

}  // namespace sulip::toolkit::win32

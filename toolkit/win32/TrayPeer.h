#pragma once
// The Win32 peer of the notification-area icon (Shell_NotifyIconW): it
// mirrors visibility, icon and hint, hands the shell's click, double click
// and right click to the model (a double click holds one click, not two),
// and adds the icon again when the task bar has restarted (TaskbarCreated).

#include "toolkit/TrayIcon.h"
#include "toolkit/win32/Win32Api.h"

namespace sulip::toolkit::win32 {

class TrayPeer {
 public:
  // `window` receives the icon's notifications (wm::kTray, with `id` in
  // wParam) and is the owner of its menu.
  TrayPeer(TrayIcon& icon, HWND window, UINT id);
  ~TrayPeer();
  TrayPeer(const TrayPeer&) = delete;
  TrayPeer& operator=(const TrayPeer&) = delete;

  TrayIcon& model() const { return model_; }
  UINT id() const { return id_; }
  bool added() const { return added_; }

  void sync();
  // The shell's notification (the mouse message in lParam).
  void notified(LPARAM event);
  // The task bar restarted: the icon is gone from it and added again.
  void taskbarCreated();

 private:
  NOTIFYICONDATAW data() const;

  TrayIcon& model_;
  HWND window_;
  UINT id_;
  bool added_ = false;
  bool afterDoubleClick_ = false;
  int shownIndex_ = -1;
  HICON icon_ = nullptr;
  DWORD guiThread_;
  Signal<>::Connection connection_ = 0;
};

}  // namespace sulip::toolkit::win32

#pragma once
// The interface drawn with the Win32 API: follows the program's forms and
// draws each from its first showing on, registers the ten styles with the
// style manager and repaints every window when the style changes,
// measures text with GDI for the toolkit, and holds the peers of the menus
// and tray icons the program hands it. A hidden window of its own receives
// the tray icons' notifications, owns the menus and hears the task bar
// restart.
//
// Create it on the GUI thread before the first form is shown, and destroy
// it before the models it draws.

#include <map>
#include <memory>

#include "toolkit/Form.h"
#include "toolkit/Menu.h"
#include "toolkit/PeerSet.h"
#include "toolkit/TextMetrics.h"
#include "toolkit/TrayIcon.h"
#include "toolkit/win32/FormPeer.h"
#include "toolkit/win32/MenuPeer.h"
#include "toolkit/win32/TrayPeer.h"
#include "toolkit/win32/Win32Api.h"

namespace sulip::toolkit::win32 {

class Win32Interface : public PeerSet<FormPeer, MenuPeer, TrayPeer> {
 public:
  Win32Interface();
  ~Win32Interface() override;

  // The window that receives the tray's notifications and owns the menus.
  HWND notifyWindow() const { return notifyWindow_; }

 private:
  static LRESULT CALLBACK notifyProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  std::unique_ptr<FormPeer> makePeer(Form& form) override;
  std::unique_ptr<MenuPeer> makePeer(PopupMenu& menu) override;
  std::unique_ptr<TrayPeer> makePeer(TrayIcon& icon) override;
  void formChanged(const Form& form) override;
  void repaintAll();
  TrayPeer* trayOf(UINT id) const;

  HWND notifyWindow_ = nullptr;
  UINT taskbarCreated_ = 0;
  DWORD guiThread_;
  UINT nextTrayId_ = 1;
  TextMetrics previousMetrics_;
  Signal<>::Connection styleChanged_ = 0;
};

}  // namespace sulip::toolkit::win32

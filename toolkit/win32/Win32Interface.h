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
#include "toolkit/PeerDirectory.h"
#include "toolkit/TextMetrics.h"
#include "toolkit/TrayIcon.h"
#include "toolkit/win32/MenuPeer.h"
#include "toolkit/win32/TrayPeer.h"
#include "toolkit/win32/Win32Api.h"

namespace sulip::toolkit::win32 {

class FormPeer;

class Win32Interface {
 public:
  Win32Interface();
  ~Win32Interface();
  Win32Interface(const Win32Interface&) = delete;
  Win32Interface& operator=(const Win32Interface&) = delete;

  // The peer of a form; null until the form was first shown.
  FormPeer* peerOf(const Form& form) const;

  // Draws a menu or tray icon (menus and icons are no controls, so the
  // program names them). Attaching one twice keeps the first peer.
  MenuPeer& attach(PopupMenu& menu);
  TrayPeer& attach(TrayIcon& icon);
  void detach(const PopupMenu& menu);
  void detach(const TrayIcon& icon);
  MenuPeer* peerOf(const PopupMenu& menu) const;
  TrayPeer* peerOf(const TrayIcon& icon) const;

  // The window that receives the tray's notifications and owns the menus.
  HWND notifyWindow() const { return notifyWindow_; }

 private:
  struct FormEntry {
    Signal<>::Connection connection = 0;
    std::unique_ptr<FormPeer> peer;
    // While the peer is being made: its constructor changes the form (the
    // scale it takes from the window's DPI), and a second peer made then
    // would take the same window over a second time.
    bool makingPeer = false;
  };

  static LRESULT CALLBACK notifyProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void follow(Form& form);
  void forget(Form& form);
  void formChanged(Form& form);
  void repaintAll();
  TrayPeer* trayOf(UINT id) const;

  HWND notifyWindow_ = nullptr;
  UINT taskbarCreated_ = 0;
  DWORD guiThread_;
  std::map<const Form*, FormEntry> forms_;
  PeerDirectory<PopupMenu, MenuPeer> menus_;
  PeerDirectory<TrayIcon, TrayPeer> trays_;
  UINT nextTrayId_ = 1;
  TextMetrics previousMetrics_;
  Signal<Form&>::Connection formAdded_ = 0;
  Signal<Form&>::Connection formRemoved_ = 0;
  Signal<>::Connection styleChanged_ = 0;
};

}  // namespace sulip::toolkit::win32

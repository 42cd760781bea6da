#pragma once
// The interface drawn with Qt: follows the program's forms and draws each
// from its first showing on, registers the ten styles with the style
// manager and applies the one in force, measures text with Qt for the
// toolkit, tells whether the desktop has a tray, and holds the peers of the
// menus and tray icons the program hands it.
//
// Create it after the QApplication and destroy it before the models it
// draws (the forms, menus and icons).

#include <QObject>

#include <functional>
#include <map>
#include <memory>

#include "toolkit/Form.h"
#include "toolkit/Menu.h"
#include "toolkit/PeerDirectory.h"
#include "toolkit/TextMetrics.h"
#include "toolkit/TrayIcon.h"
#include "toolkit/qt/MenuPeer.h"
#include "toolkit/qt/TrayPeer.h"

class QApplication;

namespace sulip::toolkit::qt {

class FormPeer;

class QtInterface {
 public:
  explicit QtInterface(QApplication& application);
  ~QtInterface();
  QtInterface(const QtInterface&) = delete;
  QtInterface& operator=(const QtInterface&) = delete;

  // The peer of a form; null until the form was first shown.
  FormPeer* peerOf(const Form& form) const;
  // The form's window never takes the keyboard (FormPeer::keepFocusAway),
  // from its first showing on.
  void keepFocusAway(Form& form, std::function<void()> handBack);

  // Draws a menu or tray icon (menus and icons are no controls, so the
  // program names them). Attaching one twice keeps the first peer.
  MenuPeer& attach(PopupMenu& menu);
  TrayPeer& attach(TrayIcon& icon);
  // Removes the peer; call before the menu or icon goes.
  void detach(const PopupMenu& menu);
  void detach(const TrayIcon& icon);
  MenuPeer* peerOf(const PopupMenu& menu) const;
  TrayPeer* peerOf(const TrayIcon& icon) const;

 private:
  struct FormEntry {
    Signal<>::Connection connection = 0;
    FormPeer* peer = nullptr;
    std::function<void()> handBack;
  };

  void follow(Form& form);
  void forget(Form& form);
  void formChanged(Form& form);
  void applyActiveStyle();

  QApplication& application_;
  QObject owner_;  // parent of the menu and tray peers
  std::map<const Form*, FormEntry> forms_;
  PeerDirectory<PopupMenu, MenuPeer> menus_;
  PeerDirectory<TrayIcon, TrayPeer> trays_;
  TextMetrics previousMetrics_;
  std::function<bool()> previousTrayAreaCheck_;
  int previousCursorFlashTime_ = 0;
  Signal<Form&>::Connection formAdded_ = 0;
  Signal<Form&>::Connection formRemoved_ = 0;
  Signal<>::Connection styleChanged_ = 0;
};

}  // namespace sulip::toolkit::qt

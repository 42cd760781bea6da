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
#include "toolkit/PeerSet.h"
#include "toolkit/TextMetrics.h"
#include "toolkit/TrayIcon.h"
#include "toolkit/qt/FormPeer.h"
#include "toolkit/qt/MenuPeer.h"
#include "toolkit/qt/TrayPeer.h"

class QApplication;

namespace sulip::toolkit::qt {

class QtInterface : public PeerSet<FormPeer, MenuPeer, TrayPeer> {
 public:
  explicit QtInterface(QApplication& application);
  ~QtInterface() override;

  // The form's window never takes the keyboard (FormPeer::keepFocusAway),
  // from its first showing on.
  void keepFocusAway(Form& form, std::function<void()> handBack);

 private:
  std::unique_ptr<FormPeer> makePeer(Form& form) override;
  std::unique_ptr<MenuPeer> makePeer(PopupMenu& menu) override;
  std::unique_ptr<TrayPeer> makePeer(TrayIcon& icon) override;
  void formChanged(const Form& form) override;
  void forgotten(const Form& form) override;
  void applyActiveStyle();

  QApplication& application_;
  QObject owner_;  // parent of the menu and tray peers
  std::map<const Form*, std::function<void()>> handBacks_;
  TextMetrics previousMetrics_;
  std::function<bool()> previousTrayAreaCheck_;
  int previousCursorFlashTime_ = 0;
  Signal<>::Connection styleChanged_ = 0;
};

}  // namespace sulip::toolkit::qt

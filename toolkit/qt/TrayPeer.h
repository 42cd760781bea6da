#pragma once
// The Qt peer of the tray icon: a QSystemTrayIcon showing the model's icon
// (0 Bangla, 1 English) and hint while the model is visible, where the
// desktop has a tray; elsewhere the model stands alone, until a tray
// appears (a tray host started after the program), which then shows it. A
// click, double click or right click goes to the model (the right click
// pops up the model's menu through its own peer).

#include <QObject>
#include <QSystemTrayIcon>

#include "toolkit/TrayIcon.h"

namespace sulip::toolkit::qt {

class TrayPeer : public QObject {
  Q_OBJECT

 public:
  // The icon must outlive the peer.
  explicit TrayPeer(TrayIcon& icon, QObject* parent = nullptr);
  ~TrayPeer() override;

  TrayIcon& model() const { return model_; }
  // Null while the desktop has had no tray.
  QSystemTrayIcon* systemIcon() const { return icon_; }

 public Q_SLOTS:
  // The desktop's tray came or went: a tray that has come shows the icon.
  void trayAreaChanged();

 private:
  void sync();

  TrayIcon& model_;
  QSystemTrayIcon* icon_ = nullptr;
  Signal<>::Connection connection_;
};

}  // namespace sulip::toolkit::qt

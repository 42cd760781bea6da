#pragma once
// The Qt peer of the tray icon: a QSystemTrayIcon showing the model's icon
// (0 Bangla, 1 English) and hint while the model is visible, where the
// desktop has a tray; elsewhere the model stands alone. A click, double
// click or right click goes to the model (the right click pops up the
// model's menu through its own peer).

#include <QObject>
#include <QSystemTrayIcon>

#include "toolkit/TrayIcon.h"

namespace sulip::toolkit::qt {

class TrayPeer : public QObject {
 public:
  // The icon must outlive the peer.
  explicit TrayPeer(TrayIcon& icon, QObject* parent = nullptr);
  ~TrayPeer() override;

  TrayIcon& model() const { return model_; }
  // Null where the desktop has no tray.
  QSystemTrayIcon* systemIcon() const { return icon_; }

 private:
  void sync();

  TrayIcon& model_;
  QSystemTrayIcon* icon_ = nullptr;
  Signal<>::Connection connection_;
};

}  // namespace sulip::toolkit::qt

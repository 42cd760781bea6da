#pragma once
// The Qt peer of a pop-up menu: each time the program pops the menu up, a
// QMenu is built afresh from the items as they stand then (after the
// menu's OnPopup ran) — captions, separators, submenus, checked marks,
// radio groups, disabled and hidden items, images and shortcut texts — and
// shown at the point asked for without blocking the message loop. Choosing
// an entry clicks its item.

#include <QMenu>
#include <QObject>
#include <QPointer>

#include "toolkit/Menu.h"

namespace sulip::toolkit::qt {

class MenuPeer : public QObject {
 public:
  // The menu must outlive the peer.
  explicit MenuPeer(PopupMenu& menu, QObject* parent = nullptr);
  ~MenuPeer() override;

  PopupMenu& model() const { return menu_; }
  // The menu shown last; null before the first popup.
  QMenu* shownMenu() const { return shown_; }

  // Builds the entries of `items` into `menu`.
  static void fill(QMenu& menu, const MenuItem& items);

 private:
  void popup(Point at);

  PopupMenu& menu_;
  Signal<Point>::Connection connection_;
  QPointer<QMenu> shown_;
};

}  // namespace sulip::toolkit::qt

#include "toolkit/qt/MenuPeer.h"

#include <QAction>
#include <QActionGroup>

#include <map>

#include "toolkit/qt/Conversions.h"
#include "toolkit/qt/Glyphs.h"

namespace sulip::toolkit::qt {

MenuPeer::MenuPeer(PopupMenu& menu, QObject* parent) : QObject(parent), menu_(menu) {
  connection_ = menu.popupRequested.connect([this](Point at) { popup(at); });
}

MenuPeer::~MenuPeer() {
  menu_.popupRequested.disconnect(connection_);
  if (shown_) shown_->disconnect(this);
  delete shown_.data();
}

void MenuPeer::fill(QMenu& menu, const MenuItem& items) {
  // Radio items exclude each other per group index under one parent.
  std::map<std::uint8_t, QActionGroup*> groups;
  for (MenuItem* item : items.items()) {
    if (!item->visible()) continue;
    if (item->isLine()) {
      menu.addSeparator();
      continue;
    }
    QString text = toQString(item->caption());
    if (item->count() > 0) {
      QMenu* submenu = menu.addMenu(text);
      submenu->setEnabled(item->enabled());
      if (item->imageIndex() >= 0) submenu->setIcon(barImage(item->imageIndex()));
      fill(*submenu, *item);
      continue;
    }
    // The shortcut is shown, as the menu shows it, after a tab; the
    // program's own hook handles the keys.
    if (item->shortCut() != 0) text += QChar(u'\t') + toQString(shortCutToText(item->shortCut()));
    QAction* action = menu.addAction(text);
    action->setEnabled(item->enabled());
    if (item->imageIndex() >= 0) action->setIcon(barImage(item->imageIndex()));
    if (item->radioItem()) {
      QActionGroup*& group = groups[item->groupIndex()];
      if (group == nullptr) {
        group = new QActionGroup(&menu);
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
      }
      group->addAction(action);
    }
    action->setCheckable(item->radioItem() || item->checked());
    action->setChecked(item->checked());
    QObject::connect(action, &QAction::triggered, &menu, [item] { item->click(); });
  }
}

void MenuPeer::popup(Point at) {
  // A menu still up gives way to the new one, which stands on for the model.
  if (shown_) shown_->disconnect(this);
  delete shown_.data();
  auto* menu = new QMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  fill(*menu, menu_.items());
  shown_ = menu;
  QObject::connect(menu, &QMenu::aboutToHide, this, [this] { menu_.closed(); });
  menu->popup(QPoint(at.x, at.y));
}

}  // namespace sulip::toolkit::qt

#pragma once
// What a drawing side (Qt, Win32) keeps of the models it draws: every form
// on the screen is followed from its making on and drawn by a peer of its
// own from its first showing on, and each menu and tray icon the program
// hands over has a peer until it is taken back. Both sides keep this alike;
// they differ in how a peer is made and in how a form changed on a worker
// thread reaches their GUI thread, which each says through the hooks below.

#include <map>
#include <memory>

#include "toolkit/Form.h"
#include "toolkit/Menu.h"
#include "toolkit/PeerDirectory.h"
#include "toolkit/Screen.h"
#include "toolkit/Signal.h"
#include "toolkit/TrayIcon.h"

namespace sulip::toolkit {

template <typename FormPeer, typename MenuPeer, typename TrayPeer>
class PeerSet {
 public:
  PeerSet(const PeerSet&) = delete;
  PeerSet& operator=(const PeerSet&) = delete;

  // The peer of a form; null until the form was first shown.
  FormPeer* peerOf(const Form& form) const {
    const auto found = forms_.find(&form);
    return found == forms_.end() ? nullptr : found->second.peer.get();
  }

  // Draws a menu or tray icon (menus and icons are no controls, so the
  // program names them). Attaching one twice keeps the first peer.
  MenuPeer& attach(PopupMenu& menu) { return menus_.attach(menu, [&] { return makePeer(menu); }); }
  TrayPeer& attach(TrayIcon& icon) { return trays_.attach(icon, [&] { return makePeer(icon); }); }
  // Removes the peer; call before the menu or icon goes.
  void detach(const PopupMenu& menu) { menus_.detach(menu); }
  void detach(const TrayIcon& icon) { trays_.detach(icon); }
  MenuPeer* peerOf(const PopupMenu& menu) const { return menus_.peerOf(menu); }
  TrayPeer* peerOf(const TrayIcon& icon) const { return trays_.peerOf(icon); }

 protected:
  PeerSet() = default;
  // A side stops following in its own destructor, while what its peers
  // stand on is still there; this is for a side that did not.
  virtual ~PeerSet() { stopFollowingForms(); }

  // Follows the screen's forms, those there now and each one made later,
  // until stopFollowingForms.
  void followForms() {
    for (Form* form : screen().forms()) follow(*form);
    formAdded_ = screen().formAdded.connect([this](Form& form) { follow(form); });
    formRemoved_ = screen().formRemoved.connect([this](Form& form) { forget(form); });
  }

  // Stops following the screen's forms and forgets every form: their peers go.
  void stopFollowingForms() {
    screen().formAdded.disconnect(formAdded_);
    screen().formRemoved.disconnect(formRemoved_);
    formAdded_ = formRemoved_ = 0;
    while (!forms_.empty()) forget(*forms_.begin()->second.form);
  }

  // Follows one form; following it again changes nothing.
  void follow(Form& form) {
    FormEntry& entry = forms_[&form];
    if (entry.connection != 0) return;
    entry.form = &form;
    // The form is noted now and drawn at its first showing, when a derived
    // form has built its controls.
    entry.connection = form.changed.connect([this, &form] { formChanged(form); });
    drawIfShown(&form);
  }

  // On the GUI thread: makes the form's peer if the form is still followed
  // (a change brought over from a worker may come after it went), shown,
  // and has none yet. Named by address alone, as it may be gone.
  void drawIfShown(const Form* form) {
    const auto found = forms_.find(form);
    if (found == forms_.end()) return;
    FormEntry& entry = found->second;
    if (entry.peer != nullptr || entry.makingPeer || !entry.form->visible()) return;
    // A peer may change its form while it is made (the scale it takes from
    // the window's DPI); a second peer made then would take the same window
    // over a second time.
    entry.makingPeer = true;
    std::unique_ptr<FormPeer> peer = makePeer(*entry.form);
    entry.makingPeer = false;
    entry.peer = std::move(peer);
  }

  // Removes every menu's and tray icon's peer, for a side whose peers go
  // with something of its own that goes before this.
  void detachAll() {
    trays_.clear();
    menus_.clear();
  }

  // Every form's peer, for what reaches all of them.
  template <typename Visit>
  void forEachFormPeer(Visit&& visit) const {
    for (const auto& [form, entry] : forms_) {
      if (entry.peer != nullptr) visit(*entry.peer);
    }
  }
  const PeerDirectory<TrayIcon, TrayPeer>& trays() const { return trays_; }

  // The side's part. A peer for a form shown for the first time; null while
  // the side cannot draw it yet (it is asked again at the form's next change).
  virtual std::unique_ptr<FormPeer> makePeer(Form& form) = 0;
  virtual std::unique_ptr<MenuPeer> makePeer(PopupMenu& menu) = 0;
  virtual std::unique_ptr<TrayPeer> makePeer(TrayIcon& icon) = 0;
  // A followed form changed, on whichever thread changed it: the side calls
  // drawIfShown on its GUI thread.
  virtual void formChanged(const Form& form) = 0;
  // The form is no longer followed, and its peer is gone.
  virtual void forgotten(const Form& /*form*/) {}

 private:
  struct FormEntry {
    Form* form = nullptr;
    Signal<>::Connection connection = 0;
    std::unique_ptr<FormPeer> peer;
    bool makingPeer = false;
  };

  void forget(Form& form) {
    const auto found = forms_.find(&form);
    if (found == forms_.end()) return;
    form.changed.disconnect(found->second.connection);
    found->second.peer.reset();
    forms_.erase(found);
    forgotten(form);
  }

  std::map<const Form*, FormEntry> forms_;
  PeerDirectory<PopupMenu, MenuPeer> menus_;
  PeerDirectory<TrayIcon, TrayPeer> trays_;
  Signal<Form&>::Connection formAdded_ = 0;
  Signal<Form&>::Connection formRemoved_ = 0;
};

}  // namespace sulip::toolkit

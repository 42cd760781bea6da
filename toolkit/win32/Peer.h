#pragma once
// The base of every Win32 peer: it ties one window to one model, redraws
// the window from the model whenever the model reports a change (on the GUI
// thread, even when a worker made the change), builds the peers of the
// model's children inside its window, and hands the window's messages to
// the derived peer. Notifications a child control sends its parent
// (WM_COMMAND, WM_NOTIFY, WM_HSCROLL, WM_CTLCOLOR*, WM_DRAWITEM) are handed
// back to the child's own peer, so every peer handles its own control.

#include <memory>
#include <string>
#include <vector>

#include "toolkit/Control.h"
#include "toolkit/win32/Win32Api.h"

namespace sulip::toolkit::win32 {

class Peer {
 public:
  // Takes over `window`: its messages come to handle() first. With
  // `ownsWindow` the peer destroys the window when it goes.
  Peer(Control& model, HWND window, bool ownsWindow);
  virtual ~Peer();
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  Control& model() const { return model_; }
  HWND window() const { return window_; }
  const std::vector<std::unique_ptr<Peer>>& children() const { return children_; }

  // The peer of a window; null for any other window.
  static Peer* of(HWND window);

  // Redraws the window from the model now.
  virtual void sync();
  // Builds the peers of the model's children (once; later children are
  // added as they come).
  void buildChildren();

 protected:
  // A message of the peer's own window; return true when handled (with the
  // result in `result`), false to let the window's own procedure run.
  virtual bool handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // A notification the peer's control sent its parent.
  virtual bool reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // The window's procedure before the peer took it over.
  LRESULT callOriginal(UINT message, WPARAM wParam, LPARAM lParam);

  // Place, visibility, enabled state, font and hint of a child control.
  void syncBasics();
  // The DPI the window is drawn at: its form's scale, which follows the
  // monitor the form is on.
  UINT dpi() const;
  // A length of the design, at 96 DPI, at the window's DPI.
  int scaled(int length) const { return MulDiv(length, static_cast<int>(dpi()), 96); }
  // Whether the control's window is shown (a page only while it is the
  // active one).
  virtual bool visibleNow() const;
  // Whether the window shows Bangla (its caption, else what the kind
  // shows): a window without any takes the font's Latin twin.
  virtual bool showsBangla() const;
  // Whether the window's text is the model's caption; not for a field,
  // whose window text is what the person types.
  virtual bool textIsCaption() const { return true; }
  // True while sync() writes into the control, so its notifications are
  // not taken for the user's.
  bool syncing() const { return syncing_; }
  class Syncing {
   public:
    explicit Syncing(Peer& peer) : peer_(peer), previous_(peer.syncing_) { peer.syncing_ = true; }
    ~Syncing() { peer_.syncing_ = previous_; }

   private:
    Peer& peer_;
    bool previous_;
  };

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void changed();
  // The control's hint, shown in a tool tip while the pointer rests on it.
  void syncHint();

  Control& model_;
  HWND window_;
  bool ownsWindow_;
  WNDPROC original_ = nullptr;
  DWORD guiThread_;
  bool syncing_ = false;
  bool syncPosted_ = false;
  std::vector<std::unique_ptr<Peer>> children_;
  bool childrenBuilt_ = false;
  HWND tip_ = nullptr;  // made with the first hint
  std::u16string tipText_;
  Signal<>::Connection changedConnection_ = 0;
  Signal<Control&>::Connection childConnection_ = 0;
};

// The peer of one child control, made inside `parent` (one class per kind;
// Panel for any kind without a peer of its own).
std::unique_ptr<Peer> createControlPeer(Control& control, HWND parent);

// Registers the interface's own window classes (idempotent).
void registerWindowClasses();
inline constexpr wchar_t kDrawnClass[] = L"SulipDrawn";

}  // namespace sulip::toolkit::win32

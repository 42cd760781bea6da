#pragma once
// The Win32 peer of a form. The form's window already exists (the
// platform's desktop made it a frameless pop-up with the form's extended
// styles, and the form's place, z-order and showing calls reach it
// directly); the peer takes its messages over: it paints the background
// and frame, keeps a no-activate form and one that takes no keys from
// being activated by a click or a window manager's focusing (and hands
// the keys back where the user types when either is activated all the
// same), mirrors the opacity through a layered window and the glass
// frame through the DWM, follows the monitor's DPI, and hands closing,
// activation and dropped files to the form.

#include <functional>

#include "toolkit/Form.h"
#include "toolkit/win32/Peer.h"

namespace sulip::toolkit::win32 {

class FormPeer final : public Peer {
 public:
  // `window` is the form's own window (Form::handle()).
  FormPeer(Form& form, HWND window);

  Form& form() const { return form_; }
  void sync() override;

  // Moves the form with the mouse while the button pressed stays held,
  // whichever it is; each position goes into the form, and `released` runs
  // when the buttons are let go.
  void moveWhileHeld(std::function<void()> released);

  // A mouse message (WM_MOUSEMOVE or WM_MOUSELEAVE) of the form's window or
  // of a control on it: the form hears the pointer enter when it first
  // comes over any of them, and leave once it is over none.
  void pointerMessage(HWND over, UINT message);

 protected:
  bool handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void paint();
  void dropFiles(HDROP drop);
  void followDpi(UINT dpi);
  // The form's window or control under the pointer; null when the pointer
  // is elsewhere.
  HWND windowUnderPointer() const;
  void endMove(bool releaseCapture);

  Form& form_;
  bool layered_ = false;
  BYTE alpha_ = 255;
  bool acceptFiles_ = false;
  bool glass_ = false;
  bool pointerInside_ = false;
  // Shown and drawn once since it last came up.
  bool drawnShown_ = false;
  bool moving_ = false;
  // The control that had the keys when the window last lost them: they go
  // back to it when the window has them again (a box answered, say), as a
  // dialog's do, rather than to the window itself, which takes no typing.
  HWND focusedControl_ = nullptr;
  POINT moveAnchor_{};
  POINT moveStart_{};
  std::function<void()> moveReleased_;
};

}  // namespace sulip::toolkit::win32

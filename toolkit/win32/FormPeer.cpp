#include "toolkit/win32/FormPeer.h"

#include <dwmapi.h>
#include <shellapi.h>
#include <windowsx.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/Windows.h"
#include "platform/win32/Activation.h"
#include "toolkit/win32/FocusReturn.h"
#include "toolkit/win32/Painting.h"
#include "toolkit/win32/Styles.h"

namespace sulip::toolkit::win32 {

FormPeer::FormPeer(Form& form, HWND window) : Peer(form, window, false), form_(form) {
  // The controls are child windows, drawn over by nothing.
  SetWindowLongW(window, GWL_STYLE, GetWindowLongW(window, GWL_STYLE) | WS_CLIPCHILDREN);
  followDpi(dpiOf(window));
  buildChildren();
  // A new scale above syncs the form before its controls stand; it is drawn
  // at once again now that they do.
  drawnShown_ = false;
  sync();
  // Shown before its peer was made, the window may have the keys already:
  // the form hears of it as of any later activation.
  if (GetActiveWindow() == window) form_.activated();
}

namespace {

void syncTree(const std::vector<std::unique_ptr<Peer>>& peers) {
  for (const std::unique_ptr<Peer>& peer : peers) {
    peer->sync();
    syncTree(peer->children());
  }
}

}  // namespace

// The form scales its controls' places and sizes; every control then takes
// its font at the new DPI, moved or not.
void FormPeer::followDpi(UINT dpi) {
  const std::int32_t before = form_.scalePercent();
  form_.setScalePercent(static_cast<std::int32_t>(MulDiv(dpi, 100, 96)));
  if (form_.scalePercent() != before) syncTree(children());
}

void FormPeer::sync() {
  const HWND hwnd = window();
  SetWindowTextW(hwnd, wideOf(form_.caption()).c_str());

  // The fade and the opacity: a layered window while the form blends.
  const bool layered = form_.alphaBlend();
  const BYTE alpha = form_.alphaBlendValue();
  if (layered != layered_ || (layered && alpha != alpha_)) {
    LONG exStyle = GetWindowLongW(hwnd, GWL_EXSTYLE);
    if (layered) {
      SetWindowLongW(hwnd, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
      SetLayeredWindowAttributes(hwnd, 0, alpha, LWA_ALPHA);
    } else if ((form_.exStyle() & platform::ws_ex::kLayered) == 0) {
      SetWindowLongW(hwnd, GWL_EXSTYLE, exStyle & ~WS_EX_LAYERED);
    }
    layered_ = layered;
    alpha_ = alpha;
  }

  if (form_.acceptFiles() != acceptFiles_) {
    acceptFiles_ = form_.acceptFiles();
    DragAcceptFiles(hwnd, acceptFiles_);
  }

  // A minimise box lets the form go down to its task-bar button.
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  const LONG withBox = form_.minimizeBox() ? style | WS_MINIMIZEBOX : style & ~WS_MINIMIZEBOX;
  if (withBox != style) SetWindowLongW(hwnd, GWL_STYLE, withBox);

  // The shadow is the drop shadow of the window's class, which the forms of
  // one class share (the suggestion window's is its own); the system draws
  // it from the next showing on.
  const ULONG_PTR classStyle = GetClassLongPtrW(hwnd, GCL_STYLE);
  const ULONG_PTR withShadow = form_.shadow() ? classStyle | CS_DROPSHADOW : classStyle & ~ULONG_PTR{CS_DROPSHADOW};
  if (withShadow != classStyle) SetClassLongPtrW(hwnd, GCL_STYLE, static_cast<LONG_PTR>(withShadow));

  const Form::GlassFrame& glass = form_.glassFrame();
  if (glass.enabled != glass_) {
    glass_ = glass.enabled;
    MARGINS margins{0, 0, glass.enabled ? glass.top : 0, 0};
    DwmExtendFrameIntoClientArea(hwnd, &margins);
  }

  // The form moves itself through the platform; a change made while it had
  // no window yet, or by the model alone, is caught up here.
  const Bounds& b = form_.bounds();
  RECT now{};
  GetWindowRect(hwnd, &now);
  if (now.left != b.left || now.top != b.top || now.right - now.left != b.width || now.bottom - now.top != b.height) {
    SetWindowPos(hwnd, nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // A form faded out completely is not shown at all: an invisible window
  // would still take the clicks meant for the windows below it.
  const bool shown = form_.visible() && !(form_.alphaBlend() && form_.alphaBlendValue() == 0);
  if ((IsWindowVisible(hwnd) != FALSE) != shown) {
    // A hidden window hears no more of the pointer: it enters anew.
    if (!shown) pointerInside_ = false;
    const bool hadFocus = GetForegroundWindow() == hwnd;
    ShowWindow(hwnd, !shown ? SW_HIDE : form_.showsWithoutActivating() ? SW_SHOWNOACTIVATE : SW_SHOW);
    // Closed while it had the focus: the keys go back where the user types.
    if (!shown && hadFocus) focus::giveBack();
  }
  InvalidateRect(hwnd, nullptr, FALSE);
  if (shown && !drawnShown_) {
    // Where the user types as a form comes up is where the keys go back
    // to, should the program take them.
    focus::noteTypingWindow();
    // A form that has just come up is drawn at once, its controls too: the
    // program may be busy before its loop would draw it (the splash stands
    // while the dictionary loads).
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
  drawnShown_ = shown;
}

void FormPeer::paint() {
  BufferedPaint paint(window());
  const StyleColors& colors = activeColors();
  fillRect(paint.dc(), paint.client(), backgroundOf(form_));
  // A one-pixel frame in the style's border colour, as the styled frame
  // draws it.
  frameRect(paint.dc(), paint.client(), colors.border);
}

void FormPeer::dropFiles(HDROP drop) {
  std::vector<std::filesystem::path> files;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::wstring name(length + 1, L'\0');
    DragQueryFileW(drop, i, name.data(), length + 1);
    name.resize(length);
    files.emplace_back(name);
  }
  DragFinish(drop);
  if (!files.empty()) form_.dropFiles(files);
}

void FormPeer::moveWhileHeld(std::function<void()> released) {
  moving_ = true;
  GetCursorPos(&moveAnchor_);
  moveStart_ = POINT{form_.bounds().left, form_.bounds().top};
  moveReleased_ = std::move(released);
  // The pressed control would keep the mouse; the form takes it for the move.
  SetCapture(window());
}

void FormPeer::pointerMessage(HWND over, UINT message) {
  if (message == WM_MOUSEMOVE) {
    // A move queued before the pointer left can come after its departure;
    // only a pointer over the form brings it in again.
    if (!pointerInside_ && windowUnderPointer() == nullptr) return;
    // The system reports the departure only from the one window asked
    // about, which is the one under the pointer now.
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, over, 0};
    TrackMouseEvent(&track);
    if (!pointerInside_) {
      pointerInside_ = true;
      form_.mouseEnter();
    }
  } else if (message == WM_MOUSELEAVE && pointerInside_) {
    if (const HWND under = windowUnderPointer()) {
      // Gone from one window of the form to another is no departure; the
      // one it is over now reports the next (its own move may have come
      // before this).
      TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, under, 0};
      TrackMouseEvent(&track);
      return;
    }
    pointerInside_ = false;
    form_.mouseLeave();
  }
}

HWND FormPeer::windowUnderPointer() const {
  POINT at{};
  GetCursorPos(&at);
  const HWND under = WindowFromPoint(at);
  return under != nullptr && (under == window() || IsChild(window(), under)) ? under : nullptr;
}

void FormPeer::endMove(bool releaseCapture) {
  moving_ = false;
  if (releaseCapture && GetCapture() == window()) ReleaseCapture();
  const std::function<void()> released = std::move(moveReleased_);
  moveReleased_ = nullptr;
  if (released) released();
}

bool FormPeer::handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_PAINT:
      paint();
      return true;
    case WM_ERASEBKGND:
      result = 1;
      return true;
    case WM_MOUSEACTIVATE:
      // The suggestion window, the splash and the bar leave the focus where
      // the user types, clicked or focused by a window manager (which asks
      // as a click would). A bar activated by a click would keep, under
      // Wine, the X display's keys after its menu had handed the focus
      // back; the menus take the focus through their own owner instead.
      if (form_.hasExStyle(platform::ws_ex::kNoActivate) || form_.takesNoKeys()) {
        result = MA_NOACTIVATE;
        return true;
      }
      // The click takes the focus for a moment (a menu opens): where it
      // came from is where it goes back to.
      focus::noteTypingWindow();
      return false;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focused = GetFocus();
        focusedControl_ = focused != nullptr && IsChild(window(), focused) ? focused : nullptr;
        form_.deactivated();
      } else {
        // Activated all the same, by no click (the system's choice of a
        // window to activate when a box or window of the program goes, a
        // window manager's, a task-bar button's): the keys go back where
        // the user types, once the activation is over.
        if (form_.showsWithoutActivating() && LOWORD(wParam) != WA_CLICKACTIVE &&
            !platform::win32::mouseButtonDown()) {
          PostMessageW(window(), wm::kGiveBackKeys, 0, 0);
        }
        form_.activated();
        if (focusedControl_ != nullptr && HIWORD(wParam) == 0 && IsChild(window(), focusedControl_) &&
            IsWindowVisible(focusedControl_) && IsWindowEnabled(focusedControl_)) {
          SetFocus(focusedControl_);
          result = 0;
          return true;
        }
      }
      return false;
    case wm::kGiveBackKeys:
      if (GetForegroundWindow() == window()) focus::giveBack();
      return true;
    case WM_SYSCOMMAND:
      // Closed by the user (Alt+F4, the frame's close button), as a close
      // asked by another program (a WM_CLOSE of its own) is not.
      if ((wParam & 0xFFF0) == SC_CLOSE) {
        form_.closeFromUser();
        return true;
      }
      return false;
    case WM_CLOSE:
      // The form decides: it hides (or refuses); the window follows it.
      form_.close();
      return true;
    case WM_DROPFILES:
      dropFiles(reinterpret_cast<HDROP>(wParam));
      return true;
    case WM_WINDOWPOSCHANGED:
      // Told after the system's own handling, which sends the moves and
      // sizes on.
      result = callOriginal(message, wParam, lParam);
      form_.windowPosChanged(reinterpret_cast<const WINDOWPOS*>(lParam)->flags);
      return true;
    case WM_DWMCOMPOSITIONCHANGED:
    case WM_DWMNCRENDERINGCHANGED:
      if (form_.systemMessage(message)) {
        result = 0;
        return true;
      }
      return false;
    case WM_DPICHANGED: {
      followDpi(HIWORD(wParam));
      // The system's place at the new DPI, with the size the form laid
      // itself out at: the system's own scaling of the old size may differ
      // by its rounding.
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      const Bounds& b = form_.bounds();
      form_.setBounds({suggested->left, suggested->top, b.width, b.height});
      // A window being dragged to another monitor follows the pointer.
      if (!moving_) form_.moveIntoWorkArea();
      return true;
    }
    case WM_MOUSEMOVE:
      if (moving_) {
        // The message's own point: the form holds the mouse, so it is in
        // the form's client coordinates.
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(window(), &at);
        const Bounds& b = form_.bounds();
        const std::int32_t left = moveStart_.x + at.x - moveAnchor_.x, top = moveStart_.y + at.y - moveAnchor_.y;
        if (left != b.left || top != b.top) form_.setBounds({left, top, b.width, b.height});
        return true;
      }
      return false;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      // The move lasts while any button that started it is held.
      if (moving_ && (wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0) {
        endMove(true);
        return true;
      }
      return moving_;
    case WM_CAPTURECHANGED:
      if (moving_) {
        endMove(false);
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace sulip::toolkit::win32

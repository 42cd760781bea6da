#include "toolkit/win32/FormPeer.h"

#include <dwmapi.h>
#include <shellapi.h>

#include <filesystem>
#include <vector>

#include "platform/Windows.h"
#include "toolkit/win32/Painting.h"
#include "toolkit/win32/Styles.h"

namespace sulip::toolkit::win32 {

FormPeer::FormPeer(Form& form, HWND window) : Peer(form, window, false), form_(form) {
  // The controls are child windows, drawn over by nothing.
  SetWindowLongW(window, GWL_STYLE, GetWindowLongW(window, GWL_STYLE) | WS_CLIPCHILDREN);
  followDpi(dpiOf(window));
  buildChildren();
  sync();
}

void FormPeer::followDpi(UINT dpi) { form_.setScalePercent(static_cast<std::int32_t>(MulDiv(dpi, 100, 96))); }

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
    ShowWindow(hwnd, !shown ? SW_HIDE : form_.hasExStyle(platform::ws_ex::kNoActivate) ? SW_SHOWNOACTIVATE : SW_SHOW);
  }
  InvalidateRect(hwnd, nullptr, FALSE);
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

bool FormPeer::handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_PAINT:
      paint();
      return true;
    case WM_ERASEBKGND:
      result = 1;
      return true;
    case WM_MOUSEACTIVATE:
      // The bar and the suggestion window leave the focus where the user
      // types.
      if (form_.hasExStyle(platform::ws_ex::kNoActivate)) {
        result = MA_NOACTIVATE;
        return true;
      }
      return false;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        form_.deactivated();
      } else {
        form_.activated();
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
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      form_.setBounds({suggested->left, suggested->top, suggested->right - suggested->left,
                       suggested->bottom - suggested->top});
      return true;
    }
    case WM_MOUSEMOVE:
      if (moving_) {
        POINT at{};
        GetCursorPos(&at);
        const Bounds& b = form_.bounds();
        const std::int32_t left = moveStart_.x + at.x - moveAnchor_.x, top = moveStart_.y + at.y - moveAnchor_.y;
        if (left != b.left || top != b.top) form_.setBounds({left, top, b.width, b.height});
        return true;
      }
      return false;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (moving_) {
        moving_ = false;
        if (message == WM_LBUTTONUP) ReleaseCapture();
        const std::function<void()> released = std::move(moveReleased_);
        moveReleased_ = nullptr;
        if (released) released();
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace sulip::toolkit::win32

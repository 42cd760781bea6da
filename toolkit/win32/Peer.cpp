/*
 * Subclasses a control's window so that every message passes through Peer::procedure, which finds
 * the peer again through a window property, and keeps the window in step with its model. The
 * constructor stores the peer in that property, swaps in the procedure and listens to the model's
 * changed signal; the destructor undoes all three. A change made off the GUI thread becomes one
 * posted wm::kSync message, which the procedure answers by calling sync() on the GUI thread.
 * Notifications a child sends are first offered to the child's peer through reflected(), and
 * pointer moves and leaves are also reported to the FormPeer of the root window.
 */
#include "toolkit/win32/Peer.h"

#include <commctrl.h>

#include "toolkit/Form.h"
#include "toolkit/win32/FormPeer.h"
#include "toolkit/win32/Painting.h"
#include "toolkit/win32/Styles.h"

namespace sulip::toolkit::win32 {

namespace {

// Name of the window property that holds each subclassed window's Peer pointer; of() reads it
// back.
constexpr wchar_t kPeerProperty[] = L"SulipPeer";

// For these messages lParam is the control's handle or points to a structure naming it; a menu or
// accelerator WM_COMMAND carries a zero lParam and so gives null, as does every other message, and
// nothing is reflected.
HWND childOf(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
      return reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
    case WM_DRAWITEM:
      return reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
    default:
      (void)wParam;
      return nullptr;
  }
}

// The pointer's message of a window to the peer of the form it lies on.
void tellForm(HWND form, HWND window, UINT message) {
  // A root window without a peer gives null from of(), and dynamic_cast turns a peer that is not a
  // FormPeer into null, so both cases skip the call.
  if (auto* formPeer = dynamic_cast<FormPeer*>(Peer::of(form))) formPeer->pointerMessage(window, message);
}

}  // namespace

Peer::Peer(Control& model, HWND window, bool ownsWindow)
    : model_(model), window_(window), ownsWindow_(ownsWindow), guiThread_(GetCurrentThreadId()) {
  // The property is set before the procedure is swapped, so the first message that reaches
  // procedure already finds its peer.
  SetPropW(window_, kPeerProperty, this);
  original_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Peer::procedure)));
  // The connection is kept so the destructor can disconnect it; otherwise the signal would call
  // into a destroyed peer.
  changedConnection_ = model_.changed.connect([this] { changed(); });
}

Peer::~Peer() {
  model_.changed.disconnect(changedConnection_);
  if (childConnection_ != 0) model_.childAdded.disconnect(childConnection_);
  // Child peers go first, restoring their own windows' procedures while this window still exists.
  children_.clear();
  // The tip goes first: it subclassed the window after the peer did.
  if (tip_ != nullptr && IsWindow(tip_)) DestroyWindow(tip_);
  // The window may already be gone (destroyed with its parent). The old procedure and the property
  // are restored before DestroyWindow, so the destroy messages never reach this peer.
  if (IsWindow(window_)) {
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    RemovePropW(window_, kPeerProperty);
    if (ownsWindow_) DestroyWindow(window_);
  }
}

Peer* Peer::of(HWND window) { return static_cast<Peer*>(GetPropW(window, kPeerProperty)); }

void Peer::buildChildren() {
  // The flag keeps a second call from building the children twice or connecting childAdded a
  // second time.
  if (childrenBuilt_) return;
  childrenBuilt_ = true;
  for (Control* child : model_.children()) children_.push_back(createControlPeer(*child, window_));
  childConnection_ = model_.childAdded.connect([this](Control& child) {
    children_.push_back(createControlPeer(child, window_));
  });
}

void Peer::changed() {
  // A worker may change a model (the placement worker shows the suggestion
  // window); the window is redrawn on its own thread, once per burst.
  if (GetCurrentThreadId() == guiThread_) {
    // On the GUI thread the redraw happens at once. From another thread only the first change
    // posts; procedure clears syncPosted_ before calling sync(), so a change arriving after that
    // posts again.
    sync();
  } else if (!syncPosted_) {
    syncPosted_ = true;
    PostMessageW(window_, wm::kSync, 0, 0);
  }
}

// Invalidates without erasing; the next WM_PAINT draws the window from the model.
void Peer::sync() { InvalidateRect(window_, nullptr, FALSE); }

void Peer::syncBasics() {
  const Bounds& b = model_.bounds();
  RECT now{};
  GetWindowRect(window_, &now);
  // GetWindowRect gives screen coordinates; both corners are mapped into the parent's client
  // coordinates, which the model's bounds and SetWindowPos use.
  MapWindowPoints(HWND_DESKTOP, GetParent(window_), reinterpret_cast<POINT*>(&now), 2);
  // Moves only on a difference: bounds 10,20 at 100 by 30 against a window already there send
  // nothing, so no needless move and size messages.
  if (now.left != b.left || now.top != b.top || now.right - now.left != b.width || now.bottom - now.top != b.height) {
    SetWindowPos(window_, nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  EnableWindow(window_, model_.enabled());
  // The window's text is the caption, for whoever reads the window (a
  // screen reader).
  if (textIsCaption() && windowText(window_) != model_.caption()) {
    SetWindowTextW(window_, wideOf(model_.caption()).c_str());
  }
  const HFONT font = fontFor(model_.font(), dpi());
  // A caption without Bangla takes the Latin twin, which is the same font where no twin exists;
  // FALSE defers the redraw to the InvalidateRect below.
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(showsBangla() ? font : latinFontOf(font)), FALSE);
  syncHint();
  const bool shown = visibleNow();
  // The style bit is the window's own flag, unaffected by a hidden parent; ShowWindow runs only
  // when it differs from the model.
  if (((GetWindowLongW(window_, GWL_STYLE) & WS_VISIBLE) != 0) != shown) {
    ShowWindow(window_, shown ? SW_SHOWNOACTIVATE : SW_HIDE);
  }
  InvalidateRect(window_, nullptr, TRUE);
}

UINT Peer::dpi() const {
  // The form's scale percent gives the DPI: 150 percent is MulDiv(150, 96, 100), 144 DPI.
  if (const Form* form = model_.form()) return static_cast<UINT>(MulDiv(form->scalePercent(), 96, 100));
  return dpiOf(window_);
}

void Peer::syncHint() {
  // An unchanged hint costs nothing; tipText_ remembers the last one applied.
  if (model_.hint() == tipText_) return;
  tipText_ = model_.hint();
  std::wstring text = wideOf(tipText_);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // The tip follows the pointer over the control by itself; it shows while
  // the bar is not the active window too, as the bar mostly is not.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(window_);
  // With TTF_IDISHWND the tool is identified by the control's own handle, registered on its
  // parent.
  tool.uId = reinterpret_cast<UINT_PTR>(window_);
  tool.lpszText = text.data();
  if (tip_ == nullptr) {
    // The tip window is made only for the first non-empty hint.
    if (tipText_.empty()) return;
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (tip_ != nullptr) SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  } else {
    // An existing tip just takes the new text; `text` lives until SendMessageW returns.
    SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

bool Peer::visibleNow() const { return model_.visible(); }

bool Peer::showsBangla() const { return hasBangla(model_.caption()); }

// The base handles nothing, so the window's original procedure runs.
bool Peer::handle(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

bool Peer::reflected(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

LRESULT Peer::callOriginal(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(original_, window_, message, wParam, lParam);
}

LRESULT CALLBACK Peer::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Peer* peer = of(window);
  // A window without the property gets default processing.
  if (peer == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  if (message == wm::kSync) {
    // kSync is answered here, so derived peers never see it.
    peer->syncPosted_ = false;
    peer->sync();
    return 0;
  }
  // A message whose named child is this window itself is not reflected; if the child's peer
  // handles it, the parent's own handling never runs.
  if (HWND child = childOf(message, wParam, lParam); child != nullptr && child != window) {
    if (Peer* childPeer = of(child); childPeer != nullptr && childPeer->reflected(message, wParam, lParam, result)) {
      return result;
    }
  }
  // The form hears the pointer come before the control does, and go after.
  const bool pointer = message == WM_MOUSEMOVE || message == WM_MOUSELEAVE;
  // GA_ROOT gives the top-level window, the one whose FormPeer is told.
  const HWND form = pointer ? GetAncestor(window, GA_ROOT) : nullptr;
  if (message == WM_MOUSEMOVE) tellForm(form, window, message);
  if (!peer->handle(message, wParam, lParam, result)) result = peer->callOriginal(message, wParam, lParam);
  if (message == WM_MOUSELEAVE) tellForm(form, window, message);
  return result;
}

void registerWindowClasses() {
  // The static is initialised once per process, so later calls do not register again.
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    // Windows of this class get their behaviour from the peer that subclasses them; CS_DBLCLKS
    // lets them receive double-click messages.
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = kDrawnClass;
    return RegisterClassExW(&windowClass) != 0;
  }();
  (void)registered;
}

}  // namespace sulip::toolkit::win32

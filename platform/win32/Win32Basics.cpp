#include "platform/win32/Win32Basics.h"

#include <windows.h>

#include <vector>

#include "platform/win32/Activation.h"
#include "platform/win32/WideText.h"

namespace sulip::platform::win32 {

std::u16string Win32Environment::get(std::u16string_view name) const {
  const std::u16string key(name);
  std::wstring value(256, L'\0');
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    const DWORD length = GetEnvironmentVariableW(wide(key), value.data(), static_cast<DWORD>(value.size()));
    if (length == 0) return {};  // unset, or set to ""
    // The variable may grow between the two calls; ask again until it fits.
    if (length < value.size()) return fromWide(value.data(), length);
    value.resize(length);
  }
}

namespace {

// While it lives, the window that was in front when it was made keeps the
// keys from the box MessageBoxW makes, as long as it stays in front, be it
// another program's or one of the program's own: the box is shown without
// being activated (MessageBoxW shows it activated, which takes the
// foreground where the program may, and Wine always lets it), and no
// window of the thread is activated but by a click. Once the user has
// clicked the box or gone to another window, it behaves as any; a box
// answered while it has the keys gives them back to that window, rather
// than to the system's choice of the next window, which may be the
// program's own (the suggestion list, the bar).
class KeepFront {
 public:
  explicit KeepFront(HWND front) : front_(front), outer_(current) {
    current = this;
    hook_ = SetWindowsHookExW(WH_CBT, &KeepFront::cbt, nullptr, GetCurrentThreadId());
  }
  ~KeepFront() {
    if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
    if (box_ != nullptr && IsWindow(box_)) unhook(box_);
    current = outer_;
  }
  KeepFront(const KeepFront&) = delete;
  KeepFront& operator=(const KeepFront&) = delete;

 private:
  static constexpr wchar_t kProperty[] = L"SulipKeepFront";

  bool frontStays() const { return GetForegroundWindow() == front_; }

  static LRESULT CALLBACK cbt(int code, WPARAM wParam, LPARAM lParam) {
    KeepFront* keep = current;
    if (keep != nullptr && code == HCBT_ACTIVATE) {
      const auto* activation = reinterpret_cast<const CBTACTIVATESTRUCT*>(lParam);
      if (!activation->fMouse && keep->frontStays()) return 1;
    }
    if (keep != nullptr && code == HCBT_CREATEWND && keep->box_ == nullptr) {
      const HWND window = reinterpret_cast<HWND>(wParam);
      wchar_t className[8] = {};
      GetClassNameW(window, className, 8);
      if (lstrcmpW(className, L"#32770") == 0) keep->hook(window);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  // The box's own showing and its MB_TOPMOST placing go through
  // SetWindowPos, which activates: while the front stays, they do not.
  void hook(HWND box) {
    box_ = box;
    SetPropW(box, kProperty, this);
    boxProcedure_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&KeepFront::boxProcedure)));
  }
  void unhook(HWND box) {
    SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(boxProcedure_));
    RemovePropW(box, kProperty);
    box_ = nullptr;
  }
  // The box hides as it is answered, before the system activates another
  // window in its place: the window it took the keys from has them again.
  // One a newer box disabled (a box the user asked for, with a report
  // standing over it) cannot take them; the system gives them to the box
  // it stood above, the newest left, which stays on top.
  void answered(HWND box) const {
    if (GetActiveWindow() == box && front_ != nullptr && IsWindow(front_) && IsWindowVisible(front_) &&
        IsWindowEnabled(front_)) {
      SetForegroundWindow(front_);
    }
  }
  static LRESULT CALLBACK boxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* keep = static_cast<KeepFront*>(GetPropW(box, kProperty));
    const WNDPROC procedure = keep->boxProcedure_;
    if (message == WM_WINDOWPOSCHANGING && keep->frontStays()) {
      reinterpret_cast<WINDOWPOS*>(lParam)->flags |= SWP_NOACTIVATE;
    } else if (message == WM_MOUSEACTIVATE && keep->frontStays() && !mouseButtonDown()) {
      return MA_NOACTIVATE;
    } else if (message == WM_WINDOWPOSCHANGED &&
               (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_HIDEWINDOW) != 0) {
      const LRESULT result = CallWindowProcW(procedure, box, message, wParam, lParam);
      keep->answered(box);
      return result;
    } else if (message == WM_NCDESTROY) {
      keep->unhook(box);
    }
    return CallWindowProcW(procedure, box, message, wParam, lParam);
  }

  static thread_local KeepFront* current;
  HWND front_;
  KeepFront* outer_;
  HHOOK hook_ = nullptr;
  HWND box_ = nullptr;
  WNDPROC boxProcedure_ = nullptr;
};

thread_local KeepFront* KeepFront::current = nullptr;

// While it lives, the program's other shown windows are disabled, and
// enabled again after: a box is modal to the whole program, as one shown
// task-modal is to its thread's windows, so that no window opened from
// the program's bar, menus or tray comes up over it. Those are the windows
// of the thread that shows the box, the GUI thread: a window of another
// thread would be disabled by a message sent to it, which waits on that
// thread. The box's owner is left to MessageBoxW, which disables it and
// enables it again before the box goes, so that it is activated then. A
// window already disabled (by a box standing before) is left as it is.
class ProgramWindowsDisabled {
 public:
  explicit ProgramWindowsDisabled(HWND owner) : owner_(owner) {
    EnumThreadWindows(GetCurrentThreadId(), &ProgramWindowsDisabled::visit, reinterpret_cast<LPARAM>(this));
  }
  ~ProgramWindowsDisabled() {
    for (const HWND window : disabled_) {
      if (IsWindow(window)) EnableWindow(window, TRUE);
    }
  }
  ProgramWindowsDisabled(const ProgramWindowsDisabled&) = delete;
  ProgramWindowsDisabled& operator=(const ProgramWindowsDisabled&) = delete;

 private:
  static BOOL CALLBACK visit(HWND window, LPARAM self) {
    auto* disabling = reinterpret_cast<ProgramWindowsDisabled*>(self);
    if (window != disabling->owner_ && IsWindowVisible(window) && IsWindowEnabled(window)) {
      EnableWindow(window, FALSE);
      disabling->disabled_.push_back(window);
    }
    return TRUE;
  }

  HWND owner_;
  std::vector<HWND> disabled_;
};

// One message box of the thread, from before MessageBoxW makes it until
// it is answered. Boxes can stand at once: a report posted meanwhile runs
// in the loop of the box that stands, and shows its own box there. Such a
// box is owned by the newest that stands (see newestBox), so that the
// older box takes no input until it is answered, and takes it back then:
// MessageBoxW disables its owner, and enables it again as its box goes,
// handing it the keys if its box held them.
//
// While boxes stand they stay above the thread's other windows, the newest
// on top: a window of the program that comes up or to the top meanwhile
// (the suggestion list at another program's caret, the bar keeping itself
// on top) goes below them, so that nothing the program opens covers a box,
// and no older box covers a newer one. The boxes are placed only when they
// are out of that order, so that their placing calls for no other, and
// without being activated.
class StandingBox {
 public:
  StandingBox() : older_(newest) {
    newest = this;
    if (older_ == nullptr) {
      hook_ = SetWindowsHookExW(WH_CALLWNDPROCRET, &StandingBox::afterMessage, nullptr, GetCurrentThreadId());
    }
  }
  ~StandingBox() {
    if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
    newest = older_;
  }
  StandingBox(const StandingBox&) = delete;
  StandingBox& operator=(const StandingBox&) = delete;

  // The newest box of the thread that stands now; null when none does.
  static HWND newestBox() { return newest != nullptr ? newest->box_ : nullptr; }

 private:
  static bool isBox(HWND window) {
    wchar_t className[8] = {};
    GetClassNameW(window, className, 8);
    return lstrcmpW(className, L"#32770") == 0;
  }
  // The shown boxes, the newest first.
  static std::vector<HWND> shownBoxes() {
    std::vector<HWND> boxes;
    for (const StandingBox* standing = newest; standing != nullptr; standing = standing->older_) {
      if (standing->box_ != nullptr && IsWindowVisible(standing->box_)) boxes.push_back(standing->box_);
    }
    return boxes;
  }
  // Whether the thread's shown windows begin, from the top, with the
  // shown boxes, the newest first.
  static bool inOrder(const std::vector<HWND>& boxes) {
    std::size_t next = 0;
    for (HWND window = GetTopWindow(nullptr); window != nullptr && next < boxes.size();
         window = GetWindow(window, GW_HWNDNEXT)) {
      if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId() || !IsWindowVisible(window)) continue;
      if (window != boxes[next]) return false;
      ++next;
    }
    return true;
  }
  static void placeBoxes() {
    const std::vector<HWND> boxes = shownBoxes();
    if (inOrder(boxes)) return;
    // The oldest first, so that each newer one goes above it.
    for (auto box = boxes.rbegin(); box != boxes.rend(); ++box) {
      SetWindowPos(*box, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
  }
  static LRESULT CALLBACK afterMessage(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && newest != nullptr && !placing) {
      if (sent->message == WM_INITDIALOG && newest->box_ == nullptr && isBox(sent->hwnd)) {
        newest->box_ = sent->hwnd;  // the box MessageBoxW made
      } else if (sent->message == WM_WINDOWPOSCHANGED) {
        const auto* position = reinterpret_cast<const WINDOWPOS*>(sent->lParam);
        const bool cameUp = (position->flags & SWP_SHOWWINDOW) != 0 || (position->flags & SWP_NOZORDER) == 0;
        const bool topLevel = (GetWindowLongW(sent->hwnd, GWL_STYLE) & WS_CHILD) == 0;
        // The box's own showing places it too: MB_TOPMOST does not put it
        // above a window kept on top (not under Wine).
        if (cameUp && topLevel && IsWindowVisible(sent->hwnd)) {
          placing = true;
          placeBoxes();
          placing = false;
        }
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static thread_local StandingBox* newest;
  static thread_local bool placing;
  StandingBox* older_;
  HHOOK hook_ = nullptr;
  HWND box_ = nullptr;
};

thread_local StandingBox* StandingBox::newest = nullptr;
thread_local bool StandingBox::placing = false;

}  // namespace

int Win32MessageBoxes::present(std::u16string_view text, std::u16string_view caption, unsigned flags,
                            const Placement& placement) {
  const std::u16string body(text), title(caption);
  const HWND older = StandingBox::newestBox();
  const HWND owner = older != nullptr ? older : reinterpret_cast<HWND>(placement.owner);
  const HWND front = GetForegroundWindow();
  const ProgramWindowsDisabled modal(owner);
  const StandingBox standing;
  if (placement.background) {
    const KeepFront keep(front);
    return MessageBoxW(owner, wide(body), wide(title), flags | MB_TOPMOST);
  }
  return MessageBoxW(owner, wide(body), wide(title), flags | MB_TOPMOST | MB_SETFOREGROUND);
}

std::uint64_t Win32Clock::tickCount() const { return GetTickCount64(); }

}  // namespace sulip::platform::win32

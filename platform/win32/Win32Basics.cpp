#include "platform/win32/Win32Basics.h"

#include <windows.h>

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

bool ofThisProcess(HWND window) {
  DWORD process = 0;
  return GetWindowThreadProcessId(window, &process) != 0 && process == GetCurrentProcessId();
}

// While it lives, the window that was in front when it was made keeps the
// keys from the box MessageBoxW makes, as long as it stays in front: the
// box is shown without being activated (MessageBoxW shows it activated,
// which takes the foreground where the program may, and Wine always lets
// it), and no window of the thread is activated but by a click. Once the
// user has clicked the box or gone to another window, it behaves as any.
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
  static LRESULT CALLBACK boxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* keep = static_cast<KeepFront*>(GetPropW(box, kProperty));
    const WNDPROC procedure = keep->boxProcedure_;
    if (message == WM_WINDOWPOSCHANGING && keep->frontStays()) {
      reinterpret_cast<WINDOWPOS*>(lParam)->flags |= SWP_NOACTIVATE;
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

}  // namespace

int Win32MessageBoxes::show(std::u16string_view text, std::u16string_view caption, unsigned flags,
                            const Placement& placement) {
  const std::u16string body(text), title(caption);
  const HWND front = GetForegroundWindow();
  if (placement.background && front != nullptr && !ofThisProcess(front)) {
    const KeepFront keep(front);
    return MessageBoxW(reinterpret_cast<HWND>(placement.owner), wide(body), wide(title), flags | MB_TOPMOST);
  }
  return MessageBoxW(reinterpret_cast<HWND>(placement.owner), wide(body), wide(title),
                     flags | MB_TOPMOST | MB_SETFOREGROUND);
}

std::uint64_t Win32Clock::tickCount() const { return GetTickCount64(); }

}  // namespace sulip::platform::win32

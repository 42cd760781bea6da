#pragma once
// The desktop's windows: which one is in front, where its caret is, the
// screen and its work area, and the program's own windows as the system
// knows them (their extended styles, z-order and frame attributes).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sulip::platform {

// A window (HWND); 0 means none.
using WindowHandle = std::uintptr_t;

struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
  std::int32_t width = 0;
  std::int32_t height = 0;

  friend bool operator==(const Size&, const Size&) = default;
};

// Extended window styles (GWL_EXSTYLE) the program sets.
namespace ws_ex {
inline constexpr std::uint32_t kTopmost = 0x00000008;
inline constexpr std::uint32_t kToolWindow = 0x00000080;
inline constexpr std::uint32_t kAppWindow = 0x00040000;
inline constexpr std::uint32_t kLayered = 0x00080000;
inline constexpr std::uint32_t kNoActivate = 0x08000000;
}  // namespace ws_ex

// SetWindowPos: the insert-after handles and the flags.
namespace swp {
inline constexpr std::uintptr_t kTop = 0;
inline constexpr std::uintptr_t kBottom = 1;
inline constexpr std::uintptr_t kTopmost = static_cast<std::uintptr_t>(-1);
inline constexpr std::uintptr_t kNoTopmost = static_cast<std::uintptr_t>(-2);
inline constexpr unsigned kNoSize = 0x0001;
inline constexpr unsigned kNoMove = 0x0002;
inline constexpr unsigned kNoZOrder = 0x0004;
inline constexpr unsigned kNoActivate = 0x0010;
inline constexpr unsigned kShowWindow = 0x0040;
inline constexpr unsigned kHideWindow = 0x0080;
}  // namespace swp

// ShowWindow commands.
namespace sw {
inline constexpr int kHide = 0;
inline constexpr int kShowNoActivate = 4;
inline constexpr int kShow = 5;
inline constexpr int kMinimize = 6;  // and activates the next window in the z-order
inline constexpr int kShowMinNoActive = 7;
}  // namespace sw

// DwmSetWindowAttribute attributes and values the program uses.
namespace dwm {
inline constexpr std::uint32_t kNcRenderingPolicy = 2;
inline constexpr std::int32_t kNcRenderingEnabled = 2;
inline constexpr std::uint32_t kWindowCornerPreference = 33;
// The build from which the corner preference exists.
inline constexpr std::uint32_t kCornerPreferenceBuild = 22000;
}  // namespace dwm

// RtlGetVersion: the running system's version.
struct OsVersion {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t build = 0;

  friend bool operator==(const OsVersion&, const OsVersion&) = default;
};

// GetGUIThreadInfo for the thread that owns a window.
struct GuiThreadInfo {
  WindowHandle focus = 0;
  WindowHandle caretWindow = 0;
  Rect caret;  // in the caret window's client coordinates
};

class Windows {
 public:
  virtual ~Windows() = default;

  virtual WindowHandle foregroundWindow() const = 0;
  virtual bool setForegroundWindow(WindowHandle window) = 0;

  // GetGUIThreadInfo(GetWindowThreadProcessId(window)); empty when the
  // window is unknown.
  virtual std::optional<GuiThreadInfo> guiThreadInfo(WindowHandle window) const = 0;
  // The caret of `window` in screen coordinates, as the accessibility caret
  // object (OBJID_CARET) locates it; empty when the window has no caret.
  virtual std::optional<Rect> caretLocation(WindowHandle window) const = 0;

  virtual std::u16string className(WindowHandle window) const = 0;  // GetClassNameW
  virtual std::u16string title(WindowHandle window) const = 0;      // GetWindowTextW
  virtual std::optional<Rect> windowRect(WindowHandle window) const = 0;  // GetWindowRect

  // The primary display (GetSystemMetrics SM_CXSCREEN, SM_CYSCREEN).
  virtual Size screenSize() const = 0;
  // The primary display less the task bar (SystemParametersInfoW
  // SPI_GETWORKAREA).
  virtual Rect workArea() const = 0;
  // The work area of the display that holds most of `place`, or of the
  // nearest display when none does (MonitorFromRect, GetMonitorInfoW). A
  // desktop with one display answers workArea().
  virtual Rect workAreaAt(const Rect& place) const {
    static_cast<void>(place);
    return workArea();
  }
  virtual OsVersion osVersion() const = 0;
  virtual WindowHandle desktopWindow() const = 0;  // GetDesktopWindow
  // Whether the window is one of this process's (GetWindowThreadProcessId):
  // its forms, and as well the windows the system makes for it, such as
  // its message boxes and the tray icon's hidden window.
  virtual bool belongsToProgram(WindowHandle window) const = 0;

  // --- The program's own windows. ---

  // CreateWindowExW of a top-level window, created hidden at `rect`; the
  // owner may be 0 or desktopWindow(). Returns 0 on failure.
  virtual WindowHandle createWindow(std::u16string_view className, std::u16string_view title,
                                    std::uint32_t exStyle, WindowHandle owner, const Rect& rect) = 0;
  virtual void destroyWindow(WindowHandle window) = 0;
  virtual bool setWindowText(WindowHandle window, std::u16string_view title) = 0;  // SetWindowTextW
  // GetWindowLongW / SetWindowLongW with GWL_EXSTYLE.
  virtual std::uint32_t exStyle(WindowHandle window) const = 0;
  virtual void setExStyle(WindowHandle window, std::uint32_t exStyle) = 0;
  // SetWindowPos; `insertAfter` is a window or one of swp::kTop ... kNoTopmost.
  virtual bool setWindowPos(WindowHandle window, WindowHandle insertAfter, std::int32_t x, std::int32_t y,
                            std::int32_t width, std::int32_t height, unsigned flags) = 0;
  virtual bool showWindow(WindowHandle window, int command) = 0;  // ShowWindow, sw::
  virtual bool isWindowVisible(WindowHandle window) const = 0;

  // --- Desktop Window Manager. ---

  virtual bool dwmIsCompositionEnabled() const = 0;
  // DwmSetWindowAttribute with a 32-bit value; returns the HRESULT
  // (negative on failure).
  virtual std::int32_t dwmSetWindowAttribute(WindowHandle window, std::uint32_t attribute,
                                             std::int32_t value) = 0;
  // DwmExtendFrameIntoClientArea with the same margin on all four sides;
  // returns the HRESULT (negative on failure).
  virtual std::int32_t dwmExtendFrameIntoClientArea(WindowHandle window, std::int32_t margin) = 0;
};

}  // namespace sulip::platform

#pragma once
// Questions about the desktop's windows: which one is in front, where its
// caret is, and the screen's size.

#include <cstdint>
#include <optional>
#include <string>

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
};

}  // namespace sulip::platform

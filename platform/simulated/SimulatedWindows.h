#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Windows.h"

namespace sulip::platform {

class SimulatedApplication;

// The desktop's windows: the focused application's window, further
// application windows a test adds, and the program's own windows (created
// through createWindow). Any of them may be the foreground window; the
// focused application's window is in front at the start.
//
// Only the focused application receives keys; the other application
// windows answer the window questions (title, class, rectangle, caret).
class SimulatedWindows final : public Windows {
 public:
  struct Window {
    WindowHandle handle = 0;
    std::u16string className;
    std::u16string title;
    std::uint32_t exStyle = 0;
    WindowHandle owner = 0;
    Rect rect;
    bool visible = false;
    bool minimized = false;     // down to its task-bar button
    bool program = false;       // one of the program's own windows
    std::optional<Rect> caret;  // client coordinates; empty: no caret
  };
  struct WindowPosCall {
    WindowHandle window = 0;
    WindowHandle insertAfter = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    unsigned flags = 0;
    friend bool operator==(const WindowPosCall&, const WindowPosCall&) = default;
  };
  struct DwmCall {
    WindowHandle window = 0;
    std::uint32_t attribute = 0;
    std::int32_t value = 0;
    friend bool operator==(const DwmCall&, const DwmCall&) = default;
  };

  // The handle GetDesktopWindow gives.
  static constexpr WindowHandle kDesktopWindow = 0x10010;

  explicit SimulatedWindows(const SimulatedApplication& application);

  WindowHandle foregroundWindow() const override;
  bool setForegroundWindow(WindowHandle window) override;
  std::optional<GuiThreadInfo> guiThreadInfo(WindowHandle window) const override;
  std::optional<Rect> caretLocation(WindowHandle window) const override;
  std::u16string className(WindowHandle window) const override;
  std::u16string title(WindowHandle window) const override;
  std::optional<Rect> windowRect(WindowHandle window) const override;
  Size screenSize() const override;
  Rect workArea() const override;
  Rect workAreaAt(const Rect& place) const override;
  OsVersion osVersion() const override;
  WindowHandle desktopWindow() const override { return kDesktopWindow; }
  bool belongsToProgram(WindowHandle window) const override;

  WindowHandle createWindow(std::u16string_view className, std::u16string_view title, std::uint32_t exStyle,
                            WindowHandle owner, const Rect& rect) override;
  void destroyWindow(WindowHandle window) override;
  bool setWindowText(WindowHandle window, std::u16string_view title) override;
  std::uint32_t exStyle(WindowHandle window) const override;
  void setExStyle(WindowHandle window, std::uint32_t exStyle) override;
  bool setWindowPos(WindowHandle window, WindowHandle insertAfter, std::int32_t x, std::int32_t y,
                    std::int32_t width, std::int32_t height, unsigned flags) override;
  bool showWindow(WindowHandle window, int command) override;
  bool isWindowVisible(WindowHandle window) const override;
  bool dwmIsCompositionEnabled() const override;
  std::int32_t dwmSetWindowAttribute(WindowHandle window, std::uint32_t attribute,
                                     std::int32_t value) override;
  std::int32_t dwmExtendFrameIntoClientArea(WindowHandle window, std::int32_t margin) override;

  // --- Test controls. ---

  void setScreenSize(Size size);
  // Empty: the screen less a task bar of 40 pixels at the bottom.
  void setWorkArea(std::optional<Rect> area);
  // The work areas of displays beside the primary one; none by default.
  void setOtherDisplays(std::vector<Rect> workAreas);
  void setOsVersion(OsVersion version);
  // false: no window is in front (foregroundWindow() gives 0).
  void setApplicationInFront(bool inFront);
  // Another application's top-level window, visible, behind the others.
  WindowHandle addApplicationWindow(std::u16string className, std::u16string title, Rect rect,
                                    std::optional<Rect> caret = std::nullopt);
  // A window of the program's process made without createWindow, as the
  // system makes a message box or the tray icon's hidden window, visible
  // and in front.
  WindowHandle addProgramWindow(std::u16string className, std::u16string title);
  // A person clicks a window: it becomes the foreground window unless it
  // carries WS_EX_NOACTIVATE. False for an unknown window.
  bool click(WindowHandle window);
  // A copy of a window's record (not the focused application's); empty
  // when unknown.
  std::optional<Window> window(WindowHandle window) const;
  // Top-level windows from the top of the z-order (the topmost band first).
  std::vector<WindowHandle> zOrder() const;
  // The latest calls, oldest first, at most kRecordedCalls of each kind.
  static constexpr std::size_t kRecordedCalls = 1024;
  std::vector<WindowPosCall> windowPosCalls() const;
  std::vector<DwmCall> dwmCalls() const;
  void setCompositionEnabled(bool enabled);
  // The HRESULT DwmSetWindowAttribute and DwmExtendFrameIntoClientArea
  // answer (0: S_OK).
  void setDwmResult(std::int32_t result);
  // What DwmExtendFrameIntoClientArea alone answers from now on.
  void setFrameExtensionResult(std::int32_t result);
  // Each frame extension (the latest kRecordedCalls): the window and its
  // margin.
  struct FrameExtension {
    WindowHandle window = 0;
    std::int32_t margin = 0;
    friend bool operator==(const FrameExtension&, const FrameExtension&) = default;
  };
  std::vector<FrameExtension> frameExtensions() const;

 private:
  bool known(WindowHandle window) const;  // lock held
  Window* find(WindowHandle window);      // lock held; not the application
  const Window* find(WindowHandle window) const;
  void raise(WindowHandle window);  // lock held: to the top of its band
  std::vector<WindowHandle> bandedZOrder() const;  // lock held: as zOrder()
  // Lock held: activates the first window below `window` that may be
  // activated, as SW_MINIMIZE does.
  void activateNextAfter(WindowHandle window);

  const SimulatedApplication& application_;
  mutable std::mutex mutex_;
  std::vector<Window> windows_;
  std::vector<WindowHandle> zOrder_;  // without the topmost distinction; see zOrder()
  WindowHandle foreground_ = 0;       // 0 with inFront_: the focused application
  bool inFront_ = true;
  Size screen_{1920, 1080};
  std::optional<Rect> workArea_;
  std::vector<Rect> otherDisplays_;
  OsVersion version_{10, 0, 19045};
  std::vector<WindowPosCall> windowPosCalls_;
  std::vector<DwmCall> dwmCalls_;
  std::vector<FrameExtension> frameExtensions_;
  bool composition_ = true;
  std::int32_t dwmResult_ = 0;
  std::optional<std::int32_t> frameExtensionResult_;
};

}  // namespace sulip::platform

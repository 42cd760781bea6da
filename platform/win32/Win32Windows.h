/*
 * Declares the Windows implementation of the windowing interface: queries about the foreground
 * window, focus, caret and screen geometry, creation and styling of popup windows, and Desktop
 * Window Manager calls. Every method overrides the interface and takes or returns WindowHandle,
 * Rect and Size values rather than Win32 types, so callers can stay free of windows.h.
 */
#pragma once
#include "platform/Windows.h"

namespace sulip::platform::win32 {

class Win32Windows final : public Windows {
 public:
  WindowHandle foregroundWindow() const override;
  bool setForegroundWindow(WindowHandle window) override;
  // The caret rectangle here is in the caret window's client coordinates.
  std::optional<GuiThreadInfo> guiThreadInfo(WindowHandle window) const override;
  // Screen coordinates, or nullopt when neither the caret object nor the system caret has a
  // rectangle.
  std::optional<Rect> caretLocation(WindowHandle window) const override;
  std::u16string className(WindowHandle window) const override;
  std::u16string title(WindowHandle window) const override;
  std::optional<Rect> windowRect(WindowHandle window) const override;
  Size screenSize() const override;
  Rect workArea() const override;
  // The work area of the monitor that best holds `place`.
  Rect workAreaAt(const Rect& place) const override;
  OsVersion osVersion() const override;
  WindowHandle desktopWindow() const override;
  bool belongsToProgram(WindowHandle window) const override;

  // The class is registered on first use, as a plain window class of this
  // module.
  WindowHandle createWindow(std::u16string_view className, std::u16string_view title, std::uint32_t exStyle,
                            WindowHandle owner, const Rect& rect) override;
  void destroyWindow(WindowHandle window) override;
  bool setWindowText(WindowHandle window, std::u16string_view title) override;
  std::uint32_t exStyle(WindowHandle window) const override;
  void setExStyle(WindowHandle window, std::uint32_t exStyle) override;
  bool setWindowPos(WindowHandle window, WindowHandle insertAfter, std::int32_t x, std::int32_t y,
                    std::int32_t width, std::int32_t height, unsigned flags) override;
  // True when the window was visible before the call.
  bool showWindow(WindowHandle window, int command) override;
  bool isWindowVisible(WindowHandle window) const override;

  bool dwmIsCompositionEnabled() const override;
  std::int32_t dwmSetWindowAttribute(WindowHandle window, std::uint32_t attribute, std::int32_t value) override;
  std::int32_t dwmExtendFrameIntoClientArea(WindowHandle window, std::int32_t margin) override;
};

}  // namespace sulip::platform::win32

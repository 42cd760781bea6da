#pragma once
#include "platform/Windows.h"

namespace sulip::platform {

class SimulatedApplication;

// The desktop's windows: the focused application's window, in front unless
// a test puts no window in front.
class SimulatedWindows final : public Windows {
 public:
  explicit SimulatedWindows(const SimulatedApplication& application);

  WindowHandle foregroundWindow() const override;
  bool setForegroundWindow(WindowHandle window) override;
  std::optional<GuiThreadInfo> guiThreadInfo(WindowHandle window) const override;
  std::optional<Rect> caretLocation(WindowHandle window) const override;
  std::u16string className(WindowHandle window) const override;
  std::u16string title(WindowHandle window) const override;
  std::optional<Rect> windowRect(WindowHandle window) const override;
  Size screenSize() const override { return screen_; }

  // Test controls.
  void setScreenSize(Size size) { screen_ = size; }
  // false: no window is in front (foregroundWindow() gives 0).
  void setApplicationInFront(bool inFront) { inFront_ = inFront; }

 private:
  bool known(WindowHandle window) const;

  const SimulatedApplication& application_;
  Size screen_{1920, 1080};
  bool inFront_ = true;
};

}  // namespace sulip::platform

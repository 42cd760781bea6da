#include "platform/simulated/SimulatedWindows.h"

#include "platform/simulated/SimulatedApplication.h"

namespace sulip::platform {

SimulatedWindows::SimulatedWindows(const SimulatedApplication& application)
    : application_(application) {}

bool SimulatedWindows::known(WindowHandle window) const {
  return window != 0 && window == application_.handle();
}

WindowHandle SimulatedWindows::foregroundWindow() const {
  return inFront_ ? application_.handle() : 0;
}

bool SimulatedWindows::setForegroundWindow(WindowHandle window) {
  if (!known(window)) return false;
  inFront_ = true;
  return true;
}

std::optional<GuiThreadInfo> SimulatedWindows::guiThreadInfo(WindowHandle window) const {
  if (!known(window)) return std::nullopt;
  GuiThreadInfo info;
  info.focus = application_.handle();
  if (const auto& caret = application_.caretRect()) {
    info.caretWindow = application_.handle();
    info.caret = *caret;
  }
  return info;
}

std::optional<Rect> SimulatedWindows::caretLocation(WindowHandle window) const {
  if (!known(window) || !application_.caretRect()) return std::nullopt;
  const Rect& caret = *application_.caretRect();
  const Rect& frame = application_.windowRect();
  return Rect{frame.left + caret.left, frame.top + caret.top, frame.left + caret.right,
              frame.top + caret.bottom};
}

std::u16string SimulatedWindows::className(WindowHandle window) const {
  return known(window) ? application_.className() : std::u16string();
}

std::u16string SimulatedWindows::title(WindowHandle window) const {
  return known(window) ? application_.title() : std::u16string();
}

std::optional<Rect> SimulatedWindows::windowRect(WindowHandle window) const {
  if (!known(window)) return std::nullopt;
  return application_.windowRect();
}

}  // namespace sulip::platform

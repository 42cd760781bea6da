#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Keyboard.h"
#include "platform/Windows.h"

namespace sulip::platform {

// The application that has the keyboard focus: an edit box holding UTF-16
// text and a caret, as far as key events can change them.
//
// A Unicode event inserts its unit; VK_BACK erases the unit before the
// caret; VK_LEFT and VK_RIGHT move the caret by one unit. Unless Ctrl, Alt
// or a Windows key is held, Return inserts '\r', Tab '\t' and a printable
// key of the US layout its character (Shift and CapsLock applied);
// every other key (VK_NONAME, the modifiers, ...) changes nothing. Only
// key-downs act. The events that reach the application are logged, the
// newest few thousand of them (BoundedHistory.h).
class SimulatedApplication {
 public:
  struct Received {
    std::uintptr_t message = 0;
    KeyboardEvent event;
  };

  SimulatedApplication();

  const std::u16string& text() const { return text_; }
  std::size_t caret() const { return caret_; }
  // Replaces the text; the caret is clamped to the text's length.
  void setText(std::u16string text, std::size_t caret);
  void setText(std::u16string text) { setText(text, text.size()); }

  const std::vector<Received>& received() const { return received_; }
  void clearReceived() { received_.clear(); }

  WindowHandle handle() const { return handle_; }
  const std::u16string& className() const { return className_; }
  const std::u16string& title() const { return title_; }
  // In screen coordinates.
  const Rect& windowRect() const { return windowRect_; }
  // In the window's client coordinates; empty when the application shows no caret.
  const std::optional<Rect>& caretRect() const { return caretRect_; }
  void setClassName(std::u16string name) { className_ = std::move(name); }
  void setTitle(std::u16string title) { title_ = std::move(title); }
  void setWindowRect(Rect rect) { windowRect_ = rect; }
  void setCaretRect(std::optional<Rect> rect) { caretRect_ = rect; }

  // Called by the keyboard for an event that no hook swallowed;
  // `keyboard` answers the state of Shift, CapsLock and so on.
  void receive(std::uintptr_t message, const KeyboardEvent& event, const Keyboard& keyboard);

 private:
  void insert(char16_t unit);

  std::u16string text_;
  std::size_t caret_ = 0;
  std::vector<Received> received_;
  WindowHandle handle_;
  std::u16string className_ = u"Edit";
  std::u16string title_ = u"Untitled - Editor";
  Rect windowRect_{100, 100, 900, 700};
  std::optional<Rect> caretRect_ = Rect{10, 20, 11, 40};
};

}  // namespace sulip::platform

#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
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
//
// The text, the caret and the log belong to the thread that types (the GUI
// thread). The window and caret rectangles are also read by workers that
// place windows beside the caret, so they are kept under a lock of their
// own and handed out as copies.
class SimulatedApplication {
 public:
  struct Received {
    std::uintptr_t message = 0;
    KeyboardEvent event;
  };

  // What one change did: from `position`, `removed` UTF-16 units of the
  // text gave way to `inserted` new ones; the caret may have moved too
  // (a change of the caret alone removes and inserts nothing).
  struct Change {
    std::size_t position = 0;
    std::size_t removed = 0;
    std::size_t inserted = 0;
  };
  using ChangeListener = std::function<void(const Change&)>;

  SimulatedApplication();

  const std::u16string& text() const { return text_; }
  std::size_t caret() const { return caret_; }
  // Replaces the text; the caret is clamped to the text's length.
  void setText(std::u16string text, std::size_t caret);
  void setText(std::u16string text) { setText(text, text.size()); }
  // Moves the caret, clamped to the text's length, as a click would.
  void setCaret(std::size_t caret);

  // Called after every change of the text or the caret, on the thread
  // that made it, so that a window showing the text can follow it without
  // looking again. One listener at a time; an empty one removes it.
  void setChangeListener(ChangeListener listener) { listener_ = std::move(listener); }

  const std::vector<Received>& received() const { return received_; }
  void clearReceived() { received_.clear(); }

  WindowHandle handle() const { return handle_; }
  const std::u16string& className() const { return className_; }
  const std::u16string& title() const { return title_; }
  // In screen coordinates. Any thread.
  Rect windowRect() const;
  // In the window's client coordinates; empty when the application shows
  // no caret. Any thread.
  std::optional<Rect> caretRect() const;
  void setClassName(std::u16string name) { className_ = std::move(name); }
  void setTitle(std::u16string title) { title_ = std::move(title); }
  void setWindowRect(Rect rect);
  void setCaretRect(std::optional<Rect> rect);

  // Called by the keyboard for an event that no hook swallowed;
  // `keyboard` answers the state of Shift, CapsLock and so on.
  void receive(std::uintptr_t message, const KeyboardEvent& event, const Keyboard& keyboard);

 private:
  void insert(char16_t unit);
  void changed(const Change& change);

  std::u16string text_;
  std::size_t caret_ = 0;
  std::vector<Received> received_;
  ChangeListener listener_;
  WindowHandle handle_;
  std::u16string className_ = u"Edit";
  std::u16string title_ = u"Untitled - Editor";
  mutable std::mutex rectMutex_;
  Rect windowRect_{100, 100, 900, 700};      // guarded by rectMutex_
  std::optional<Rect> caretRect_ = Rect{10, 20, 11, 40};  // guarded by rectMutex_
};

}  // namespace sulip::platform

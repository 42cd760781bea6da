#pragma once
// The base of every control, in the class library's sense of TControl and
// TWinControl at once: a node in its form's tree of controls with a place
// relative to its parent, visibility, enabled state, caption, font and
// colour, the events a person can cause, and a change signal.
//
// A control owns its children. The drawing side walks the tree from the
// form (children()), reads the state, connects to `changed` and
// `childAdded` to follow it, and forwards what a person does through the
// "from the user" operations (click(), mouseDown(), ...), which run the
// event handlers through the guarded dispatch.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/Font.h"
#include "toolkit/Graphics.h"
#include "toolkit/Signal.h"

namespace sulip::toolkit {

class Form;

class Control {
 public:
  using ClickHandler = std::function<void()>;
  using MouseHandler =
      std::function<void(MouseButton button, unsigned shift, std::int32_t x, std::int32_t y)>;
  using NotifyHandler = std::function<void()>;
  // `handled` starts false; a handler that sets it keeps the default action
  // (scrolling) from happening.
  using WheelHandler = std::function<void(unsigned shift, Point mouse, bool& handled)>;

  explicit Control(std::string name = {});
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // The control's class for the drawing side ("Button", "Label", ...).
  virtual std::string_view kind() const { return "Control"; }
  const std::string& name() const { return name_; }

  // --- The tree. ---

  Control* parent() const { return parent_; }
  // In creation order, which is also the z-order (later on top).
  std::vector<Control*> children() const;
  // Takes ownership of a child and appends it.
  Control& adopt(std::unique_ptr<Control> child);
  // Creates a child of type T (constructed from the name and `args`).
  template <class T, class... Args>
  T& add(std::string name, Args&&... args) {
    return static_cast<T&>(adopt(std::make_unique<T>(std::move(name), std::forward<Args>(args)...)));
  }
  // The first control of that name below this one, depth first; null when none.
  Control* find(std::string_view name) const;
  template <class T>
  T* findAs(std::string_view name) const {
    return dynamic_cast<T*>(find(name));
  }
  // The form at the top of the tree; null for a control outside a form.
  Form* form();

  // --- Place. ---

  const Bounds& bounds() const { return bounds_; }
  std::int32_t left() const { return bounds_.left; }
  std::int32_t top() const { return bounds_.top; }
  std::int32_t width() const { return bounds_.width; }
  std::int32_t height() const { return bounds_.height; }
  virtual void setBounds(Bounds bounds);
  void setLeft(std::int32_t left) { setBounds({left, bounds_.top, bounds_.width, bounds_.height}); }
  void setTop(std::int32_t top) { setBounds({bounds_.left, top, bounds_.width, bounds_.height}); }
  void setWidth(std::int32_t width) { setBounds({bounds_.left, bounds_.top, width, bounds_.height}); }
  void setHeight(std::int32_t height) { setBounds({bounds_.left, bounds_.top, bounds_.width, height}); }
  // The control's top-left corner in screen pixels (a form's bounds are
  // screen coordinates).
  Point screenOrigin() const;
  // Inner spacing kept free of content (panels' and buttons' margins).
  const Margins& margins() const { return margins_; }
  void setMargins(Margins margins);
  // From one scale to another (percentages; the form's new scale): the
  // children first, so that a control that places its children itself
  // when it is moved (a key and its label) has the last word, then the
  // control's place, size, margins and whatever sizes of its own it keeps.
  // Edges are scaled, not sizes, so that controls that touch keep touching.
  virtual void changeScale(std::int32_t to, std::int32_t from);
  // A length or coordinate at another scale, rounded to the nearest pixel.
  static std::int32_t rescaled(std::int32_t value, std::int32_t to, std::int32_t from);

  // --- State. ---

  bool visible() const { return visible_; }
  virtual void setVisible(bool visible);
  // Visible, and so are all its parents.
  bool showing() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  const std::u16string& caption() const { return caption_; }
  virtual void setCaption(std::u16string caption);
  const std::u16string& hint() const { return hint_; }
  void setHint(std::u16string hint);
  Color color() const { return color_; }
  void setColor(Color color);
  // The control's own font; its changes notify `changed`.
  Font& font() { return font_; }
  const Font& font() const { return font_; }
  // A free number for the program's use.
  std::intptr_t tag() const { return tag_; }
  void setTag(std::intptr_t tag) { tag_ = tag; }

  // --- Events (handlers run guarded). ---

  ClickHandler onClick;
  MouseHandler onMouseDown;
  MouseHandler onMouseUp;
  NotifyHandler onMouseEnter;
  NotifyHandler onMouseLeave;
  WheelHandler onMouseWheelDown;
  WheelHandler onMouseWheelUp;

  // --- From the user: the drawing side (or a test) reports what a person did. ---

  // Whether what a person does reaches the control now: it is enabled, and
  // no message box of the program stands (messageBoxStands).
  bool takesInput() const;
  // A click; ignored unless the control takes input.
  virtual void click();
  virtual void mouseDown(MouseButton button, unsigned shift, std::int32_t x, std::int32_t y);
  virtual void mouseUp(MouseButton button, unsigned shift, std::int32_t x, std::int32_t y);
  void mouseEnter();
  void mouseLeave();
  // A wheel turn (positive delta: away from the user, "up"). Returns true
  // when a handler marked it handled, so the control must not scroll.
  bool mouseWheel(std::int32_t delta, unsigned shift, Point mouse);

  // --- Observing. ---

  // Emitted after any change of the control's own state.
  Signal<> changed;
  // Asks the drawing side to repaint the control though its state is the
  // same (a new style draws it differently).
  void invalidate() { notifyChanged(); }
  // Emitted after a child was added.
  Signal<Control&> childAdded;

 protected:
  void notifyChanged() { changed.emit(); }
  // Called after the font changed (the base notifies `changed`).
  virtual void fontChanged();

 private:
  std::string name_;
  Control* parent_ = nullptr;
  std::vector<std::unique_ptr<Control>> children_;
  Bounds bounds_;
  Margins margins_;
  bool visible_ = true;
  bool enabled_ = true;
  std::u16string caption_;
  std::u16string hint_;
  Color color_ = colors::kBtnFace;
  Font font_;
  std::intptr_t tag_ = 0;
};

// A plain container with a caption and a frame radius.
class Panel : public Control {
 public:
  using Control::Control;
  std::string_view kind() const override { return "Panel"; }

  std::int32_t frameRadius() const { return frameRadius_; }
  void setFrameRadius(std::int32_t radius);

 private:
  std::int32_t frameRadius_ = 0;
};

}  // namespace sulip::toolkit

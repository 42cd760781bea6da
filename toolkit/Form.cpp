/*
 * Form models a top-level window and mirrors its state onto a platform window, but only while
 * platform services are installed; without them it stays a plain model. The constructor creates
 * the window hidden and registers the form with the screen, and the destructor undoes both. Style
 * setters store the value and call notifyChanged, while size changes go through setBounds, which
 * enforces the minimum size. showModal runs the application's message loop until a modal result is
 * set or the form is hidden. Entry points driven by the user open a UserAction, so any box shown
 * from their handlers is asked.
 */
#include "toolkit/Form.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Services.h"
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Dispatch.h"
#include "toolkit/Screen.h"

namespace sulip::toolkit {

namespace {

platform::Windows* desktopWindows() {
  return platform::servicesInstalled() ? platform::services().windows : nullptr;
}

}  // namespace

Form::Form(std::string name, std::u16string windowClass, std::uint32_t exStyle, Owner owner)
    : Control(std::move(name)), windowClass_(std::move(windowClass)), owner_(owner), exStyle_(exStyle) {
  // Calls the base setter directly so that construction neither shows the window nor fires onHide
  // nor moves it into the work area.
  Control::setVisible(false);
  if (platform::Windows* windows = desktopWindows()) {
    const platform::WindowHandle ownerWindow = owner == Owner::desktop ? windows->desktopWindow() : 0;
    handle_ = windows->createWindow(windowClass_, caption(), exStyle_, ownerWindow, platform::Rect{});
  }
  // Registration with the screen is paired with the removal in the destructor, which happens
  // before the window is destroyed.
  screen().add(*this);
}

Form::~Form() {
  screen().remove(*this);
  if (handle_ != 0) {
    if (platform::Windows* windows = desktopWindows()) windows->destroyWindow(handle_);
  }
}

// --- Window styles and frame. ---

void Form::setExStyle(std::uint32_t exStyle) {
  if (exStyle == exStyle_) return;
  // For example, going from 0b0110 to 0b0011 gives added 0b0001 and removed 0b0100.
  const std::uint32_t added = exStyle & ~exStyle_, removed = exStyle_ & ~exStyle;
  exStyle_ = exStyle;
  if (handle_ != 0) {
    // Only the bits that changed: the drawing side keeps bits of its own on
    // the window (the layered fade, the drop registration), which a
    // hover's style change must not clear.
    if (platform::Windows* windows = desktopWindows()) {
      windows->setExStyle(handle_, (windows->exStyle(handle_) & ~removed) | added);
    }
  }
  notifyChanged();
}

void Form::setAlphaBlend(bool alphaBlend) {
  if (alphaBlend == alphaBlend_) return;
  alphaBlend_ = alphaBlend;
  notifyChanged();
}

void Form::setAlphaBlendValue(std::uint8_t value) {
  if (value == alphaBlendValue_) return;
  alphaBlendValue_ = value;
  notifyChanged();
}

void Form::setDoubleBuffered(bool doubleBuffered) {
  if (doubleBuffered == doubleBuffered_) return;
  doubleBuffered_ = doubleBuffered;
  notifyChanged();
}

void Form::setGlassFrame(GlassFrame frame) {
  if (frame == glassFrame_) return;
  glassFrame_ = frame;
  notifyChanged();
}

void Form::setShadow(bool shadow) {
  if (shadow == shadow_) return;
  shadow_ = shadow;
  notifyChanged();
}

void Form::setMinimizeBox(bool minimizeBox) {
  if (minimizeBox == minimizeBox_) return;
  minimizeBox_ = minimizeBox;
  notifyChanged();
}

// --- Size. ---

void Form::setScalePercent(std::int32_t percent) {
  // A percent below 1 becomes 1.
  percent = std::max(percent, 1);
  if (percent == scalePercent_) return;
  // onBeforeChangeScale sees the old scale; onChangeScale fires only after the bounds and children
  // are rescaled.
  fire(onBeforeChangeScale);
  const std::int32_t from = scalePercent_;
  scalePercent_ = percent;
  // The minimums are rescaled first, so setBounds below clamps against the new ones.
  minWidth_ = rescaled(minWidth_, percent, from);
  minHeight_ = rescaled(minHeight_, percent, from);
  // The form keeps its place on the screen while it fits there.
  const Bounds& b = bounds();
  // Keeps left and top and rescales only the size; moveIntoWorkArea then pulls the form back
  // inside if it no longer fits.
  setBounds({b.left, b.top, rescaled(b.width, percent, from), rescaled(b.height, percent, from)});
  moveIntoWorkArea();
  for (Control* child : children()) child->changeScale(percent, from);
  notifyChanged();
  fire(onChangeScale);
}

std::int32_t Form::scaleInt(std::int32_t value) const {
  // Uses a 64-bit product and truncates: 7 at 150% gives 1050 / 100 = 10.
  return static_cast<std::int32_t>(static_cast<std::int64_t>(value) * scalePercent_ / 100);
}

void Form::setMinSize(std::int32_t minWidth, std::int32_t minHeight) {
  minWidth_ = std::max(minWidth, 0);
  minHeight_ = std::max(minHeight, 0);
  // Reapplies the current bounds so the new minimum takes effect at once.
  setBounds(bounds());
}

void Form::setBounds(Bounds bounds) {
  // With minWidth_ 300, a requested width of 200 becomes 300; the equality check compares the
  // clamped bounds.
  bounds.width = std::max(bounds.width, minWidth_);
  bounds.height = std::max(bounds.height, minHeight_);
  if (bounds == this->bounds()) return;
  if (handle_ != 0) {
    if (platform::Windows* windows = desktopWindows()) {
      windows->setWindowPos(handle_, 0, bounds.left, bounds.top, bounds.width, bounds.height,
                            platform::swp::kNoZOrder | platform::swp::kNoActivate);
    }
  }
  Control::setBounds(bounds);
}

void Form::setCaption(std::u16string caption) {
  if (handle_ != 0) {
    if (platform::Windows* windows = desktopWindows()) windows->setWindowText(handle_, caption);
  }
  Control::setCaption(std::move(caption));
}

// --- Showing. ---

void Form::setTakesNoKeys(bool on) {
  if (on == takesNoKeys_) return;
  takesNoKeys_ = on;
  notifyChanged();
}

void Form::setVisible(bool visible) {
  if (visible == this->visible()) return;
  // Moves the form into the work area before showing, so it appears already in place.
  if (visible) moveIntoWorkArea();
  if (handle_ != 0) {
    if (platform::Windows* windows = desktopWindows()) {
      windows->showWindow(handle_, !visible                   ? platform::sw::kHide
                                   : showsWithoutActivating() ? platform::sw::kShowNoActivate
                                                              : platform::sw::kShow);
    }
  }
  Control::setVisible(visible);
  // Clears Screen's active form when that form is hidden, so reports are no longer owned by it.
  if (!visible && screen().activeForm_ == this) screen().activeForm_ = nullptr;
  fire(visible ? onShow : onHide);
}

void Form::moveIntoWorkArea() {
  if (!keptInWorkArea_ || desktopWindows() == nullptr) return;
  const Bounds& b = bounds();
  setBounds(movedInside(b, screen().workAreaAt(b.rect())));
}

void Form::close() {
  bool canClose = true;
  // onCloseQuery can veto by clearing canClose; onClose can keep the form with CloseAction::none,
  // and every other action hides it.
  fire(onCloseQuery, canClose);
  if (!canClose) return;
  CloseAction action = CloseAction::hide;
  fire(onClose, action);
  if (action == CloseAction::none) return;
  // A modal form closed without a result ends with cancel, which also stops showModal's loop.
  if (modal_ && modalResult_ == mr::kNone) modalResult_ = mr::kCancel;
  hide();
}

void Form::closeFromUser() {
  // Makes boxes shown by onCloseQuery or onClose asked, owned by the user's action.
  const UserAction action;
  close();
}

int Form::showModal() {
  if (modal_) throw std::logic_error("The form is shown modally already.");
  Application& app = Application::current();
  modalResult_ = mr::kNone;
  modal_ = true;
  show();
  // Handles one message at a time until a handler sets a result, the form is hidden, or the
  // application terminates.
  while (modalResult_ == mr::kNone && visible()) {
    if (app.terminated()) break;
    app.handleMessage();
  }
  // A loop ended by hiding or termination returns cancel.
  if (modalResult_ == mr::kNone) modalResult_ = mr::kCancel;
  endModal();
  return modalResult_;
}

void Form::endModal() {
  modal_ = false;
  hide();
}

void Form::setModalResult(int result) {
  if (result == modalResult_) return;
  modalResult_ = result;
  notifyChanged();
}

// --- Z-order. ---

void Form::setWindowPos(platform::WindowHandle insertAfter, std::int32_t x, std::int32_t y,
                        std::int32_t width, std::int32_t height, unsigned flags) {
  // Keeps only the latest kRecordedWindowPosCalls calls, dropping the oldest first.
  if (windowPosCalls_.size() == kRecordedWindowPosCalls) windowPosCalls_.erase(windowPosCalls_.begin());
  windowPosCalls_.push_back({insertAfter, x, y, width, height, flags});
  if (handle_ != 0) {
    if (platform::Windows* windows = desktopWindows()) {
      windows->setWindowPos(handle_, insertAfter, x, y, width, height, flags);
    }
  }
  Bounds next = bounds();
  // The model follows only the position and size the flags do not exclude; the size is clamped to
  // the minimums.
  if ((flags & platform::swp::kNoMove) == 0) {
    next.left = x;
    next.top = y;
  }
  if ((flags & platform::swp::kNoSize) == 0) {
    next.width = std::max(width, minWidth_);
    next.height = std::max(height, minHeight_);
  }
  // Calls the base setter so that Form::setBounds does not send a second setWindowPos.
  Control::setBounds(next);
  notifyChanged();
}

void Form::keepOnTop() {
  // Changes only the z-order: no size, no move, no activation.
  setWindowPos(platform::swp::kTopmost, 0, 0, 0, 0,
               platform::swp::kNoSize | platform::swp::kNoMove | platform::swp::kNoActivate);
}

void Form::bringToFront() {
  setWindowPos(platform::swp::kTop, 0, 0, 0, 0,
               platform::swp::kNoSize | platform::swp::kNoMove | platform::swp::kNoActivate);
}

// --- Dropped files. ---

void Form::setAcceptFiles(bool accept) {
  if (accept == acceptFiles_) return;
  acceptFiles_ = accept;
  notifyChanged();
}

void Form::minimize() {
  if (handle_ == 0) return;
  // SW_MINIMIZE would activate the next window in the z-order, taking the
  // keys from the application being typed into.
  if (platform::Windows* windows = desktopWindows()) windows->showWindow(handle_, platform::sw::kShowMinNoActive);
}

void Form::activated() {
  // Forms that show without activating never become the active form, so reports neither take the
  // keys to them nor become owned by them.
  if (!showsWithoutActivating()) screen().activeForm_ = this;
  fire(onActivate);
}

void Form::deactivated() {
  if (screen().activeForm_ == this) screen().activeForm_ = nullptr;
  fire(onDeactivate);
}

void Form::dropFiles(const std::vector<std::filesystem::path>& files) {
  // Drops are ignored unless accepted, and always while a message box stands.
  if (!acceptFiles_ || messageBoxStands()) return;
  const UserAction action;
  fire(onDropFiles, files);
}

void Form::windowPosChanged(unsigned flags) { fire(onWindowPosChanged, flags); }

bool Form::systemMessage(std::uint32_t message) {
  if (!onSystemMessage) return false;
  bool handled = false;
  // If dispatch catches an exception under an application, handled stays false.
  dispatch([&] { handled = onSystemMessage(message); });
  return handled;
}

}  // namespace sulip::toolkit

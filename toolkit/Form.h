#pragma once
// A top-level window (TForm): its place on the screen, visibility and
// opacity, the extended window styles and owner it is created with, the
// frame flags, z-order calls, scaling, closing (which hides) and the modal
// showing with its nested message loop.
//
// Each form has a window of the platform's desktop (handle()), created
// hidden with the form, so the desktop knows it as a candidate for the
// foreground, its extended styles, its place and its z-order calls.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Windows.h"
#include "toolkit/Control.h"

namespace sulip::toolkit {

// Modal results (the class library's mr* values, equal to the dialog
// answers IDOK ... IDNO).
namespace mr {
inline constexpr int kNone = 0;
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kAbort = 3;
inline constexpr int kRetry = 4;
inline constexpr int kIgnore = 5;
inline constexpr int kYes = 6;
inline constexpr int kNo = 7;
}  // namespace mr

class Form : public Control {
 public:
  // Whose window owns the form's window.
  enum class Owner { application, desktop, none };
  // What closing does; every choice but none hides the form, as the
  // program's windows are never destroyed before exit.
  enum class CloseAction { none, hide, free, minimize };

  struct GlassFrame {
    bool enabled = false;
    std::int32_t top = 0;
    friend bool operator==(const GlassFrame&, const GlassFrame&) = default;
  };

  // One SetWindowPos call the form made.
  struct WindowPosCall {
    platform::WindowHandle insertAfter = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    unsigned flags = 0;
    friend bool operator==(const WindowPosCall&, const WindowPosCall&) = default;
  };

  using CloseQueryHandler = std::function<void(bool& canClose)>;
  using CloseHandler = std::function<void(CloseAction& action)>;
  using DropFilesHandler = std::function<void(const std::vector<std::filesystem::path>& files)>;
  using NotifyHandler = std::function<void()>;
  using WindowPosHandler = std::function<void(unsigned flags)>;
  using SystemMessageHandler = std::function<bool(std::uint32_t message)>;

  // `windowClass` names the window's class for the desktop and the drawing
  // side (e.g. u"TwndSuggest"); `exStyle` and `owner` are the creation
  // parameters. The form starts hidden.
  explicit Form(std::string name = {}, std::u16string windowClass = u"TForm", std::uint32_t exStyle = 0,
                Owner owner = Owner::application);
  ~Form() override;

  std::string_view kind() const override { return "Form"; }
  const std::u16string& windowClass() const { return windowClass_; }
  // The form's desktop window; 0 when no platform is installed.
  platform::WindowHandle handle() const { return handle_; }
  Owner owner() const { return owner_; }

  // --- Window styles and frame. ---

  std::uint32_t exStyle() const { return exStyle_; }
  // GetWindowLong / SetWindowLong with GWL_EXSTYLE on the form's window,
  // adding and removing only the bits that differ from exStyle(): bits the
  // window carries besides (set by the drawing side) stay.
  void setExStyle(std::uint32_t exStyle);
  void addExStyle(std::uint32_t bits) { setExStyle(exStyle_ | bits); }
  void removeExStyle(std::uint32_t bits) { setExStyle(exStyle_ & ~bits); }
  bool hasExStyle(std::uint32_t bits) const { return (exStyle_ & bits) == bits; }

  bool alphaBlend() const { return alphaBlend_; }
  void setAlphaBlend(bool alphaBlend);
  // The opacity while alphaBlend is on: 0 transparent, 255 opaque.
  std::uint8_t alphaBlendValue() const { return alphaBlendValue_; }
  void setAlphaBlendValue(std::uint8_t value);
  bool doubleBuffered() const { return doubleBuffered_; }
  void setDoubleBuffered(bool doubleBuffered);
  const GlassFrame& glassFrame() const { return glassFrame_; }
  void setGlassFrame(GlassFrame frame);
  // The styled frame's client shadow.
  bool shadow() const { return shadow_; }
  void setShadow(bool shadow);
  // A minimise box, so that the form can go down to its task-bar button.
  bool minimizeBox() const { return minimizeBox_; }
  void setMinimizeBox(bool minimizeBox);

  // --- Size. ---

  // The scale of the screen's DPI in percent (100 at 96 DPI).
  std::int32_t scalePercent() const { return scalePercent_; }
  // A new scale (the window met another DPI): onBeforeChangeScale runs,
  // then the form's size, its minimum size and every control's place,
  // size and margins inside it are multiplied by new / old, with the
  // form's place on the screen kept as far as the work area allows (see
  // keptInWorkArea), and onChangeScale runs. The program lays its windows
  // out at 100 %; a size it works out later goes through scaleInt.
  void setScalePercent(std::int32_t percent);
  // A design size at the current scale.
  std::int32_t scaleInt(std::int32_t value) const;
  std::int32_t minWidth() const { return minWidth_; }
  std::int32_t minHeight() const { return minHeight_; }
  // Size constraints; a form is never made smaller.
  void setMinSize(std::int32_t minWidth, std::int32_t minHeight);
  void setBounds(Bounds bounds) override;
  void setCaption(std::u16string caption) override;

  // --- Showing. ---

  // Whether showing the form and changing its scale move it, as little as
  // possible, wholly inside the work area of its display (on unless
  // turned off): the program's design places are for a large screen at
  // 100 %. A form placing itself by rules of its own turns it off.
  bool keptInWorkArea() const { return keptInWorkArea_; }
  void setKeptInWorkArea(bool kept) { keptInWorkArea_ = kept; }
  // Moves the form so now (a form that places itself stays).
  void moveIntoWorkArea();

  // A window beside the application the user types in (the splash, the
  // bar), which leaves that application the keys: it is shown without
  // being activated, and a click on it takes them no more than on a
  // no-activate form; a menu it opens has them while it is open. Unlike
  // WS_EX_NOACTIVATE it changes none of the window's styles. Off unless
  // turned on.
  bool takesNoKeys() const { return takesNoKeys_; }
  void setTakesNoKeys(bool on);
  // Whether showing the form leaves the keys where they are.
  bool showsWithoutActivating() const {
    return takesNoKeys_ || hasExStyle(platform::ws_ex::kNoActivate);
  }

  void setVisible(bool visible) override;
  void show() { setVisible(true); }
  void hide() { setVisible(false); }
  // Asks onCloseQuery, then runs onClose with the action `hide`; unless the
  // handler chose `none`, the form is hidden. Closing a modal form ends its
  // modal showing (with mr::kCancel when no result was set).
  void close();
  // From the user: the window closed by its frame (its close button, the
  // window manager, Alt+F4), which is closing it as the user does.
  void closeFromUser();
  // Down to its task-bar button (ShowWindow SW_SHOWMINNOACTIVE); it stays
  // visible, and no other window is activated.
  void minimize();
  // Shows the form and runs a nested message loop until the form closes
  // or hides, a modal result is set, or a termination request is taken.
  // Returns the modal result (mr::kCancel when ended by termination or
  // closing). Needs the current application, on its GUI thread.
  int showModal();
  bool modal() const { return modal_; }
  int modalResult() const { return modalResult_; }
  void setModalResult(int result);

  // --- Z-order. ---

  // SetWindowPos on the form's window, recorded. Moving or sizing flags
  // also update the bounds.
  void setWindowPos(platform::WindowHandle insertAfter, std::int32_t x, std::int32_t y, std::int32_t width,
                    std::int32_t height, unsigned flags);
  // To the top of the topmost band without moving, sizing or activating.
  void keepOnTop();
  // To the top of its band (SetWindowPos HWND_TOP, without moving or sizing).
  void bringToFront();
  // The latest calls, oldest first; at most kRecordedWindowPosCalls, so
  // that a long session's calls do not pile up.
  const std::vector<WindowPosCall>& windowPosCalls() const { return windowPosCalls_; }
  static constexpr std::size_t kRecordedWindowPosCalls = 64;

  // --- Dropped files. ---

  bool acceptFiles() const { return acceptFiles_; }
  void setAcceptFiles(bool accept);  // DragAcceptFiles

  // --- Events (handlers run guarded). ---

  NotifyHandler onShow;
  NotifyHandler onHide;
  NotifyHandler onActivate;
  NotifyHandler onDeactivate;
  // Around a change of the scale (setScalePercent).
  NotifyHandler onBeforeChangeScale;
  NotifyHandler onChangeScale;
  CloseQueryHandler onCloseQuery;
  CloseHandler onClose;
  // Files dropped from the shell, only while acceptFiles is set.
  DropFilesHandler onDropFiles;
  // The window's place, size or z-order was changed, by the form or by
  // anyone else (WM_WINDOWPOSCHANGED); with the change's swp:: flags.
  WindowPosHandler onWindowPosChanged;
  // The desktop window manager's composition or frame rendering changed
  // (WM_DWMCOMPOSITIONCHANGED, WM_DWMNCRENDERINGCHANGED); true when the
  // form has handled it, so the system's own handling is left out.
  SystemMessageHandler onSystemMessage;

  // --- From the user / the shell. ---

  void activated();
  void deactivated();
  // The shell dropped files on the form; ignored unless acceptFiles, and
  // while a message box of the program stands.
  void dropFiles(const std::vector<std::filesystem::path>& files);
  void windowPosChanged(unsigned flags);
  bool systemMessage(std::uint32_t message);

 private:
  void endModal();

  std::u16string windowClass_;
  platform::WindowHandle handle_ = 0;
  Owner owner_;
  std::uint32_t exStyle_;
  bool alphaBlend_ = false;
  std::uint8_t alphaBlendValue_ = 255;
  bool doubleBuffered_ = false;
  GlassFrame glassFrame_;
  bool shadow_ = false;
  bool minimizeBox_ = false;
  std::int32_t scalePercent_ = 100;
  bool keptInWorkArea_ = true;
  bool takesNoKeys_ = false;
  std::int32_t minWidth_ = 0;
  std::int32_t minHeight_ = 0;
  bool modal_ = false;
  int modalResult_ = mr::kNone;
  std::vector<WindowPosCall> windowPosCalls_;
  bool acceptFiles_ = false;
};

}  // namespace sulip::toolkit

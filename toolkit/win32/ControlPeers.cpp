/*
 * Creates a window for each toolkit control model and keeps the two in step. createControlPeer
 * picks the peer class from the model's dynamic type. Drawn peers (panels, pages, labels, images,
 * buttons, grids) use the toolkit's own window class, paint through a buffered DC and turn mouse
 * messages into model events. Native peers wrap system controls, answer the WM_CTLCOLOR* messages
 * with the style's colours and act on the notifications reflected to them. Each peer's sync()
 * pushes the model's state into its window, and the notification handlers pass the user's changes
 * back to the model.
 */
#include "toolkit/win32/Win32Api.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <utility>

#include "toolkit/Controls.h"
#include "toolkit/StringGrid.h"
#include "toolkit/win32/Painting.h"
#include "toolkit/win32/Peer.h"
#include "toolkit/win32/Styles.h"

namespace sulip::toolkit::win32 {

namespace {

// Creates a child window at the model's bounds, with the model's caption as its text.
// registerWindowClasses is called first on every creation, so the toolkit's drawn class exists
// before any drawn peer asks for it. WS_CLIPSIBLINGS stops overlapping siblings from painting over
// each other.
HWND makeChild(const wchar_t* windowClass, DWORD style, DWORD exStyle, const Control& model, HWND parent) {
  registerWindowClasses();
  const Bounds& b = model.bounds();
  return CreateWindowExW(exStyle, windowClass, wideOf(model.caption()).c_str(),
                         WS_CHILD | WS_CLIPSIBLINGS | style, b.left, b.top, b.width, b.height, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

// One solid brush per colour for the controls' WM_CTLCOLOR* answers,
// kept for the process.
HBRUSH brushOf(COLORREF color) {
  static std::map<COLORREF, HBRUSH> brushes;
  // operator[] inserts a null handle the first time a colour is asked for, so each colour's brush
  // is created once and then reused.
  HBRUSH& brush = brushes[color];
  if (brush == nullptr) brush = CreateSolidBrush(color);
  return brush;
}

// Turns the MK_* bits of a mouse message's wParam into the toolkit's shift flags. Alt has no MK_
// bit, so it is read from the keyboard state instead; GetKeyState returns a negative value while
// the key is down.
unsigned shiftOf(WPARAM keys) {
  unsigned state = 0;
  if (keys & MK_SHIFT) state |= shift::kShift;
  if (keys & MK_CONTROL) state |= shift::kCtrl;
  if (GetKeyState(VK_MENU) < 0) state |= shift::kAlt;
  if (keys & MK_LBUTTON) state |= shift::kLeft;
  if (keys & MK_RBUTTON) state |= shift::kRight;
  if (keys & MK_MBUTTON) state |= shift::kMiddle;
  return state;
}

// --- Controls the interface draws itself (its own window class). ---

class DrawnPeer : public Peer {
 public:
  // With clicksFromPeer set, the subclass raises the click itself in its own leftUp, and the base
  // leftUp stays silent. Buttons and grids pass true.
  DrawnPeer(Control& model, HWND parent, bool clicksFromPeer = false)
      : Peer(model, makeChild(kDrawnClass, WS_CLIPCHILDREN, 0, model, parent), true),
        clicksFromPeer_(clicksFromPeer) {}

  void sync() override { syncBasics(); }

 protected:
  virtual void paint(HDC dc, const RECT& client) = 0;
  // A press or release of the left button, already forwarded to the model.
  virtual void leftDown(POINT) {}
  // inside says whether the release point lies in the client rectangle. A press that is dragged
  // off the window and released outside it is no click.
  virtual void leftUp(POINT, bool inside) {
    if (inside && !clicksFromPeer_) model().click();
  }
  bool hot() const { return hot_; }
  bool pressed() const { return pressed_; }
  // What the window is filled with before it is painted.
  virtual COLORREF background() const { return backgroundOf(model()); }
  // Repaints the window and what stands on it (a button's labels follow
  // its face).
  void repaint() { RedrawWindow(window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN); }

  // Returns true when the message is answered here, with result set where the answer carries a
  // value. False leaves the message to the caller.
  bool handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    // This is in client coordinates for the button messages. WM_MOUSEWHEEL carries screen
    // coordinates, which is why its case converts its own copy.
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
      case WM_PAINT: {
        BufferedPaint paintIt(window());
        // The whole client area is filled before the subclass paints, so paint() only draws what
        // stands on the background.
        fillRect(paintIt.dc(), paintIt.client(), background());
        paint(paintIt.dc(), paintIt.client());
        return true;
      }
      case WM_ERASEBKGND:
        // Reports the background as erased. WM_PAINT fills the whole client area anyway, and
        // erasing here as well would show as flicker.
        result = 1;
        return true;
      case WM_MOUSEMOVE:
        // Only the first move after the pointer enters asks for WM_MOUSELEAVE. The request ends
        // with that leave message, and hot_ is reset there so that the next move asks again.
        if (!hot_) {
          hot_ = true;
          TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window(), 0};
          TrackMouseEvent(&track);
          model().mouseEnter();
          repaint();
        }
        return true;
      case WM_MOUSELEAVE:
        hot_ = false;
        model().mouseLeave();
        repaint();
        return true;
      case WM_LBUTTONDOWN:
      // A double-click counts as a press, so the second click of a quick pair still presses the
      // control.
      case WM_LBUTTONDBLCLK:
        pressed_ = true;
        // The capture makes the release arrive here even when the pointer has left the window.
        SetCapture(window());
        leftDown(at);
        model().mouseDown(MouseButton::left, shiftOf(wParam), at.x, at.y);
        repaint();
        return true;
      case WM_LBUTTONUP: {
        // A release with no press on this window before it, such as one that follows a press made
        // elsewhere, reaches the model but never becomes a click.
        const bool wasPressed = pressed_;
        pressed_ = false;
        if (GetCapture() == window()) ReleaseCapture();
        RECT client{};
        GetClientRect(window(), &client);
        // The model's mouse-up event runs before any click that leftUp raises.
        model().mouseUp(MouseButton::left, shiftOf(wParam), at.x, at.y);
        if (wasPressed) leftUp(at, PtInRect(&client, at) != FALSE);
        repaint();
        return true;
      }
      case WM_RBUTTONDOWN:
        model().mouseDown(MouseButton::right, shiftOf(wParam), at.x, at.y);
        return true;
      case WM_RBUTTONUP:
        model().mouseUp(MouseButton::right, shiftOf(wParam), at.x, at.y);
        return true;
      case WM_MBUTTONDOWN:
        model().mouseDown(MouseButton::middle, shiftOf(wParam), at.x, at.y);
        return true;
      case WM_MBUTTONUP:
        model().mouseUp(MouseButton::middle, shiftOf(wParam), at.x, at.y);
        return true;
      case WM_MOUSEWHEEL: {
        POINT client{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ScreenToClient(window(), &client);
        // The model may take the wheel turn itself. Only when it returns false does the peer's own
        // wheel() act on it.
        if (!model().mouseWheel(GET_WHEEL_DELTA_WPARAM(wParam), shiftOf(GET_KEYSTATE_WPARAM(wParam)),
                                Point{client.x, client.y})) {
          wheel(GET_WHEEL_DELTA_WPARAM(wParam));
        }
        return true;
      }
      case WM_MOUSEACTIVATE:
        // Let the form decide (a no-activate form refuses).
        return false;
      default:
        return false;
    }
  }
  // An unhandled wheel turn (a grid scrolls).
  virtual void wheel(int) {}

 private:
  bool clicksFromPeer_;
  // Set from the first move until the leave message comes.
  bool hot_ = false;
  // Set from a left press until the left release.
  bool pressed_ = false;
};

// --- Panel, and every kind without a peer of its own. ---

class PanelPeer : public DrawnPeer {
 public:
  // The child peers are created before the first sync.
  PanelPeer(Control& model, HWND parent) : DrawnPeer(model, parent) {
    buildChildren();
    sync();
  }

 protected:
  void paint(HDC dc, const RECT& client) override {
    // PanelPeer also stands in for any kind without a peer of its own, and those models are no
    // Panel. They get radius 0 and no rounded frame.
    const auto* panel = dynamic_cast<const Panel*>(&model());
    const int radius = panel != nullptr ? panel->frameRadius() : 0;
    if (radius > 0) {
      // Rounded corners show the parent's colour behind them.
      const COLORREF behind = model().parent() != nullptr ? backgroundOf(*model().parent()) : activeColors().window;
      fillRect(dc, client, behind);
      // The fill and the frame are the same colour, so the rounded panel has no visible border
      // line.
      fillRoundRect(dc, client, radius, backgroundOf(model()), backgroundOf(model()));
    }
    // A caption panel shows its caption at its left.
    if (!model().caption().empty()) {
      RECT text = client;
      text.left += scaled(8);
      text.right -= scaled(8);
      drawText(dc, model().caption(), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE,
               fontFor(model().font(), dpi()), textColorOf(model()));
    }
  }
};

// --- A page of a page viewer: shown while it is the active page. ---

class PagePeer : public PanelPeer {
 public:
  // Syncs again because, while PanelPeer's constructor runs, virtual calls go to PanelPeer's
  // overrides and never to this class's visibleNow. Only this second sync applies the active-page
  // rule.
  PagePeer(Page& model, HWND parent) : PanelPeer(model, parent) { sync(); }

 protected:
  bool visibleNow() const override {
    const auto* viewer = dynamic_cast<const PageViewer*>(model().parent());
    // A page whose parent is no PageViewer is shown whenever its model is visible.
    return model().visible() && (viewer == nullptr || viewer->activePage() == &model());
  }
};

class PageViewerPeer : public PanelPeer {
 public:
  using PanelPeer::PanelPeer;
  void sync() override {
    PanelPeer::sync();
    // The active page changed: each page shows or hides.
    for (const auto& child : children()) child->sync();
  }
};

// --- Label. ---

class LabelPeer final : public DrawnPeer {
 public:
  LabelPeer(Label& model, HWND parent) : DrawnPeer(model, parent), label_(model) { sync(); }

 protected:
  bool handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    // A label on a button is part of its face: the pointer goes through
    // it to the button.
    if (message == WM_NCHITTEST && dynamic_cast<const Button*>(label_.parent()) != nullptr) {
      result = HTTRANSPARENT;
      return true;
    }
    return DrawnPeer::handle(message, wParam, lParam, result);
  }
  // Defined after ButtonPeer, because it needs that class complete in order to read the button's
  // face.
  COLORREF background() const override;
  void paint(HDC dc, const RECT& client) override {
    // DT_VCENTER only has an effect together with DT_SINGLELINE, so wrapped text is laid out from
    // the top.
    UINT format = label_.wordWrap() ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER;
    switch (label_.alignment()) {
      case Label::Alignment::left: format |= DT_LEFT; break;
      case Label::Alignment::center: format |= DT_CENTER; break;
      case Label::Alignment::right: format |= DT_RIGHT; break;
    }
    // A disabled label's ink is faded towards the colour it is painted on.
    const COLORREF ink = label_.enabled() ? textColorOf(label_) : fadedText(textColorOf(label_), background());
    drawText(dc, label_.caption(), client, format, fontFor(label_.font(), dpi()), ink);
  }

 private:
  Label& label_;
};

// --- Image: a picture of the bar's image list. ---

class ImagePeer final : public DrawnPeer {
 public:
  ImagePeer(Image& model, HWND parent) : DrawnPeer(model, parent), image_(model) { sync(); }

 protected:
  void paint(HDC dc, const RECT& client) override {
    if (image_.list() == Image::List::splash) {
      // A negative index draws nothing on the splash.
      if (image_.imageIndex() >= 0) drawSplashPicture(dc, image_.imageIndex(), client);
      return;
    }
    // The tint of a bar image depends only on whether the active style is dark.
    drawBarImage(dc, image_.imageIndex(), client, activeColors().dark ? RGB(0xA0, 0xA4, 0xAA) : RGB(0x40, 0x44, 0x4A));
  }

 private:
  Image& image_;
};

// --- Button: styled and glyph buttons alike; it never takes the focus,
// so a click on the bar leaves the typing where it was. ---

class ButtonPeer final : public DrawnPeer {
 public:
  // Passes clicksFromPeer, so the click comes from this class's leftUp through button_.
  ButtonPeer(Button& model, HWND parent) : DrawnPeer(model, parent, true), button_(model) {
    // A button may carry labels of its own (the layout viewer's keys).
    buildChildren();
    sync();
  }

 protected:
  void leftUp(POINT, bool inside) override {
    if (inside) button_.click();
  }

 public:
  // The face's fill and frame in the button's state now.
  std::pair<COLORREF, COLORREF> face() const {
    const StyleColors& c = activeColors();
    const ColorOptions& options = button_.colorOptions();
    // kBtnFace means "no colour of its own", so the style's fallback is used. Any other colour is
    // resolved, with the fallback as its default.
    const auto pick = [&](Color color, COLORREF fallback) {
      return color == colors::kBtnFace ? fallback : resolve(color, fallback);
    };
    // In dark styles each channel is raised by 24, capped at 255. In light styles each channel
    // drops to 92%. For example, RGB(40,40,40) becomes RGB(64,64,64), and RGB(200,200,200) becomes
    // RGB(184,184,184).
    const COLORREF hotFace = c.dark ? RGB(std::min(255, GetRValue(c.button) + 24), std::min(255, GetGValue(c.button) + 24),
                                          std::min(255, GetBValue(c.button) + 24))
                                    : RGB(GetRValue(c.button) * 92 / 100, GetGValue(c.button) * 92 / 100,
                                          GetBValue(c.button) * 92 / 100);
    // A press still held and a button the model keeps down both take the pressed colours.
    if (pressed() || button_.down()) {
      return {pick(options.pressedColor, c.highlight), pick(options.framePressedColor, c.highlight)};
    }
    if (hot()) return {pick(options.hotColor, hotFace), pick(options.frameHotColor, c.border)};
    return {pick(options.normalColor, c.button), pick(options.frameNormalColor, c.border)};
  }

 protected:
  void paint(HDC dc, const RECT& client) override {
    const StyleColors& c = activeColors();
    const ColorOptions& options = button_.colorOptions();
    const auto [fill, frame] = face();
    const bool glyphOnly = button_.glyph() != Glyph::none && button_.caption().empty();
    // A glyph button is flat until the pointer is over it.
    const bool drawnPressed = pressed() || button_.down();
    // The face is a rounded rectangle with a corner radius of 3.
    if (!glyphOnly || drawnPressed || hot()) fillRoundRect(dc, client, 3, fill, frame);
    // With the default pressed colour the face is the style's highlight, so the text switches to
    // the highlighted-text colour to stay readable.
    const bool onAccent = drawnPressed && options.pressedColor == colors::kBtnFace;
    const COLORREF text = textColorOfButton();
    // Disabled: half way between the text and the face, readable in the
    // dark styles too.
    const COLORREF ink = !button_.enabled() ? fadedText(text, fill) : onAccent ? c.highlightedText : text;
    const Margins& m = button_.margins();
    RECT content{client.left + m.left, client.top + m.top, client.right - m.right, client.bottom - m.bottom};
    // The content height is capped at scaled(24) and reduced by scaled(4), with scaled(8) as the
    // lower limit. With scaled(n) = n, a height of 30 gives min(30,24)-4 = 20, and a height of 10
    // gives 6, which is raised to 8.
    const int iconSide = std::max<int>(scaled(8), std::min<int>(content.bottom - content.top, scaled(24)) - scaled(4));
    const bool hasIcon = button_.glyph() != Glyph::none || button_.imageIndex() >= 0;
    const auto drawIcon = [&](const RECT& box) {
      // A glyph takes precedence over an image index.
      if (button_.glyph() != Glyph::none) {
        drawGlyph(dc, button_.glyph(), box, ink);
      } else {
        drawBarImage(dc, button_.imageIndex(), box, ink);
      }
    };
    // With no caption, the icon fills the whole content rectangle.
    if (hasIcon && button_.caption().empty()) {
      drawIcon(content);
      return;
    }
    if (hasIcon) {
      // The icon is centred vertically at the left, and the caption is then centred in what
      // remains to the right of the icon and a gap of scaled(6).
      const int middle = (content.top + content.bottom) / 2;
      drawIcon(RECT{content.left + scaled(4), middle - iconSide / 2, content.left + scaled(4) + iconSide,
                    middle + iconSide / 2});
      content.left += iconSide + scaled(6);
    }
    drawText(dc, button_.caption(), content, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
             fontFor(button_.font(), dpi()), ink);
  }

 private:
  COLORREF textColorOfButton() const {
    const Color own = button_.font().color();
    // kWindowText counts as the default, which becomes the style's button text colour.
    return own == colors::kWindowText ? activeColors().buttonText : resolve(own, activeColors().buttonText);
  }

  Button& button_;
};

COLORREF LabelPeer::background() const {
  // A label standing on a ButtonPeer takes the face's current fill, so it follows the hot and
  // pressed states. DrawnPeer::repaint redraws child windows too.
  if (const auto* button = dynamic_cast<const ButtonPeer*>(Peer::of(GetParent(window())))) return button->face().first;
  return DrawnPeer::background();
}

// --- String grid: drawn from the model's own cell rectangles, so what is
// seen is where the model's hit test finds it. ---

class GridPeer final : public DrawnPeer {
 public:
  GridPeer(StringGrid& model, HWND parent) : DrawnPeer(model, parent, true), grid_(model) { sync(); }

 protected:
  void leftDown(POINT at) override {
    // The grid moves its selection before its mouse-down event runs.
    const std::int32_t row = grid_.rowAt(at.y);
    if (row >= 0) grid_.selectRow(row);
  }
  void leftUp(POINT, bool inside) override {
    if (inside) grid_.click();
  }
  // Each wheel message scrolls by one row, whatever the size of its delta: up when the delta is
  // positive, down when it is negative.
  void wheel(int delta) override { grid_.setTopRow(grid_.topRow() + (delta > 0 ? -1 : 1)); }

  void paint(HDC dc, const RECT& client) override {
    const StyleColors& c = activeColors();
    fillRect(dc, client, grid_.color() == colors::kBtnFace ? c.base : resolve(grid_.color(), c.base));
    const HFONT font = fontFor(grid_.font(), dpi());
    for (std::int32_t row = 0; row < grid_.rowCount(); ++row) {
      for (std::int32_t col = 0; col < grid_.colCount(); ++col) {
        const Rect cell = grid_.cellRect(col, row);
        // Cells whose rectangle is empty are not drawn at all.
        if (cell.empty()) continue;
        RECT box{cell.left, cell.top, cell.right, cell.bottom};
        // The last column reaches the grid's right edge.
        if (col == grid_.colCount() - 1) box.right = std::max(box.right, client.right);
        // Fixed rows use the title colours and are never highlighted as the current row.
        const bool fixed = row < grid_.fixedRows();
        const bool current = !fixed && row == grid_.row();
        COLORREF ink = textColorOf(grid_);
        if (fixed) {
          fillRect(dc, box, c.titleBar);
          ink = c.titleText;
        } else if (current) {
          ink = c.highlightedText;
          if (grid_.selectionStyle() == StringGrid::SelectionStyle::styled) {
            // The styled selection is inset by one pixel and rounded with radius 4. The plain
            // selection fills the whole cell.
            RECT inner{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
            fillRoundRect(dc, inner, 4, c.highlight, c.highlight);
          } else {
            fillRect(dc, box, c.highlight);
          }
        }
        RECT text{box.left + scaled(8), box.top, box.right - scaled(4), box.bottom};
        drawText(dc, grid_.cell(col, row), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE, font, ink);
      }
    }
  }

 private:
  StringGrid& grid_;
};

// --- The system's own controls, coloured through WM_CTLCOLOR*. ---

class NativePeer : public Peer {
 public:
  NativePeer(Control& model, HWND window) : Peer(model, window, true) {}

 protected:
  // Handles messages that the parent passes back to this control. A WM_CTLCOLOR* answer sets the
  // text and text background colours on the given DC and returns a brush, which paints the rest of
  // the control.
  bool reflected(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
    switch (message) {
      case WM_CTLCOLORSTATIC:
      case WM_CTLCOLORBTN:
      case WM_CTLCOLOREDIT:
      case WM_CTLCOLORLISTBOX: {
        const HDC dc = reinterpret_cast<HDC>(wParam);
        const bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX || isField();
        const COLORREF back = field ? activeColors().base : backgroundOf(model());
        SetTextColor(dc, textColorOf(model()));
        SetBkColor(dc, back);
        // The brush must outlive this message, because the system paints with it after the handler
        // returns. The cache in brushOf keeps it alive and creates no new brush per message.
        result = reinterpret_cast<LRESULT>(brushOf(back));
        return true;
      }
      default:
        return false;
    }
  }
  // Edits and lists take the style's field colour, the rest the parent's.
  virtual bool isField() const { return false; }
};

// Check boxes and radio buttons: a click goes to the model, which decides
// the new state; the peer only shows it.
template <class Model>
class CheckPeer final : public NativePeer {
 public:
  // kind is BS_CHECKBOX or BS_RADIOBUTTON. These are the non-automatic styles, so the system never
  // toggles the check mark itself.
  CheckPeer(Model& model, HWND parent, DWORD kind)
      : NativePeer(model, makeChild(L"BUTTON", kind, 0, model, parent)), check_(model) {
    // A themed box draws its text in the theme's colour, which a dark
    // style cannot change; the classic drawing takes the style's.
    SetWindowTheme(window(), L"", L"");
    sync();
  }
  void sync() override {
    Syncing guard(*this);
    syncBasics();
    SetWindowTextW(window(), wideOf(check_.caption()).c_str());
    // The check mark is always set from the model, never read back from the window.
    SendMessageW(window(), BM_SETCHECK, check_.checked() ? BST_CHECKED : BST_UNCHECKED, 0);
  }

 protected:
  bool reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
      check_.click();
      // Shows whatever state the model chose in response to the click.
      sync();
      return true;
    }
    return NativePeer::reflected(message, wParam, lParam, result);
  }

 private:
  Model& check_;
};

class ComboPeer final : public NativePeer {
 public:
  // Extra height for the dropped-down list, added to the model's height in sync.
  static constexpr int kListHeight = 240;

  ComboPeer(ComboBox& model, HWND parent)
      : NativePeer(model, makeChild(WC_COMBOBOXW,
                                    WS_VSCROLL | (model.style() == ComboBox::Style::dropDownList ? CBS_DROPDOWNLIST
                                                                                                 : CBS_DROPDOWN),
                                    0, model, parent)),
        combo_(model) {
    sync();
  }
  void sync() override {
    Syncing guard(*this);
    syncBasics();
    // The items are compared one by one, and the list is rebuilt only when they differ. An
    // unchanged list therefore keeps its state.
    const int count = static_cast<int>(SendMessageW(window(), CB_GETCOUNT, 0, 0));
    bool same = count == static_cast<int>(combo_.items().size());
    for (int i = 0; same && i < count; ++i) same = itemText(i) == combo_.items()[static_cast<std::size_t>(i)];
    if (!same) {
      SendMessageW(window(), CB_RESETCONTENT, 0, 0);
      for (const std::u16string& item : combo_.items()) {
        const std::wstring wide = wideOf(item);
        SendMessageW(window(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
      }
    }
    // The window's height is the open list's; the closed box keeps the
    // font's height.
    const Bounds& b = combo_.bounds();
    SetWindowPos(window(), nullptr, 0, 0, b.width, b.height + scaled(kListHeight),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // An index of -1 removes the selection and clears the edit part.
    SendMessageW(window(), CB_SETCURSEL, static_cast<WPARAM>(combo_.itemIndex()), 0);
    // An editable box with no item selected shows the model's free text. This has to come after
    // CB_SETCURSEL, because a -1 there clears the text.
    if (combo_.style() == ComboBox::Style::dropDown && combo_.itemIndex() < 0) {
      SetWindowTextW(window(), wideOf(combo_.text()).c_str());
    }
  }

 protected:
  bool isField() const override { return true; }
  bool textIsCaption() const override { return false; }
  bool showsBangla() const override {
    return hasBangla(combo_.text()) ||
           std::any_of(combo_.items().begin(), combo_.items().end(), [](const std::u16string& item) { return hasBangla(item); });
  }
  bool reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    // Notifications raised while syncing() is true are not sent back to the model.
    if (message == WM_COMMAND && !syncing()) {
      if (HIWORD(wParam) == CBN_SELCHANGE) {
        // CB_GETCURSEL returns -1 when no item is selected.
        combo_.selectFromUser(static_cast<std::int32_t>(SendMessageW(window(), CB_GETCURSEL, 0, 0)));
        return true;
      }
      if (HIWORD(wParam) == CBN_EDITCHANGE) {
        combo_.typeFromUser(windowText(window()));
        return true;
      }
    }
    return NativePeer::reflected(message, wParam, lParam, result);
  }

 private:
  // The buffer holds one more character for the terminator and is then trimmed to the reported
  // length. A negative length is treated as 0.
  std::u16string itemText(int index) const {
    const int length = static_cast<int>(SendMessageW(window(), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0));
    std::wstring text(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
    SendMessageW(window(), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    return textOf(text);
  }
  ComboBox& combo_;
};

// A number field with the system's up-down arrows beside it.
class SpinPeer final : public NativePeer {
 public:
  SpinPeer(SpinEdit& model, HWND parent)
      : NativePeer(model, makeChild(WC_EDITW, ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, model, parent)), spin_(model) {
    // The arrows are a separate sibling on the same parent, not a child of the field.
    // UDS_ALIGNRIGHT places them at the buddy's right edge.
    arrows_ = CreateWindowExW(0, UPDOWN_CLASSW, nullptr,
                              WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0, 0, 0, 0,
                              parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(arrows_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(window()), 0);
    // The arrows' notifications reach this peer through the parent.
    SetPropW(arrows_, L"SulipPeer", static_cast<Peer*>(this));
    sync();
  }
  ~SpinPeer() override {
    // The property is removed before the window is destroyed.
    RemovePropW(arrows_, L"SulipPeer");
    DestroyWindow(arrows_);
  }
  void sync() override {
    Syncing guard(*this);
    syncBasics();
    // Equal bounds mean no bounds.
    const bool bounded = spin_.minValue() != spin_.maxValue();
    // Without bounds the arrows span the whole int range.
    SendMessageW(arrows_, UDM_SETRANGE32, bounded ? spin_.minValue() : INT_MIN, bounded ? spin_.maxValue() : INT_MAX);
    const std::wstring text = std::to_wstring(spin_.value());
    // The text is replaced only when it differs from the value, so an equal number typed by the
    // user keeps its caret.
    if (textOf(text) != windowText(window())) SetWindowTextW(window(), text.c_str());
    // The arrows' own visibility, as the field's: on a page not shown yet
    // the field is not visible on the screen, but must come with the page.
    ShowWindow(arrows_, visibleNow() ? SW_SHOWNOACTIVATE : SW_HIDE);
  }

 protected:
  bool isField() const override { return true; }
  bool textIsCaption() const override { return false; }
  bool reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == UDN_DELTAPOS) {
      // The model steps and bounds the value; the arrows move nothing.
      const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
      if (change->iDelta > 0) {
        spin_.stepUp();
      } else {
        spin_.stepDown();
      }
      // A non-zero result stops the up-down control from changing its own position, which leaves
      // stepping to the model.
      result = 1;
      return true;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && !syncing()) {
      const std::u16string typed = windowText(window());
      try {
        // std::stoi throws on text with no leading number or on numbers outside the int range, and
        // the catch below keeps the value in both cases. With bounds 5 to 20, typing "1" is held
        // back, and "15" is taken.
        const int number = std::stoi(std::string(typed.begin(), typed.end()));
        // A number below the range may be the start of one within it ("1"
        // on the way to "10"): it keeps the value until the field is left.
        if (spin_.minValue() == spin_.maxValue() || number >= spin_.minValue()) spin_.setValue(number);
      } catch (const std::exception&) {
        // A partly typed number ("-" or "") keeps the value.
      }
      return true;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS) {
      // Left with a number the model did not take: the field shows the value.
      sync();
      return true;
    }
    return NativePeer::reflected(message, wParam, lParam, result);
  }

 private:
  SpinEdit& spin_;
  HWND arrows_;
};

class TrackPeer final : public NativePeer {
 public:
  TrackPeer(TrackBar& model, HWND parent)
      : NativePeer(model, makeChild(TRACKBAR_CLASSW, TBS_AUTOTICKS | TBS_BOTTOM, 0, model, parent)), track_(model) {
    sync();
  }
  void sync() override {
    Syncing guard(*this);
    syncBasics();
    // The range setters pass FALSE and do not redraw. The final TBM_SETPOS passes TRUE, which
    // redraws once.
    SendMessageW(window(), TBM_SETRANGEMIN, FALSE, track_.min());
    SendMessageW(window(), TBM_SETRANGEMAX, FALSE, track_.max());
    // The frequency is kept at 1 or more.
    SendMessageW(window(), TBM_SETTICFREQ, static_cast<WPARAM>(std::max(1, track_.frequency())), 0);
    SendMessageW(window(), TBM_SETPOS, TRUE, track_.position());
  }

 protected:
  bool reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    if ((message == WM_HSCROLL || message == WM_VSCROLL) && !syncing()) {
      // Whatever the kind of scroll, the trackbar's current position is read back into the model.
      track_.setPosition(static_cast<std::int32_t>(SendMessageW(window(), TBM_GETPOS, 0, 0)));
      return true;
    }
    return NativePeer::reflected(message, wParam, lParam, result);
  }

 private:
  TrackBar& track_;
};

class MemoPeer final : public NativePeer {
 public:
  MemoPeer(Memo& model, HWND parent)
      : NativePeer(model, makeChild(WC_EDITW, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | ES_WANTRETURN,
                                    WS_EX_CLIENTEDGE, model, parent)),
        memo_(model) {
    sync();
  }
  void sync() override {
    Syncing guard(*this);
    syncBasics();
    std::u16string text;
    for (std::size_t i = 0; i < memo_.lines().size(); ++i) {
      // The lines are joined with CRLF, which is the line break a multi-line edit control uses.
      if (i > 0) text += u"\r\n";
      text += memo_.lines()[i];
    }
    // Text the person typed is already there, with the caret where it was
    // left (a line break ending it included): only other text is set.
    if (Memo::splitLines(windowText(window())) != memo_.lines()) SetWindowTextW(window(), wideOf(text).c_str());
    SendMessageW(window(), EM_SETREADONLY, memo_.readOnly(), 0);
    const int first = static_cast<int>(SendMessageW(window(), EM_GETFIRSTVISIBLELINE, 0, 0));
    if (first != memo_.topLine()) SendMessageW(window(), EM_LINESCROLL, 0, memo_.topLine() - first);
  }

 protected:
  bool isField() const override { return true; }
  bool textIsCaption() const override { return false; }
  bool showsBangla() const override {
    return std::any_of(memo_.lines().begin(), memo_.lines().end(), [](const std::u16string& line) { return hasBangla(line); });
  }
  bool reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    if (message == WM_COMMAND && !syncing()) {
      if (HIWORD(wParam) == EN_CHANGE) {
        memo_.typeFromUser(windowText(window()));
        return true;
      }
      if (HIWORD(wParam) == EN_VSCROLL) {
        // Passes the new first visible line to the model.
        memo_.scrollFromUser(static_cast<std::int32_t>(SendMessageW(window(), EM_GETFIRSTVISIBLELINE, 0, 0)));
        return true;
      }
    }
    return NativePeer::reflected(message, wParam, lParam, result);
  }

 private:
  Memo& memo_;
};

}  // namespace

std::u16string windowText(HWND window) {
  // The buffer holds one more character for the terminator and is then trimmed to the count
  // actually copied.
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
  const int got = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(got, 0)));
  return textOf(text);
}

// The tests run in the order shown and the first match wins. A model matching two of the listed
// kinds gets the earlier one's peer, and any model that matches none gets a PanelPeer.
std::unique_ptr<Peer> createControlPeer(Control& control, HWND parent) {
  if (auto* button = dynamic_cast<Button*>(&control)) return std::make_unique<ButtonPeer>(*button, parent);
  if (auto* label = dynamic_cast<Label*>(&control)) return std::make_unique<LabelPeer>(*label, parent);
  if (auto* box = dynamic_cast<CheckBox*>(&control)) {
    return std::make_unique<CheckPeer<CheckBox>>(*box, parent, BS_CHECKBOX);
  }
  if (auto* radio = dynamic_cast<RadioButton*>(&control)) {
    return std::make_unique<CheckPeer<RadioButton>>(*radio, parent, BS_RADIOBUTTON);
  }
  if (auto* combo = dynamic_cast<ComboBox*>(&control)) return std::make_unique<ComboPeer>(*combo, parent);
  if (auto* spin = dynamic_cast<SpinEdit*>(&control)) return std::make_unique<SpinPeer>(*spin, parent);
  if (auto* track = dynamic_cast<TrackBar*>(&control)) return std::make_unique<TrackPeer>(*track, parent);
  if (auto* memo = dynamic_cast<Memo*>(&control)) return std::make_unique<MemoPeer>(*memo, parent);
  if (auto* image = dynamic_cast<Image*>(&control)) return std::make_unique<ImagePeer>(*image, parent);
  if (auto* viewer = dynamic_cast<PageViewer*>(&control)) return std::make_unique<PageViewerPeer>(*viewer, parent);
  if (auto* page = dynamic_cast<Page*>(&control)) return std::make_unique<PagePeer>(*page, parent);
  if (auto* grid = dynamic_cast<StringGrid*>(&control)) return std::make_unique<GridPeer>(*grid, parent);
  return std::make_unique<PanelPeer>(control, parent);
}

}  // namespace sulip::toolkit::win32

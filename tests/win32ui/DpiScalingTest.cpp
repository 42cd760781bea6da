// A form on a screen of any DPI: laid out at 96 DPI, each control's window
// is its design rectangle scaled by the form's DPI, with its font at that
// DPI, and its caption fits; a window moved to a monitor of another DPI
// (WM_DPICHANGED) is laid out again, at the place the system suggests
// with its own size, inside the work area.

#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/win32/FormPeer.h"
#include "toolkit/win32/Styles.h"

namespace sulip::toolkit::win32 {
namespace {

// A control and the rectangle it was laid out in at 96 DPI.
struct Designed {
  Control* control;
  Bounds design;
};

void collect(const Peer& peer, std::vector<const Peer*>& into) {
  for (const std::unique_ptr<Peer>& child : peer.children()) {
    into.push_back(child.get());
    collect(*child, into);
  }
}

TEST_F(InterfaceTest, EachControlIsItsDesignRectangleAtTheFormsDpiAndItsCaptionFits) {
  for (const UINT dpi : {96u, 120u, 144u, 192u}) {
    SCOPED_TRACE("DPI " + std::to_string(dpi));
    Form form("Scaled", u"TTestScaled", platform::ws_ex::kToolWindow);
    form.setBounds({40, 40, 320, 160});
    // Design rectangles on multiples of four, so that every scale below
    // maps them to whole pixels whatever scale the form was first shown at.
    std::vector<Designed> designed;
    const auto add = [&designed](Control& control, std::u16string caption, Bounds design) {
      control.setCaption(std::move(caption));
      control.setBounds(design);
      designed.push_back({&control, design});
    };
    add(form.add<Button>("Settings"), u"Settings", {8, 8, 96, 32});
    auto& label = form.add<Label>("Language");
    label.setAutoSize(false);
    add(label, u"English", {112, 12, 80, 24});
    add(form.add<CheckBox>("Digits"), u"Type Bangla digits", {8, 48, 200, 24});
    auto& panel = form.add<Panel>("Footer");
    add(panel, u"", {8, 80, 304, 64});
    add(panel.add<Button>("Apply"), u"Apply", {196, 16, 100, 32});

    form.show();
    FormPeer* peer = interface_.peerOf(form);
    ASSERT_NE(peer, nullptr);
    const HWND window = reinterpret_cast<HWND>(form.handle());
    // As the system tells a window that reached a monitor of that DPI.
    RECT suggested{40, 40, 40 + MulDiv(320, dpi, 96), 40 + MulDiv(160, dpi, 96)};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    settle(std::chrono::milliseconds(100));

    RECT frame{};
    GetWindowRect(window, &frame);
    EXPECT_EQ(frame.right - frame.left, MulDiv(320, dpi, 96));
    EXPECT_EQ(frame.bottom - frame.top, MulDiv(160, dpi, 96));

    std::vector<const Peer*> peers;
    collect(*peer, peers);
    ASSERT_EQ(peers.size(), designed.size());
    for (const Designed& d : designed) {
      SCOPED_TRACE(d.control->name());
      const Peer* const* found = nullptr;
      for (const Peer* const& p : peers) {
        if (&p->model() == d.control) found = &p;
      }
      ASSERT_NE(found, nullptr);
      const HWND child = (*found)->window();
      RECT rect{};
      GetWindowRect(child, &rect);
      MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
      const RECT want{MulDiv(d.design.left, dpi, 96), MulDiv(d.design.top, dpi, 96),
                      MulDiv(d.design.left + d.design.width, dpi, 96), MulDiv(d.design.top + d.design.height, dpi, 96)};
      EXPECT_EQ(rect.left, want.left);
      EXPECT_EQ(rect.top, want.top);
      EXPECT_EQ(rect.right, want.right);
      EXPECT_EQ(rect.bottom, want.bottom);
      if (d.control->caption().empty()) continue;

      // A native control holds its font, which must be the DPI's; a drawn
      // one takes the DPI's font as it paints. The caption fits either.
      HFONT font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
      if (font == nullptr) font = latinFontOf(fontFor(d.control->font(), dpi));
      LOGFONTW logFont{};
      GetObjectW(font, sizeof logFont, &logFont);
      EXPECT_EQ(logFont.lfHeight, -MulDiv(d.control->font().size(), dpi, 72));
      const HDC dc = GetDC(child);
      const HGDIOBJ previous = SelectObject(dc, font);
      const std::wstring caption = wideOf(d.control->caption());
      SIZE extent{};
      GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
      SelectObject(dc, previous);
      ReleaseDC(child, dc);
      EXPECT_LE(extent.cx, rect.right - rect.left);
      EXPECT_LE(extent.cy, rect.bottom - rect.top);
    }
  }
}

// The system's rectangle for a window that met another DPI rounds the old
// size its own way, and may reach past the work area: the window takes the
// suggested place with the size it laid itself out at, moved in.
TEST_F(InterfaceTest, ANewDpiTakesTheSuggestedPlaceWithTheFormsOwnSizeInsideTheWorkArea) {
  Form form("Scaled", u"TTestScaled", platform::ws_ex::kToolWindow);
  form.setBounds({40, 40, 320, 160});
  form.show();
  settle(std::chrono::milliseconds(100));
  const HWND window = reinterpret_cast<HWND>(form.handle());
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor));
  const RECT& work = monitor.rcWork;
  for (const UINT dpi : {144u, 120u, 192u, 96u}) {
    SCOPED_TRACE("DPI " + std::to_string(dpi));
    const int width = MulDiv(320, dpi, 96), height = MulDiv(160, dpi, 96);
    struct Case {
      const char* what;
      RECT suggested;
      POINT expected;
    };
    const Case cases[] = {
        {"inside, a pixel larger", {60, 50, 60 + width + 1, 50 + height + 1}, {60, 50}},
        {"past the bottom right", {work.right - 100, work.bottom - 40, work.right - 100 + width, work.bottom - 40 + height},
         {work.right - width, work.bottom - height}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      RECT suggested = c.suggested;
      SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
      settle(std::chrono::milliseconds(50));
      RECT frame{};
      GetWindowRect(window, &frame);
      EXPECT_EQ(frame.right - frame.left, width);
      EXPECT_EQ(frame.bottom - frame.top, height);
      EXPECT_EQ(frame.left, c.expected.x);
      EXPECT_EQ(frame.top, c.expected.y);
    }
  }
}

}  // namespace
}  // namespace sulip::toolkit::win32

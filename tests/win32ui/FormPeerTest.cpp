#include <cstdint>
#include <thread>
#include <vector>

#include "InterfaceFixture.h"
#include "platform/Windows.h"
#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/win32/FormPeer.h"

namespace sulip::toolkit::win32 {
namespace {

namespace ws_ex = platform::ws_ex;

// A window to type into, as an editor is: it holds the focus while the
// program's windows are clicked.
class TypingTarget {
 public:
  TypingTarget() {
    window_ = CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE | ES_MULTILINE, 300, 300, 400, 200,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(window_);
    SetFocus(window_);
  }
  ~TypingTarget() { DestroyWindow(window_); }
  HWND window() const { return window_; }

 private:
  HWND window_;
};

Form* modal = nullptr;
void CALLBACK endModal(HWND, UINT, UINT_PTR, DWORD) { modal->setModalResult(mr::kOk); }

HWND hwndOf(const Form& form) { return reinterpret_cast<HWND>(form.handle()); }

TEST_F(InterfaceTest, AShownFormGetsAPeerAndItsWindowFollowsTheForm) {
  Form form("Plain", u"TTestForm", ws_ex::kToolWindow);
  form.setBounds({40, 50, 200, 120});
  EXPECT_EQ(interface_.peerOf(form), nullptr) << "drawn only from its first showing";
  form.show();
  ASSERT_NE(interface_.peerOf(form), nullptr);
  const HWND window = hwndOf(form);
  EXPECT_TRUE(IsWindowVisible(window));
  RECT rect{};
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 40);
  EXPECT_EQ(rect.bottom - rect.top, 120);

  form.setBounds({70, 80, 220, 130});
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 70);
  EXPECT_EQ(rect.right - rect.left, 220);

  form.hide();
  EXPECT_FALSE(IsWindowVisible(window));
}

TEST_F(InterfaceTest, OpacityMakesALayeredWindowAndDroppedFilesAreAccepted) {
  Form form("Fading");
  form.setBounds({10, 10, 100, 60});
  form.show();
  const HWND window = hwndOf(form);
  form.setAlphaBlend(true);
  form.setAlphaBlendValue(128);
  ASSERT_NE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(window, nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 128);
  form.setAlphaBlend(false);
  EXPECT_EQ(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED, 0);

  form.setAcceptFiles(true);
  EXPECT_NE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
}

TEST_F(InterfaceTest, ClosingTheWindowAsksTheFormWhichHides) {
  Form form("Closing");
  form.setBounds({10, 10, 100, 60});
  int asked = 0;
  form.onCloseQuery = [&](bool&) { ++asked; };
  form.show();
  SendMessageW(hwndOf(form), WM_CLOSE, 0, 0);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(form.visible());
  EXPECT_FALSE(IsWindowVisible(hwndOf(form)));
}

TEST_F(InterfaceTest, ANoActivateFormTakesAClickAndLeavesTheFocusWhereTheUserTypes) {
  TypingTarget target;
  settle();
  Form bar("Bar", u"TTestBar", ws_ex::kTopmost | ws_ex::kToolWindow | ws_ex::kNoActivate);
  bar.setBounds({300, 10, 200, 40});
  auto& button = bar.add<Button>("Switch");
  button.setBounds({10, 5, 100, 30});
  button.setCaption(u"English");
  int clicks = 0;
  button.onClick = [&] { ++clicks; };
  bar.show();
  settle();
  const HWND buttonWindow = GetWindow(hwndOf(bar), GW_CHILD);
  ASSERT_NE(buttonWindow, nullptr);
  EXPECT_EQ(SendMessageW(buttonWindow, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(hwndOf(bar)),
                         MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
            MA_NOACTIVATE);
  clickAt(buttonWindow, centreOf(buttonWindow));
  ASSERT_TRUE(pumpUntil([&] { return clicks > 0; }));
  settle(std::chrono::milliseconds(100));
  EXPECT_EQ(clicks, 1) << "one click, one event";
  EXPECT_EQ(GetForegroundWindow(), target.window());
}

TEST_F(InterfaceTest, AFormAWorkerShowsIsDrawnOnTheGuiThread) {
  Form form("Shown by a worker", u"TTestSuggest", ws_ex::kNoActivate | ws_ex::kTopmost);
  form.setBounds({20, 20, 120, 80});
  std::thread worker([&] { form.show(); });
  // The worker's calls on the window wait for this thread's loop.
  const bool drawn = pumpUntil([&] { return interface_.peerOf(form) != nullptr; });
  worker.join();
  ASSERT_TRUE(drawn);
  EXPECT_TRUE(IsWindowVisible(hwndOf(form)));
}

TEST_F(InterfaceTest, AModalLoopKeepsTakingTheThreadsWindowMessages) {
  Form dialog("Modal");
  dialog.setBounds({50, 50, 200, 100});
  // A system timer is a window message: it arrives only while the loop
  // dispatches them, as the keyboard hook's calls do.
  modal = &dialog;
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, &endModal);
  EXPECT_EQ(dialog.showModal(), mr::kOk);
  KillTimer(nullptr, timer);
  EXPECT_FALSE(IsWindowVisible(hwndOf(dialog)));
}

}  // namespace
}  // namespace sulip::toolkit::win32

namespace sulip::toolkit::win32 {
namespace {

// As the bar's switch does: the pointer's arrival makes the form
// no-activate and its departure takes that back; a click of the real
// mouse must still reach the button once.
TEST_F(InterfaceTest, AClickFromTheMouseReachesAButtonWhoseHoverChangesTheFormsStyle) {
  Form bar("Bar", u"TTestHoverBar", platform::ws_ex::kTopmost | platform::ws_ex::kToolWindow);
  bar.setBounds({500, 0, 200, 30});
  auto& button = bar.add<Button>("Switch");
  button.setBounds({30, 0, 8, 30});
  int clicks = 0;
  button.onClick = [&] { ++clicks; };
  button.onMouseEnter = [&] { bar.addExStyle(platform::ws_ex::kNoActivate); };
  button.onMouseLeave = [&] { bar.removeExStyle(platform::ws_ex::kNoActivate); };
  bar.show();
  settle();
  SetCursorPos(534, 15);
  settle(std::chrono::milliseconds(500));
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof(INPUT));
  pumpUntil([&] { return clicks > 0; }, std::chrono::seconds(3));
  settle(std::chrono::milliseconds(200));
  EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceTest, TheWindowManagersMessagesReachTheForm) {
  Form form("Framed", u"TTestFramed");
  form.setBounds({10, 10, 100, 60});
  form.show();
  struct Case {
    UINT message;
    bool handled;
  };
  const Case cases[] = {
      {WM_DWMCOMPOSITIONCHANGED, true},
      {WM_DWMNCRENDERINGCHANGED, true},
      {WM_DWMCOMPOSITIONCHANGED, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::uint32_t> seen;
    form.onSystemMessage = [&](std::uint32_t message) {
      seen.push_back(message);
      return c.handled;
    };
    const LRESULT result = SendMessageW(hwndOf(form), c.message, c.message == WM_DWMNCRENDERINGCHANGED, 0);
    EXPECT_EQ(seen, std::vector<std::uint32_t>{c.message});
    if (c.handled) EXPECT_EQ(result, 0);
  }
}

TEST_F(InterfaceTest, AFormsShadowIsItsWindowClasssDropShadow) {
  Form form("Shadowed", u"TTestShadowed", ws_ex::kToolWindow | ws_ex::kNoActivate);
  form.setBounds({10, 10, 100, 60});
  form.show();
  for (const bool shadow : {true, false, true}) {
    form.setShadow(shadow);
    EXPECT_EQ((GetClassLongPtrW(hwndOf(form), GCL_STYLE) & CS_DROPSHADOW) != 0, shadow) << shadow;
  }
}

}  // namespace
}  // namespace sulip::toolkit::win32

#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../win32/Win32TestSupport.h"
#include "InterfaceFixture.h"
#include "platform/Services.h"
#include "platform/Windows.h"
#include "toolkit/Controls.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Form.h"
#include "toolkit/win32/FormPeer.h"
#include "toolkit/win32/Styles.h"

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

BOOL CALLBACK addWindow(HWND window, LPARAM windows) {
  reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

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
  EXPECT_EQ(rect.bottom - rect.top, MulDiv(120, static_cast<int>(dpiOf(nullptr)), 96)) << "laid out at 96 DPI";

  form.setBounds({70, 80, 220, 130});
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 70);
  EXPECT_EQ(rect.right - rect.left, 220);

  form.hide();
  EXPECT_FALSE(IsWindowVisible(window));
}

// A form is drawn, its controls too, as it comes up: the program may go
// busy before its loop runs again (the splash stands while the dictionary
// loads), and whatever was left to draw would stay a hole on the screen.
TEST_F(InterfaceTest, AFormIsDrawnWithItsControlsAsItComesUpBeforeTheLoopRuns) {
  struct Case {
    const char* name;
    bool shownBefore;  // shown, drawn and hidden once already
  };
  for (const Case& c : {Case{"first showing", false}, Case{"shown again", true}}) {
    SCOPED_TRACE(c.name);
    Form form("Drawn", u"TTestDrawn", ws_ex::kToolWindow);
    form.setBounds({40, 50, 240, 120});
    auto& panel = form.add<Panel>("Back");
    panel.setBounds({0, 0, 240, 120});
    auto& label = panel.add<Label>("Name");
    label.setBounds({10, 10, 120, 24});
    label.setCaption(u"Sulip");
    if (c.shownBefore) {
      form.show();
      settle();
      form.hide();
      label.setCaption(u"Sulip again");
    }
    form.show();
    std::vector<HWND> windows{hwndOf(form)};
    EnumChildWindows(hwndOf(form), &addWindow, reinterpret_cast<LPARAM>(&windows));
    EXPECT_EQ(windows.size(), 3u);
    for (const HWND window : windows) EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE)) << "left to draw";
  }
}

// A form first shown at a scale other than its window's DPI changes as its
// peer is made (at any DPI but 96 every form does): still one peer takes
// the window over, and the window's messages reach it.
TEST_F(InterfaceTest, AFormWhoseScaleChangesAsItIsFirstShownGetsOnePeer) {
  Form form("Rescaled", u"TTestRescaled");
  form.setBounds({40, 50, 200, 120});
  form.setScalePercent(MulDiv(static_cast<int>(dpiOf(nullptr)), 100, 96) + 25);
  form.show();
  FormPeer* peer = interface_.peerOf(form);
  ASSERT_NE(peer, nullptr);
  EXPECT_EQ(Peer::of(hwndOf(form)), peer);
  EXPECT_EQ(form.scalePercent(), MulDiv(static_cast<int>(dpiOf(nullptr)), 100, 96));
  // A message the peer leaves to the window's own procedure, then one it takes.
  SendMessageW(hwndOf(form), WM_NULL, 0, 0);
  SendMessageW(hwndOf(form), WM_CLOSE, 0, 0);
  EXPECT_FALSE(form.visible());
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

// What the shell does with files let go over a window: it hands them to
// the window only when it accepts dropped files (WS_EX_ACCEPTFILES), as a
// WM_DROPFILES with the names. False when the window refuses them.
bool dropFile(HWND window, const std::wstring& name) {
  if ((GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) == 0) return false;
  // The names follow the header, each ended by a zero, the list by another.
  const std::size_t bytes = sizeof(DROPFILES) + (name.size() + 2) * sizeof(wchar_t);
  const HGLOBAL memory = GlobalAlloc(GHND, bytes);
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  std::copy(name.begin(), name.end(), reinterpret_cast<wchar_t*>(header + 1));
  GlobalUnlock(memory);
  SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
  return true;
}

// The bar's hover changes its style while it fades and takes dropped
// layouts: each change leaves the fade's layering and the drop
// registration on the window.
TEST_F(InterfaceTest, AStyleChangeKeepsTheFormLayeredAndTakingDroppedFiles) {
  struct Change {
    const char* name;
    std::function<void(Form&)> apply;
  };
  const std::vector<Change> changes = {
      {"add no-activate", [](Form& f) { f.addExStyle(ws_ex::kNoActivate); }},
      {"remove no-activate", [](Form& f) { f.removeExStyle(ws_ex::kNoActivate); }},
      {"add no-activate again", [](Form& f) { f.addExStyle(ws_ex::kNoActivate); }},
      {"a whole new style", [](Form& f) { f.setExStyle(ws_ex::kTopmost | ws_ex::kToolWindow); }},
  };
  Form bar("Bar", u"TTestDropBar", ws_ex::kTopmost | ws_ex::kToolWindow);
  bar.setBounds({300, 10, 200, 40});
  std::vector<std::filesystem::path> dropped;
  bar.onDropFiles = [&](const std::vector<std::filesystem::path>& files) { dropped = files; };
  bar.setAcceptFiles(true);
  bar.setAlphaBlend(true);
  bar.setAlphaBlendValue(200);
  bar.show();
  const HWND window = hwndOf(bar);
  for (const Change& change : changes) {
    change.apply(bar);
    settle(std::chrono::milliseconds(50));
    EXPECT_NE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED, 0) << change.name;
    BYTE alpha = 0;
    DWORD flags = 0;
    EXPECT_TRUE(GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) && alpha == 200) << change.name;
    dropped.clear();
    EXPECT_TRUE(dropFile(window, L"C:\\layouts\\Probhat.skbl")) << change.name << ": the window refuses drops";
    ASSERT_EQ(dropped.size(), 1u) << change.name;
    EXPECT_EQ(dropped[0], std::filesystem::path(L"C:\\layouts\\Probhat.skbl")) << change.name;
  }
}

// Closing the window asks the form, which hides. Closed by the user (the
// frame's close button, Alt+F4), a box its closing shows is one the user
// asked for; closed at another program's request (WM_CLOSE, as a task
// manager sends it), a report.
TEST_F(InterfaceTest, ClosingTheWindowAsksTheFormWhichHides) {
  // Boxes that note where each would stand, and answer at once.
  struct NotedBoxes final : platform::MessageBoxes {
    std::vector<Placement> shown;
    int present(std::u16string_view, std::u16string_view, unsigned, const Placement& placement) override {
      shown.push_back(placement);
      return platform::mb::kAnswerOk;
    }
  } boxes;
  platform::Services services = platform::services();
  services.messageBoxes = &boxes;
  const platform::Services previous = platform::install(services);
  const struct Case {
    const char* name;
    UINT message;
    WPARAM wParam;
    bool asked;
  } cases[] = {{"by the user", WM_SYSCOMMAND, SC_CLOSE, true}, {"by another program", WM_CLOSE, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form form("Closing");
    form.setBounds({10, 10, 100, 60});
    int asked = 0;
    form.onCloseQuery = [&](bool&) { ++asked; };
    std::size_t shownAtOnce = 0;
    form.onClose = [&](Form::CloseAction&) {
      showMessageBox(u"The settings could not be saved.", u"Sulip", platform::mb::kIconError);
      shownAtOnce = boxes.shown.size();
    };
    boxes.shown.clear();
    form.show();
    SendMessageW(hwndOf(form), c.message, c.wParam, 0);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(form.visible());
    EXPECT_FALSE(IsWindowVisible(hwndOf(form)));
    EXPECT_EQ(shownAtOnce, c.asked ? 1u : 0u);
    settle(std::chrono::milliseconds(50));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].background, !c.asked);
  }
  platform::install(previous);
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

// The splash, the bar and the suggestion list stand beside the program the
// user types in and never keep its keys: shown, they leave them there; a
// click on them and a window manager focusing them (it asks as a click
// would) are declined; a drag of the bar's handle leaves them too; and
// activated all the same, as the system activates the next window when a
// box or window of the program goes, they hand the keys back. (Under Wine
// a click that activated the bar left it the X display's keys for good.)
TEST_F(InterfaceTest, FormsBesideTheProgramInFrontNeverKeepItsKeys) {
  platform::win32::testing::OtherProgram notepad;
  ASSERT_NE(notepad.window(), nullptr) << "notepad did not start";
  // Notepad stands beside the forms, not under them: a press there would
  // otherwise reach its frame (and start a move of its own that keeps the
  // mouse) whenever it raised itself over the form as it took the keys back.
  SetWindowPos(notepad.window(), nullptr, 0, 200, 560, 400, SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(notepad.toFront());
  struct Case {
    const char* name;
    std::uint32_t exStyle;
    bool takesNoKeys;
    bool dragged;  // by a handle, as the bar is
  };
  const Case cases[] = {
      {"the bar", ws_ex::kTopmost | ws_ex::kToolWindow, true, true},
      {"the splash", ws_ex::kToolWindow, true, false},
      {"the suggestion list", ws_ex::kTopmost | ws_ex::kToolWindow | ws_ex::kNoActivate, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(notepad.toFront());
    Form form("Beside", u"TTestBeside", c.exStyle);
    form.setTakesNoKeys(c.takesNoKeys);
    form.setBounds({600, 10, 200, 40});
    form.show();
    settle();
    const HWND window = hwndOf(form);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(GetForegroundWindow(), notepad.window()) << "shown, it took the keys";

    EXPECT_EQ(SendMessageW(window, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(window),
                           MAKELPARAM(HTCAPTION, WM_LBUTTONDOWN)),
              MA_NOACTIVATE);

    SetForegroundWindow(window);
    EXPECT_TRUE(pumpUntil([&] { return GetForegroundWindow() == notepad.window(); }))
        << "activated by no click, it kept the keys";

    RECT rect{};
    GetWindowRect(window, &rect);
    const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ASSERT_EQ(GetAncestor(WindowFromPoint(centre), GA_ROOT), window) << "the clicks would go to another window";
    platform::win32::testing::movePointerTo(centre);
    platform::win32::testing::clickLeftButton();
    settle(std::chrono::milliseconds(500));
    EXPECT_EQ(GetForegroundWindow(), notepad.window()) << "a click took the keys";

    if (c.dragged) {
      platform::win32::testing::pressLeftButton();
      settle(std::chrono::milliseconds(200));
      bool released = false;
      interface_.peerOf(form)->moveWhileHeld([&] { released = true; });
      platform::win32::testing::releaseLeftButton();
      EXPECT_TRUE(pumpUntil([&] { return released; })) << "the drag did not end with the button";
      EXPECT_EQ(GetForegroundWindow(), notepad.window()) << "a drag took the keys";
    }
    form.hide();
  }
  platform::win32::testing::movePointerTo({0, 0});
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
  RECT switchRect{};
  GetWindowRect(GetWindow(hwndOf(bar), GW_CHILD), &switchRect);
  SetCursorPos((switchRect.left + switchRect.right) / 2, (switchRect.top + switchRect.bottom) / 2);
  settle(std::chrono::milliseconds(500));
  platform::win32::testing::clickLeftButton();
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

namespace sulip::toolkit::win32 {
namespace {

// The real pointer, moved to a point of the screen.
void pointerTo(POINT at) { SetCursorPos(at.x, at.y); }

// The bar's shape: two buttons that fill its height and a stretch of the
// form's own background beside them.
struct HoverBar {
  explicit HoverBar(const char* name) : form(name, u"TTestHoverBar", ws_ex::kTopmost | ws_ex::kToolWindow) {
    form.setBounds({300, 300, 300, 40});
    first.setBounds({0, 0, 100, 40});
    second.setBounds({100, 0, 100, 40});
    form.onMouseEnter = [this] { ++enters; };
    form.onMouseLeave = [this] { ++leaves; };
  }
  Form form;
  Button& first = form.add<Button>("First");
  Button& second = form.add<Button>("Second");
  int enters = 0;
  int leaves = 0;
};

// Where the pointer goes, in the screen: outside the bar, over each of its
// buttons, over its own background.
constexpr POINT kOutside{450, 500}, kFirst{350, 320}, kSecond{450, 320}, kBackground{550, 320};

// One step of the pointer, and how often the form has heard it enter and
// leave once it is there.
struct PointerStep {
  POINT at;
  int enters;
  int leaves;
};

struct PointerPath {
  const char* name;
  std::vector<PointerStep> steps;  // from kOutside
};

// The form hears the pointer come over it, and go once it is over neither
// the form nor any of its controls: moving between them is no departure.
TEST_F(InterfaceTest, TheFormHearsThePointerEnterAndLeaveItWhereverOnItThePointerIs) {
  const std::vector<PointerPath> paths = {
      {"over the background and away", {{kBackground, 1, 0}, {kOutside, 1, 1}}},
      {"onto a button and away", {{kFirst, 1, 0}, {kOutside, 1, 1}}},
      {"button to button to background and away",
       {{kFirst, 1, 0}, {kSecond, 1, 0}, {kBackground, 1, 0}, {kOutside, 1, 1}}},
      {"background to a button and back", {{kBackground, 1, 0}, {kSecond, 1, 0}, {kBackground, 1, 0}}},
      {"in and out twice", {{kBackground, 1, 0}, {kOutside, 1, 1}, {kSecond, 2, 1}, {kOutside, 2, 2}}},
  };
  for (const PointerPath& p : paths) {
    HoverBar bar(p.name);
    pointerTo(kOutside);
    bar.form.show();
    settle();
    for (std::size_t i = 0; i < p.steps.size(); ++i) {
      const PointerStep& step = p.steps[i];
      pointerTo(step.at);
      // A hand's pointer passes each point once. Under Wine the motion of a
      // jump can reach the window after the next jump has been made, and
      // take the pointer back for a moment; each jump is let arrive before
      // the next, as a hand's moves do.
      settle(std::chrono::milliseconds(250));
      // The system may look for the departure only now and then.
      pumpUntil([&] { return bar.enters == step.enters && bar.leaves == step.leaves; }, std::chrono::seconds(3));
      EXPECT_EQ(bar.enters, step.enters) << p.name << ", step " << i;
      EXPECT_EQ(bar.leaves, step.leaves) << p.name << ", step " << i;
    }
    // Nothing more comes while the pointer rests.
    settle(std::chrono::milliseconds(600));
    EXPECT_EQ(bar.enters, p.steps.back().enters) << p.name;
    EXPECT_EQ(bar.leaves, p.steps.back().leaves) << p.name;
    bar.form.hide();
  }
  pointerTo(kOutside);
}

// What the mouse sends a window for each button: its press, its release
// and its flag among the held buttons.
struct MouseButtonMessages {
  const char* name;
  UINT down;
  UINT up;
  WPARAM held;
};

// A press of any button on the bar's handle moves the bar while that
// button is held; once let go the bar stays where it was left. The
// mouse's messages are posted: under Wine the pointer sends no moves while
// a button is held by SendInput.
TEST_F(InterfaceTest, TheFormFollowsThePointerWhileTheButtonPressedOnItsHandleIsHeld) {
  const std::vector<MouseButtonMessages> buttons = {{"left", WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON},
                                                    {"right", WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON},
                                                    {"middle", WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON}};
  for (const MouseButtonMessages& button : buttons) {
    Form bar(button.name, u"TTestDragBar", ws_ex::kTopmost | ws_ex::kToolWindow);
    bar.setBounds({300, 400, 300, 40});
    auto& handle = bar.add<Button>("Drag");
    handle.setBounds({0, 0, 40, 40});
    int released = 0;
    handle.onMouseDown = [&](MouseButton, unsigned, std::int32_t, std::int32_t) {
      interface_.peerOf(bar)->moveWhileHeld([&released] { ++released; });
    };
    bar.show();
    SetCursorPos(320, 420);
    settle(std::chrono::milliseconds(100));
    const HWND form = hwndOf(bar);
    // Each point in the form's client coordinates at the time it is sent.
    const auto send = [&](UINT message, WPARAM held, POINT client) {
      PostMessageW(message == button.down ? GetWindow(form, GW_CHILD) : form, message, held,
                   MAKELPARAM(client.x, client.y));
      settle(std::chrono::milliseconds(50));
    };
    send(button.down, button.held, {20, 20});
    send(WM_MOUSEMOVE, button.held, {70, 50});
    EXPECT_EQ(bar.bounds().left, 350) << button.name << ": the bar follows the held button";
    EXPECT_EQ(bar.bounds().top, 430) << button.name;
    send(button.up, 0, {20, 20});
    send(WM_MOUSEMOVE, 0, {70, 50});
    EXPECT_EQ(bar.bounds().left, 350) << button.name << ": the bar stays where it was let go";
    EXPECT_EQ(released, 1) << button.name;
    if (GetCapture() == form) ReleaseCapture();
    bar.hide();
  }
}

}  // namespace
}  // namespace sulip::toolkit::win32

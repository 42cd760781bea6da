// Forms: the desktop window behind each, closing, the modal loop, z-order
// and dropped files.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/Screen.h"
#include "toolkit/SingleForm.h"
#include "toolkit/StringGrid.h"
#include "toolkit/Timer.h"

namespace sulip::toolkit {
namespace {

namespace ws_ex = platform::ws_ex;
namespace swp = platform::swp;

// Members are built in declaration order, so the simulated desktop exists before the application
// and outlives it.
class FormTest : public ::testing::Test {
 protected:
  platform::SimulatedDesktop desktop;
  Application app;
};

TEST_F(FormTest, EachFormHasADesktopWindowWithItsClassAndStyles) {
  // Arguments are the name, the window class, the extended styles and the owner; the desktop owner
  // makes the window owned by the desktop window.
  Form form("bar", u"TSulipDirectHWND", ws_ex::kTopmost | ws_ex::kToolWindow, Form::Owner::desktop);
  ASSERT_NE(form.handle(), 0u);
  EXPECT_EQ(screen().formOf(form.handle()), &form);
  const auto window = desktop.windows().window(form.handle());
  ASSERT_TRUE(window.has_value());
  EXPECT_EQ(window->className, u"TSulipDirectHWND");
  EXPECT_EQ(window->exStyle, ws_ex::kTopmost | ws_ex::kToolWindow);
  EXPECT_EQ(window->owner, desktop.windows().desktopWindow());
  EXPECT_FALSE(window->visible) << "forms start hidden";

  form.addExStyle(ws_ex::kNoActivate);
  form.setBounds({10, 20, 300, 40});
  form.setCaption(u"Sulip");
  const auto changed = desktop.windows().window(form.handle());
  EXPECT_EQ(changed->exStyle, ws_ex::kTopmost | ws_ex::kToolWindow | ws_ex::kNoActivate);
  // Bounds are left, top, width and height, while the window rect is left, top, right and bottom:
  // 10 + 300 = 310 and 20 + 40 = 60.
  EXPECT_EQ(changed->rect, (platform::Rect{10, 20, 310, 60}));
  EXPECT_EQ(changed->title, u"Sulip");
}

// The drawing side keeps bits of its own on the form's window (the layered
// fade, the drop registration); a style change of the form touches only
// the bits it names.
TEST_F(FormTest, AStyleChangeLeavesTheWindowsOtherBitsAlone) {
  constexpr std::uint32_t kAcceptFiles = 0x00000010;  // WS_EX_ACCEPTFILES
  constexpr std::uint32_t kDrawingSides = ws_ex::kLayered | kAcceptFiles;
  struct Case {
    const char* change;
    std::function<void(Form&)> apply;
    std::uint32_t formStyle;
  };
  const std::vector<Case> cases = {
      {"add no-activate", [](Form& f) { f.addExStyle(ws_ex::kNoActivate); },
       ws_ex::kTopmost | ws_ex::kToolWindow | ws_ex::kNoActivate},
      {"remove no-activate", [](Form& f) { f.removeExStyle(ws_ex::kNoActivate); }, ws_ex::kTopmost | ws_ex::kToolWindow},
      {"remove topmost", [](Form& f) { f.removeExStyle(ws_ex::kTopmost); }, ws_ex::kToolWindow},
      {"set a whole new style", [](Form& f) { f.setExStyle(ws_ex::kAppWindow | ws_ex::kNoActivate); },
       ws_ex::kAppWindow | ws_ex::kNoActivate},
      {"set none", [](Form& f) { f.setExStyle(0); }, 0},
  };
  Form bar("bar", u"TSulipDirectHWND", ws_ex::kTopmost | ws_ex::kToolWindow);
  platform::Windows& windows = *platform::services().windows;
  // The layered and accept-files bits are set straight on the window, without going through the
  // form, as the drawing side would.
  windows.setExStyle(bar.handle(), windows.exStyle(bar.handle()) | kDrawingSides);
  // The cases run in order on the same bar, so each starts from the style the one before left.
  for (const Case& c : cases) {
    c.apply(bar);
    EXPECT_EQ(bar.exStyle(), c.formStyle) << c.change;
    // A form's style change touches only its own bits; the drawing side's bits stay set on the
    // window through every case, even setExStyle(0).
    EXPECT_EQ(windows.exStyle(bar.handle()), c.formStyle | kDrawingSides) << c.change;
  }
}

TEST_F(FormTest, ShowingANeverActivatedFormOrClickingItLeavesTheForegroundAlone) {
  const platform::WindowHandle editor = desktop.application().handle();
  Form suggestion("s", u"TwndSuggest", ws_ex::kNoActivate | ws_ex::kTopmost);
  Form settings("w", u"TwndSettings", ws_ex::kAppWindow);
  platform::Windows& windows = *platform::services().windows;

  suggestion.show();
  // A no-activate form leaves the editor in front, both when shown and when clicked.
  EXPECT_EQ(windows.foregroundWindow(), editor);
  EXPECT_TRUE(desktop.windows().click(suggestion.handle()));
  EXPECT_EQ(windows.foregroundWindow(), editor);

  settings.show();
  // A normal application window takes the foreground when shown, and clicks move the foreground
  // among other windows as usual.
  EXPECT_EQ(windows.foregroundWindow(), settings.handle());
  const platform::WindowHandle other =
      desktop.windows().addApplicationWindow(u"Chrome", u"Mail", {0, 0, 500, 500});
  desktop.windows().click(other);
  EXPECT_EQ(windows.foregroundWindow(), other);
  desktop.windows().click(editor);
  EXPECT_EQ(windows.foregroundWindow(), editor);
}

// The splash and the bar stand beside the application the user types in:
// shown, they leave it the keys (what a click does is the window system's,
// shown by the peers' tests).
TEST_F(FormTest, AFormThatTakesNoKeysShowsWithoutTakingThem) {
  const platform::WindowHandle editor = desktop.application().handle();
  Form bar("bar", u"TSulipDirectHWND", ws_ex::kTopmost | ws_ex::kToolWindow);
  bar.setTakesNoKeys(true);
  platform::Windows& windows = *platform::services().windows;

  bar.show();
  EXPECT_TRUE(desktop.windows().isWindowVisible(bar.handle()));
  EXPECT_EQ(windows.foregroundWindow(), editor);
  // Taking no keys changes how the form is shown, not its styles: no no-activate bit is added.
  EXPECT_EQ(bar.exStyle(), ws_ex::kTopmost | ws_ex::kToolWindow) << "its window keeps the styles it was made with";
}

TEST_F(FormTest, ZOrderCallsAreRecordedAndTopmostStaysAboveNormalWindows) {
  Form form("s", u"TwndSuggest", ws_ex::kNoActivate);
  form.keepOnTop();
  form.bringToFront();
  const unsigned still = swp::kNoSize | swp::kNoMove | swp::kNoActivate;
  EXPECT_EQ(form.windowPosCalls(), (std::vector<Form::WindowPosCall>{{swp::kTopmost, 0, 0, 0, 0, still},
                                                                     {swp::kTop, 0, 0, 0, 0, still}}));
  EXPECT_EQ(still, 0x13u);
  EXPECT_EQ(form.bounds(), Bounds{}) << "neither call moves or sizes";
  const platform::WindowHandle other = desktop.windows().addApplicationWindow(u"X", u"x", {});
  desktop.windows().setForegroundWindow(other);
  // The topmost form stays first in z-order even after another window is brought to the
  // foreground.
  EXPECT_EQ(desktop.windows().zOrder().front(), form.handle());
}

TEST_F(FormTest, ClosingAsksThenHidesUnlessTheHandlerKeepsItOpen) {
  Form form("f");
  form.show();
  bool allow = false;
  Form::CloseAction chosen = Form::CloseAction::hide;
  form.onCloseQuery = [&](bool& canClose) { canClose = allow; };
  form.onClose = [&](Form::CloseAction& action) { action = chosen; };
  // With canClose false, the form stays shown.
  form.close();
  EXPECT_TRUE(form.visible()) << "refused by onCloseQuery";
  allow = true;
  chosen = Form::CloseAction::none;
  form.close();
  EXPECT_TRUE(form.visible()) << "kept open by onClose";
  // Even the free action only hides the form here.
  chosen = Form::CloseAction::free;
  form.close();
  EXPECT_FALSE(form.visible()) << "closing hides; the form lives on";
}

TEST_F(FormTest, ModalLoopEndsOnCloseOnAResultOrOnTermination) {
  struct Case {
    const char* what;
    std::function<void(Form&)> during;
    int expected;
    bool terminated;
  };
  // The termination case must come last: it leaves the application terminated, and later showModal
  // calls see that.
  const std::vector<Case> cases{
      {"closed", [](Form& f) { f.close(); }, mr::kCancel, false},
      {"result set", [](Form& f) { f.setModalResult(mr::kOk); }, mr::kOk, false},
      {"button with a result", [](Form& f) { f.findAs<Button>("ok")->click(); }, mr::kYes, false},
      {"termination requested", [&](Form&) { app.terminate(); }, mr::kCancel, true},
  };
  for (const Case& c : cases) {
    Form form("dialog");
    form.add<Button>("ok").setModalResult(mr::kYes);
    // Posted work runs inside showModal's loop, so each case acts while the form is modal.
    app.post([&] { c.during(form); });
    EXPECT_EQ(form.showModal(), c.expected) << c.what;
    EXPECT_FALSE(form.visible()) << c.what;
    EXPECT_FALSE(form.modal()) << c.what;
    EXPECT_EQ(app.terminated(), c.terminated) << c.what;
  }
  Form late("late");
  EXPECT_EQ(late.showModal(), mr::kCancel) << "a terminated application shows no modal form";
}

TEST_F(FormTest, ATerminateRequestEndsTheModalLoopWithoutWaitingForItsTimer) {
  Form splash("starter");
  Timer init("init", 5000, true);
  bool ticked = false;
  init.onTimer = [&] {
    ticked = true;
    splash.close();
  };
  app.terminate();  // pending before the splash is shown
  EXPECT_EQ(splash.showModal(), mr::kCancel);
  // The loop ends on the pending request before the 5000 ms timer can fire.
  EXPECT_FALSE(ticked);
}

TEST_F(FormTest, ATimerClosesAModalFormOnTheManualClock) {
  Form splash("starter");
  Timer init("init", 2000, true);
  init.onTimer = [&] {
    init.setEnabled(false);
    splash.close();
  };
  // The clock is advanced from inside the modal loop, so the 2000 ms timer comes due there and
  // closes the splash.
  app.post([&] { desktop.clock().advance(2000); });
  EXPECT_EQ(splash.showModal(), mr::kCancel);
  EXPECT_FALSE(init.enabled());
}

TEST_F(FormTest, AHandlerThatThrowsShowsTheErrorBoxAndTheModalLoopGoesOn) {
  Form form("f");
  Button& button = form.add<Button>("b");
  button.onClick = [] { throw std::runtime_error("broken handler"); };
  // Both tasks are queued before showModal; the first throws, its message becomes the box's text,
  // and the loop goes on to the second task, which closes the form.
  app.post([&] { button.click(); });
  app.post([&] { form.close(); });
  EXPECT_EQ(form.showModal(), mr::kCancel);
  ASSERT_EQ(desktop.messageBoxes().log().size(), 1u);
  EXPECT_EQ(desktop.messageBoxes().log()[0].text, u"broken handler");
}

TEST_F(FormTest, DroppedFilesReachOnlyAFormThatAcceptsThem) {
  Form bar("bar");
  std::vector<std::filesystem::path> got;
  bar.onDropFiles = [&](const std::vector<std::filesystem::path>& files) { got = files; };
  // Without setAcceptFiles, the drop is ignored.
  bar.dropFiles({"/tmp/a.json"});
  EXPECT_TRUE(got.empty());
  bar.setAcceptFiles(true);
  bar.dropFiles({"/tmp/a.json", "/tmp/b.json"});
  EXPECT_EQ(got, (std::vector<std::filesystem::path>{"/tmp/a.json", "/tmp/b.json"}));
}

TEST_F(FormTest, ScalingAndMinimumSize) {
  Form form("f");
  form.setScalePercent(150);
  EXPECT_EQ(form.scaleInt(100), 150);
  // 7 × 150 / 100 = 10.5 comes out as 10.
  EXPECT_EQ(form.scaleInt(7), 10);
  form.setMinSize(120, 0);
  form.setWidth(50);
  // The minimum width of 120 overrides the requested 50.
  EXPECT_EQ(form.width(), 120);
}

// A window met on a screen of another DPI: its controls grow with their
// text, and the form's handlers hear the change before and after.
TEST_F(FormTest, ANewScaleScalesTheFormsSizeAndEveryControlInsideIt) {
  struct Case {
    std::int32_t percent;
    Bounds form, panel, button;
    Margins margins;
  };
  // Worked at 125%: the form keeps left 30 and top 40, and its width 201 × 1.25 = 251.25 rounds to
  // 251. The panel's right edge 191 scales to 238.75, giving 239, and its left 12.5 gives 13, so
  // its width is 226. Halves round up, as the margins' 3 × 1.5 = 4.5 giving 5 shows.
  const Case cases[] = {
      // The form keeps its place; a control's edges are scaled, rounded.
      {100, {30, 40, 201, 101}, {10, 10, 181, 50}, {5, 5, 71, 25}, {3, 3, 3, 3}},
      {125, {30, 40, 251, 126}, {13, 13, 226, 62}, {6, 6, 89, 32}, {4, 4, 4, 4}},
      {150, {30, 40, 302, 152}, {15, 15, 272, 75}, {8, 8, 106, 37}, {5, 5, 5, 5}},
      {200, {30, 40, 402, 202}, {20, 20, 362, 100}, {10, 10, 142, 50}, {6, 6, 6, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    Form form("scaled");
    form.setBounds({30, 40, 201, 101});
    auto& panel = form.add<Panel>("panel");
    panel.setBounds({10, 10, 181, 50});
    auto& button = panel.add<Button>("button");
    button.setBounds({5, 5, 71, 25});
    button.setMargins({3, 3, 3, 3});
    std::vector<std::string> heard;
    form.onBeforeChangeScale = [&] { heard.push_back("before " + std::to_string(form.width())); };
    form.onChangeScale = [&] { heard.push_back("after " + std::to_string(form.width())); };

    auto& grid = form.add<StringGrid>("grid");
    grid.setDefaultRowHeight(24);
    grid.setDefaultColWidth(64);

    form.setScalePercent(c.percent);
    EXPECT_EQ(form.bounds(), c.form);
    // The grid's default sizes scale with integer division, for example 125 × 24 / 100 = 30.
    EXPECT_EQ(grid.defaultRowHeight(), c.percent * 24 / 100);
    EXPECT_EQ(grid.defaultColWidth(), c.percent * 64 / 100);
    EXPECT_EQ(panel.bounds(), c.panel);
    EXPECT_EQ(button.bounds(), c.button);
    EXPECT_EQ(button.margins(), c.margins);
    // At 100% nothing changes and neither handler fires; otherwise the before handler sees the old
    // width 201 and the after handler sees the new one.
    const std::vector<std::string> expected =
        c.percent == 100 ? std::vector<std::string>{}
                         : std::vector<std::string>{"before 201", "after " + std::to_string(c.form.width)};
    EXPECT_EQ(heard, expected);
  }
}

// Shown, and at a new scale, a form stands wholly inside the work area of
// the display it is on, moved as little as needed; a form that places
// itself is left where it is put.
TEST_F(FormTest, ShowingAndANewScaleMoveTheFormIntoItsWorkArea) {
  platform::SimulatedWindows& windows = desktop.windows();
  // A 1366 × 768 screen whose work area stops at 728, beside a second display that spans
  // 1366..3286 by 0..1040.
  windows.setScreenSize({1366, 768});
  windows.setWorkArea(platform::Rect{0, 0, 1366, 728});
  windows.setOtherDisplays({{1366, 0, 3286, 1040}});
  struct Case {
    const char* what;
    bool kept;
    Bounds design, shown, scaled;
  };
  // Worked: past the bottom right, the right edge 1100 + 300 = 1400 passes 1366, so left becomes
  // 1066, and the bottom 800 passes 728, so top becomes 528; at 450 × 300 the same pulls give 916
  // and 428. A form too big for its work area is pinned at 0, 0 and keeps its size.
  const Case cases[] = {
      {"fits: kept", true, {100, 100, 300, 200}, {100, 100, 300, 200}, {100, 100, 450, 300}},
      {"past the bottom right", true, {1100, 600, 300, 200}, {1066, 528, 300, 200}, {916, 428, 450, 300}},
      {"above and left of the screen", true, {-50, -20, 300, 200}, {0, 0, 300, 200}, {0, 0, 450, 300}},
      {"on the second display", true, {3200, 900, 300, 200}, {2986, 840, 300, 200}, {2836, 740, 450, 300}},
      {"larger than the work area", true, {500, 100, 1000, 700}, {366, 28, 1000, 700}, {0, 0, 1500, 1050}},
      {"placing itself", false, {1200, 600, 300, 200}, {1200, 600, 300, 200}, {1200, 600, 450, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Form form("placed");
    // false means the form places itself, and none of this moving applies.
    form.setKeptInWorkArea(c.kept);
    form.setBounds(c.design);
    EXPECT_EQ(form.bounds(), c.design) << "the program's own place stands until the form is shown";
    form.show();
    EXPECT_EQ(form.bounds(), c.shown);
    // The new scale keeps the shown left and top, scales the size by 1.5, and then moves the form
    // back into its work area.
    form.setScalePercent(150);
    EXPECT_EQ(form.bounds(), c.scaled);
  }
}

TEST_F(FormTest, ALabelSizedToItsTextAfterANewScaleIsSizedAtThatScale) {
  Form form("scaled");
  auto& label = form.add<Label>("label");
  label.setCaption(u"Twelve chars");
  const Bounds atHundred = label.bounds();
  form.setScalePercent(200);
  // Changing the caption and back forces a re-measure, now at 200%, which doubles both dimensions.
  label.setCaption(u"Twelve chars!");
  label.setCaption(u"Twelve chars");
  EXPECT_EQ(label.width(), 2 * atHundred.width);
  EXPECT_EQ(label.height(), 2 * atHundred.height);
}

TEST(Forms, AdoptedFormsLiveUntilTheApplicationEnds) {
  platform::SimulatedDesktop desktop;
  const std::size_t before = screen().forms().size();
  // The optional lets the application be destroyed mid-test, while the desktop still lives.
  std::optional<Application> app;
  app.emplace();
  // createForm gives the form to the application, which keeps it alive.
  Form& kept = app->createForm<Form>("kept");
  const platform::WindowHandle handle = kept.handle();
  EXPECT_EQ(screen().forms().size(), before + 1);
  // Destroying the application destroys its adopted forms along with their windows.
  app.reset();
  EXPECT_EQ(screen().forms().size(), before);
  EXPECT_FALSE(desktop.windows().window(handle).has_value()) << "its window is destroyed with it";
}

}  // namespace
}  // namespace sulip::toolkit

namespace sulip::toolkit {
namespace {

// A stand-in for the drawing side's event loop: its own events are
// scripted functions; with none left it waits until woken.
class ScriptedHost : public EventLoopHost {
 public:
  std::deque<std::function<void()>> events;
  int waits = 0;

  // Each call dispatches at most one scripted event, front first; with none left it blocks for up
  // to limit until wakeUp is called, then clears the request so the next wait blocks again.
  void waitAndDispatch(std::chrono::milliseconds limit) override {
    ++waits;
    if (!events.empty()) {
      auto event = std::move(events.front());
      events.pop_front();
      event();
      return;
    }
    std::unique_lock lock(mutex_);
    woken_.wait_for(lock, limit, [&] { return wakeRequested_; });
    wakeRequested_ = false;
  }
  void wakeUp() override {
    // The lock pairs with the wait, so a wake from another thread is not lost between the flag
    // check and the wait.
    std::lock_guard lock(mutex_);
    wakeRequested_ = true;
    woken_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  bool wakeRequested_ = false;
};

TEST(EventLoopHost, TheHostsEventsAreHandledWhileAModalFormWaits) {
  platform::SimulatedDesktop desktop;
  Application app;
  ScriptedHost host;
  app.setEventLoopHost(&host);
  Form dialog("dialog");
  Button& ok = dialog.add<Button>("ok");
  ok.setModalResult(mr::kOk);
  std::vector<std::string> trace;
  host.events.push_back([&] { trace.push_back("drawn"); });
  host.events.push_back([&] { ok.click(); });  // the user's click
  EXPECT_EQ(dialog.showModal(), mr::kOk);
  // Only the drawing event is traced; the click ended the modal loop with the OK button's result.
  EXPECT_EQ(trace, std::vector<std::string>{"drawn"});
  // Each scripted event takes one wait, so there are at least two.
  EXPECT_GE(host.waits, 2);
  // The host is declared after the application, so it is destroyed first and must be detached
  // before then.
  app.setEventLoopHost(nullptr);
}

TEST(EventLoopHost, AWorkersMessageWakesTheWaitingHost) {
  platform::SimulatedDesktop desktop;
  Application app;
  ScriptedHost host;
  app.setEventLoopHost(&host);
  // The worker posts the terminate from another thread while run waits in the host.
  std::thread worker([&] { app.post([&] { app.terminate(); }); });
  app.run();  // the host waits until the worker's message wakes it
  worker.join();
  EXPECT_TRUE(app.terminated());
  app.setEventLoopHost(nullptr);
}

}  // namespace
}  // namespace sulip::toolkit

namespace sulip::toolkit {
namespace {

TEST(SingleForm, OpensOneWindowUntilItsCloseHandlerEmptiesThePointer) {
  platform::SimulatedDesktop desktop;
  Application app;
  Form* about = nullptr;
  // With an empty pointer, a new form is created, stored in the pointer and shown.
  Form* opened = openSingleForm(about, "about");
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(about, opened);
  EXPECT_TRUE(about->visible());
  // The close handler empties the pointer, which is what lets a new window open later.
  about->onClose = [&](Form::CloseAction&) { about = nullptr; };

  // Hiding is not closing, so the pointer stays set.
  about->hide();
  EXPECT_EQ(openSingleForm(about, "about"), nullptr) << "the pointer is still set";
  EXPECT_FALSE(opened->visible()) << "not shown again";

  // close runs onClose, which clears the pointer.
  opened->close();
  EXPECT_EQ(about, nullptr);
  Form* second = openSingleForm(about, "about");
  EXPECT_NE(second, opened) << "a new window";
  EXPECT_FALSE(opened->visible());
  EXPECT_EQ(screen().formOf(opened->handle()), opened) << "the old one lives on, hidden";
}

}  // namespace
}  // namespace sulip::toolkit

namespace sulip::toolkit {
namespace {

TEST(FormRecords, OnlyTheLatestZOrderCallsAreKept) {
  platform::SimulatedDesktop desktop;
  Form form("f");
  // Each call moves the form to x = i; the flags keep the size and the z-order but not the
  // position.
  for (std::size_t i = 0; i < Form::kRecordedWindowPosCalls + 10; ++i) {
    form.setWindowPos(0, static_cast<std::int32_t>(i), 0, 0, 0, swp::kNoSize | swp::kNoZOrder);
  }
  ASSERT_EQ(form.windowPosCalls().size(), Form::kRecordedWindowPosCalls);
  // Only the last kRecordedWindowPosCalls calls are kept: after ten more calls than that, the
  // oldest call kept has x 10.
  EXPECT_EQ(form.windowPosCalls().front().x, 10);
  EXPECT_EQ(form.windowPosCalls().back().x, static_cast<std::int32_t>(Form::kRecordedWindowPosCalls + 9));
  // The last call's x really moved the form.
  EXPECT_EQ(form.left(), static_cast<std::int32_t>(Form::kRecordedWindowPosCalls + 9));
  // The simulated window system bounds its own record of calls as well.
  EXPECT_LE(desktop.windows().windowPosCalls().size(), platform::SimulatedWindows::kRecordedCalls);
}

}  // namespace
}  // namespace sulip::toolkit

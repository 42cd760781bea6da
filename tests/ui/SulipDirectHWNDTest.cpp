// The floating bar: construction, the language switch and its per-window
// memory, fading, dragging, the tray, exits, menus and the hook's targets.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/GlobalObjects.h"
#include "core/Keyboardhook.h"
#include "platform/VirtualKeys.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"
#include "toolkit/StyleManager.h"
#include "toolkit/TrayIcon.h"
#include "ui/BarGeometry.h"
#include "ui/BarPeers.h"
#include "ui/SulipDirectHWND.h"
#include "ui/TwndSuggest.h"

namespace sulip {
namespace {

using platform::WindowHandle;
using toolkit::Color;
using Log = std::vector<std::string>;

constexpr char kAmiBangla[] = "\xE0\xA6\x86\xE0\xA6\xAE\xE0\xA6\xBF";  // আমি

class BarTest : public ::testing::Test {
 protected:
  // Probhat as the last layout is the caption the Bangla state shows; the two engine targets are
  // swapped for loggers so a test can see which resets a switch makes and in what order.
  BarTest() {
    desktop.environment().set(u"ProgramData", (desktop.registry().folder() / "ProgramData").u16string());
    g.emplace();
    g->settings.lastKeyboardLayout = u"Probhat";
    g->targets.resetFixedState = [this] { log.push_back("resetFixedState"); };
    g->targets.resetSession = [this] { log.push_back("resetSession"); };
    bar.emplace();
  }
  // interfaceStartup is static, so it is cleared here to keep one test's hook from running in the
  // next test's bar construction.
  ~BarTest() override { TSulipDirectHWND::interfaceStartup = nullptr; }

  // Lets the platform clock run and the message loop fire what is due.
  void wait(std::uint64_t milliseconds) {
    // The clock is advanced before the messages are processed, so every timer that became due in
    // that span fires.
    desktop.clock().advance(milliseconds);
    app.processMessages();
  }
  void inFront(WindowHandle window) { desktop.windows().setForegroundWindow(window); }
  WindowHandle addWindow(const char16_t* className) {
    // Each added window has the same bounds, 100,100 to 600,400, and its class name doubles as its
    // title.
    return desktop.windows().addApplicationWindow(className, className, {100, 100, 600, 400});
  }
  // A fresh RegistrySettings loaded from the registry shows what was actually written, not the
  // in-memory settings.
  RegistrySettings saved() const {
    RegistrySettings read;
    read.loadAll();
    return read;
  }

  platform::SimulatedDesktop desktop;
  toolkit::Application app;
  std::optional<GlobalObjects> g;
  std::optional<TSulipDirectHWND> bar;
  Log log;
};

// --- Construction. ---

TEST_F(BarTest, BuiltHiddenCentredAtTheTopInEnglishAcceptingFiles) {
  // The constructor publishes the bar in the global _SulipDirectHWND, and destruction clears it
  // again.
  EXPECT_EQ(_SulipDirectHWND, &*bar);
  EXPECT_FALSE(bar->visible());
  EXPECT_EQ(bar->top(), 0);
  // With a 1920-pixel screen the left edge is whatever centredLeft gives for the bar's width.
  EXPECT_EQ(bar->left(), centredLeft(1920, bar->width()));
  EXPECT_EQ(g->typingState, 0);
  EXPECT_TRUE(bar->acceptFiles());
  EXPECT_EQ(bar->exStyle(), platform::ws_ex::kTopmost | platform::ws_ex::kToolWindow);
  EXPECT_EQ(bar->owner(), toolkit::Form::Owner::application);
  EXPECT_EQ(bar->btnLayout->caption(), u"English");
  EXPECT_EQ(bar->sulipTray.popupMenu(), &bar->popupTray);
  EXPECT_EQ(bar->layoutList.items().count(), 0u);
  EXPECT_EQ(bar->popupTray.items().count(), 0u);
  EXPECT_FALSE(bar->stateTracker.enabled());
  EXPECT_FALSE(bar->fluentBackground());

  // The six buttons stand in one row, as high as the drag handle is wide.
  std::int32_t x = 0;
  for (toolkit::Button* b : {bar->btnDrag, bar->btnSwitch, bar->btnLayout, bar->btnSettings, bar->btnInfo,
                             bar->btnClose}) {
    EXPECT_EQ(b->top(), 0);
    EXPECT_GE(b->left(), x);
    x = b->left() + b->width();
  }
  // The bar's height equals the drag handle's width.
  EXPECT_EQ(bar->height(), bar->btnDrag->width());

  bar.reset();
  EXPECT_EQ(_SulipDirectHWND, nullptr);
}

TEST_F(BarTest, CreationRunsTheInterfaceStartUpOnceWithTheBarReachable) {
  bar.reset();
  int runs = 0;
  // The hook checks that the global pointer and file acceptance are already set when it runs, so
  // start-up comes after those steps.
  TSulipDirectHWND::interfaceStartup = [&](TSulipDirectHWND& created) {
    ++runs;
    EXPECT_EQ(_SulipDirectHWND, &created);
    EXPECT_TRUE(created.acceptFiles());
    created.switchLanguage(false);
  };
  bar.emplace();
  EXPECT_EQ(runs, 1);
  // A switch without toggling from English gives the soft red that the switch table expects for
  // "English, shown again".
  EXPECT_EQ(bar->btnSwitch->colorOptions().normalColor, Color::rgb(209, 92, 89));
}

TEST_F(BarTest, AFailingStartUpLeavesTheConstructionAndNothingReachesTheBar) {
  bar.reset();
  // A start-up that throws must leave the bar's construction through the exception.
  TSulipDirectHWND::interfaceStartup = [](TSulipDirectHWND&) { throw std::runtime_error("no splash"); };
  EXPECT_THROW(bar.emplace(), std::runtime_error);
  // The optional stays empty and the global pointer is back at null, so nothing points at the
  // half-built bar.
  EXPECT_FALSE(bar.has_value());
  EXPECT_EQ(_SulipDirectHWND, nullptr);
  EXPECT_TRUE(desktop.messageBoxes().log().empty()) << "shown once, by the entry point";
  // No style change reaches a bar that is gone.
  toolkit::styleManager().changed.emit();
}

// --- The frame under the desktop window manager. ---

TEST_F(BarTest, DwmFrameIsRecordedAndNeverFatal) {
  using Call = platform::SimulatedWindows::DwmCall;
  const WindowHandle h = bar->handle();
  // The constructor applies the frame once, on the default simulated build, and extends it once.
  EXPECT_EQ(desktop.windows().dwmCalls(), (std::vector<Call>{{h, 2, 2}})) << "made with the window, build 19045";
  EXPECT_EQ(desktop.windows().frameExtensions().size(), 1u);

  struct Case {
    const char* name;
    platform::OsVersion version;
    bool composition;
    std::int32_t result;
    bool extended;
    std::vector<Call> calls;
  };
  // Each case sets the OS version, whether composition is on and the result the DWM attribute call
  // returns; it expects the calls made and whether the frame ends up extended. Only build 22000
  // and later adds the second call.
  const Case cases[] = {
      {"before Vista", {5, 1, 2600}, true, 0, false, {}},
      {"Windows 10", {10, 0, 19045}, true, 0, true, {{h, 2, 2}}},
      {"Windows 11 rounds its corners", {10, 0, 22000}, true, 0, true, {{h, 2, 2}, {h, 33, 3}}},
      {"composition off", {10, 0, 22631}, false, 0, false, {{h, 2, 2}}},
      {"attribute refused", {10, 0, 22631}, true, -1, false, {{h, 2, 2}}},
  };
  for (const Case& c : cases) {
    // A fresh desktop per case keeps the DWM call record to this probe; GlobalObjects is built
    // first because the bar needs it.
    platform::SimulatedDesktop fresh;  // a clean record for each case
    GlobalObjects objects;
    fresh.windows().setOsVersion(c.version);
    fresh.windows().setCompositionEnabled(c.composition);
    fresh.windows().setDwmResult(c.result);
    TSulipDirectHWND probe;
    const auto calls = fresh.windows().dwmCalls();
    const WindowHandle p = probe.handle();
    std::vector<Call> expected = c.calls;
    // The probe's handle is known only after construction, so the expected calls are rewritten to
    // it.
    for (Call& call : expected) call.window = p;
    EXPECT_EQ(calls, expected) << c.name;
    EXPECT_EQ(probe.applyDwmFrame(), c.extended) << c.name;
    // Both DWM notifications re-run the frame and report whether it was extended.
    EXPECT_EQ(probe.WndProc(TSulipDirectHWND::kWmDwmCompositionChanged), c.extended) << c.name;
    EXPECT_EQ(probe.WndProc(TSulipDirectHWND::kWmDwmNcRenderingChanged), c.extended) << c.name;
    EXPECT_FALSE(probe.WndProc(0x0005)) << "other messages go to the default procedure";
    // The window's own messages reach it through the form.
    EXPECT_EQ(probe.systemMessage(TSulipDirectHWND::kWmDwmCompositionChanged), c.extended) << c.name;
  }
}

// --- The language switch. ---

struct SwitchCase {
  const char* name;
  std::int32_t typingStateBefore;
  bool toggle;
  std::int32_t typingStateAfter;
  Color normal;
  Color hot;
  Color pressed;
  const char16_t* caption;
  std::int32_t trayIndex;
  Log engineResets;
};

TEST_F(BarTest, SwitchCasesWithTrackingOnAndOff) {
  const Color green = Color::rgb(117, 191, 100), greenHot = Color::rgb(127, 207, 108),
              greenPressed = Color::rgb(136, 222, 117);
  const Color red = Color::rgb(238, 77, 76), softRed = Color::rgb(209, 92, 89), redHot = Color::rgb(255, 90, 89),
              redPressed = Color::rgb(255, 102, 102);
  // The engine is reset only when a toggle leaves Bangla; the other three cases log nothing.
  const Log resets{"resetFixedState", "resetSession"};
  const SwitchCase cases[] = {
      {"Bangla, toggled off", 1, true, 0, red, redHot, redPressed, u"English", 1, resets},
      {"Bangla, shown again", 1, false, 1, green, greenHot, greenPressed, u"Probhat", 0, {}},
      {"English, toggled on", 0, true, 1, green, greenHot, greenPressed, u"Probhat", 0, {}},
      {"English, shown again", 0, false, 0, softRed, redHot, redPressed, u"English", 1, {}},
  };
  const WindowHandle editor = desktop.application().handle();
  for (const bool tracking : {true, false}) {
    for (const bool fading : {true, false}) {
      for (const SwitchCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << (tracking ? ", tracking" : ", not tracking")
                                          << (fading ? ", fading" : ""));
        g->windowLanguageStates.clear();
        // trackingState 0 means tracking is on, 1 means off.
        g->settings.trackingState = tracking ? 0 : 1;
        g->settings.enableOpacity = fading;
        g->typingState = c.typingStateBefore;
        // Alpha is lowered first so the check below shows that every switch makes the bar fully
        // opaque.
        bar->setAlphaBlendValue(40);
        log.clear();
        inFront(editor);

        bar->switchLanguage(c.toggle);

        EXPECT_EQ(g->typingState, c.typingStateAfter);
        const toolkit::ColorOptions& colours = bar->btnSwitch->colorOptions();
        EXPECT_EQ(colours.normalColor, c.normal);
        EXPECT_EQ(colours.frameNormalColor, c.normal);
        EXPECT_EQ(colours.hotColor, c.hot);
        EXPECT_EQ(colours.frameHotColor, c.hot);
        EXPECT_EQ(colours.pressedColor, c.pressed);
        EXPECT_EQ(colours.framePressedColor, c.pressed);
        EXPECT_EQ(bar->btnLayout->caption(), c.caption);
        EXPECT_EQ(bar->sulipTray.iconIndex(), c.trayIndex);
        EXPECT_EQ(log, c.engineResets);
        EXPECT_EQ(bar->alphaBlendValue(), 255);
        // The tracker's timer runs exactly when tracking is on, and the fade timer exactly when
        // fading is enabled.
        EXPECT_EQ(bar->stateTracker.enabled(), tracking);
        EXPECT_EQ(bar->guiOpac.enabled(), fading);
        if (tracking) {
          // The window in front keeps the state the switch left it in; a
          // switch without toggling only records an unseen window.
          ASSERT_EQ(g->windowLanguageStates.count(editor), 1u);
          // A toggle records the new state; otherwise the recorded value is the state from before
          // the switch.
          EXPECT_EQ(g->windowLanguageStates.at(editor), c.toggle ? c.typingStateAfter == 1 : c.typingStateBefore == 1);
        } else {
          EXPECT_TRUE(g->windowLanguageStates.empty());
        }
      }
    }
  }
}

TEST_F(BarTest, TrackerRemembersTheLanguageOfEachApplicationWindow) {
  const WindowHandle editor = desktop.application().handle();
  const WindowHandle browser = addWindow(u"Chrome_WidgetWin_1");
  bar->switchLanguage(false);  // as at start-up: the tracker runs
  ASSERT_TRUE(bar->stateTracker.enabled());

  inFront(editor);
  // The click toggles to Bangla and records that for the editor in front.
  bar->btnSwitchClick();
  EXPECT_EQ(g->typingState, 1);

  inFront(browser);  // never seen before
  wait(TSulipDirectHWND::kStateTrackerInterval);
  // One tracker tick is enough for the new foreground window to take effect.
  EXPECT_EQ(g->typingState, 0) << "a window first seen while Bangla is on is typed in English";
  EXPECT_EQ(g->windowLanguageStates.at(browser), false);

  inFront(editor);
  wait(TSulipDirectHWND::kStateTrackerInterval);
  // Back in the editor, its recorded Bangla state is restored.
  EXPECT_EQ(g->typingState, 1);

  inFront(bar->handle());  // the bar itself in front: nothing happens
  g->typingState = 0;
  wait(TSulipDirectHWND::kStateTrackerInterval);
  EXPECT_EQ(g->typingState, 0);
  // The bar's own handle is never recorded.
  EXPECT_EQ(g->windowLanguageStates.count(bar->handle()), 0u);

  // A window first seen while English is on stays unrecorded.
  const WindowHandle terminal = addWindow(u"ConsoleWindowClass");
  inFront(terminal);
  wait(TSulipDirectHWND::kStateTrackerInterval);
  // An unseen window found while in English is left out of the map, unlike the browser above.
  EXPECT_EQ(g->windowLanguageStates.count(terminal), 0u);
}

// While the tray menu is open the tray icon's hidden window is in front;
// the word typed in the editor goes on in Bangla all the same. Only another
// program's window is an application's.
TEST_F(BarTest, NoWindowOfTheProgramsProcessIsAnApplicationWindowForTheTracker) {
  // A form of this process, to check that the program's own windows are ignored.
  toolkit::Form toolWindow("Tool", u"TwndSettings");
  struct Case {
    const char* name;
    std::function<WindowHandle()> window;
    bool application;
  };
  const std::vector<Case> cases = {
      {"the bar", [&] { return bar->handle(); }, false},
      {"a tool window", [&] { return toolWindow.handle(); }, false},
      {"the tray icon's hidden window",
       [&] { return desktop.windows().addProgramWindow(u"SulipNotify", u"Sulip"); }, false},
      {"the window that hears close requests",
       [&] { return desktop.windows().addProgramWindow(u"SulipProgramWindow", u"Sulip"); }, false},
      {"a message box of the program's",
       [&] { return desktop.windows().addProgramWindow(u"#32770", u"Sulip"); }, false},
      {"the task bar", [&] { return addWindow(u"Shell_TrayWnd"); }, false},
      {"another program's message box", [&] { return addWindow(u"#32770"); }, true},
  };
  const WindowHandle editor = desktop.application().handle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g->windowLanguageStates.clear();
    g->typingState = 0;
    inFront(editor);
    bar->switchLanguage(true);
    ASSERT_EQ(g->typingState, 1);
    log.clear();

    const WindowHandle window = c.window();
    inFront(window);
    // Three ticks give the tracker ample time to react to the new window.
    wait(3 * TSulipDirectHWND::kStateTrackerInterval);
    if (c.application) {
      EXPECT_EQ(g->typingState, 0) << "first seen while Bangla is on";
      EXPECT_EQ(bar->lastApplicationWindow(), window);
      continue;
    }
    EXPECT_EQ(g->typingState, 1);
    EXPECT_EQ(log, Log{}) << "the word being typed is kept";
    EXPECT_EQ(g->windowLanguageStates.count(window), 0u);
    // lastApplicationWindow stays on the editor while an ignored window is in front.
    EXPECT_EQ(bar->lastApplicationWindow(), editor);

    // A switch made meanwhile (the tray icon's click) is for the editor.
    bar->switchLanguage(true);
    // Toggling from Bangla records English for the editor, not for the ignored window in front.
    EXPECT_EQ(g->windowLanguageStates.at(editor), false);
    EXPECT_EQ(g->windowLanguageStates.count(window), 0u);
  }
}

TEST_F(BarTest, WithoutTrackingTheTrackerStopsAfterTheFirstSwitch) {
  g->settings.trackingState = 1;
  // The tracker is forced on so the switch has something to stop.
  bar->stateTracker.setEnabled(true);
  bar->switchLanguage(true);
  EXPECT_FALSE(bar->stateTracker.enabled());
  inFront(addWindow(u"Notepad"));
  // Ten intervals with a new window in front change neither the state nor the map.
  wait(10 * TSulipDirectHWND::kStateTrackerInterval);
  EXPECT_EQ(g->typingState, 1);
  EXPECT_TRUE(g->windowLanguageStates.empty());
}

TEST_F(BarTest, TrackerTicksRefreshThePinGlyphEvenWithoutTracking) {
  TwndSuggest suggestions;
  // The tick reaches the suggestion window through the global pointer, cleared again at the end.
  _wndSuggest = &suggestions;
  g->settings.trackingState = 1;
  suggestions.isPinned = true;
  suggestions.show();
  // The tick is called directly, with tracking off, to show that the pin glyph is refreshed
  // regardless.
  bar->stateTrackerTimer();
  EXPECT_EQ(suggestions.btnFollow->glyph(), toolkit::Glyph::lock);
  suggestions.isPinned = false;
  bar->stateTrackerTimer();
  EXPECT_EQ(suggestions.btnFollow->glyph(), toolkit::Glyph::unlock);
  suggestions.isPinned = true;
  suggestions.hide();
  bar->stateTrackerTimer();
  // Hidden, the window keeps the unlock glyph even though isPinned is true again.
  EXPECT_EQ(suggestions.btnFollow->glyph(), toolkit::Glyph::unlock) << "a hidden window is left alone";
  _wndSuggest = nullptr;
}

TEST_F(BarTest, SwitchFromTheTrayOrTheBarIsForTheApplicationTheUserCameFrom) {
  const WindowHandle editor = desktop.application().handle();
  const WindowHandle taskBar = addWindow(u"Shell_TrayWnd");
  bar->switchLanguage(false);
  inFront(editor);
  wait(TSulipDirectHWND::kStateTrackerInterval);  // the tracker sees the editor

  // A click on the tray icon brings the task bar to the front first.
  inFront(taskBar);
  bar->sulipTray.setVisible(true);
  // The tray click toggles the language; the task bar in front is ignored, so the editor gets the
  // record.
  bar->sulipTray.click();
  EXPECT_EQ(g->typingState, 1);
  EXPECT_EQ(g->windowLanguageStates.at(editor), true);
  EXPECT_EQ(g->windowLanguageStates.count(taskBar), 0u);
  wait(TSulipDirectHWND::kStateTrackerInterval);
  EXPECT_EQ(g->typingState, 1) << "the task bar in front changes nothing";

  inFront(editor);
  wait(TSulipDirectHWND::kStateTrackerInterval);
  EXPECT_EQ(g->typingState, 1) << "back in the editor, Bangla stays on";

  // A click on the switch while the bar itself got in front.
  inFront(bar->handle());
  // The click toggles back to English, and again the editor gets the record, not the bar.
  bar->btnSwitch->click();
  EXPECT_EQ(g->typingState, 0);
  EXPECT_EQ(g->windowLanguageStates.at(editor), false);
  EXPECT_EQ(g->windowLanguageStates.count(bar->handle()), 0u);
  inFront(editor);
  wait(TSulipDirectHWND::kStateTrackerInterval);
  EXPECT_EQ(g->typingState, 0);
}

TEST_F(BarTest, HoverOverTheSwitchKeepsTheBarFromTakingTheFocus) {
  const WindowHandle editor = desktop.application().handle();
  bar->show();
  inFront(editor);
  bar->btnSwitch->mouseEnter();
  // Hovering the switch adds no-activate to both the form's style and the real window, so a click
  // on the bar leaves the editor in front.
  EXPECT_TRUE(bar->hasExStyle(platform::ws_ex::kNoActivate));
  EXPECT_TRUE(desktop.windows().window(bar->handle())->exStyle & platform::ws_ex::kNoActivate);
  desktop.windows().click(bar->handle());
  EXPECT_EQ(desktop.windows().foregroundWindow(), editor);
  bar->btnSwitch->click();
  EXPECT_EQ(g->windowLanguageStates.at(editor), true);
  bar->btnSwitch->mouseLeave();
  // Leaving the switch drops no-activate and restores the constructed style.
  EXPECT_EQ(bar->exStyle(), platform::ws_ex::kTopmost | platform::ws_ex::kToolWindow);
}

// --- Fading. ---

TEST_F(BarTest, FadesAfterTheDelayButNeverBelowATenth) {
  g->settings.enableOpacity = true;
  // A 5000 ms fade delay; the loop steps the clock to one millisecond short of it and then onto
  // it.
  bar->guiOpac.setInterval(5000);
  bar->show();
  // Alpha is 255 times the percent over 100, truncated: 50 gives 127.5, kept as 127, and 100 gives
  // 255; 0 and 5 percent both land on kMinimumFadeAlpha.
  for (const auto& [percent, alpha] : {std::pair{50, 127}, {100, 255}, {0, kMinimumFadeAlpha}, {5, kMinimumFadeAlpha}}) {
    SCOPED_TRACE(percent);
    g->settings.appOpacity = percent;
    bar->switchLanguage(true);  // every switch restarts the delay
    wait(4999);
    EXPECT_EQ(bar->alphaBlendValue(), 255);
    wait(1);
    EXPECT_EQ(bar->alphaBlendValue(), alpha);
    // The fade timer stops after firing, so the bar fades once per delay.
    EXPECT_FALSE(bar->guiOpac.enabled()) << "one fade per delay";
  }
}

TEST_F(BarTest, HoverMakesTheBarOpaque) {
  g->settings.enableOpacity = true;
  g->settings.appOpacity = 20;
  bar->guiOpac.setInterval(3000);

  bar->mouseLeave();
  wait(3000);
  // 20 percent of 255 is exactly 51.
  EXPECT_EQ(bar->alphaBlendValue(), 51);
  bar->mouseEnter();
  EXPECT_EQ(bar->alphaBlendValue(), 255);
  // Entering the bar stops the pending fade as well as making it opaque.
  EXPECT_FALSE(bar->guiOpac.enabled());

  // The drag handle makes it opaque but leaves a running fade running.
  bar->mouseLeave();
  wait(1000);
  bar->btnDrag->mouseEnter();
  EXPECT_EQ(bar->alphaBlendValue(), 255);
  wait(2000);
  // 1000 plus 2000 ms reach the 3000 ms delay counted from mouseLeave, so entering the handle did
  // not restart the timer.
  EXPECT_EQ(bar->alphaBlendValue(), 51);

  g->settings.enableOpacity = false;
  bar->mouseEnter();
  bar->mouseLeave();
  wait(10000);
  // With fading disabled, leaving starts no fade at all.
  EXPECT_EQ(bar->alphaBlendValue(), 255);
}

// --- Dragging and the tray. ---

TEST_F(BarTest, ADragIsKeptOnTheWorkAreaAtEveryEdge) {
  // The work area stops 40 pixels above the 1080-pixel screen, where the task bar is.
  desktop.windows().setWorkArea(platform::Rect{0, 0, 1920, 1040});
  const std::int32_t w = bar->width(), h = bar->height();
  struct Case {
    const char* edge;
    toolkit::Point dropped;
    toolkit::Point expected;
  };
  // Each edge is clamped on its own: left and top to 0, right to 1920 minus the bar's width,
  // bottom to 1040 minus its height.
  const Case cases[] = {
      {"inside", {700, 400}, {700, 400}},
      {"left", {-50, 400}, {0, 400}},
      {"right", {1900, 400}, {1920 - w, 400}},
      {"top", {700, -20}, {700, 0}},
      {"bottom, over the task bar", {700, 1050}, {700, 1040 - h}},
  };
  for (const Case& c : cases) {
    // The drawing side runs the system's move when the handle is pressed.
    const auto move = bar->moveRequested.connect([&] { bar->setBounds({c.dropped.x, c.dropped.y, w, h}); });
    bar->btnDrag->mouseDown(toolkit::MouseButton::right, 0, 3, 3);
    bar->btnDrag->mouseUp(toolkit::MouseButton::right, 0, 3, 3);
    // Disconnecting keeps each case's handler from piling up on the signal.
    bar->moveRequested.disconnect(move);
    EXPECT_EQ(bar->left(), c.expected.x) << c.edge;
    EXPECT_EQ(bar->top(), c.expected.y) << c.edge;
  }
}

TEST_F(BarTest, TrayRestoreBringsTheBarBackOnScreenAndSavesIt) {
  g->settings.appState = 1;
  // appState 1 is the hidden-in-tray state, the value the switch to the tray saves below.
  bar->parkOffScreen();
  bar->sulipTray.setVisible(true);
  ASSERT_TRUE(bar->parked());

  // A double click restores the bar centred at the top and saves appState 0.
  bar->sulipTray.doubleClick();
  EXPECT_TRUE(bar->visible());
  EXPECT_TRUE(bar->sulipTray.visible());
  EXPECT_EQ(bar->left(), centredLeft(1920, bar->width()));
  EXPECT_EQ(bar->top(), 0);
  EXPECT_EQ(saved().appState, 0);

  // Its height is kept, but never below the task bar.
  bar->setTop(300);
  bar->parkOffScreen();
  bar->showFromTray();
  EXPECT_EQ(bar->top(), 300);
  bar->setTop(5000);
  bar->showFromTray();
  // A top beyond the work area is pulled up to 1080 minus 40 minus the bar's height.
  EXPECT_EQ(bar->top(), 1080 - 40 - bar->height());
}

TEST_F(BarTest, HidingToTheTrayKeepsTheIconEvenWhenTheSaveFails) {
  bar->show();
  bar->switchToTray->click();
  EXPECT_FALSE(bar->visible());
  EXPECT_TRUE(bar->sulipTray.visible());
  // The state is written to the registry right away, not only at exit.
  EXPECT_EQ(saved().appState, 1) << "saved before the program exits";

  bar->show();
  bar->sulipTray.setVisible(false);
  // With writes refused the bar still hides and keeps its icon, and the failure is shown in one
  // message box.
  desktop.registry().denyWrites(true);
  bar->switchToTray->click();  // the failure shows in the error box
  EXPECT_FALSE(bar->visible());
  EXPECT_TRUE(bar->sulipTray.visible());
  EXPECT_EQ(desktop.messageBoxes().log().size(), 1u);
}

TEST_F(BarTest, WithoutATrayOnTheDesktopTheBarStaysShown) {
  // The call returns the check it replaces, so it can be put back below.
  const auto previous = toolkit::installTrayAreaCheck([] { return false; });
  bar->show();
  // Clicking the close button re-evaluates whether the tray option is enabled.
  bar->btnClose->click();
  EXPECT_FALSE(bar->switchToTray->enabled());
  bar->switchToTray->click();
  EXPECT_TRUE(bar->visible());
  // With no tray the option does nothing: neither the setting nor the registry changes.
  EXPECT_EQ(g->settings.appState, 0);
  EXPECT_EQ(saved().appState, 0);

  toolkit::installTrayAreaCheck(previous);
  bar->btnClose->click();
  EXPECT_TRUE(bar->switchToTray->enabled());
  bar->switchToTray->click();
  EXPECT_FALSE(bar->visible());
}

// --- Exit. ---

class BarExitTest : public BarTest {
 protected:
  // Ends the program one way while the registry refuses every write.
  void exitBy(const std::function<void()>& ending) {
    // The directory is created so the learned words can be written to the user candidates file.
    std::filesystem::create_directories(userCandidatesPath().parent_path());
    g->userCandidates.learn(1, "ami", kAmiBangla);
    g->settings.appOpacity = 77;
    desktop.registry().denyWrites(true);
    ending();
    // Processing messages lets the ending take effect before termination is checked.
    app.processMessages();
    EXPECT_TRUE(app.terminated());
    const auto shown = desktop.messageBoxes().log();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find(u"settings could not be saved"), std::u16string::npos);
    // A new UserCandidates reads the file back, showing that the learned word reached it despite
    // the registry failure.
    EXPECT_EQ(UserCandidates().getCandidate("ami"), kAmiBangla) << "the learned words are saved all the same";
  }
};

TEST_F(BarExitTest, ExitItemWithAFailingRegistryWrite) {
  exitBy([&] { bar->optExit->click(); });
}

TEST_F(BarExitTest, ClosingTheBarWithAFailingRegistryWrite) {
  bar->show();
  exitBy([&] { bar->close(); });
}

TEST_F(BarExitTest, ExitWithEverythingWritable) {
  std::filesystem::create_directories(userCandidatesPath().parent_path());
  g->settings.appOpacity = 77;
  bar->optExit->click();
  app.processMessages();
  EXPECT_TRUE(app.terminated());
  // With writes allowed the changed opacity reaches the registry and no message box is shown.
  EXPECT_EQ(saved().appOpacity, 77);
  EXPECT_TRUE(desktop.messageBoxes().log().empty());
}

// --- Menus and links. ---

TEST_F(BarTest, ButtonsPopTheirMenusUpUnderTheirBottomLeftCorner) {
  // The bar is placed at 500,20 so each popup point can be worked out.
  bar->setBounds({500, 20, bar->width(), bar->height()});
  const struct {
    toolkit::Button* button;
    toolkit::PopupMenu* menu;
  } pairs[] = {{bar->btnLayout, &bar->layoutList},
               {bar->btnClose, &bar->popupExit},
               {bar->btnSettings, &bar->menuSettings},
               {bar->btnInfo, &bar->menuSulip}};
  for (const auto& p : pairs) {
    p.button->click();
    EXPECT_EQ(p.menu->popupCount(), 1u) << p.menu->name();
    // The point is the bar's left plus the button's left, and the bar's top plus the button's
    // height, for example 500 plus L and 20 plus the height for a button at L.
    EXPECT_EQ(p.menu->lastPopupPoint(), (toolkit::Point{500 + p.button->left(), 20 + p.button->height()}))
        << p.menu->name();
  }
}

// A button's tip opens under the pointer, over the first item of the menu
// the button opens (it is still due when the click came before its delay
// ran out): the button has no hint while its menu stands, and has it back
// once the menu has gone.
TEST_F(BarTest, AButtonHasNoHintWhileItsMenuStands) {
  const struct {
    toolkit::Button* button;
    toolkit::PopupMenu* menu;
    std::u16string hint;
  } pairs[] = {{bar->btnLayout, &bar->layoutList, u"Keyboard layout"},
               {bar->btnClose, &bar->popupExit, u"Hide or exit"},
               {bar->btnSettings, &bar->menuSettings, u"Settings"},
               {bar->btnInfo, &bar->menuSulip, u"Sulip"}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.menu->name());
    ASSERT_EQ(p.button->hint(), p.hint);
    std::u16string hintWhileShown = u"(never shown)";
    const auto connection =
        p.menu->popupRequested.connect([&](toolkit::Point) { hintWhileShown = p.button->hint(); });
    p.button->click();
    EXPECT_EQ(hintWhileShown, u"");
    // A second click while the menu stands pops a new one up and the hint stays empty.
    p.button->click();  // again while it stands: the new menu takes the old one's place
    EXPECT_EQ(p.button->hint(), u"");
    p.menu->closed();  // from the drawing side
    EXPECT_EQ(p.button->hint(), p.hint);
    // A second close leaves the restored hint as it is.
    p.menu->closed();
    EXPECT_EQ(p.button->hint(), p.hint);
    p.menu->popupRequested.disconnect(connection);
  }
}

TEST_F(BarTest, LevelMenuSavesAndShowsTheLevel) {
  bar->Pro1->click();
  EXPECT_EQ(g->settings.env, 1);
  EXPECT_EQ(saved().env, 1);
  bar->Beginner1->click();
  EXPECT_EQ(saved().env, 0);

  // Popping the menu up refreshes the checks from env: 1 checks Pro, and any other value, 7
  // included, checks Beginner.
  for (const auto& [env, pro] : {std::pair{1, true}, {0, false}, {7, false}}) {
    g->settings.env = env;
    bar->menuSettings.popup(0, 0);
    EXPECT_EQ(bar->Pro1->checked(), pro) << env;
    EXPECT_EQ(bar->Beginner1->checked(), !pro) << env;
  }
}

TEST_F(BarTest, MenuItemsOpenEachToolWindowOnce) {
  std::vector<std::string> opened;
  // Each window gets an is-open query and an opener, sharing one flag per window, so an open
  // window is not opened again.
  const auto plug = [&](ToolWindow window, std::string name) {
    auto open = std::make_shared<bool>(false);
    bar->windowOpeners.plug(window, {[open] { return *open; }, [&opened, open, name] {
                                       *open = true;
                                       opened.push_back(name);
                                     }});
  };
  plug(ToolWindow::settings, "settings");
  plug(ToolWindow::encodingConverter, "converter");
  plug(ToolWindow::about, "about");
  plug(ToolWindow::onScreenKeyboard, "keyboard");
  plug(ToolWindow::keyboardLayout, "layout");
  // Two rounds of the same clicks; the second must open nothing new.
  for (int round = 0; round < 2; ++round) {
    bar->itemSulipSettings->click();
    bar->SulipSettings1->click();
    bar->aboutSulip->click();
    bar->sulipOnScreenKeyboardClick();
    bar->sulipCrLayoutClick();
  }
  EXPECT_EQ(opened, (std::vector<std::string>{"settings", "converter", "about", "keyboard", "layout"}));
}

TEST_F(BarTest, WebItemsOpenFixedAddressesThroughTheShell) {
  bar->getSulipAndroid->click();
  bar->visitInkwright->click();
  bar->InkwrightMurak1->click();
  bar->kbLSClick();
  using Call = platform::SimulatedShell::Call;
  // Each web item makes one shell "open" call with its page address, in the order clicked.
  EXPECT_EQ(desktop.shell().calls(),
            (std::vector<Call>{{u"open", std::u16string(webAddress(WebPage::androidKeyboard))},
                               {u"open", std::u16string(webAddress(WebPage::makerSite))},
                               {u"open", std::u16string(webAddress(WebPage::murak))},
                               {u"open", std::u16string(webAddress(WebPage::layoutDesigner))}}));
}

// --- Size, glyphs and style. ---

TEST_F(BarTest, SwitchWidthAndStyleShapeTheBar) {
  const std::int32_t others = bar->btnDrag->width() + bar->btnLayout->width() + bar->btnSettings->width() +
                              bar->btnInfo->width() + bar->btnClose->width();
  // The bar's width apart from the switch and the other buttons; the +2 here and the -2 below
  // cancel, so the expected width is the old width minus the old switch width plus the new one.
  const std::int32_t margin = bar->width() - others - bar->btnSwitch->width() + 2;
  struct Case {
    std::int32_t widthClass;
    const char16_t* theme;
    std::int32_t switchWidth;
    BarGlyphs glyphs;
  };
  // Width classes 1, 2 and 0 give 11, 14 and 7; class 3 is unknown and keeps the previous case's
  // 14. The glyph indices follow the theme, not the class.
  const Case cases[] = {
      {1, u"Sulip Yellow", 11, {5, 6, 7}},
      {2, u"Sulip Light", 14, {0, 3, 4}},
      {3, u"Sulip Light Blue", 14, {5, 6, 7}},  // an unknown class keeps the width
      {0, u"Windows", 7, {0, 3, 4}},
  };
  for (const Case& c : cases) {
    g->settings.switchWidth = c.widthClass;
    g->settings.appTheme = c.theme;
    bar->redrawTopbarSw();
    EXPECT_EQ(bar->btnSwitch->width(), c.switchWidth) << c.widthClass;
    EXPECT_EQ(bar->width(), others + c.switchWidth + margin - 2) << c.widthClass;
    EXPECT_EQ(bar->height(), bar->btnDrag->width());
    EXPECT_EQ((BarGlyphs{bar->btnDrag->imageIndex(), bar->btnSettings->imageIndex(), bar->btnInfo->imageIndex()}),
              c.glyphs)
        << c.widthClass;
  }
  // A preview argument sets the width to 11 without touching the saved setting, which stays at the
  // last case's 0.
  bar->redrawTopbarSw(1);  // the settings window's preview
  EXPECT_EQ(bar->btnSwitch->width(), 11);
  EXPECT_EQ(g->settings.switchWidth, 0);
}

TEST_F(BarTest, AStyleChangeRepaintsTheBar) {
  int repaints = 0;
  bar->changed.connect([&] { ++repaints; });
  toolkit::styleManager().registerStyle(u"Sulip Dark");
  const std::u16string before = toolkit::styleManager().activeStyleName();
  // The target is always a style other than the active one, so a change really happens.
  toolkit::styleManager().trySetStyle(before == u"Sulip Dark" ? u"Windows" : u"Sulip Dark");
  EXPECT_GE(repaints, 1);
  EXPECT_FALSE(bar->fluentBackground());
  // The original style is restored for the tests that follow.
  toolkit::styleManager().trySetStyle(before);
}

// --- The keyboard hook reaches the bar. ---

TEST_F(BarTest, HotKeyAndLayoutShortcutReachTheBar) {
  ASSERT_TRUE(installKeyboardHook());
  // The targets are swapped for no-ops so the hook's switch runs without the fixture's loggers.
  g->targets.resetFixedState = [] {};
  g->targets.resetSession = [] {};
  g->settings.langCode = 9;  // F10
  desktop.keyboard().tap(vk::kF10);
  EXPECT_EQ(g->typingState, 1);
  EXPECT_EQ(bar->btnLayout->caption(), u"Probhat");
  EXPECT_EQ(bar->sulipTray.iconIndex(), 0);

  // Control plus Alt plus P, tapped while both are held, switches the layout to Sulip Phonetic.
  desktop.keyboard().press(vk::kLControl);
  desktop.keyboard().press(vk::kLMenu);
  desktop.keyboard().tap(vk::kP);
  desktop.keyboard().release(vk::kLMenu);
  desktop.keyboard().release(vk::kLControl);
  EXPECT_EQ(bar->btnLayout->caption(), u"Sulip Phonetic");

  desktop.keyboard().tap(vk::kF10);
  EXPECT_EQ(g->typingState, 0);
  EXPECT_EQ(bar->btnLayout->caption(), u"English");

  bar.reset();
  // The targets stay callable once the bar is gone.
  EXPECT_NO_THROW(g->targets.switchLanguage(true)) << "no bar, nothing to do";
  EXPECT_NO_THROW(g->targets.showLayoutName(u"Probhat"));
}

// A drawing side as BarPeers sees it: what is attached, and a peer of the
// bar that moves it while the button is held.
struct FakeDrawingSide {
  // The bar's peer: moveWhileHeld logs, drops the bar at droppedAt and then calls the release
  // callback, as when the button is let go.
  struct FormPeer {
    Log& log;
    toolkit::Point droppedAt;
    TSulipDirectHWND& bar;
    void moveWhileHeld(std::function<void()> released) {
      log.push_back("moveWhileHeld");
      bar.setBounds({droppedAt.x, droppedAt.y, bar.width(), bar.height()});
      released();
    }
  };

  // Menus and tray icons are recorded by name, and detaching erases that name.
  void attach(toolkit::PopupMenu& menu) { attached.push_back(menu.name()); }
  void attach(toolkit::TrayIcon& icon) { attached.push_back(icon.name()); }
  void detach(const toolkit::PopupMenu& menu) { std::erase(attached, menu.name()); }
  void detach(const toolkit::TrayIcon& icon) { std::erase(attached, icon.name()); }
  // There is a peer only once barPeer is set, standing in for a bar that has been drawn.
  FormPeer* peerOf(const toolkit::Form&) { return barPeer ? &*barPeer : nullptr; }

  std::vector<std::string> attached;
  std::optional<FormPeer> barPeer;
};

TEST_F(BarTest, BarPeersHandTheMenusAndTrayIconOverAndMoveTheBarWithTheHandle) {
  desktop.windows().setWorkArea(platform::Rect{0, 0, 1920, 1040});
  FakeDrawingSide side;
  Log moves;
  BarPeers<FakeDrawingSide> peers(side);
  peers.attach(*bar);
  // Five menus and then the tray icon are attached, in this order.
  EXPECT_EQ(side.attached, (std::vector<std::string>{"layoutList", "popupTray", "popupExit", "menuSettings",
                                                     "menuSulip", "sulipTray"}));

  // No peer yet (the bar not drawn): a press moves nothing.
  bar->btnDrag->mouseDown(toolkit::MouseButton::left, 0, 3, 3);
  EXPECT_TRUE(moves.empty());

  // The peer moves the bar; once the button is let go the bar keeps itself
  // on the work area.
  side.barPeer.emplace(FakeDrawingSide::FormPeer{moves, {-50, 400}, *bar});
  bar->btnDrag->mouseDown(toolkit::MouseButton::left, 0, 3, 3);
  EXPECT_EQ(moves, (Log{"moveWhileHeld"}));
  EXPECT_EQ(bar->left(), 0);
  EXPECT_EQ(bar->top(), 400);

  peers.detach(*bar);
  // Detaching removes every attached item and unwires the handle's press.
  EXPECT_TRUE(side.attached.empty());
  bar->btnDrag->mouseDown(toolkit::MouseButton::left, 0, 3, 3);
  EXPECT_EQ(moves, (Log{"moveWhileHeld"})) << "the handle is no longer wired";
}

}  // namespace
}  // namespace sulip

// Pictures of the program's windows as the Win32 peers draw them, with
// sample Bangla, in a light and a dark style: the bar in English and in
// Bangla, a menu, the suggestion window, the settings pages, the on-screen
// keyboard, the layout viewer, the about window, the encoding converter and
// the splash. Each is shown on the desktop, drawn, and what the screen
// shows of it is saved as <folder>/<window>[-<style>].bmp (the test script
// turns them into PNG). scripts/test-win32.sh runs it under Wine.
//
//   screenshots_win32.exe <output folder> <data root>
//
// The data root gives the layouts, the encodings and the dictionary the
// windows show; the settings are the defaults, and nothing is saved.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "Scenes.h"
#include "ScreenCapture.h"
#include "core/GlobalObjects.h"
#include "platform/win32/Win32Desktop.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Menu.h"
#include "toolkit/StyleManager.h"
#include "toolkit/win32/Win32EventLoop.h"
#include "toolkit/win32/Win32Interface.h"
#include "ui/AboutWindow.h"
#include "ui/ConverterWindow.h"
#include "ui/LayoutViewer.h"
#include "ui/OnScreenKeyboard.h"
#include "ui/SettingsWindow.h"
#include "ui/SplashWindow.h"
#include "ui/SulipDirectHWND.h"
#include "ui/TwndSuggest.h"

namespace {

using namespace sulip;
using namespace sulip::toolkit;
namespace fs = std::filesystem;

// The two styles every window is shown in, with their file-name suffixes.
struct Style {
  std::u16string_view name;
  const char* suffix;
};
constexpr Style kLight{u"Sulip Light", "light"};
constexpr Style kDark{u"Sulip Oravel Dark", "dark"};

class Shooter {
 public:
  Shooter(fs::path folder, win32::Win32EventLoop& loop) : folder_(std::move(folder)), loop_(loop) {
    fs::create_directories(folder_);
  }

  // Pumps the messages for a while, so that the windows are drawn.
  void settle(std::chrono::milliseconds time = std::chrono::milliseconds(400)) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
      loop_.pump();
      Sleep(10);
    }
  }

  // Brings the form's window to the front, lets it draw and saves it.
  void shoot(Form& form, const std::string& name) {
    const HWND window = reinterpret_cast<HWND>(form.handle());
    if (window == nullptr || !IsWindowVisible(window)) {
      std::fprintf(stderr, "%s: the window is not shown\n", name.c_str());
      failed_ = true;
      return;
    }
    // At a high DPI a large window may reach past the screen's edge, where
    // nothing of it is drawn: it is moved into view for its picture.
    const Bounds& b = form.bounds();
    const std::int32_t left = std::max(0, std::min(b.left, GetSystemMetrics(SM_CXSCREEN) - b.width));
    const std::int32_t top = std::max(0, std::min(b.top, GetSystemMetrics(SM_CYSCREEN) - b.height));
    if (left != b.left || top != b.top) form.setBounds({left, top, b.width, b.height});
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    settle();
    RECT rect{};
    GetWindowRect(window, &rect);
    save(rect, name);
  }

  void save(const RECT& rect, const std::string& name) {
    if (!win32::saveScreenRect(rect, folder_ / (name + ".bmp"))) {
      std::fprintf(stderr, "%s: not saved\n", name.c_str());
      failed_ = true;
      return;
    }
    ++written_;
  }

  const fs::path& folder() const { return folder_; }
  bool failed() const { return failed_; }
  int written() const { return written_; }

 private:
  fs::path folder_;
  win32::Win32EventLoop& loop_;
  bool failed_ = false;
  int written_ = 0;
};

void useStyle(const Style& style) {
  styleManager().trySetStyle(style.name, false);
  globals().settings.appTheme = std::u16string(style.name);
}

std::string named(const char* window, const Style& style) { return std::string(window) + "-" + style.suffix; }

void shootBar(Shooter& shooter, const Style& style) {
  useStyle(style);
  globals().settings.lastKeyboardLayout = u"Sulip Phonetic";
  TSulipDirectHWND bar;
  bar.redrawTopbarSw();
  bar.switchLanguage(false);
  bar.show();
  shooter.shoot(bar, named("bar-english", style));
  bar.switchLanguage(true);
  shooter.shoot(bar, named("bar-bangla", style));
  bar.hide();
}

void shootSuggestions(Shooter& shooter, const Style& style) {
  useStyle(style);
  for (const bool modern : {false, true}) {
    globals().settings.rebootSuggestionUI = modern;
    TwndSuggest window;
    _wndSuggest = &window;
    window.setSuggestionBarShadow(!modern);
    screenshots::fillSuggestions(window, 200, 200);
    shooter.shoot(window, named(modern ? "suggest-modern" : "suggest-classic", style));
    window.hide();
    _wndSuggest = nullptr;
  }
}

// The menu's own modal loop runs while it is open: a thread finds the
// shown menu, saves it and closes it.
void shootMenu(Shooter& shooter, win32::Win32Interface& ui, const Style& style) {
  useStyle(style);
  PopupMenu menu("layoutList");
  screenshots::buildSampleMenu(menu);
  ui.attach(menu);
  std::atomic<bool> saved{false};
  std::thread driver([&] {
    const HWND shown = win32::waitForShownMenu();
    if (shown == nullptr) return;
    Sleep(300);
    // The second entry down is highlighted, as under the pointer.
    PostMessageW(shown, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(shown, WM_KEYDOWN, VK_DOWN, 0);
    Sleep(300);
    RECT rect{};
    GetWindowRect(shown, &rect);
    shooter.save(rect, named("menu", style));
    saved = true;
    PostMessageW(shown, WM_KEYDOWN, VK_ESCAPE, 0);
  });
  menu.popup(300, 300);
  driver.join();
  ui.detach(menu);
  if (!saved) std::fprintf(stderr, "the menu was not seen\n");
}

void shootSettings(Shooter& shooter, const Style& style) {
  useStyle(style);
  openSettingsWindow();
  TwndSettings& w = *_wndSettings;
  for (Button* page : {w.btnGen, w.btnKB, w.btnSulipPhonetic, w.btnSugg, w.btnUI}) {
    page->click();
    shooter.shoot(w, "settings-" + std::to_string(w.scPageViewer1->pageIndex()) + "-" + style.suffix);
  }
  w.close();
}

void shootToolWindows(Shooter& shooter, const Style& style) {
  useStyle(style);
  openOnScreenKeyboard();
  TwndSulipOnScreenKeyaboard& keyboard = *_wndSulipOnScreenKeyaboard;
  keyboard.LShift->click();
  shooter.shoot(keyboard, named("on-screen-keyboard-english-shift", style));
  keyboard.btnUI->click();
  shooter.shoot(keyboard, named("on-screen-keyboard-bangla", style));
  keyboard.close();

  openKeyboardLayoutWindow();
  shooter.shoot(*_wndKeyboardLayout, named("layout-viewer-unijoy", style));
  _wndKeyboardLayout->close();

  openAboutWindow();
  shooter.shoot(*_wndSulip, named("about", style));
  _wndSulip->btnOS->click();
  shooter.shoot(*_wndSulip, named("about-notices", style));
  _wndSulip->close();

  openEncodingConverterWindow();
  TwndEncodingConverter& converter = *_wndEncodingConverter;
  converter.listerEncodings->selectFromUser(converter.listerEncodings->indexOf(u"ANSI"));
  converter.srcTextset->setText(std::u16string(screenshots::kSampleSentence));
  converter.btnSulipConvert->click();
  shooter.shoot(converter, named("encoding-converter", style));
  converter.close();
}

// The splash's timer loads the dictionary and closes it: it is shown
// without its timer and modal loop.
void shootSplash(Shooter& shooter, const Style& style) {
  useStyle(style);
  TstarterGUI splash(nullptr);
  splash.show();
  splash.init.setEnabled(false);
  shooter.shoot(splash, named("splash", style));
  splash.hide();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s OUTPUT-FOLDER DATA-ROOT\n", argv[0]);
    return 2;
  }
  platform::win32::Win32Desktop desktop;
  // The pointer out of the way: no window is shown under it, hot.
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  Application application;
  win32::Win32EventLoop loop(application);
  std::optional<GlobalObjects> globals(std::in_place);
  globals->dataRoot = fs::path(argv[2]).u16string();
  Shooter shooter(fs::path(argv[1]), loop);
  {
    win32::Win32Interface ui;
    // The layout viewer shows Unijoy.
    const fs::path unijoy = fs::path(globals->dataRoot) / "Keyboard Layouts" / "unijoy.skbl";
    globals->layoutProcessor.parseLayout(globals->layoutContext(), unijoy.u16string(), false);
    for (const Style& style : {kLight, kDark}) {
      shootBar(shooter, style);
      shootMenu(shooter, ui, style);
      shootSuggestions(shooter, style);
      shootSettings(shooter, style);
      shootToolWindows(shooter, style);
      shootSplash(shooter, style);
    }
    styleManager().trySetStyle(StyleManager::kSystemStyle, false);
    _wndSettings = nullptr;
    _wndSulipOnScreenKeyaboard = nullptr;
    _wndKeyboardLayout = nullptr;
    _wndSulip = nullptr;
    _wndEncodingConverter = nullptr;
  }
  application.shutdownThreads(Application::kShutdownWait);
  std::printf("%d pictures in %s\n", shooter.written(), shooter.folder().string().c_str());
  // Also said in words: a Wine desktop does not hand back the exit code.
  if (shooter.failed()) std::printf("screenshots failed\n");
  return shooter.failed() ? 1 : 0;
}

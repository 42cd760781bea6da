// The settings window as Qt draws it: every page in a light and a dark
// style, saved as PNGs for a person to look at (into $SULIP_SCREENSHOT_DIR,
// else the build folder's "screenshots"). Each picture
// must have the window's size, and each page's controls must lie inside
// the window so that nothing is cut off.

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "ScreenshotFixture.h"
#include "core/GlobalObjects.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"
#include "toolkit/StyleManager.h"
#include "toolkit/qt/FormPeer.h"
#include "toolkit/qt/QtEventLoop.h"
#include "toolkit/qt/QtInterface.h"
#include "ui/SettingsWindow.h"

namespace sulip::test {
namespace {

namespace fs = std::filesystem;

class SettingsWindowScreenshots : public ScreenshotFixture {
 protected:
  SettingsWindowScreenshots() {
    desktop.environment().set(u"ProgramData", (desktop.registry().folder() / "ProgramData").u16string());
    globals.emplace();
  }
  ~SettingsWindowScreenshots() override {
    if (_wndSettings != nullptr) _wndSettings->close();
    _wndSettings = nullptr;
  }

  // Every control of the page ends inside the page.
  static void expectInside(const toolkit::Control& page) {
    for (const toolkit::Control* child : page.children()) {
      EXPECT_LE(child->left() + child->width(), page.width()) << child->name();
      EXPECT_LE(child->top() + child->height(), page.height()) << child->name();
      expectInside(*child);
    }
  }
};

TEST_F(SettingsWindowScreenshots, EveryPageInALightAndADarkStyle) {
  for (const char16_t* style : {u"Sulip Light", u"Sulip Oravel Dark"}) {
    ASSERT_TRUE(toolkit::styleManager().trySetStyle(style, false));
    globals->settings.appTheme = style;
    openSettingsWindow();
    TwndSettings& w = *_wndSettings;
    const std::string styleFile = std::u16string_view(style) == u"Sulip Light" ? "light" : "dark";
    for (toolkit::Button* button : {w.btnGen, w.btnKB, w.btnSulipPhonetic, w.btnSugg, w.btnUI}) {
      button->click();
      expectInside(*w.scPageViewer1->activePage());
      shoot(w, "settings-" + std::to_string(w.scPageViewer1->pageIndex()) + "-" + styleFile + ".png");
    }
    w.close();
  }
}

}  // namespace
}  // namespace sulip::test

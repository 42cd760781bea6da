// The tool windows as Qt draws them: each is opened as the bar opens it,
// drawn on the offscreen platform and saved as a PNG for a person to look
// at (into $SULIP_SCREENSHOT_DIR, else the build folder's "screenshots").
// The viewer shows Unijoy from the default data, so the test needs
// SULIP_DEFAULT_DATA_ROOT.

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "ScreenshotFixture.h"
#include "core/GlobalObjects.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/StyleManager.h"
#include "toolkit/qt/FormPeer.h"
#include "toolkit/qt/QtEventLoop.h"
#include "toolkit/qt/QtInterface.h"
#include "ui/AboutWindow.h"
#include "ui/ConverterWindow.h"
#include "ui/LayoutViewer.h"
#include "ui/OnScreenKeyboard.h"

namespace sulip::test {
namespace {

namespace fs = std::filesystem;

class ToolWindowScreenshots : public ScreenshotFixture {
 protected:
  void SetUp() override {
    const char* root = std::getenv("SULIP_DEFAULT_DATA_ROOT");
    if (root == nullptr || *root == '\0') GTEST_SKIP() << "SULIP_DEFAULT_DATA_ROOT is not set";
    const fs::path programData = desktop.registry().folder() / "ProgramData";
    for (const char* folder : {"Keyboard Layouts", "Encodings"}) {
      fs::create_directories(programData / "Sulip");
      fs::copy(fs::path(root) / folder, programData / "Sulip" / folder, fs::copy_options::recursive);
    }
    desktop.environment().set(u"ProgramData", programData.u16string());
    globals.emplace();
  }

  ~ToolWindowScreenshots() override {
    _wndSulip = nullptr;
    _wndSulipOnScreenKeyaboard = nullptr;
    _wndKeyboardLayout = nullptr;
    _wndEncodingConverter = nullptr;
  }

  // Draws the form's window and saves it; the picture must not be blank.
  void shoot(toolkit::Form& form, const std::string& file) {
    QImage image;
    ScreenshotFixture::shoot(form, file, &image);
    if (image.isNull()) return;
    const QColor corner = image.pixelColor(0, 0);
    bool varied = false;
    for (int y = 0; y < image.height() && !varied; y += 3) {
      for (int x = 0; x < image.width() && !varied; x += 3) varied = image.pixelColor(x, y) != corner;
    }
    EXPECT_TRUE(varied) << file << " is one colour";
  }

  // Runs `draw` once in a light and once in a dark style, with the style's
  // file-name suffix; each run opens its window afresh.
  template <typename Draw>
  void inLightAndDark(Draw draw) {
    for (const char16_t* style : {u"Sulip Light", u"Sulip Oravel Dark"}) {
      ASSERT_TRUE(toolkit::styleManager().trySetStyle(style, false));
      draw(std::u16string_view(style) == u"Sulip Light" ? std::string("-light") : std::string("-dark"));
    }
  }
};

TEST_F(ToolWindowScreenshots, AboutWindow) {
  inLightAndDark([&](const std::string& suffix) {
    openAboutWindow();
    shoot(*_wndSulip, "about" + suffix + ".png");
    _wndSulip->btnOS->click();
    shoot(*_wndSulip, "about-notices" + suffix + ".png");
    _wndSulip->close();
  });
}

TEST_F(ToolWindowScreenshots, OnScreenKeyboard) {
  inLightAndDark([&](const std::string& suffix) {
    openOnScreenKeyboard();
    TwndSulipOnScreenKeyaboard& w = *_wndSulipOnScreenKeyaboard;
    w.LShift->click();
    shoot(w, "on-screen-keyboard-english-shift" + suffix + ".png");
    w.btnUI->click();
    shoot(w, "on-screen-keyboard-bangla" + suffix + ".png");
    w.close();
  });
}

TEST_F(ToolWindowScreenshots, LayoutViewerWithUnijoy) {
  const fs::path unijoy = fs::path(globals->dataRoot) / "Keyboard Layouts" / "unijoy.skbl";
  globals->layoutProcessor.parseLayout(globals->layoutContext(), unijoy.u16string(), false);
  ASSERT_EQ(globals->currentLayoutName, u"Unijoy");
  inLightAndDark([&](const std::string& suffix) {
    openKeyboardLayoutWindow();
    shoot(*_wndKeyboardLayout, "layout-viewer-unijoy" + suffix + ".png");
    _wndKeyboardLayout->close();
  });
}

TEST_F(ToolWindowScreenshots, EncodingConverter) {
  inLightAndDark([&](const std::string& suffix) {
    openEncodingConverterWindow();
    TwndEncodingConverter& w = *_wndEncodingConverter;
    w.listerEncodings->selectFromUser(w.listerEncodings->indexOf(u"ANSI"));
    w.srcTextset->setText(u"\u0986\u09AE\u09BF \u09AC\u09BE\u0982\u09B2\u09BE\u09DF \u09B2\u09BF\u0996\u09BF");
    w.btnSulipConvert->click();
    shoot(w, "encoding-converter" + suffix + ".png");
    w.close();
  });
}

}  // namespace
}  // namespace sulip::test

#pragma once
// A simulated desktop whose forms Qt draws on the offscreen platform, and
// the saving of what it draws as PNGs for a person to look at (into
// $SULIP_SCREENSHOT_DIR, else the build folder's "screenshots", beside the
// screenshot program's pictures).

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "QtTestSupport.h"
#include "core/GlobalObjects.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/qt/FormPeer.h"
#include "toolkit/qt/QtEventLoop.h"
#include "toolkit/qt/QtInterface.h"

namespace sulip::test {

class ScreenshotFixture : public ::testing::Test {
 protected:
  ScreenshotFixture() : ui(qtApplication()), loop(application) {}

  // Draws the form's window and saves it; the picture must have the form's
  // size. `picture`, when given, receives it for further checks.
  void shoot(toolkit::Form& form, const std::string& file, QImage* picture = nullptr) {
    toolkit::qt::FormPeer* peer = ui.peerOf(form);
    ASSERT_NE(peer, nullptr) << "the form was never shown";
    qtApplication().processEvents();
    const QImage image = peer->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), form.width());
    EXPECT_EQ(image.height(), form.height());
    const char* dir = std::getenv("SULIP_SCREENSHOT_DIR");
    const std::filesystem::path folder = dir != nullptr && *dir != '\0'
                                             ? std::filesystem::path(dir)
                                             : std::filesystem::path(SULIP_SCREENSHOT_DEFAULT_DIR);
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(image.save(QString::fromStdString((folder / file).string()), "PNG"));
    if (picture != nullptr) *picture = image;
  }

  platform::SimulatedDesktop desktop;
  toolkit::Application application;
  toolkit::qt::QtInterface ui;
  toolkit::qt::QtEventLoop loop;
  std::optional<GlobalObjects> globals;
};

}  // namespace sulip::test

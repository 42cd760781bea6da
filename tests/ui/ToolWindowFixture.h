#pragma once
// A simulated desktop with an application and fresh global objects, for
// the tool windows: the on-screen keyboard types into the desktop's focused
// application, the viewer and the converter read their data from a data
// root of their own, filled on request with copies of the default data
// (named by the environment variable SULIP_DEFAULT_DATA_ROOT).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/GlobalObjects.h"
#include "core/Keyboardhook.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"
#include "ui/AboutWindow.h"
#include "ui/ConverterWindow.h"
#include "ui/LayoutViewer.h"
#include "ui/OnScreenKeyboard.h"

namespace sulip::testing {

class ToolWindowFixture : public ::testing::Test {
 protected:
  ToolWindowFixture() {
    desktop.environment().set(u"ProgramData", programData().u16string());
    globals.emplace();
  }
  // The application destroys the windows it owns; none stays named.
  ~ToolWindowFixture() override {
    hookHandled = 0;
    _wndSulip = nullptr;
    _wndSulipOnScreenKeyaboard = nullptr;
    _wndKeyboardLayout = nullptr;
    _wndEncodingConverter = nullptr;
  }

  std::filesystem::path programData() { return desktop.registry().folder() / "ProgramData"; }
  std::filesystem::path dataRoot() { return programData() / "Sulip"; }
  GlobalObjects& g() { return *globals; }
  const std::u16string& text() { return desktop.application().text(); }

  // Copies a file or folder of the default data root into this one; false
  // when no default data root is named.
  bool copyDefaultData(const std::filesystem::path& relative) {
    const char* root = std::getenv("SULIP_DEFAULT_DATA_ROOT");
    if (root == nullptr || *root == '\0') return false;
    const std::filesystem::path from = std::filesystem::path(root) / relative;
    std::filesystem::create_directories((dataRoot() / relative).parent_path());
    std::filesystem::copy(from, dataRoot() / relative, std::filesystem::copy_options::recursive);
    return true;
  }

  // Fully loads a layout file of the data root and makes it current.
  void loadLayout(const std::filesystem::path& file) {
    const std::filesystem::path path = dataRoot() / "Keyboard Layouts" / file;
    g().layoutProcessor.parseLayout(g().layoutContext(), path.u16string(), false);
  }

  platform::SimulatedDesktop desktop;
  toolkit::Application application;  // owns the windows
  std::optional<GlobalObjects> globals;
};

}  // namespace sulip::testing

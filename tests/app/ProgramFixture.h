#pragma once
// A simulated desktop of its own (registry, mutex folder and ProgramData in
// one temporary folder), the application object and the global objects, as
// the program has them when its entry point is entered.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/GlobalObjects.h"
#include "core/base/TextConversions.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"

namespace sulip::test {

namespace fs = std::filesystem;

inline fs::path makeTemporaryFolder(const char* prefix) {
  std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
  return fs::path(pattern);
}

class ProgramFixture : public ::testing::Test {
 protected:
  ProgramFixture()
      : folder(makeTemporaryFolder("sulip-app")),
        desktop(platform::SimulatedDesktop::Options{.registryFolder = folder / "registry",
                                                    .runtimeFolder = folder / "run"}) {
    fs::create_directories(folder / "registry");
    fs::create_directories(folder / "run");
    desktop.environment().set(u"ProgramData", (folder / "ProgramData").u16string());
    globals.emplace();
  }

  ~ProgramFixture() override {
    // As the program ends: the application (its workers and windows) goes
    // before the shared objects.
    application.reset();
    globals.reset();
    std::error_code error;
    fs::remove_all(folder, error);
  }

  GlobalObjects& g() { return *globals; }
  fs::path dataRoot() const { return folder / "ProgramData" / "Sulip"; }

  // Writes a file below the data root, creating its folders.
  fs::path write(const fs::path& relative, std::string_view content) {
    const fs::path path = dataRoot() / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  // The texts of the message boxes shown so far, as UTF-8.
  std::vector<std::string> shownTexts() {
    std::vector<std::string> texts;
    for (const auto& box : desktop.messageBoxes().log()) texts.push_back(toUtf8(box.text));
    return texts;
  }

  fs::path folder;
  platform::SimulatedDesktop desktop;
  std::optional<GlobalObjects> globals;
  std::optional<toolkit::Application> application{std::in_place};
};

}  // namespace sulip::test

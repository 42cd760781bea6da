#pragma once
// A simulated desktop with a data root in a fresh temporary folder, the
// application object and the global objects: what the bar's start-up and
// menus run on.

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

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() : folder(makeFolder()) {
    desktop.environment().set(u"ProgramData", (folder / "ProgramData").u16string());
    globals.emplace();
  }

  ~UiFixture() override {
    application.shutdownThreads(toolkit::Application::kShutdownWait);
    globals.reset();
    std::error_code error;
    fs::remove_all(folder, error);
  }

  static fs::path makeFolder() {
    std::string pattern = (fs::temp_directory_path() / "sulip-ui-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
    return fs::path(pattern);
  }

  GlobalObjects& g() { return *globals; }
  fs::path dataRoot() const { return folder / "ProgramData" / "Sulip"; }

  fs::path write(const fs::path& relative, std::string_view content) {
    const fs::path path = dataRoot() / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  // A layout file declaring `name`, selected by Ctrl+Alt+`letter`, typing
  // "k" as KA.
  fs::path writeLayout(const std::string& file, std::string_view name, char letter = 'K') {
    return write(fs::path("Keyboard Layouts") / file,
                 R"({"data": [{"name": ")" + std::string(name) +
                     R"(", "developer": "Tester", "encoding": "Unicode"}], "shortcut": [{"ctrl": true, "alt": true, )"
                     R"("shift": false, "keycode": )" +
                     std::to_string(static_cast<int>(letter)) +
                     R"(}], "mappings": [{"K": "\u0995,\u0996,,"}], "sequences": []})");
  }

  // A legacy typing encoding named `name`.
  fs::path writeEncoding(const std::string& file, std::string_view name) {
    return write(fs::path("Encodings") / file,
                 R"({"data": [{"name": ")" + std::string(name) + R"(", "developer": "Tester", "encoding": ")" +
                     std::string(name) +
                     R"("}], "chars": [{"pre": "", "cons": "", "post": "", "joiner": "", "extra": ""}], )"
                     R"("cMap": [{"\u0995": "k"}], "sequences": [{}]})");
  }

  void registerLayouts() { g().layoutProcessor.loadLayouts(g().layoutContext()); }

  std::vector<std::string> shownTexts() {
    std::vector<std::string> texts;
    for (const auto& box : desktop.messageBoxes().log()) texts.push_back(toUtf8(box.text));
    return texts;
  }
  // The texts of the boxes shown once the loop has turned, which shows the
  // reports of the program's own work made so far.
  std::vector<std::string> reportedTexts() {
    application.processMessages();
    return shownTexts();
  }

  std::u16string stored(std::u16string_view name) {
    return desktop.registry()
        .open(RegistrySettings::kSettingsKey, platform::RegistryAccess::ReadOnly)
        ->readString(name);
  }

  fs::path folder;
  platform::SimulatedDesktop desktop;
  toolkit::Application application;
  std::optional<GlobalObjects> globals;
};

}  // namespace sulip::test

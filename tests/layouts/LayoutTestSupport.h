/*
 * Each fixture creates its own folder with mkdtemp and removes it in the destructor. It wires a
 * LayoutScriptContext to the fixture's own layout, script, name, caption and termination fields,
 * so tests inspect those members directly after calling the processor. Helpers write layout and
 * script files under the root, build minimal JSON, and read the simulated desktop's message-box
 * log. context is initialised from members declared above it, so those members must stay declared
 * before it to be constructed in time.
 */
#pragma once
// A data root in a fresh temporary folder, the program state that the layout
// loaders change, and a processor: what every test of layout and script
// loading starts from.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "layouts/LayoutScriptProcessor.h"
#include "platform/simulated/SimulatedDesktop.h"

namespace sulip::testing {

namespace fs = std::filesystem;

inline fs::path makeTemporaryRoot() {
  // mkdtemp overwrites the trailing XXXXXX in place and creates the folder, which is why the
  // pattern is passed through the writable data() buffer; a null result throws.
  std::string pattern = (fs::temp_directory_path() / "sulip-layouts-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
  return fs::path(pattern);
}

// The smallest valid layout file, with the given name, shortcut letter and
// members to splice in after "data" (mappings, sequences...).
inline std::string layoutJson(std::string_view name, char letter = 'K',
                              std::string_view rest = R"("mappings": [], "sequences": [])",
                              std::string_view encoding = "Unicode") {
  // The shortcut always has ctrl and alt true and shift false, and the keycode is the letter's
  // char value written as an int.
  std::string json = R"({"data": [{"name": ")" + std::string(name) + R"(", "developer": "Tester", "encoding": ")" +
                     std::string(encoding) +
                     R"("}], "shortcut": [{"ctrl": true, "alt": true, "shift": false, "keycode": )" +
                     std::to_string(static_cast<int>(letter)) + "}]";
  // An empty rest adds neither a comma nor a member, so the text stays valid JSON.
  if (!rest.empty()) json += ", " + std::string(rest);
  return json + "}";
}

inline std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds a minimal script file whose single script object is the given lists text wrapped in
// braces.
inline std::string scriptJson(std::string_view name, std::string_view lists) {
  return R"({"data": [{"name": ")" + std::string(name) +
         R"(", "language": "Bangla", "encoding": "Unicode"}], "script": [{)" + std::string(lists) + "}]}";
}

class LayoutFixture : public ::testing::Test {
 protected:
  LayoutFixture() = default;
  ~LayoutFixture() override {
    std::error_code error;
    // The error_code overload reports a failed removal through error instead of throwing out of
    // the destructor.
    fs::remove_all(root, error);
  }

  fs::path layoutFolder() const { return root / "Keyboard Layouts"; }
  fs::path scriptPath() const { return root / "Scripts" / "Traditional.sck"; }

  // Writes `content` to `path` below the data root, creating its folders.
  fs::path write(const fs::path& relative, std::string_view content) {
    const fs::path path = root / relative;
    fs::create_directories(path.parent_path());
    // The stream is closed when write returns, so the file is complete before a scan reads it.
    std::ofstream out(path, std::ios::binary);
    out << content;
    return path;
  }
  fs::path writeLayout(const std::string& fileName, std::string_view content) {
    return write(fs::path("Keyboard Layouts") / fileName, content);
  }
  // Writes and registers the typing script, and makes its name current.
  void useScript(std::string_view lists, std::string_view name = "Traditional") {
    write(fs::path("Scripts") / "Traditional.sck", scriptJson(name, lists));
    // An ASSERT failure in this void helper returns only from the helper, so currentScriptName is
    // left unchanged when the script fails to parse.
    ASSERT_TRUE(processor.parseScript(context, scriptPath().u16string(), true));
    currentScriptName = std::u16string(name.begin(), name.end());
  }

  std::vector<std::u16string> boxTexts() {
    std::vector<std::u16string> texts;
    for (const auto& shown : desktop.messageBoxes().log()) texts.push_back(shown.text);
    return texts;
  }
  std::size_t loadErrorCount() {
    std::size_t count = 0;
    // Counts only boxes whose text equals kLoadErrorText; boxes with any other text are ignored.
    for (const auto& text : boxTexts()) count += text == LayoutScriptProcessor::kLoadErrorText;
    return count;
  }

  platform::SimulatedDesktop desktop;
  // The root folder is created while the fixture is constructed, before the test body runs.
  fs::path root = makeTemporaryRoot();
  KeyboardLayoutModel currentLayout;
  std::u16string currentLayoutName = u"Sulip Phonetic";
  TypingScriptModel currentScript;
  std::u16string currentScriptName = u"Default";
  std::vector<std::u16string> captions;
  int terminationRequests = 0;
  // The two callbacks record each caption name and count termination requests on the fixture,
  // where tests read them back.
  LayoutScriptContext context{root,
                              currentLayout,
                              currentLayoutName,
                              currentScript,
                              currentScriptName,
                              [this](std::u16string_view name) { captions.emplace_back(name); },
                              [this] { ++terminationRequests; }};
  LayoutScriptProcessor processor;
};

}  // namespace sulip::testing

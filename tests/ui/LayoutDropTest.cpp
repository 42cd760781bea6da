// Layout files dropped on the bar: exactly one ".skbl" file goes to the
// installer, which reads it whole before asking; what the user is told for
// each outcome.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "ui/LayoutDrop.h"
#include "ui/SulipDirectHWND.h"

namespace sulip::test {
namespace {

// The question and success texts carry the layout name "Dropped" and the developer "Tester" from
// goodLayout's file.
constexpr char16_t kQuestion[] = u"Do you want to install the Layout, Dropped\n developed by: Tester ?";
constexpr char16_t kInstalled[] = u"The Layout, Dropped is successfully installed. Please restart Sulip to use it.";
constexpr char16_t kCaption[] = u"Sulip Keyboard Layout Installer";

// The fixture creates the layouts folder, builds the bar and plugs its services. The bar is
// destroyed before the fixture's other members go away.
class LayoutDrop : public UiFixture {
 protected:
  LayoutDrop() {
    fs::create_directories(dataRoot() / "Keyboard Layouts");
    bar.emplace();
    plugBarServices(*bar);
  }
  ~LayoutDrop() override { bar.reset(); }

  // A file outside the data root, as a download would be.
  fs::path download(const std::string& name, std::string_view content) {
    const fs::path path = folder / "Downloads" / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  fs::path goodLayout(const std::string& fileName, std::string_view layoutName = "Dropped") {
    return download(fileName, R"({"data": [{"name": ")" + std::string(layoutName) +
                                  R"(", "developer": "Tester", "encoding": "Unicode"}], )"
                                  R"("shortcut": [{"ctrl": true, "alt": true, "shift": false, "keycode": 75}], )"
                                  R"("mappings": [{"K": "\u0995,\u0996,,"}], "sequences": []})");
  }
  // Names are sorted so the comparison does not depend on directory order.
  std::vector<std::u16string> installedFiles() {
    std::vector<std::u16string> names;
    for (const auto& entry : fs::directory_iterator(dataRoot() / "Keyboard Layouts")) {
      names.push_back(entry.path().filename().u16string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<platform::SimulatedMessageBoxes::Shown> boxes() { return desktop.messageBoxes().log(); }
  static std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::optional<TSulipDirectHWND> bar;
};

// An upper-case extension is accepted. The question comes first, then the success message, and the
// file keeps its dropped name.
TEST_F(LayoutDrop, OneGoodFileIsInstalledAfterTheQuestionAndTheInstallerSaysSo) {
  bar->dropFiles({goodLayout("Dropped.SKBL")});  // the extension in any case
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, kQuestion);
  EXPECT_EQ(shown[0].caption, kCaption);
  EXPECT_EQ(shown[1].text, kInstalled);
  // The installs' lock file stays for the next one.
  EXPECT_EQ(installedFiles(), (std::vector<std::u16string>{u"Dropped.SKBL", u"install.lock"}));
}

// Two files, no files, a wrong extension, no extension and a folder are all ignored: nothing is
// shown and nothing is installed.
TEST_F(LayoutDrop, AnythingButOneLayoutFileIsIgnoredSilently) {
  const fs::path first = goodLayout("one.skbl");
  const fs::path second = goodLayout("two.skbl", "Second");
  const fs::path folderNamed = folder / "Downloads" / "layouts";
  fs::create_directories(folderNamed);
  const std::vector<std::vector<fs::path>> drops = {
      {first, second},
      {},
      {download("notes.skbl.txt", "{}")},
      {download("layout", "{}")},
      {folderNamed},
  };
  for (const auto& drop : drops) bar->dropFiles(drop);
  EXPECT_TRUE(boxes().empty());
  EXPECT_TRUE(installedFiles().empty());
}

TEST_F(LayoutDrop, RefusedFilesShowTheErrorBoxWithoutAskingFirst) {
  struct Case {
    const char* name;
    std::string content;
  };
  const std::string layoutHead =
      R"({"data": [{"name": "NAME", "developer": "Tester", "encoding": "Unicode"}], )"
      R"("shortcut": [{"ctrl": true, "alt": true, "shift": false, "keycode": 75}], )";
  const auto named = [&](const std::string& name, const std::string& rest) {
    std::string head = layoutHead;
    // The four-letter NAME placeholder is replaced with the given name, so an empty name yields
    // "name": "".
    head.replace(head.find("NAME"), 4, name);
    return head + rest;
  };
  const std::string goodRest = R"("mappings": [{"K": "\u0995,\u0996,,"}], "sequences": []})";
  const std::vector<Case> cases = {
      {"not JSON", "this is no layout"},
      {"cut short", named("Dropped", R"("mappings": [{"K": "\u0995)")},
      {"mappings missing", named("Dropped", R"("sequences": []})")},
      {"mappings not an array", named("Dropped", R"("mappings": 5, "sequences": []})")},
      {"sequences missing", named("Dropped", R"("mappings": []})")},
      {"keycode not a number", R"({"data": [{"name": "Dropped", "developer": "Tester", "encoding": "Unicode"}], )"
                               R"("shortcut": [{"ctrl": true, "alt": true, "shift": false, "keycode": "K"}], )" +
                                   goodRest},
      {"the phonetic layout's name", named("Sulip Phonetic", goodRest)},
      {"the program's name", named("Sulip", goodRest)},
      {"an empty name", named("", goodRest)},
  };
  // The log is cleared per case, so exactly one box, the error, is expected and no question comes
  // before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    desktop.messageBoxes().clearLog();
    bar->dropFiles({download("bad.skbl", c.content)});
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, u"Couldn't install layout!\nPlease make sure you've downloaded the correct version.");
    EXPECT_EQ(shown[0].caption, kCaption);
    EXPECT_EQ(shown[0].flags, platform::mb::kIconError);
    EXPECT_TRUE(installedFiles().empty());
  }
}

// An existing file of that name holding another layout is left as it was, and only an error box is
// shown, with no question.
TEST_F(LayoutDrop, AFileNameHoldingAnotherLayoutIsNotReplaced) {
  writeLayout("clash.skbl", "Installed Before");
  bar->dropFiles({goodLayout("clash.skbl", "Dropped")});
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].flags, platform::mb::kIconError);
  EXPECT_NE(readText(dataRoot() / "Keyboard Layouts" / "clash.skbl").find("Installed Before"), std::string::npos);
}

// Answering No to the question gives a cancellation warning, and nothing is installed.
TEST_F(LayoutDrop, DecliningTheQuestionSaysTheInstallationWasCancelled) {
  desktop.messageBoxes().scriptAnswer(platform::mb::kAnswerNo);
  bar->dropFiles({goodLayout("Dropped.skbl")});
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, kQuestion);
  EXPECT_EQ(shown[1].text, u"Layout installation cancelled.");
  EXPECT_EQ(shown[1].caption, kCaption);
  EXPECT_EQ(shown[1].flags, platform::mb::kIconWarning);
  EXPECT_TRUE(installedFiles().empty());
}

// Dropped on the bar, the program's answer stands in front of the bar,
// owned by it, not behind a window kept on top.
TEST_F(LayoutDrop, TheBoxesOfTheDropAreOwnedByTheBar) {
  bar->show();
  const platform::MessageBoxes::Placement ownedByTheBar{.owner = bar->handle()};
  bar->dropFiles({download("bad.skbl", "this is no layout")});
  desktop.messageBoxes().scriptAnswer(platform::mb::kAnswerNo);
  bar->dropFiles({goodLayout("Dropped.skbl")});
  const auto shown = boxes();
  // The three boxes are the refusal, the question and the cancellation. Both boxes this test
  // checks are owned by the bar's handle.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].placement, ownedByTheBar);  // the refused file
  EXPECT_EQ(shown[2].placement, ownedByTheBar);  // the declined one
}

// The extension is taken after the last dot of the final name part only, so dots in folder names
// are ignored for both kinds of separator. It is lower-cased, and a name that is only ".skbl"
// counts as that extension.
TEST(LayoutDropExtension, IsTakenFromTheLastDotOfTheFileName) {
  EXPECT_EQ(lowerCaseExtension(u"C:\\Downloads\\Probhat.SkBl"), u".skbl");
  EXPECT_EQ(lowerCaseExtension(u"/home/a.b/layout"), u"");
  EXPECT_EQ(lowerCaseExtension(u"C:\\a.b\\layout"), u"");
  EXPECT_EQ(lowerCaseExtension(u"x.skbl.txt"), u".txt");
  EXPECT_EQ(lowerCaseExtension(u".skbl"), u".skbl");
}

}  // namespace
}  // namespace sulip::test

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "LayoutTestSupport.h"
#include "shared/ForwardingFileSystem.h"

namespace sulip {
namespace {

namespace fs = std::filesystem;
using platform::mb::kAnswerNo;
using platform::mb::kAnswerYes;
using testing::layoutJson;
using testing::readText;

class LayoutInstaller : public testing::LayoutFixture {
 protected:
  LayoutInstaller() { fs::create_directories(layoutFolder()); }

  // A layout file outside the data root, as a download would be.
  fs::path download(const std::string& fileName, const std::string& content) {
    return write(fs::path("Downloads") / fileName, content);
  }
  int install(const fs::path& path) { return processor.installLayout(context, path.u16string()); }
  std::vector<std::string> layoutFiles() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(layoutFolder())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(LayoutInstaller, AsksCopiesAndConfirms) {
  const fs::path source = download("new.skbl", layoutJson("New Layout"));
  EXPECT_EQ(install(source), 1);

  const auto boxes = desktop.messageBoxes().log();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, u"Do you want to install the Layout, New Layout\n developed by: Tester ?");
  EXPECT_EQ(boxes[0].caption, u"Sulip Keyboard Layout Installer");
  EXPECT_EQ(boxes[0].flags, 0x24u);
  EXPECT_EQ(boxes[1].text, u"The Layout, New Layout is successfully installed. Please restart Sulip to use it.");
  EXPECT_EQ(boxes[1].caption, u"Sulip Keyboard Layout Installer");
  EXPECT_EQ(boxes[1].flags, 0x40u);
  EXPECT_EQ(readText(layoutFolder() / "new.skbl"), readText(source));
  // Registration waits for the next start.
  EXPECT_TRUE(processor.installedLayouts.empty());
}

TEST_F(LayoutInstaller, AnInstalledNameGetsTheReinstallQuestion) {
  writeLayout("first.skbl", layoutJson("Same"));
  processor.loadLayouts(context);
  const fs::path source = download("second.skbl", layoutJson("Same", 'J'));
  EXPECT_EQ(install(source), 1);
  EXPECT_EQ(boxTexts().front(), u"The Layout, Same is already installed.\nDo you want to re-install it?");
  EXPECT_EQ(layoutFiles(), (std::vector<std::string>{"first.skbl.deleted", "second.skbl"}));

  // The same file name holding the same layout is replaced.
  desktop.messageBoxes().clearLog();
  const fs::path update = download("first.skbl", layoutJson("Same", 'U'));
  EXPECT_EQ(install(update), 1);
  EXPECT_EQ(boxTexts().front(), u"The Layout, Same is already installed.\nDo you want to re-install it?");
  EXPECT_EQ(readText(layoutFolder() / "first.skbl"), readText(update));
}

// After a re-install from a file of another name, the layout of that name
// is the file just installed, whichever name sorts first, and no other
// layout file declares it.
TEST_F(LayoutInstaller, AReinstallFromAnotherFileNameLeavesOneFileOfTheLayout) {
  struct Case {
    std::vector<std::string> installed;  // files that declare the layout already
    std::vector<std::string> leftOver;   // uninstalled files already there
    std::string download;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {{"first.skbl"}, {}, "second.skbl", {"first.skbl.deleted", "second.skbl"}},
      {{"zed.skbl"}, {}, "alpha.skbl", {"alpha.skbl", "zed.skbl.deleted"}},
      {{"a.skbl", "c.skbl"}, {}, "b.skbl", {"a.skbl.deleted", "b.skbl", "c.skbl.deleted"}},
      // An earlier uninstall's file keeps its place; the old file is set
      // aside beside it.
      {{"old.skbl"}, {"old.skbl.deleted"}, "new.skbl", {"new.skbl", "old.skbl.deleted", "old.skbl.deleted.2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.download);
    fs::remove_all(layoutFolder());
    fs::create_directories(layoutFolder());
    for (const std::string& file : c.installed) writeLayout(file, layoutJson("Same", 'O'));
    for (const std::string& file : c.leftOver) writeLayout(file, layoutJson("Same", 'D'));
    const fs::path source = download(c.download, layoutJson("Same", 'N'));
    desktop.messageBoxes().clearLog();
    EXPECT_EQ(install(source), 1);
    EXPECT_EQ(layoutFiles(), c.after);

    LayoutScriptProcessor nextStart;
    nextStart.loadLayouts(context);
    ASSERT_TRUE(nextStart.installedLayouts.contains(u"Same"));
    EXPECT_EQ(fs::path(nextStart.installedLayouts.at(u"Same").path), layoutFolder() / c.download);
    EXPECT_EQ(readText(layoutFolder() / c.download), readText(source));
  }
}

TEST_F(LayoutInstaller, AnythingButYesDeclines) {
  writeLayout("first.skbl", layoutJson("Same"));
  processor.loadLayouts(context);
  const std::string before = readText(layoutFolder() / "first.skbl");
  for (int answer : {kAnswerNo, platform::mb::kAnswerCancel, 0}) {
    desktop.messageBoxes().clearLog();
    desktop.messageBoxes().scriptAnswer(answer);
    EXPECT_EQ(install(download("first.skbl", layoutJson("Same", 'N'))), 2);
    EXPECT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(layoutFiles(), std::vector<std::string>{"first.skbl"});
    EXPECT_EQ(readText(layoutFolder() / "first.skbl"), before);
  }
}

TEST_F(LayoutInstaller, WithoutTheLayoutFolderYesGivesZero) {
  fs::remove_all(layoutFolder());
  EXPECT_EQ(install(download("new.skbl", layoutJson("New"))), 0);
  EXPECT_EQ(boxTexts().size(), 1u);  // the question only
  EXPECT_FALSE(fs::exists(layoutFolder()));
}

// The desktop's file system with one way to fail: every write that would
// reach the layout folder stops halfway, as on a full disk, or the process
// is killed there (the test goes on from what the disk then holds), or the
// final move is refused.
class FailingFileSystem final : public test::ForwardingFileSystem {
 public:
  enum class Fault { DiskFull, Killed, MoveRefused };
  FailingFileSystem(platform::FileSystem& files, Fault fault) : ForwardingFileSystem(files), fault_(fault) {}

  bool copyFile(const fs::path& from, const fs::path& to, bool overwrite) override {
    if (fault_ == Fault::MoveRefused) return ForwardingFileSystem::copyFile(from, to, overwrite);
    return writeHalf(to, testing::readText(from));
  }
  bool writeNewFile(const fs::path& path, std::string_view bytes) override {
    if (fault_ == Fault::MoveRefused) return ForwardingFileSystem::writeNewFile(path, bytes);
    return writeHalf(path, bytes);
  }
  bool replaceFile(const fs::path& from, const fs::path& to) override {
    return fault_ != Fault::MoveRefused && ForwardingFileSystem::replaceFile(from, to);
  }

 private:
  bool writeHalf(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
    if (fault_ == Fault::Killed) throw std::runtime_error("killed");
    return false;
  }
  Fault fault_;
};

// A re-install that fails part of the way leaves the layout installed
// before whole, and says what failed rather than blaming the offered file.
TEST_F(LayoutInstaller, AFailedWriteKeepsTheInstalledLayoutWholeAndSaysWhy) {
  using Fault = FailingFileSystem::Fault;
  struct Case {
    const char* name;
    Fault fault;
    int result;
    bool told;  // the user is told what failed
  };
  const Case cases[] = {
      {"full disk", Fault::DiskFull, 3, true},
      {"move refused", Fault::MoveRefused, 3, true},
      // Nothing is told after a kill; the next start finds the old layout.
      {"killed while writing", Fault::Killed, 0, false},
  };
  const fs::path installed = writeLayout("same.skbl", layoutJson("Same", 'O'));
  processor.loadLayouts(context);
  const std::string before = readText(installed);
  const fs::path update = download("same.skbl", layoutJson("Same", 'U'));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    desktop.messageBoxes().clearLog();
    FailingFileSystem failing(desktop.fileSystem(), c.fault);
    platform::Services services = platform::services();
    services.fileSystem = &failing;
    const platform::Services previous = platform::install(services);
    const int result = install(update);
    platform::install(previous);

    EXPECT_EQ(result, c.result);
    EXPECT_EQ(readText(installed), before);
    const std::vector<std::u16string> texts = boxTexts();
    ASSERT_EQ(texts.size(), c.told ? 2u : 1u);
    if (c.told) {
      EXPECT_EQ(texts[1], u"The Layout, Same could not be installed: the file \"" + installed.u16string() +
                              u"\" could not be written. The layout installed before is kept as it was.");
      EXPECT_EQ(desktop.messageBoxes().log()[1].flags, platform::mb::kIconError);
      EXPECT_EQ(layoutFiles(), std::vector<std::string>{"same.skbl"}) << "no temporary file is left";
    }
    LayoutScriptProcessor nextStart;
    nextStart.loadLayouts(context);
    EXPECT_TRUE(nextStart.installedLayouts.contains(u"Same"));
  }
  // What a kill left beside the layout goes at the next install.
  desktop.messageBoxes().clearLog();
  EXPECT_EQ(install(update), 1);
  EXPECT_EQ(readText(installed), readText(update));
  EXPECT_EQ(layoutFiles(), std::vector<std::string>{"same.skbl"});
}

TEST_F(LayoutInstaller, FilesThatAreNoLayoutGiveZeroWithoutAQuestion) {
  writeLayout("first.skbl", layoutJson("Same"));
  processor.loadLayouts(context);
  const std::string cases[] = {
      "{\"data\": [",
      "[]",
      R"({"data": []})",
      R"({"data": {"name": "X", "developer": "Y"}})",
      R"({"data": [{"developer": "Y"}]})",
      // No developer, although the re-install question would not show it.
      R"({"data": [{"name": "Same"}]})",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(install(download("bad.skbl", text)), 0);
  }
  EXPECT_EQ(install(root / "Downloads" / "missing.skbl"), 0);
  EXPECT_TRUE(boxTexts().empty());
  EXPECT_EQ(layoutFiles(), std::vector<std::string>{"first.skbl"});
}

TEST_F(LayoutInstaller, TheWholeFileIsCheckedBeforeTheQuestionAndAnyExtensionIsCopied) {
  // Only its data would do for the question, but the file is no layout.
  EXPECT_EQ(install(download("layout.json", R"({"data": [{"name": null, "developer": 5}], "mappings": 3})")), 0);
  EXPECT_TRUE(boxTexts().empty());

  const fs::path source = download("layout.json", layoutJson("Whole"));
  EXPECT_EQ(install(source), 1);
  EXPECT_EQ(boxTexts().front(), u"Do you want to install the Layout, Whole\n developed by: Tester ?");
  EXPECT_EQ(layoutFiles(), std::vector<std::string>{"layout.json"});
}

TEST_F(LayoutInstaller, TheProgramsOwnNamesAreRefused) {
  for (const char* name : {"Sulip Phonetic", "Sulip", ""}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(install(download("reserved.skbl", layoutJson(name))), 0);
  }
  EXPECT_TRUE(boxTexts().empty());
  EXPECT_TRUE(layoutFiles().empty());
}

TEST_F(LayoutInstaller, TheCopyNeverLeavesTheLayoutFolder) {
  // Both separators part folders; the name after the last one is used.
  const fs::path dotted = root / "Downloads" / "sub" / ".." / "dotted.skbl";
  download("dotted.skbl", layoutJson("Dotted"));
  fs::create_directories(root / "Downloads" / "sub");
  EXPECT_EQ(install(dotted), 1);
  EXPECT_TRUE(fs::exists(layoutFolder() / "dotted.skbl"));

  // A name with backslashes, which a Windows path would be made of.
  const fs::path windowsStyle = download("..\\..\\escaped.skbl", layoutJson("Escaped"));
  EXPECT_EQ(install(windowsStyle), 1);
  EXPECT_TRUE(fs::exists(layoutFolder() / "escaped.skbl"));
  EXPECT_FALSE(fs::exists(root / "escaped.skbl"));

  // Paths whose last part names no file are refused before any question.
  desktop.messageBoxes().clearLog();
  for (const std::u16string& path :
       {(root / "Downloads").u16string() + u"/..", (root / "Downloads").u16string() + u"/.",
        (root / "Downloads").u16string() + u"/", (root / "Downloads").u16string() + u"\\..", std::u16string()}) {
    EXPECT_EQ(processor.installLayout(context, path), 0);
  }
  EXPECT_TRUE(boxTexts().empty());
  EXPECT_EQ(layoutFiles(), (std::vector<std::string>{"dotted.skbl", "escaped.skbl"}));
}

TEST_F(LayoutInstaller, CopyingAnInstalledFileOntoItselfKeepsIt) {
  const fs::path installed = writeLayout("same.skbl", layoutJson("Same"));
  processor.loadLayouts(context);
  const std::string before = readText(installed);
  // Read whole before the copy replaces it: the re-install succeeds.
  EXPECT_EQ(install(installed), 1);
  EXPECT_EQ(boxTexts().size(), 2u);
  EXPECT_EQ(readText(installed), before);
  EXPECT_EQ(layoutFiles(), std::vector<std::string>{"same.skbl"});
}

TEST_F(LayoutInstaller, AFileOfTheSameNameHoldingAnotherLayoutIsKept) {
  const fs::path installed = writeLayout("layout.skbl", layoutJson("Installed"));
  processor.loadLayouts(context);
  const std::string before = readText(installed);
  EXPECT_EQ(install(download("layout.skbl", layoutJson("Stranger"))), 0);
  EXPECT_TRUE(boxTexts().empty());
  EXPECT_EQ(readText(installed), before);

  // A damaged file of that name holds no layout to keep.
  write(fs::path("Keyboard Layouts") / "layout.skbl", "{damaged");
  EXPECT_EQ(install(download("layout.skbl", layoutJson("Stranger"))), 1);
  EXPECT_NE(readText(installed).find("Stranger"), std::string::npos);
}

}  // namespace
}  // namespace sulip

// Saving at exit: settings and learned words each whatever became of the other.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/RegistrySettings.h"
#include "dictionaries/UserCandidates.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "shared/FailingFileSystem.h"
#include "ui/ProgramExit.h"

namespace sulip {
namespace {

// Each test gets a simulated desktop, one learned word and a non-default opacity of 77. After a
// save, both are read back through fresh objects.
class ProgramExitTest : public ::testing::Test {
 protected:
  ProgramExitTest() {
    // Points ProgramData into the simulated registry's folder, so the learned-words file is
    // written inside the test's own area.
    desktop.environment().set(u"ProgramData", (desktop.registry().folder() / "ProgramData").u16string());
    // Creates the learned-words folder up front, so only the registry faults under test can make
    // part of the save fail.
    std::filesystem::create_directories(userCandidatesPath().parent_path());
    words.learn(1, "ami", "\xE0\xA6\x86\xE0\xA6\xAE\xE0\xA6\xBF");
    settings.appOpacity = 77;
  }

  // A fresh RegistrySettings loads from the store, so the check sees what was written rather than
  // the in-memory copy.
  RegistrySettings saved() const {
    RegistrySettings read;
    read.loadAll();
    return read;
  }

  platform::SimulatedDesktop desktop;
  UserCandidates words;
  RegistrySettings settings;
};

TEST_F(ProgramExitTest, BothAreSavedWithoutAWord) {
  saveSettingsAndLearnedWords(settings, words);
  EXPECT_EQ(saved().appOpacity, 77);
  EXPECT_EQ(UserCandidates().getCandidate("ami"), "\xE0\xA6\x86\xE0\xA6\xAE\xE0\xA6\xBF");
  EXPECT_TRUE(desktop.messageBoxes().log().empty());
}

// The registry refuses the write itself, or takes the writes but cannot
// save its store as the key closes: either way the user is told.
TEST_F(ProgramExitTest, FailingRegistryWriteIsReportedAndTheWordsAreStillSaved) {
  platform::FileRegistry& registry = desktop.registry();
  // Wraps the desktop's file system so that every write fails as on a full disk; the second case
  // makes the registry save its store through it.
  test::FailingFileSystem fullDisk(desktop.fileSystem(), test::FailingFileSystem::Fault::DiskFull);
  const struct {
    const char* failure;
    std::function<void(bool)> fail;
  } cases[] = {
      {"write refused", [&](bool on) { registry.denyWrites(on); }},
      {"store not saved", [&](bool on) { registry.saveThrough(on ? &fullDisk : nullptr); }},
  };
  // Each case turns its fault on, saves, checks and turns it off again; clearing the log first
  // keeps a box from one case out of the next case's count.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failure);
    desktop.messageBoxes().clearLog();
    c.fail(true);
    // The registry failure must come back as a message box, not an exception, so the exit path
    // still goes on to the learned words.
    EXPECT_NO_THROW(saveSettingsAndLearnedWords(settings, words));

    const auto shown = desktop.messageBoxes().log();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find(u"settings could not be saved"), std::u16string::npos);
    EXPECT_EQ(shown[0].caption, u"Sulip");
    EXPECT_EQ(shown[0].flags, platform::mb::kIconError);
    // A new UserCandidates reads the word back, so the words reached disk although the settings
    // did not.
    EXPECT_EQ(UserCandidates().getCandidate("ami"), "\xE0\xA6\x86\xE0\xA6\xAE\xE0\xA6\xBF");

    c.fail(false);
    // With the fault lifted, the store no longer holds 77, so the failed save left no partial
    // value behind.
    EXPECT_NE(saved().appOpacity, 77);
  }
}

}  // namespace
}  // namespace sulip

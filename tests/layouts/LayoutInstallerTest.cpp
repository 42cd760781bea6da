#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <utility>

#include "LayoutTestSupport.h"
#include "shared/FailingFileSystem.h"
#include "shared/ForwardingFileSystem.h"

namespace sulip {
namespace {

namespace fs = std::filesystem;
using platform::mb::kAnswerNo;
using platform::mb::kAnswerYes;
using testing::layoutJson;
using testing::readText;
using InstallWait = LayoutScriptProcessor::InstallWait;

class LayoutInstaller : public testing::LayoutFixture {
 protected:
  LayoutInstaller() { fs::create_directories(layoutFolder()); }

  // A layout file outside the data root, as a download would be.
  fs::path download(const std::string& fileName, const std::string& content) {
    return write(fs::path("Downloads") / fileName, content);
  }
  int install(const fs::path& path, InstallWait wait = InstallWait::never) {
    return processor.installLayout(context, path.u16string(), wait);
  }
  // The install with the desktop's files seen through `files`.
  int installThrough(platform::FileSystem& files, const fs::path& path) {
    platform::Services services = platform::services();
    services.fileSystem = &files;
    const platform::Services previous = platform::install(services);
    const int result = install(path);
    platform::install(previous);
    return result;
  }
  // The name of an install's copy of same.skbl before it is moved into place.
  static bool isTemporaryCopy(const std::string& name) {
    return std::regex_match(name, std::regex(R"(same\.skbl\.[0-9a-f]{16}\.tmp)"));
  }
  std::vector<std::string> layoutFiles() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(layoutFolder())) {
      if (entry.path().filename() != kLockName) names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  static constexpr const char* kLockName = "install.lock";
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

// A re-install that fails part of the way leaves the layout installed
// before whole, and says what failed rather than blaming the offered file.
TEST_F(LayoutInstaller, AFailedWriteKeepsTheInstalledLayoutWholeAndSaysWhy) {
  using test::FailingFileSystem;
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
      {"killed before the move", Fault::KilledBeforeTheMove, 0, false},
  };
  const fs::path installed = writeLayout("same.skbl", layoutJson("Same", 'O'));
  processor.loadLayouts(context);
  const std::string before = readText(installed);
  const fs::path update = download("same.skbl", layoutJson("Same", 'U'));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    desktop.messageBoxes().clearLog();
    FailingFileSystem failing(desktop.fileSystem(), c.fault);
    EXPECT_EQ(installThrough(failing, update), c.result);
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
  // What the kills left beside the layout stays, since no install can tell
  // it from the copy of an install still running; no listing of layouts
  // picks it up, and the next install goes through beside it.
  desktop.messageBoxes().clearLog();
  EXPECT_EQ(install(update), 1);
  EXPECT_EQ(readText(installed), readText(update));
  const std::vector<std::string> files = layoutFiles();
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0], "same.skbl");
  for (std::size_t i = 1; i < files.size(); ++i) EXPECT_TRUE(isTemporaryCopy(files[i])) << files[i];
  LayoutScriptProcessor nextStart;
  nextStart.loadLayouts(context);
  EXPECT_EQ(nextStart.installedLayouts.size(), 1u);
}

// Where an install on the layout folder can meet another running at once:
// the folder's lock tried, its copy written, its copy moved into place, the
// folder listed, or about to set aside another file of the layout.
enum class Step { LockTried, CopyWritten, MovedIntoPlace, FolderListed, SettingAside };

// The desktop's files as two installs at once see them, as two processes
// would: the first, on the test's thread, starts the second on a thread of
// its own when it reaches `step`, and goes on once the second has ended or
// waits for the folder's lock. The second's file calls go to `secondFiles`.
class InstallsAtOnce final : public test::ForwardingFileSystem {
 public:
  InstallsAtOnce(platform::FileSystem& files, platform::FileSystem& secondFiles, Step step,
                 std::function<void()> second)
      : ForwardingFileSystem(files),
        secondFiles_(secondFiles),
        step_(step),
        second_(std::move(second)) {}
  ~InstallsAtOnce() override { join(); }

  // Once the second has ended.
  void join() {
    if (secondThread_.joinable()) secondThread_.join();
  }

  bool writeNewFile(const fs::path& path, std::string_view bytes) override {
    const bool written = ForwardingFileSystem::writeNewFile(path, bytes);
    meetAt(Step::CopyWritten);
    return written;
  }
  platform::ReplaceResult replaceFile(const fs::path& from, const fs::path& to) override {
    const platform::ReplaceResult moved = ForwardingFileSystem::replaceFile(from, to);
    meetAt(Step::MovedIntoPlace);
    return moved;
  }
  std::vector<fs::path> listFiles(const fs::path& folder, std::u16string_view pattern) const override {
    std::vector<fs::path> names = ForwardingFileSystem::listFiles(folder, pattern);
    meetAt(Step::FolderListed);
    return names;
  }
  bool renameFile(const fs::path& from, const fs::path& to) override {
    meetAt(Step::SettingAside);
    return ForwardingFileSystem::renameFile(from, to);
  }

  platform::LockAttempt lockFile(const fs::path& path, bool wait) override {
    if (onSecond() && wait) {
      std::lock_guard lock(mutex_);
      secondWaits_ = true;
      changed_.notify_all();
    }
    platform::LockAttempt attempt = ForwardingFileSystem::lockFile(path, wait);
    meetAt(Step::LockTried);
    return attempt;
  }

 protected:
  platform::FileSystem& target() const override {
    return onSecond() ? secondFiles_ : ForwardingFileSystem::target();
  }

 private:
  bool onSecond() const { return std::this_thread::get_id() != first_; }
  void meetAt(Step step) const {
    if (step != step_ || onSecond() || secondThread_.joinable()) return;
    secondThread_ = std::thread([this] {
      second_();
      std::lock_guard lock(mutex_);
      secondEnded_ = true;
      changed_.notify_all();
    });
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return secondWaits_ || secondEnded_; });
  }

  platform::FileSystem& secondFiles_;
  const Step step_;
  const std::function<void()> second_;
  const std::thread::id first_ = std::this_thread::get_id();
  mutable std::thread secondThread_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  mutable bool secondWaits_ = false;
  mutable bool secondEnded_ = false;
};

class LayoutInstallsAtOnce : public LayoutInstaller {
 protected:
  struct Results {
    int first = -1;
    int second = -1;
  };
  // Installs `first` and, from its `step` on, `second` at the same time,
  // the second through `secondFiles` (the desktop's when null), both
  // through `files` (the desktop's when null). The second waits for the
  // first as the installer run does.
  Results installAtOnce(const fs::path& first, const fs::path& second, Step step,
                        platform::FileSystem* secondFiles = nullptr, platform::FileSystem* files = nullptr,
                        InstallWait secondWaits = InstallWait::sayingSo) {
    Results results;
    platform::FileSystem& desktopFiles = files ? *files : desktop.fileSystem();
    InstallsAtOnce atOnce(desktopFiles, secondFiles ? *secondFiles : desktopFiles, step,
                          [&] { results.second = install(second, secondWaits); });
    platform::Services services = platform::services();
    services.fileSystem = &atOnce;
    const platform::Services previous = platform::install(services);
    results.first = install(first);
    atOnce.join();
    platform::install(previous);
    return results;
  }
  static std::u16string question(std::u16string_view name) {
    return u"Do you want to install the Layout, " + std::u16string(name) + u"\n developed by: Tester ?";
  }
  static std::u16string installedText(std::u16string_view name) {
    return u"The Layout, " + std::u16string(name) + u" is successfully installed. Please restart Sulip to use it.";
  }
  static std::u16string waitingText(std::u16string_view name) {
    return u"Another layout is being installed. The Layout, " + std::u16string(name) +
           u" will be installed once that install is done.";
  }
  // The boxes of two installs at once: each one's question, then what each
  // was told after it, in either order.
  std::vector<std::u16string> toldAtOnce() {
    std::vector<std::u16string> texts = boxTexts();
    if (texts.size() > 2) std::sort(texts.begin() + 2, texts.end());
    return texts;
  }
};

// Two installs of one file name at once run one after the other: the file
// installed is the later one's whole, whatever became of it, and what each
// install says is true.
TEST_F(LayoutInstallsAtOnce, TwoOfOneFileNameLeaveOneWholeLayoutAndSayWhatHappened) {
  using test::FailingFileSystem;
  using Fault = FailingFileSystem::Fault;
  const fs::path installed = layoutFolder() / "same.skbl";
  const fs::path first = download("first/same.skbl", layoutJson("Same", 'F'));
  const fs::path second = download("second/same.skbl", layoutJson("Same", 'S'));
  const std::u16string asked = question(u"Same");
  const std::u16string installedSame = installedText(u"Same");
  struct Case {
    const char* name;
    std::optional<Fault> second;  // none: nothing fails
    int secondResult;
    std::u16string secondTold;  // empty: nothing after the question
    bool leavesACopy;           // the second's copy stays beside the layout
  };
  const Case cases[] = {
      {"second installs", std::nullopt, 1, installedSame, false},
      {"second finds the disk full", Fault::DiskFull, 3,
       u"The Layout, Same could not be installed: the file \"" + installed.u16string() +
           u"\" could not be written. The layout installed before is kept as it was.",
       false},
      {"second killed while writing", Fault::Killed, 0, u"", true},
      {"second killed before its move", Fault::KilledBeforeTheMove, 0, u"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(layoutFolder());
    writeLayout("same.skbl", layoutJson("Same", 'O'));
    desktop.messageBoxes().clearLog();
    std::optional<FailingFileSystem> failing;
    if (c.second) failing.emplace(desktop.fileSystem(), *c.second);
    const Results results = installAtOnce(first, second, Step::CopyWritten, failing ? &*failing : nullptr);
    EXPECT_EQ(results.first, 1);
    EXPECT_EQ(results.second, c.secondResult);
    EXPECT_EQ(readText(installed), readText(c.secondResult == 1 ? second : first));

    // The second, which waits for the first, says so.
    std::vector<std::u16string> told{asked, asked, waitingText(u"Same"), installedSame};
    if (!c.secondTold.empty()) told.push_back(c.secondTold);
    std::sort(told.begin() + 2, told.end());
    EXPECT_EQ(toldAtOnce(), told);
    const std::vector<std::string> files = layoutFiles();
    ASSERT_EQ(files.size(), c.leavesACopy ? 2u : 1u);
    EXPECT_EQ(files[0], "same.skbl");
    if (c.leavesACopy) {
      EXPECT_TRUE(isTemporaryCopy(files[1])) << files[1];
    }
    LayoutScriptProcessor nextStart;
    nextStart.loadLayouts(context);
    ASSERT_EQ(nextStart.installedLayouts.size(), 1u);
    EXPECT_EQ(fs::path(nextStart.installedLayouts.at(u"Same").path), installed);
  }
}

// Two installs of one layout from two file names at once, wherever the
// second comes in: each moves its file into place and sets aside the other
// files of the layout, so run together they set aside each other's new
// file, or one finds gone a file it was about to set aside and is told it
// failed. One after the other, both are installed, and the later one's
// file is the layout.
TEST_F(LayoutInstallsAtOnce, TwoOfOneLayoutFromTwoFileNamesLeaveTheLaterOnesFile) {
  const fs::path first = download("probhat-1.skbl", layoutJson("Probhat", '1'));
  const fs::path second = download("probhat-2.skbl", layoutJson("Probhat", '2'));
  const std::u16string asked = question(u"Probhat");
  const std::u16string installedProbhat = installedText(u"Probhat");
  struct Case {
    const char* name;
    Step step;
    bool olderFile;  // a file installed before declares the layout
  };
  const Case cases[] = {
      {"copy written", Step::CopyWritten, true},
      {"moved into place", Step::MovedIntoPlace, false},
      {"moved into place, an older file", Step::MovedIntoPlace, true},
      {"folder listed", Step::FolderListed, true},
      {"setting aside the older file", Step::SettingAside, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(layoutFolder());
    fs::create_directories(layoutFolder());
    if (c.olderFile) writeLayout("probhat.skbl", layoutJson("Probhat", 'O'));
    desktop.messageBoxes().clearLog();
    const Results results = installAtOnce(first, second, c.step);
    EXPECT_EQ(results.first, 1);
    EXPECT_EQ(results.second, 1);
    std::vector<std::u16string> told{asked, asked, waitingText(u"Probhat"), installedProbhat, installedProbhat};
    std::sort(told.begin() + 2, told.end());
    EXPECT_EQ(toldAtOnce(), told);

    std::vector<std::string> after{"probhat-1.skbl.deleted", "probhat-2.skbl"};
    if (c.olderFile) after.push_back("probhat.skbl.deleted");
    EXPECT_EQ(layoutFiles(), after);
    EXPECT_EQ(readText(layoutFolder() / "probhat-2.skbl"), readText(second));
    LayoutScriptProcessor nextStart;
    nextStart.loadLayouts(context);
    ASSERT_EQ(nextStart.installedLayouts.size(), 1u);
    EXPECT_EQ(fs::path(nextStart.installedLayouts.at(u"Probhat").path), layoutFolder() / "probhat-2.skbl");
  }
}

// A file system on which no lock can be had for want of rights: the lock
// file can be neither made nor opened, as in a read-only layout folder or
// where another user's lock file may not be read. Root, who runs the tests
// on CI, may open anything.
class NoRightToLock final : public test::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  platform::LockAttempt lockFile(const fs::path&, bool) override { return {platform::LockResult::NoAccess, nullptr}; }
};

// Two installs of one layout from two file names at once where the layout
// folder's lock cannot be had: run without it they set aside each other's
// file and both said they had installed it, with no file left declaring
// the layout. Neither changes anything, and each says why.
TEST_F(LayoutInstallsAtOnce, TwoWhoseLockCannotBeHadChangeNothingAndEachSaysWhy) {
  const fs::path first = download("probhat-1.skbl", layoutJson("Probhat", '1'));
  const fs::path second = download("probhat-2.skbl", layoutJson("Probhat", '2'));
  const fs::path lock = layoutFolder() / kLockName;
  const std::u16string notAFile = u"\"install.lock\" in it is no file (a folder or a link has that name)";
  const std::u16string noRight = u"Sulip may not create or open the file \"install.lock\" in it";
  NoRightToLock noRightToLock(desktop.fileSystem());
  struct Case {
    const char* name;
    std::function<void()> prepare;
    platform::FileSystem* files;  // null: the desktop's
    std::u16string reason;
  };
  std::vector<Case> cases = {
      {"a folder at the lock's name", [&] { fs::create_directory(lock); }, nullptr, notAFile},
      {"a dangling link", [&] { fs::create_symlink(root / "nowhere", lock); }, nullptr, notAFile},
      {"a link to a file", [&] { fs::create_symlink(root / "Downloads" / "probhat-1.skbl", lock); }, nullptr,
       notAFile},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0666), 0); }, nullptr, notAFile},
      {"no right to make or open the lock file", [] {}, &noRightToLock, noRight},
  };
  if (::geteuid() != 0) {
    cases.push_back({"a read-only layout folder",
                     [&] { fs::permissions(layoutFolder(), fs::perms::owner_write, fs::perm_options::remove); },
                     nullptr, noRight});
    cases.push_back({"an unreadable lock file",
                     [&] {
                       std::ofstream{lock};
                       fs::permissions(lock, fs::perms::none);
                     },
                     nullptr, noRight});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code error;
    fs::permissions(layoutFolder(), fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(layoutFolder());
    fs::create_directories(layoutFolder());
    const fs::path older = writeLayout("probhat.skbl", layoutJson("Probhat", 'O'));
    const std::string olderText = readText(older);
    c.prepare();
    desktop.messageBoxes().clearLog();
    const Results results = installAtOnce(first, second, Step::LockTried, nullptr, c.files);
    EXPECT_EQ(results.first, 3);
    EXPECT_EQ(results.second, 3);
    const std::u16string told = u"The Layout, Probhat could not be installed: the folder \"" +
                                layoutFolder().u16string() + u"\" could not be locked against other installs, as " +
                                c.reason + u". Nothing was changed.";
    EXPECT_EQ(toldAtOnce(), (std::vector<std::u16string>{question(u"Probhat"), question(u"Probhat"), told, told}));
    EXPECT_EQ(desktop.messageBoxes().log().back().flags, platform::mb::kIconError);

    fs::permissions(layoutFolder(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(layoutFiles(), std::vector<std::string>{"probhat.skbl"});
    EXPECT_EQ(readText(older), olderText);
    LayoutScriptProcessor nextStart;
    nextStart.loadLayouts(context);
    EXPECT_EQ(fs::path(nextStart.installedLayouts.at(u"Probhat").path), older);
  }
}

// An install that may not wait (a file dropped on the bar, whose thread
// runs the keyboard hook) while another holds the folder's lock: it is
// told that another layout is being installed and changes nothing, while
// the other goes through.
TEST_F(LayoutInstallsAtOnce, OneThatMayNotWaitIsRefusedWhileAnotherHoldsTheLock) {
  const fs::path first = download("probhat-1.skbl", layoutJson("Probhat", '1'));
  const fs::path second = download("probhat-2.skbl", layoutJson("Probhat", '2'));
  for (const Step step : {Step::LockTried, Step::CopyWritten, Step::SettingAside}) {
    SCOPED_TRACE(static_cast<int>(step));
    fs::remove_all(layoutFolder());
    fs::create_directories(layoutFolder());
    writeLayout("probhat.skbl", layoutJson("Probhat", 'O'));
    desktop.messageBoxes().clearLog();
    const Results results = installAtOnce(first, second, step, nullptr, nullptr, InstallWait::never);
    EXPECT_EQ(results.first, 1);
    EXPECT_EQ(results.second, 3);
    const std::vector<std::u16string> told = boxTexts();
    ASSERT_EQ(told.size(), 4u);
    EXPECT_EQ(told[2], u"The Layout, Probhat was not installed: another layout is being installed. Please try again "
                       u"once that install is done.");
    EXPECT_EQ(desktop.messageBoxes().log()[2].flags, platform::mb::kIconWarning);
    EXPECT_EQ(told[3], installedText(u"Probhat"));
    EXPECT_EQ(layoutFiles(), (std::vector<std::string>{"probhat-1.skbl", "probhat.skbl.deleted"}));
  }
}

// A file system on which some files can be neither renamed nor removed, as
// an immutable file is, or one whose disk fails (EIO) at the rename, the
// removal and the undo.
class StuckFiles final : public test::ForwardingFileSystem {
 public:
  StuckFiles(platform::FileSystem& files, std::vector<fs::path> stuck)
      : ForwardingFileSystem(files), stuck_(std::move(stuck)) {}
  bool renameFile(const fs::path& from, const fs::path& to) override {
    return !stuck(from) && ForwardingFileSystem::renameFile(from, to);
  }
  bool deleteFile(const fs::path& path) override { return !stuck(path) && ForwardingFileSystem::deleteFile(path); }

 private:
  bool stuck(const fs::path& path) const { return std::find(stuck_.begin(), stuck_.end(), path) != stuck_.end(); }
  std::vector<fs::path> stuck_;
};

// An older file of the layout that can be neither set aside nor removed
// leaves two files declaring the layout: the next start reads the one the
// folder lists first. The user is told which that is, and the install
// counts as done exactly when it is the new file, rather than hearing that
// the downloaded file was wrong while the new file is the one in use.
TEST_F(LayoutInstaller, AnOlderFileThatStaysIsToldWithTheFileTheNextStartReads) {
  const auto quotedFile = [&](const std::string& name) {
    return u"\"" + (layoutFolder() / name).u16string() + u"\"";
  };
  const auto installedBeside = [&](const std::string& older, const std::string& installed) {
    return u"The Layout, Probhat is successfully installed. Please restart Sulip to use it.\nAn older file of the "
           u"layout, " +
           quotedFile(older) + u", could be neither set aside nor removed; Sulip reads the new file, " +
           quotedFile(installed) + u", first and uses it.";
  };
  const auto olderRead = [&](const std::string& older, const std::string& installed) {
    return u"The Layout, Probhat could not be installed: an older file of the layout, " + quotedFile(older) +
           u", could be neither set aside nor removed. Sulip reads " + quotedFile(older) + u" before the new file, " +
           quotedFile(installed) + u", and goes on using the older one.";
  };
  struct Case {
    const char* name;
    std::vector<std::string> older;  // files that declare the layout before
    std::vector<std::string> stuck;  // files that can be neither moved nor removed
    std::string download;
    int result;
    std::u16string told;
    std::vector<std::string> after;
    std::string read;  // the file the next start reads
  };
  const Case cases[] = {
      {"a new file name, removed again",
       {"probhat.skbl"},
       {"probhat.skbl"},
       "aaa.skbl",
       3,
       u"The Layout, Probhat could not be installed: an older file of the layout, " + quotedFile("probhat.skbl") +
           u", could be neither set aside nor removed. The new file was removed again, and Sulip goes on using " +
           quotedFile("probhat.skbl") + u".",
       {"probhat.skbl"},
       "probhat.skbl"},
      {"a new file name listed first, which cannot be removed either",
       {"probhat.skbl"},
       {"probhat.skbl", "aaa.skbl"},
       "aaa.skbl",
       1,
       installedBeside("probhat.skbl", "aaa.skbl"),
       {"aaa.skbl", "probhat.skbl"},
       "aaa.skbl"},
      {"a new file name listed after, which cannot be removed either",
       {"probhat.skbl"},
       {"probhat.skbl", "zzz.skbl"},
       "zzz.skbl",
       3,
       olderRead("probhat.skbl", "zzz.skbl"),
       {"probhat.skbl", "zzz.skbl"},
       "probhat.skbl"},
      {"a re-install listed after the older file",
       {"old.skbl", "probhat.skbl"},
       {"old.skbl"},
       "probhat.skbl",
       3,
       olderRead("old.skbl", "probhat.skbl"),
       {"old.skbl", "probhat.skbl"},
       "old.skbl"},
      {"a re-install listed first", {"a.skbl", "b.skbl"}, {"b.skbl"}, "a.skbl", 1, installedBeside("b.skbl", "a.skbl"),
       {"a.skbl", "b.skbl"}, "a.skbl"},
      // Every older file is tried: the one that can be is set aside.
      {"two of three older files stay",
       {"b.skbl", "c.skbl", "d.skbl"},
       {"c.skbl", "d.skbl"},
       "a.skbl",
       3,
       u"The Layout, Probhat could not be installed: older files of the layout, " + quotedFile("c.skbl") + u", " +
           quotedFile("d.skbl") +
           u", could be neither set aside nor removed. The new file was removed again, and Sulip goes on using " +
           quotedFile("c.skbl") + u".",
       {"b.skbl.deleted", "c.skbl", "d.skbl"},
       "c.skbl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(layoutFolder());
    fs::create_directories(layoutFolder());
    for (const std::string& file : c.older) writeLayout(file, layoutJson("Probhat", 'O'));
    const fs::path source = download(c.download, layoutJson("Probhat", 'N'));
    std::vector<fs::path> stuck;
    for (const std::string& file : c.stuck) stuck.push_back(layoutFolder() / file);
    StuckFiles files(desktop.fileSystem(), stuck);
    desktop.messageBoxes().clearLog();
    EXPECT_EQ(installThrough(files, source), c.result);
    const auto boxes = desktop.messageBoxes().log();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, c.told);
    EXPECT_EQ(boxes[1].flags, c.result == 1 ? platform::mb::kIconWarning : platform::mb::kIconError);
    EXPECT_EQ(layoutFiles(), c.after);

    LayoutScriptProcessor nextStart;
    nextStart.loadLayouts(context);
    EXPECT_EQ(fs::path(nextStart.installedLayouts.at(u"Probhat").path), layoutFolder() / c.read);
    EXPECT_EQ(readText(layoutFolder() / c.read) == readText(source), c.read == c.download);
  }
}

// Another layout put at the file name while the user was asked is kept, as
// one found there before the question is.
TEST_F(LayoutInstaller, AnotherLayoutPutAtTheNameDuringTheQuestionIsKept) {
  const fs::path installed = layoutFolder() / "layout.skbl";
  const std::string stranger = layoutJson("Stranger");
  desktop.messageBoxes().setWhileStanding([&] { writeLayout("layout.skbl", stranger); });
  EXPECT_EQ(install(download("layout.skbl", layoutJson("Mine"))), 0);
  desktop.messageBoxes().setWhileStanding(nullptr);
  EXPECT_EQ(boxTexts().size(), 1u);  // the question only
  EXPECT_EQ(readText(installed), stranger);
}

// A re-install whose copy was moved into place, although the disk reported
// an error as the move was put on it (the folder's sync failed), is
// installed: the user is told so, with a note, and another file that
// declares the layout is set aside as after any install.
TEST_F(LayoutInstaller, ACopyMovedIntoPlaceIsInstalledThoughTheDiskReportedAnError) {
  const fs::path installed = writeLayout("same.skbl", layoutJson("Same", 'O'));
  writeLayout("older.skbl", layoutJson("Same", 'D'));
  processor.loadLayouts(context);
  const fs::path update = download("same.skbl", layoutJson("Same", 'U'));
  test::FailingFileSystem unconfirmed(desktop.fileSystem(), test::FailingFileSystem::Fault::MoveUnconfirmed);
  EXPECT_EQ(installThrough(unconfirmed, update), 1);

  EXPECT_EQ(readText(installed), readText(update));
  EXPECT_EQ(layoutFiles(), (std::vector<std::string>{"older.skbl.deleted", "same.skbl"}));
  const auto boxes = desktop.messageBoxes().log();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text,
            u"The Layout, Same is successfully installed. Please restart Sulip to use it.\n"
            u"The disk reported an error as the file was saved: should the computer lose power soon, install the "
            u"layout again.");
  EXPECT_EQ(boxes[1].flags, platform::mb::kIconWarning);
  LayoutScriptProcessor nextStart;
  nextStart.loadLayouts(context);
  EXPECT_EQ(fs::path(nextStart.installedLayouts.at(u"Same").path), installed);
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
    EXPECT_EQ(processor.installLayout(context, path, InstallWait::never), 0);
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

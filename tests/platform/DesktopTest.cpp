/*
 * Checks how a SimulatedDesktop stands in for the platform. Constructing one installs its fakes as
 * the answer of services(), a nested one replaces them, and its destruction puts the outer ones
 * back; with no desktop alive, services() throws std::logic_error. The other tests call each
 * service through services() as the program would, then inspect or steer the same fake through the
 * desktop: a registry and lock folder it owns and deletes, case-blind environment variables,
 * scripted message boxes, a clock moved by hand, recorded shell calls and a focused application
 * that is the foreground window.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "TempFolder.h"

#include "platform/simulated/SimulatedDesktop.h"

namespace sulip::platform {
namespace {

TEST(Desktop, InstallsItselfAndPutsBackWhatWasThere) {
  EXPECT_THROW(services(), std::logic_error);
  {
    SimulatedDesktop outer;
    EXPECT_EQ(services().keyboard, &outer.keyboard());
    {
      // Because each desktop puts back what it replaced, desktops must end in the reverse of the
      // order they were made in, which the nested scopes give.
      SimulatedDesktop inner;
      EXPECT_EQ(services().keyboard, &inner.keyboard());
      EXPECT_EQ(services().registry, &inner.registry());
    }
    EXPECT_EQ(services().keyboard, &outer.keyboard());
    EXPECT_EQ(services().environment, &outer.environment());
    EXPECT_EQ(services().messageBoxes, &outer.messageBoxes());
    EXPECT_EQ(services().clock, &outer.clock());
    EXPECT_EQ(services().fileSystem, &outer.fileSystem());
    EXPECT_EQ(services().mutexes, &outer.mutexes());
    EXPECT_EQ(services().shell, &outer.shell());
    EXPECT_EQ(services().windows, &outer.windows());
    EXPECT_EQ(services().uiAutomation, &outer.uiAutomation());
    EXPECT_EQ(services().http, &outer.http());
  }
  EXPECT_THROW(services(), std::logic_error);
}

TEST(Desktop, OwnsATemporaryRegistryFolderUnlessGivenOne) {
  std::filesystem::path folder;
  {
    SimulatedDesktop desktop;
    folder = desktop.registry().folder();
    // Writing a value is what makes the store file appear; the whole folder, store included, is
    // gone once the desktop ends.
    desktop.registry().open(u"Software\\Inkwright\\Sulip", RegistryAccess::CreateIfMissing)
        ->writeInteger(u"env", 1);
    EXPECT_TRUE(std::filesystem::exists(desktop.registry().storeFile()));
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
}

// The program's single-instance lock held in the user's runtime folder (a
// Sulip running, or another test run) is never met by a desktop that was
// given no lock folder: its named mutexes are its own.
TEST(Desktop, OwnsItsLockFolderUnlessGivenOne) {
  testing::TempFolder runtime;
  // The old value is saved so it can be put back at the end, or the variable unset if it had none,
  // so the change does not reach later tests in the run.
  const char* before = std::getenv("XDG_RUNTIME_DIR");
  const std::string saved = before != nullptr ? before : "";
  ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  FlockMutexes user;
  EXPECT_EQ(user.folder(), FlockMutexes::userRuntimeFolder());
  // Kept alive until the end of the test, this plays the running instance that the desktops below
  // either meet or miss.
  const CreatedMutex running = user.create(u"Sulip");
  ASSERT_FALSE(running.alreadyExisted);

  std::filesystem::path folder;
  {
    SimulatedDesktop desktop;
    folder = desktop.mutexes().folder();
    EXPECT_NE(folder, runtime.path());
    EXPECT_FALSE(desktop.mutexes().create(u"Sulip").alreadyExisted);

    SimulatedDesktop shared{{.runtimeFolder = runtime.path()}};
    EXPECT_TRUE(shared.mutexes().create(u"Sulip").alreadyExisted);
  }
  // The desktop's own lock folder is deleted with it; the shared one belongs to the TempFolder.
  EXPECT_FALSE(std::filesystem::exists(folder));

  if (before != nullptr) {
    ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_RUNTIME_DIR");
  }
}

TEST(Desktop, EnvironmentVariablesIgnoreCaseAndUnsetReadsEmpty) {
  SimulatedDesktop desktop;
  // An unset variable reads as an empty string, so it cannot be told apart from one set to empty.
  EXPECT_EQ(services().environment->get(u"ProgramData"), u"");
  desktop.environment().set(u"ProgramData", u"C:\\ProgramData\\");
  EXPECT_EQ(services().environment->get(u"PROGRAMDATA"), u"C:\\ProgramData\\");
  desktop.environment().unset(u"programdata");
  EXPECT_EQ(services().environment->get(u"ProgramData"), u"");
}

TEST(Desktop, MessageBoxesAnswerFromTheScriptAndAreLogged) {
  SimulatedDesktop desktop;
  // A scripted answer is used by the next box only; later boxes with no script take their first
  // button, Yes for a Yes/No box and OK for an information box.
  desktop.messageBoxes().scriptAnswer(mb::kAnswerNo);
  MessageBoxes& boxes = *services().messageBoxes;
  EXPECT_EQ(boxes.show(u"Install?", u"Installer", mb::kIconQuestion | mb::kYesNo), mb::kAnswerNo);
  EXPECT_EQ(boxes.show(u"Again?", u"Installer", mb::kIconQuestion | mb::kYesNo), mb::kAnswerYes)
      << "unscripted boxes take their first button";
  EXPECT_EQ(boxes.show(u"Done.", u"Installer", mb::kIconInformation), mb::kAnswerOk);

  const auto log = desktop.messageBoxes().log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].text, u"Install?");
  EXPECT_EQ(log[0].caption, u"Installer");
  // Flags are logged as the raw number passed to show, so these checks also fix the numeric value
  // of the mb constants combined in each call.
  EXPECT_EQ(log[0].flags, 0x24u);
  EXPECT_EQ(log[0].answer, mb::kAnswerNo);
  EXPECT_EQ(log[2].flags, 0x40u);
  desktop.messageBoxes().clearLog();
  EXPECT_TRUE(desktop.messageBoxes().log().empty());
}

TEST(Desktop, TheClockOnlyMovesWhenTold) {
  SimulatedDesktop desktop;
  Clock& clock = *services().clock;
  // The simulated clock starts at zero and adds up each advance, so 3,600,000 plus 9 reads
  // 3,600,009.
  EXPECT_EQ(clock.tickCount(), 0u);
  EXPECT_FALSE(clock.movesWithRealTime());
  desktop.clock().advance(3'600'000);  // an hour, without waiting
  desktop.clock().advance(9);
  EXPECT_EQ(clock.tickCount(), 3'600'009u);
}

TEST(Desktop, ShellCallsAreRecorded) {
  SimulatedDesktop desktop;
  Shell& shell = *services().shell;
  EXPECT_TRUE(shell.execute(u"open", u"https://example.org/"));
  // From here on execute fails, yet the failed call is still recorded, in order after the first
  // one.
  desktop.shell().setExecuteSucceeds(false);
  EXPECT_FALSE(shell.execute(u"runas", u"C:\\Sulip\\Sulip.exe"));
  EXPECT_EQ(desktop.shell().calls(),
            (std::vector<SimulatedShell::Call>{{u"open", u"https://example.org/"},
                                               {u"runas", u"C:\\Sulip\\Sulip.exe"}}));
  shell.trimWorkingSet();
  EXPECT_EQ(desktop.shell().workingSetTrims(), 1);
}

TEST(Desktop, ExecutablePathIsThisProgramUnlessSet) {
  SimulatedDesktop desktop;
  EXPECT_EQ(services().shell->executablePath().filename(), "test_platform");
  desktop.shell().setExecutablePath("/opt/sulip/Sulip.exe");
  EXPECT_EQ(services().shell->executablePath(), "/opt/sulip/Sulip.exe");
}

TEST(Desktop, TheFocusedApplicationIsTheForegroundWindow) {
  SimulatedDesktop desktop;
  SimulatedApplication& app = desktop.application();
  app.setClassName(u"Notepad");
  app.setTitle(u"notes.txt - Notepad");
  app.setWindowRect({100, 50, 900, 650});
  app.setCaretRect(Rect{10, 20, 11, 36});
  desktop.windows().setScreenSize({1366, 768});

  Windows& windows = *services().windows;
  const WindowHandle front = windows.foregroundWindow();
  EXPECT_EQ(front, app.handle());
  EXPECT_NE(front, 0u);
  EXPECT_EQ(windows.className(front), u"Notepad");
  EXPECT_EQ(windows.title(front), u"notes.txt - Notepad");
  EXPECT_EQ(windows.windowRect(front), (Rect{100, 50, 900, 650}));
  // The caret is kept relative to the window and is moved by the window's top-left corner: 10+100,
  // 20+50, 11+100 and 36+50 give 110, 70, 111 and 86, while guiThreadInfo still reports the
  // unmoved rectangle.
  EXPECT_EQ(windows.caretLocation(front), (Rect{110, 70, 111, 86})) << "in screen coordinates";
  const auto info = windows.guiThreadInfo(front);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->focus, front);
  EXPECT_EQ(info->caretWindow, front);
  EXPECT_EQ(info->caret, (Rect{10, 20, 11, 36}));
  EXPECT_EQ(windows.screenSize(), (Size{1366, 768}));

  // A handle next to the application's names no window, so it gives an empty class name and no
  // rectangle; handle 0 has no thread info.
  EXPECT_EQ(windows.className(front + 1), u"");
  EXPECT_FALSE(windows.windowRect(front + 1).has_value());
  EXPECT_FALSE(windows.guiThreadInfo(0).has_value());

  app.setCaretRect(std::nullopt);
  EXPECT_FALSE(windows.caretLocation(front).has_value());
  EXPECT_EQ(windows.guiThreadInfo(front)->caretWindow, 0u);

  // With the application out of front, nothing is in the foreground; setForegroundWindow refuses a
  // handle it does not know and brings the application back.
  desktop.windows().setApplicationInFront(false);
  EXPECT_EQ(windows.foregroundWindow(), 0u);
  EXPECT_FALSE(windows.setForegroundWindow(front + 1));
  EXPECT_TRUE(windows.setForegroundWindow(front));
  EXPECT_EQ(windows.foregroundWindow(), front);
}

}  // namespace
}  // namespace sulip::platform

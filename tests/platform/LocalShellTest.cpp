#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "TempFolder.h"
#include "platform/simulated/LocalShell.h"

namespace sulip::platform {
namespace {

namespace fs = std::filesystem;

// Sulip ignores the file-size limit's signal for itself (app/main.cpp), and
// a closed pipe's in the run without a screen; an ignored signal stays
// ignored across exec: a program it starts takes each as by default all
// the same.
TEST(LocalShell, TheProgramStartedTakesTheSignalsSulipIgnoresAsByDefault) {
  for (const int signal : {SIGXFSZ, SIGPIPE}) {
    SCOPED_TRACE(strsignal(signal));
    testing::TempFolder folder;
    const fs::path report = folder / "status";
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(signal, &ignore, &previous), 0);
    // The program's report is written beside and then renamed, so that it
    // is seen whole or not at all.
    const std::string command = "grep '^SigIgn:' /proc/self/status >'" + report.string() + ".new' && mv '" +
                                report.string() + ".new' '" + report.string() + "'";
    const bool started = LocalShell().startProcess("/bin/sh", {u"-c", fs::path(command).u16string()});
    ::sigaction(signal, &previous, nullptr);
    ASSERT_TRUE(started);

    // The program is detached: its report is awaited.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(report) && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::string line = testing::readFile(report);
    std::istringstream in(line.substr(line.find(':') + 1));
    std::uint64_t ignored = 0;
    ASSERT_TRUE(in >> std::hex >> ignored) << "no report: '" << line << "'";
    EXPECT_EQ(ignored & (std::uint64_t{1} << (signal - 1)), 0u) << line;
  }
}

}  // namespace
}  // namespace sulip::platform

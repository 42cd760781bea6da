// The update check: the strict version reading, the verdict on each kind of
// answer, and the whole check against a real HTTPS server on the loopback
// address whose certificate the test makes (openssl and python3 needed;
// skipped without them).

#include <gtest/gtest.h>
#include <dlfcn.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/GlobalObjects.h"
#include "core/RegistrySettings.h"
#include "core/base/TextConversions.h"
#include "platform/Http.h"
#include "platform/Registry.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"
#include "ui/LayoutDrop.h"
#include "ui/SulipDirectHWND.h"
#include "ui/UpdateCheck.h"

// Given to `posix_spawnp` so the server starts with this process's environment.
extern char** environ;

namespace sulip {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The running version every answer is judged against: anything above 2025.3.23 counts as newer.
constexpr char16_t kAppVersion[] = u"2025.3.23";

// --- Reading versions and judging answers. ---

TEST(ParseVersion, TakesExactlyThreeNumbersOfAtMostNineDigits) {
  EXPECT_EQ(parseVersion(u"2025.3.23"), (Version{2025, 3, 23}));
  EXPECT_EQ(parseVersion(u"0.0.0"), (Version{0, 0, 0}));
  // Leading zeros are read as numbers, and nine digits is the largest part accepted.
  EXPECT_EQ(parseVersion(u"999999999.07.1"), (Version{999999999, 7, 1}));
  // Each of these fails: too few or too many parts, an empty part, a sign, a space anywhere, a
  // tenth digit, or any character other than ASCII digits and the two dots.
  for (const char16_t* bad : {u"", u"2025", u"2025.4", u"2025.4.1.7", u"2025..1", u".3.23", u"2025.3.", u"2025.3.x",
                              u"-1.3.23", u"+1.3.23", u"2025. 3.23", u"1234567890.0.0", u"2025.3.23 ",
                              u"\uFF12025.3.23"}) {
    EXPECT_FALSE(parseVersion(bad).has_value()) << toUtf8(bad);
  }
}

// Parts are compared in order, so 2025.2.99 is older than 2025.3.23 even though 99 > 23. Spaces,
// tabs and line breaks around the body are dropped, but any other extra byte, or a status other
// than 200 (redirects included), fails the check.
TEST(JudgeUpdate, ComparesMajorThenMinorThenPatch) {
  struct Case {
    long status;
    const char* body;
    UpdateOutcome outcome;
  };
  const std::vector<Case> cases = {
      {200, "2025.3.24", UpdateOutcome::newerAvailable},
      {200, "2026.0.0", UpdateOutcome::newerAvailable},
      {200, "2025.4.0", UpdateOutcome::newerAvailable},
      {200, "2025.3.23", UpdateOutcome::upToDate},
      {200, "2025.2.99", UpdateOutcome::upToDate},
      {200, "2024.12.99", UpdateOutcome::upToDate},
      {200, " \t2025.3.24\r\n", UpdateOutcome::newerAvailable},
      {200, "2025.4", UpdateOutcome::failed},
      {200, "2025.4.1.7", UpdateOutcome::failed},
      {200, "", UpdateOutcome::failed},
      {200, "<html>2026.0.0</html>", UpdateOutcome::failed},
      {200, "2026.0.0\xC2\xA0", UpdateOutcome::failed},
      {404, "2026.0.0", UpdateOutcome::failed},
      {301, "2026.0.0", UpdateOutcome::failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // Designated initialisers must follow the order the fields are declared in.
    const UpdateVerdict verdict = judgeUpdate({.completed = true, .status = c.status, .body = c.body, .error = {}}, kAppVersion);
    EXPECT_EQ(verdict.outcome, c.outcome);
  }
  // `fetchedVersion` is the trimmed body, converted to UTF-16.
  EXPECT_EQ(judgeUpdate({.completed = true, .status = 200, .body = "2025.3.24\n", .error = {}}, kAppVersion).fetchedVersion,
            u"2025.3.24");
  // A request that failed, whatever it holds.
  EXPECT_EQ(judgeUpdate({.completed = false, .status = 200, .body = "2026.0.0", .error = {}}, kAppVersion).outcome,
            UpdateOutcome::failed);
}

// --- The download page: the shell opens an https address and nothing else. ---

TEST(UpdateDownloadPage, OnlyAnHttpsAddressIsOpenedOrLoaded) {
  struct Case {
    const char16_t* address;
    bool https;
  };
  const Case cases[] = {
      {u"https://inkwright.example/sulip/download", true},
      {u"HTTPS://127.0.0.1:8443/a?b=c#d", true},
      {u"https://\u09AC\u09BE\u0982\u09B2\u09BE.example/", true},
      {u"http://inkwright.example/sulip/download", false},
      {u"file:///etc/passwd", false},
      {u"C:\\Windows\\System32\\calc.exe", false},
      {u"calc.exe", false},
      {u"javascript:alert(1)", false},
      {u"https:", false},
      {u"https://", false},
      {u"https:///etc/passwd", false},
      {u"https:\\\\host\\share", false},
      {u" https://inkwright.example/", false},
      {u"https://inkwright.example/a b", false},
      {u"https://inkwright.example/\n--flag", false},
      {u"xhttps://inkwright.example/", false},
  };
  // `ProgramData` points into the simulated registry's folder before the global objects are built,
  // as the fixtures do.
  platform::SimulatedDesktop desktop;
  desktop.environment().set(u"ProgramData", (desktop.registry().folder() / "ProgramData").u16string());
  std::optional<GlobalObjects> g;
  g.emplace();
  toolkit::Application app;
  // Created up front so that each case's write of the download page has a key to go into.
  const auto key = desktop.registry().open(RegistrySettings::kSettingsKey, platform::RegistryAccess::CreateIfMissing);
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.address));
    EXPECT_EQ(isHttpsAddress(c.address), c.https);

    // Shell calls pile up across cases; only the ones made after this count are compared.
    const std::size_t earlier = desktop.shell().calls().size();
    // A scripted Yes, so the page would be opened; only an https address reaches the shell.
    desktop.messageBoxes().scriptAnswer(platform::mb::kAnswerYes);
    showUpdateVerdict({UpdateOutcome::newerAvailable, u"2026.0.0"}, c.address);
    const auto calls = desktop.shell().calls();
    const std::vector<platform::SimulatedShell::Call> made(calls.begin() + static_cast<std::ptrdiff_t>(earlier),
                                                           calls.end());
    const std::vector<platform::SimulatedShell::Call> opened = {{u"open", c.address}};
    EXPECT_EQ(made, c.https ? opened : std::vector<platform::SimulatedShell::Call>{});

    // A setting that holds anything else leaves the default page in force.
    key->writeString(UpdateCheckSettings::kDownloadPageValue, c.address);
    // `load` keeps a stored page only when it passes the same https test, else it falls back to
    // the default.
    EXPECT_EQ(UpdateCheckSettings::load().downloadPage,
              c.https ? std::u16string(c.address) : std::u16string(UpdateCheckSettings::kDefaultDownloadPage));
  }
}

// --- The whole check against a local HTTPS server. ---

class HttpsServer {
 public:
  // Makes a certificate for 127.0.0.1 and starts the server; ready() is
  // false when a tool is missing or the server did not come up.
  explicit HttpsServer(const fs::path& folder) : folder_(folder) {
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                             "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
                             (folder / "key.pem").string() + "' -out '" + certificate().string() +
                             "' >/dev/null 2>&1";
    // On failure `port_` stays 0, so `ready()` is false and every test of the suite skips.
    if (std::system(make.c_str()) != 0) return;
    // The script is given the certificate, the key and the file it writes its port into.
    const std::string script = std::string(SULIP_TEST_FIXTURES) + "/version_server.py";
    const std::string cert = certificate().string();
    const std::string key = (folder / "key.pem").string();
    const std::string portFile = (folder / "port").string();
    // `posix_spawnp` takes `char* const` arguments, hence the casts; the list must end with a null
    // pointer.
    std::vector<char*> argv = {const_cast<char*>("python3"), const_cast<char*>(script.c_str()),
                               const_cast<char*>(cert.c_str()), const_cast<char*>(key.c_str()),
                               const_cast<char*>(portFile.c_str()), nullptr};
    // `pid_` goes back to 0 so the destructor kills nothing.
    if (posix_spawnp(&pid_, "python3", nullptr, nullptr, argv.data(), environ) != 0) {
      pid_ = 0;
      return;
    }
    // Up to ten seconds for the server to listen.
    for (int i = 0; i < 200 && port_ == 0; ++i) {
      std::ifstream in(portFile);
      if (!(in >> port_)) std::this_thread::sleep_for(50ms);
    }
  }
  ~HttpsServer() {
    if (pid_ == 0) return;
    // `SIGTERM`, then `waitpid` to reap the child, so no zombie outlives the suite.
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

  bool ready() const { return port_ != 0; }
  fs::path certificate() const { return folder_ / "cert.pem"; }
  // The port read from the file, on the loopback address, followed by the path.
  std::u16string url(std::string_view path) const {
    return toUtf16("https://127.0.0.1:" + std::to_string(port_) + std::string(path));
  }

 private:
  fs::path folder_;
  pid_t pid_ = 0;
  int port_ = 0;
};

// One server serves the whole suite. `folder` and `server` are static pointers because they are
// made in `SetUpTestSuite` and freed in `TearDownTestSuite`.
class UpdateCheckAgainstServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id in the folder's name keeps test processes running side by side apart.
    folder = new fs::path(fs::temp_directory_path() / ("sulip-https-" + std::to_string(getpid())));
    fs::create_directories(*folder);
    server = new HttpsServer(*folder);
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
    std::error_code error;
    fs::remove_all(*folder, error);
    delete folder;
  }

  void SetUp() override {
    // Skipping in `SetUp` skips the test body too.
    if (!server->ready()) GTEST_SKIP() << "no openssl or python3 to run a local HTTPS server";
    desktop.environment().set(u"ProgramData", (desktop.registry().folder() / "ProgramData").u16string());
    g.emplace();
    // The title is the caption every verdict box is expected to carry.
    app.setTitle(u"Sulip");
  }
  // Waits for the check's threads to end before the globals, the application and the desktop they
  // use are destroyed.
  ~UpdateCheckAgainstServer() override { app.shutdownThreads(toolkit::Application::kShutdownWait); }

  // Trusts the test's own certificate and gives the request five seconds; the download page is
  // never fetched, only handed to the shell.
  UpdateCheckSettings settingsFor(std::string_view path) const {
    UpdateCheckSettings settings;
    settings.versionFile = server->url(path);
    settings.downloadPage = u"https://127.0.0.1/download";
    settings.caFile = server->certificate();
    settings.timeout = 5s;
    return settings;
  }

  // Pumps the GUI thread until the check has told the user. The deadline
  // only keeps a broken check from hanging the test.
  void waitForVerdict() {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (updateCheckRunning() && std::chrono::steady_clock::now() < deadline) {
      app.processMessages();
      std::this_thread::sleep_for(10ms);
    }
    // One more turn, so that anything posted as the check stopped running is handled before the
    // log is read.
    app.processMessages();
    ASSERT_FALSE(updateCheckRunning());
  }
  std::vector<platform::SimulatedMessageBoxes::Shown> checkAgainst(const UpdateCheckSettings& settings) {
    desktop.messageBoxes().clearLog();
    EXPECT_TRUE(startUpdateCheck(settings, kAppVersion));
    waitForVerdict();
    return desktop.messageBoxes().log();
  }

  static fs::path* folder;
  static HttpsServer* server;

  platform::SimulatedDesktop desktop;
  toolkit::Application app;
  std::optional<GlobalObjects> g;
};

fs::path* UpdateCheckAgainstServer::folder = nullptr;
HttpsServer* UpdateCheckAgainstServer::server = nullptr;

// Every answer that is not a newer version shows exactly one OK box with the application's title,
// and none opens the shell.
TEST_F(UpdateCheckAgainstServer, EachAnswerGetsItsMessage) {
  struct Case {
    const char* path;
    std::u16string text;
  };
  const std::u16string latest = u"You are using the Latest Version!";
  const std::u16string tryAgain = u"Please, try again later.";
  const std::vector<Case> cases = {
      {"/same", latest},
      {"/same-line-break", latest},
      {"/older", latest},
      {"/one-dot", tryAgain},
      {"/four-parts", tryAgain},
      {"/empty", tryAgain},
      {"/html", tryAgain},
      {"/oversized", tryAgain},
      {"/not-found", tryAgain},
      {"/server-error", tryAgain},
      {"/redirect", tryAgain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto shown = checkAgainst(settingsFor(c.path));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, c.text);
    EXPECT_EQ(shown[0].caption, u"Sulip");
    EXPECT_EQ(shown[0].flags, platform::mb::kOk);
  }
  EXPECT_TRUE(desktop.shell().calls().empty());
}

TEST_F(UpdateCheckAgainstServer, ANewerVersionOffersTheDownloadPage) {
  // No to the offer: nothing is opened.
  desktop.messageBoxes().scriptAnswer(platform::mb::kAnswerNo);
  auto shown = checkAgainst(settingsFor("/newer-patch"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, u"A new version of Sulip is available: 2025.3.24\n\nDo you want to download it?");
  EXPECT_EQ(shown[0].flags, platform::mb::kYesNo | platform::mb::kIconQuestion);
  EXPECT_TRUE(desktop.shell().calls().empty());

  // Yes: the shell opens the configured download page.
  desktop.messageBoxes().scriptAnswer(platform::mb::kAnswerYes);
  shown = checkAgainst(settingsFor("/newer-major"));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, u"A new version of Sulip is available: 2026.0.0\n\nDo you want to download it?");
  EXPECT_EQ(desktop.shell().calls(),
            (std::vector<platform::SimulatedShell::Call>{{u"open", u"https://127.0.0.1/download"}}));
}

TEST_F(UpdateCheckAgainstServer, TheCertificateIsAlwaysChecked) {
  UpdateCheckSettings untrusted = settingsFor("/newer-major");
  // Without the test's certificate the TLS check fails, and the user sees the same message as for
  // any failed request.
  untrusted.caFile.clear();  // the system's certificates do not know the test's
  auto shown = checkAgainst(untrusted);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, u"Please, try again later.");

  // Plain HTTP is not even tried.
  UpdateCheckSettings plain = settingsFor("/newer-major");
  // Replaces the first five characters, https, with http.
  plain.versionFile.replace(0, 5, u"http");
  shown = checkAgainst(plain);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, u"Please, try again later.");
}

TEST_F(UpdateCheckAgainstServer, TheGuiThreadRunsOnWhileTheServerIsSlow) {
  UpdateCheckSettings slow = settingsFor("/slow");
  // The timeout is shorter than the server's delay, so the check must end by timing out.
  slow.timeout = 3s;  // the server answers after 4 s
  desktop.messageBoxes().clearLog();
  ASSERT_TRUE(startUpdateCheck(slow, kAppVersion));
  // Still waiting for the server, and the GUI thread handles its messages.
  bool handled = false;
  // The posted task runs during this turn, showing the GUI thread is not blocked on the request.
  app.post([&handled] { handled = true; });
  app.processMessages();
  EXPECT_TRUE(handled);
  EXPECT_TRUE(updateCheckRunning());
  // A second request while the first runs is not started.
  EXPECT_FALSE(startUpdateCheck(settingsFor("/same"), kAppVersion));

  waitForVerdict();
  const auto shown = desktop.messageBoxes().log();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, u"Please, try again later.");  // the timeout
}

TEST_F(UpdateCheckAgainstServer, TheBarsMenuItemReadsTheAddressesFromTheSettings) {
  const auto key = desktop.registry().open(RegistrySettings::kSettingsKey, platform::RegistryAccess::CreateIfMissing);
  key->writeString(UpdateCheckSettings::kVersionFileValue, server->url("/newer-major"));
  key->writeString(UpdateCheckSettings::kDownloadPageValue, u"https://127.0.0.1/elsewhere");
  const UpdateCheckSettings loaded = UpdateCheckSettings::load();
  EXPECT_EQ(loaded.versionFile, server->url("/newer-major"));
  EXPECT_EQ(loaded.downloadPage, u"https://127.0.0.1/elsewhere");

  key->writeString(UpdateCheckSettings::kCaFileValue, server->certificate().u16string());
  EXPECT_EQ(UpdateCheckSettings::load().caFile, server->certificate());

  // The bar's item starts the check with them.
  TSulipDirectHWND bar;
  // Unlike the other tests, this one starts the check through the bar itself rather than through
  // `startUpdateCheck`.
  plugBarServices(bar);
  desktop.messageBoxes().clearLog();
  desktop.messageBoxes().scriptAnswer(platform::mb::kAnswerYes);
  bar.C1->click();
  // The check runs on its own once the click has returned.
  EXPECT_TRUE(updateCheckRunning());
  waitForVerdict();
  ASSERT_EQ(desktop.messageBoxes().log().size(), 1u);
  EXPECT_EQ(desktop.messageBoxes().log()[0].text,
            u"A new version of Sulip is available: 2026.0.0\n\nDo you want to download it?");
  EXPECT_EQ(desktop.shell().calls(),
            (std::vector<platform::SimulatedShell::Call>{{u"open", u"https://127.0.0.1/elsewhere"}}));

  // With the three values gone, `load` gives the defaults, and the certificate file is empty,
  // which leaves the system's own certificates in use.
  for (auto name : {UpdateCheckSettings::kVersionFileValue, UpdateCheckSettings::kDownloadPageValue,
                    UpdateCheckSettings::kCaFileValue}) {
    key->deleteValue(name);
  }
  const UpdateCheckSettings defaults = UpdateCheckSettings::load();
  EXPECT_EQ(defaults.versionFile, UpdateCheckSettings::kDefaultVersionFile);
  EXPECT_EQ(defaults.downloadPage, UpdateCheckSettings::kDefaultDownloadPage);
  EXPECT_TRUE(defaults.caFile.empty());
}

// --- A thread that made a request ending after the program's clean-up. ---

// The pool's threads end as the program shuts down, and one may end only
// after the TLS library cleaned up at exit. What that thread still held of
// the library is lost then; the leak check at exit (in the sanitised build)
// tells whether it held anything.
struct LateThread {
  // The thread waits on `wake` until `end` is set under `mutex`, which only the exit handler does.
  std::mutex mutex;
  std::condition_variable wake;
  bool end = false;
  std::thread thread;
};
// Global because an `atexit` handler takes no arguments.
LateThread* lateThread = nullptr;

// Sets the flag under the lock, wakes the thread and joins it, so the thread ends inside exit
// processing.
void endTheLateThread() {
  {
    std::lock_guard lock(lateThread->mutex);
    lateThread->end = true;
  }
  lateThread->wake.notify_all();
  lateThread->thread.join();
}

TEST_F(UpdateCheckAgainstServer, AThreadThatMadeARequestMayEndAfterTheProgramCleanedUp) {
  // `RTLD_NOLOAD` returns a handle only if the library is already loaded in this process.
  if (::dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD) != nullptr) {
    GTEST_SKIP() << "an earlier test of this process set up the TLS library; only a fresh process shows this";
  }
  // The fast style forks a child and runs the statement in it directly, so `exit` and its handlers
  // run in that child alone.
  GTEST_FLAG_SET(death_test_style, "fast");
  const auto requestOnALateThread = [this] {
    // Registered before the request sets up the TLS library, whose own
    // clean-up, registered after, runs before it.
    lateThread = new LateThread;
    std::atexit(endTheLateThread);
    platform::HttpGetRequest request;
    request.url = toUtf8(server->url("/same"));
    request.caFile = server->certificate();
    request.timeout = 5s;
    std::promise<bool> completed;
    std::future<bool> answered = completed.get_future();
    // `request` and `completed` are taken by reference. `std::exit` does not destroy the lambda's
    // local objects, so they stay alive for the thread.
    lateThread->thread = std::thread([&request, &completed] {
      // The value is set before the thread parks, so the main side learns the outcome while the
      // thread stays alive.
      completed.set_value(platform::services().http->get(request).completed);
      std::unique_lock lock(lateThread->mutex);
      lateThread->wake.wait(lock, [] { return lateThread->end; });
    });
    // Exit code 0 only if the request completed. `std::exit` then runs the TLS library's clean-up,
    // followed by `endTheLateThread`.
    std::exit(answered.get() ? 0 : 1);
  };
  // An empty pattern accepts whatever the child writes to stderr; only the exit code is checked.
  EXPECT_EXIT(requestOnALateThread(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace sulip

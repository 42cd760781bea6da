#pragma once
// The bar's update check: fetches the version file over HTTPS on a worker
// thread, so that neither the bar nor the keyboard hook ever waits for the
// network, then compares it with the program's version on the GUI thread
// and says so: a newer version offers the download page, the same or an
// older one says the program is up to date, anything else asks to try
// again later.

#include <chrono>
#include <compare>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Http.h"

namespace sulip {

struct Version {
  std::int32_t major = 0;
  std::int32_t minor = 0;
  std::int32_t patch = 0;
  friend auto operator<=>(const Version&, const Version&) = default;
};

// Exactly three decimal numbers of one to nine digits, separated by dots;
// nothing else (no signs, blanks or further dots).
std::optional<Version> parseVersion(std::u16string_view text);

// An address the download page may have: "https://" (in any letter case)
// and a host, with no blank or control character anywhere. The shell opens
// nothing else, so a changed setting cannot make it run a program or open
// a file.
bool isHttpsAddress(std::u16string_view address);

// Where the check looks. The addresses are settings: the registry values
// below, under the settings key, override the defaults when present (so a
// test or a mirror can point the check elsewhere).
struct UpdateCheckSettings {
  static constexpr std::u16string_view kDefaultVersionFile = u"https://inkwright.example/sulip/version.txt";
  static constexpr std::u16string_view kDefaultDownloadPage = u"https://inkwright.example/sulip/download";
  static constexpr std::u16string_view kVersionFileValue = u"updateVersionFile";
  static constexpr std::u16string_view kDownloadPageValue = u"updateDownloadPage";
  static constexpr std::u16string_view kCaFileValue = u"updateCaFile";

  std::u16string versionFile{kDefaultVersionFile};
  std::u16string downloadPage{kDefaultDownloadPage};
  // Trusted certificates instead of the system's; empty for the system's.
  // The certificate is checked either way.
  std::filesystem::path caFile;
  std::chrono::milliseconds timeout{10000};
  // A version file is a few bytes; anything much longer is not one.
  std::size_t maxBodyBytes = 1024;

  // The defaults with the registry's addresses and certificate file; a
  // download page that is no https address is ignored.
  static UpdateCheckSettings load();
};

enum class UpdateOutcome { newerAvailable, upToDate, failed };

struct UpdateVerdict {
  UpdateOutcome outcome = UpdateOutcome::failed;
  std::u16string fetchedVersion;  // the trimmed body, when it was a version
};

// Only a whole response with status 200 whose body, without leading and
// trailing characters of code 32 or less, is a version counts.
UpdateVerdict judgeUpdate(const platform::HttpResponse& response, std::u16string_view appVersion);

// Tells the user; on Yes to a newer version opens the download page, when
// it is an https address.
void showUpdateVerdict(const UpdateVerdict& verdict, std::u16string_view downloadPage);

// Starts a check on a worker thread unless one is running; the verdict is
// shown on the GUI thread of the current application when the answer
// comes. False when a check was running already. A worker that cannot be
// started shows the "try again" message at once.
bool startUpdateCheck(const UpdateCheckSettings& settings, std::u16string appVersion);
bool updateCheckRunning();

// The bar's "Check for Updates": the settings loaded, the program's version.
void C1Click();

}  // namespace sulip

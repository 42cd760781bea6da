/*
 * Runs the bar's update check from the click to the message shown. Settings are read from the
 * registry, and one worker thread fetches the version file. The worker judges the response against
 * the program's version, then posts the verdict to the application for display. A file-wide atomic
 * flag is set when a check starts. It is cleared either in the posted call or when the thread
 * cannot start, so at most one check is in progress.
 */
#include "ui/UpdateCheck.h"

#include <atomic>
#include <memory>

#include "core/GlobalObjects.h"
#include "core/RegistrySettings.h"
#include "core/base/TextConversions.h"
#include "platform/Registry.h"
#include "platform/Services.h"
#include "platform/Shell.h"
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Form.h"
#include "toolkit/Thread.h"
#include "toolkit/ThreadError.h"

namespace sulip {

namespace {

constexpr std::u16string_view kTryAgainText = u"Please, try again later.";
constexpr std::u16string_view kLatestText = u"You are using the Latest Version!";
// The largest nine-digit part, 999999999, stays below the int32 limit of 2147483647, so value * 10
// + digit in parsePart cannot overflow.
constexpr std::size_t kMaxDigits = 9;  // so that every part fits 32 bits

std::atomic<bool> checkRunning{false};

// Only ASCII digits are accepted, and leading zeros are kept. For example, "042" gives 42, while
// "", "+1" and "1234567890" give no value.
std::optional<std::int32_t> parsePart(std::u16string_view part) {
  if (part.empty() || part.size() > kMaxDigits) return std::nullopt;
  std::int32_t value = 0;
  for (char16_t c : part) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  return value;
}

// The byte is compared as unsigned, so bytes of 0x80 and above are never trimmed. Space, tab, CR
// and LF are.
bool isTrimmed(char c) { return static_cast<unsigned char>(c) <= 32; }

void showPlainMessage(std::u16string_view text) {
  toolkit::messageDlg(text, toolkit::MsgDlgType::custom, toolkit::mb::kOk);
}

// Holds references to the HTTP client and the application but copies of the settings and version.
// The caller's arguments can therefore go away once the thread starts.
class UpdateCheckWorker final : public toolkit::Thread {
 public:
  UpdateCheckWorker(platform::HttpClient& http, UpdateCheckSettings settings, std::u16string appVersion,
                    toolkit::Application& application)
      : http_(http), settings_(std::move(settings)), appVersion_(std::move(appVersion)), application_(application) {}

 protected:
  void execute() override {
    nameThreadForDebugging("UpdateCheck");
    platform::HttpGetRequest request;
    request.url = toUtf8(settings_.versionFile);
    request.timeout = settings_.timeout;
    request.maxBodyBytes = settings_.maxBodyBytes;
    request.caFile = settings_.caFile;
    // The program's end does not wait for the network.
    request.cancelled = [this] { return terminated(); };
    const platform::HttpResponse response = http_.get(request);
    const UpdateVerdict verdict = judgeUpdate(response, appVersion_);
    // The posted call captures the verdict and page by value instead of this. The flag is cleared
    // there, on the application's side, just before the message is shown.
    application_.post([verdict, page = settings_.downloadPage] {
      checkRunning = false;
      showUpdateVerdict(verdict, page);
    });
  }

 private:
  platform::HttpClient& http_;
  const UpdateCheckSettings settings_;
  const std::u16string appVersion_;
  toolkit::Application& application_;
};

}  // namespace

std::optional<Version> parseVersion(std::u16string_view text) {
  const std::size_t first = text.find(u'.');
  if (first == std::u16string_view::npos) return std::nullopt;
  const std::size_t second = text.find(u'.', first + 1);
  if (second == std::u16string_view::npos) return std::nullopt;
  const auto major = parsePart(text.substr(0, first));
  const auto minor = parsePart(text.substr(first + 1, second - first - 1));
  const auto patch = parsePart(text.substr(second + 1));
  if (!major || !minor || !patch) return std::nullopt;
  return Version{*major, *minor, *patch};
}

bool isHttpsAddress(std::u16string_view address) {
  constexpr std::u16string_view kScheme = u"https://";
  if (address.size() <= kScheme.size()) return false;
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    char16_t c = address[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != kScheme[i]) return false;
  }
  const char16_t hostStart = address[kScheme.size()];
  if (hostStart == u'/' || hostStart == u'\\' || hostStart == u'?' || hostStart == u'#') return false;
  // Scans the whole address, scheme included, for spaces, control characters and DEL.
  for (char16_t c : address) {
    if (c <= u' ' || c == u'\x7F') return false;
  }
  return true;
}

UpdateCheckSettings UpdateCheckSettings::load() {
  UpdateCheckSettings settings;
  const auto key =
      platform::services().registry->open(RegistrySettings::kSettingsKey, platform::RegistryAccess::ReadOnly);
  // A value replaces the field only when it is a string and not empty. Missing or other-typed
  // values leave the default in place.
  const auto read = [&key](std::u16string_view name, std::u16string& field) {
    if (key->valueType(name) != platform::RegistryType::String) return;
    std::u16string value = key->readString(name);
    if (!value.empty()) field = std::move(value);
  };
  read(kVersionFileValue, settings.versionFile);
  std::u16string downloadPage;
  read(kDownloadPageValue, downloadPage);
  // A download page that fails the check leaves the default page.
  if (isHttpsAddress(downloadPage)) settings.downloadPage = std::move(downloadPage);
  std::u16string caFile;
  read(kCaFileValue, caFile);
  if (!caFile.empty()) settings.caFile = std::filesystem::path(caFile);
  return settings;
}

UpdateVerdict judgeUpdate(const platform::HttpResponse& response, std::u16string_view appVersion) {
  // An incomplete response or any status other than 200 gives the default verdict, failed.
  if (!response.completed || response.status != 200) return {};
  std::string_view body = response.body;
  while (!body.empty() && isTrimmed(body.front())) body.remove_prefix(1);
  while (!body.empty() && isTrimmed(body.back())) body.remove_suffix(1);
  // Digits and dots are all a version has; the check on them keeps any
  // other byte out of the text shown.
  std::u16string text;
  for (char c : body) {
    // Every byte must be ASCII, and each is widened unchanged into one UTF-16 unit.
    if (static_cast<unsigned char>(c) >= 0x80) return {};
    text.push_back(static_cast<char16_t>(c));
  }
  const std::optional<Version> fetched = parseVersion(text);
  const std::optional<Version> own = parseVersion(appVersion);
  if (!fetched || !own) return {};
  // The defaulted comparison orders by major, then minor, then patch. So 1.10.0 counts as newer
  // than 1.9.9; equal or older is upToDate.
  return {*fetched > *own ? UpdateOutcome::newerAvailable : UpdateOutcome::upToDate, std::move(text)};
}

void showUpdateVerdict(const UpdateVerdict& verdict, std::u16string_view downloadPage) {
  switch (verdict.outcome) {
    case UpdateOutcome::newerAvailable: {
      const std::u16string question = u"A new version of Sulip is available: " + verdict.fetchedVersion +
                                      u"\n\nDo you want to download it?";
      if (toolkit::messageDlg(question, toolkit::MsgDlgType::confirmation, toolkit::mb::kYesNo) ==
              toolkit::mr::kYes &&
          isHttpsAddress(downloadPage)) {
        platform::services().shell->execute(u"open", downloadPage);
      }
      return;
    }
    case UpdateOutcome::upToDate:
      showPlainMessage(kLatestText);
      return;
    // Breaks out so failed, like any other value, reaches the try-again message after the switch.
    case UpdateOutcome::failed:
      break;
  }
  showPlainMessage(kTryAgainText);
}

bool startUpdateCheck(const UpdateCheckSettings& settings, std::u16string appVersion) {
  // exchange returns the previous value. True means a check was running, and the flag stays set.
  if (checkRunning.exchange(true)) return false;
  try {
    toolkit::Thread::start(std::make_unique<UpdateCheckWorker>(*platform::services().http, settings,
                                                                std::move(appVersion),
                                                                toolkit::Application::current()));
  } catch (const toolkit::ThreadError&) {
    // No worker will post the reset, so the flag is cleared here.
    checkRunning = false;
    showPlainMessage(kTryAgainText);
  }
  return true;
}

bool updateCheckRunning() { return checkRunning.load(); }

// Settings are loaded on every click, so registry changes apply to the next check.
void C1Click() { startUpdateCheck(UpdateCheckSettings::load(), globals().appVersion); }

}  // namespace sulip

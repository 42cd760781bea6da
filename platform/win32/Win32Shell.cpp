/*
 * Implements the shell services on Windows: opening a file with a verb through ShellExecuteExW,
 * starting a program from a quoted command line, splitting this process's own command line,
 * finding its executable and trimming its working set. startProcess builds one line through
 * quoteArgument. When the process runs elevated and the desktop shell's token can be copied, it
 * starts the program through CreateProcessWithTokenW; otherwise it uses CreateProcessW. The local
 * Handle closes kernel handles at scope exit, so each early return in the token helpers releases
 * whatever it had opened.
 */
#include "platform/win32/Win32Shell.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include "platform/win32/WideText.h"

namespace sulip::platform::win32 {

namespace {

// Owns one kernel handle and closes it once, when it goes; copying is deleted so that no two
// owners close the same handle.
class Handle {
 public:
  explicit Handle(HANDLE handle = nullptr) : handle_(handle) {}
  ~Handle() {
    if (handle_ != nullptr) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }
  // Lets a Win32 call write a new handle straight into this owner, which then closes it.
  HANDLE* out() { return &handle_; }

 private:
  HANDLE handle_;
};

// A token that cannot be opened or queried counts as not elevated, so startProcess then falls back
// to CreateProcessW.
bool runsElevated() {
  Handle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.out())) return false;
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  return GetTokenInformation(token.get(), TokenElevation, &elevation, sizeof elevation, &size) &&
         elevation.TokenIsElevated != 0;
}

// A primary token copied from the process behind the desktop shell's window.
bool shellToken(Handle& token) {
  // Each step needs the one before it: the shell's window, then its process id, then the process,
  // then its token; any failure returns false and the Handles close what was opened.
  const HWND shell = GetShellWindow();
  if (shell == nullptr) return false;
  DWORD processId = 0;
  GetWindowThreadProcessId(shell, &processId);
  if (processId == 0) return false;
  const Handle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (process.get() == nullptr) return false;
  Handle processToken;
  if (!OpenProcessToken(process.get(), TOKEN_DUPLICATE, processToken.out())) return false;
  // CreateProcessWithTokenW needs at least query, duplicate and assign-primary rights on the token
  // it is given.
  const DWORD rights = TOKEN_QUERY | TOKEN_ASSIGN_PRIMARY | TOKEN_DUPLICATE | TOKEN_ADJUST_DEFAULT |
                       TOKEN_ADJUST_SESSIONID;
  return DuplicateTokenEx(processToken.get(), rights, nullptr, SecurityImpersonation, TokenPrimary, token.out()) != 0;
}

}  // namespace

bool Win32Shell::execute(std::u16string_view verb, std::u16string_view file) {
  // The shell's handlers may be COM objects that want a single-threaded
  // apartment on this thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  // lpVerb and lpFile point into these copies, which live until ShellExecuteExW returns.
  const std::u16string verbText(verb), fileText(file);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // A failure is answered by the return value, not by a dialog of the
  // shell that the program did not ask for.
  info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = wide(verbText);
  info.lpFile = wide(fileText);
  info.nShow = SW_SHOWNORMAL;
  // With SEE_MASK_NOASYNC the call returns only after the launch is done, so uninitializing COM
  // right afterwards does not cut it short.
  const bool accepted = ShellExecuteExW(&info) != 0;
  // Only a successful CoInitializeEx (S_OK or S_FALSE) is balanced; a thread already in another
  // apartment mode is left as it was.
  if (SUCCEEDED(com)) CoUninitialize();
  return accepted;
}

std::u16string Win32Shell::quoteArgument(std::u16string_view argument) {
  // An empty argument is still quoted, as "", so that it stays one argument instead of vanishing.
  if (!argument.empty() && argument.find_first_of(u" \t\n\v\"") == std::u16string_view::npos) {
    return std::u16string(argument);
  }
  // Backslashes count only before a quote: there they are doubled, and the
  // quote itself is escaped.
  std::u16string out = u"\"";
  std::size_t backslashes = 0;
  for (char16_t unit : argument) {
    if (unit == u'\\') {
      ++backslashes;
      continue;
    }
    if (unit == u'"') {
      // Example: a\"b gives "a\\\"b", because the backslash before the quote is doubled and a
      // third one escapes the quote; CommandLineToArgvW reads that back as a\"b.
      out.append(backslashes * 2 + 1, u'\\');
    } else {
      out.append(backslashes, u'\\');
    }
    backslashes = 0;
    out += unit;
  }
  out.append(backslashes * 2, u'\\');
  out += u'"';
  return out;
}

bool Win32Shell::startProcess(const std::filesystem::path& program, const std::vector<std::u16string>& arguments) {
  const std::u16string programText = fromWide(program.c_str());
  std::u16string line = quoteArgument(programText);
  for (const std::u16string& argument : arguments) line += u' ' + quoteArgument(argument);
  // CreateProcessW may write into its command-line buffer, so it gets a writable, null-terminated
  // copy.
  std::vector<wchar_t> mutableLine(line.begin(), line.end());
  mutableLine.push_back(L'\0');

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  bool ok = false;
  Handle token;
  if (runsElevated() && shellToken(token)) {
    ok = CreateProcessWithTokenW(token.get(), 0, program.c_str(), mutableLine.data(), 0, nullptr, nullptr, &startup,
                                 &started);
  } else {
    ok = CreateProcessW(program.c_str(), mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started);
  }
  if (!ok) return false;
  // The new process is not waited on; both handles are closed at once, and the process keeps
  // running.
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return true;
}

std::vector<std::u16string> Win32Shell::commandLine() const {
  int count = 0;
  // The result holds the program name at index 0; the array comes in one block that LocalFree
  // releases.
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::u16string> arguments;
  if (argv == nullptr) return arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(fromWide(argv[i]));
  LocalFree(argv);
  return arguments;
}

std::filesystem::path Win32Shell::executablePath() const {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    // A full buffer means the path was cut short.
    if (length < buffer.size()) return std::filesystem::path(buffer.substr(0, length));
    // GetModuleFileNameW returns the buffer size when it cuts the path short, so the buffer
    // doubles (260, 520, 1040, …) until the length fits below it.
    buffer.resize(buffer.size() * 2);
  }
}

void Win32Shell::trimWorkingSet() {
  // Passing (SIZE_T)-1 for both sizes asks Windows to take as many pages as it can out of this
  // process's working set.
  SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}

}  // namespace sulip::platform::win32

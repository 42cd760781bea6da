/*
 * Fetches one HTTPS address with WinHTTP and returns its status and body. get checks the request
 * and cracks the URL. It then opens a session on the user's proxy, a connection to the host and a
 * GET request, each held by an InternetHandle so that every early return closes what was opened.
 * The body is read in 4096-byte pieces, with cancellation, the deadline and the size limit checked
 * before each read. Every failure comes back as an HttpResponse whose completed flag stays unset
 * and whose error text names the step.
 */
#include "platform/win32/Win32HttpClient.h"

#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <string>

namespace sulip::platform::win32 {

namespace {

// Owns one WinHTTP handle and closes it on destruction; copying is deleted so each handle is
// closed once. The handles in get are destroyed in reverse order of declaration, so the request
// closes before the connection and the connection before the session.
class InternetHandle {
 public:
  explicit InternetHandle(HINTERNET handle) : handle_(handle) {}
  ~InternetHandle() {
    if (handle_ != nullptr) WinHttpCloseHandle(handle_);
  }
  InternetHandle(const InternetHandle&) = delete;
  InternetHandle& operator=(const InternetHandle&) = delete;
  HINTERNET get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  HINTERNET handle_;
};

// Converts in two passes: the first asks the length in UTF-16 units, the second fills a string of
// that size. Invalid UTF-8 makes the first pass return 0, so the result is empty, which get then
// reports as not an address.
std::wstring fromUtf8(const std::string& text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
  if (size <= 0) return {};
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, out.data(), size);
  return out;
}

HttpResponse failure(const std::string& why) {
  HttpResponse response;
  response.error = why;
  return response;
}

// For example, step "WinHttpConnect" with error 42 gives "WinHttpConnect failed (error 42)".
HttpResponse failure(const std::string& step, DWORD error) {
  return failure(step + " failed (error " + std::to_string(error) + ")");
}

}  // namespace

namespace {

// The proxy the user set up, not the machine-wide one: where the system
// offers it (Windows 8.1 and later) the user's own settings with their
// automatic configuration; elsewhere the proxy named in the user's
// Internet settings, or none.
HINTERNET openUserSession() {
  // A system without automatic proxy access refuses this open, so a null session falls through to
  // the user's Internet settings.
  if (HINTERNET automatic = WinHttpOpen(L"Sulip", WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                                        WINHTTP_NO_PROXY_BYPASS, 0)) {
    return automatic;
  }
  WINHTTP_CURRENT_USER_IE_PROXY_CONFIG user{};
  std::wstring proxy;
  std::wstring bypass;
  if (WinHttpGetIEProxyConfigForCurrentUser(&user)) {
    if (user.lpszProxy != nullptr) proxy = user.lpszProxy;
    if (user.lpszProxyBypass != nullptr) bypass = user.lpszProxyBypass;
    // The strings handed back belong to the caller and are freed with GlobalFree, the automatic
    // configuration address included though it is not used; proxy and bypass are copied out first.
    for (LPWSTR text : {user.lpszProxy, user.lpszProxyBypass, user.lpszAutoConfigUrl}) {
      if (text != nullptr) GlobalFree(text);
    }
  }
  // An empty proxy in the user's settings, or settings that could not be read, means a direct
  // connection.
  if (proxy.empty()) {
    return WinHttpOpen(L"Sulip", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
  }
  return WinHttpOpen(L"Sulip", WINHTTP_ACCESS_TYPE_NAMED_PROXY, proxy.c_str(),
                     bypass.empty() ? WINHTTP_NO_PROXY_BYPASS : bypass.c_str(), 0);
}

}  // namespace

HttpResponse Win32HttpClient::get(const HttpGetRequest& request) {
  // A request without a cancelled callback is never cancelled.
  const auto cancelled = [&] { return request.cancelled && request.cancelled(); };
  if (!request.caFile.empty()) return failure("a certificate file of its own is not supported on Windows");
  const std::wstring url = fromUtf8(request.url);
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  // Lengths of -1 ask WinHttpCrackUrl to point each component into url itself, so url must outlive
  // parts; those pointers are not terminated, which is why host and path are built from pointer
  // and length below.
  parts.dwHostNameLength = static_cast<DWORD>(-1);
  parts.dwUrlPathLength = static_cast<DWORD>(-1);
  parts.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (url.empty() || !WinHttpCrackUrl(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts)) {
    return failure("not an address: " + request.url);
  }
  if (parts.nScheme != INTERNET_SCHEME_HTTPS) return failure("only https addresses are fetched");
  if (cancelled()) return failure("cancelled");

  // A negative timeout counts as zero here. Example: a timeout of 5000 ms at tick 1000 gives a
  // deadline of 6000. The same value, capped at the largest int, goes to each of WinHTTP's four
  // timeouts; the deadline bounds the whole read loop across many reads.
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(std::max<long long>(0, request.timeout.count()));
  const int timeout = static_cast<int>(std::min<long long>(request.timeout.count(), 0x7FFFFFFF));

  const InternetHandle session(openUserSession());
  if (!session) return failure("WinHttpOpen", GetLastError());
  WinHttpSetTimeouts(session.get(), timeout, timeout, timeout, timeout);

  const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  const InternetHandle connection(WinHttpConnect(session.get(), host.c_str(), parts.nPort, 0));
  if (!connection) return failure("WinHttpConnect", GetLastError());

  std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
  path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  // An address with neither path nor query asks for "/".
  if (path.empty()) path = L"/";
  const InternetHandle call(WinHttpOpenRequest(connection.get(), L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                               WINHTTP_DEFAULT_ACCEPT_TYPES, WINHTTP_FLAG_SECURE));
  if (!call) return failure("WinHttpOpenRequest", GetLastError());
  // With redirects turned off, a redirect status comes back as the response itself instead of
  // being followed.
  DWORD noRedirects = WINHTTP_DISABLE_REDIRECTS;
  WinHttpSetOption(call.get(), WINHTTP_OPTION_DISABLE_FEATURE, &noRedirects, sizeof noRedirects);

  if (!WinHttpSendRequest(call.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0)) {
    return failure("WinHttpSendRequest", GetLastError());
  }
  if (!WinHttpReceiveResponse(call.get(), nullptr)) return failure("WinHttpReceiveResponse", GetLastError());

  DWORD status = 0;
  DWORD size = sizeof status;
  // The number flag makes the status arrive as a DWORD in status rather than as text.
  if (!WinHttpQueryHeaders(call.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                           WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX)) {
    return failure("WinHttpQueryHeaders", GetLastError());
  }

  std::string body;
  char buffer[4096];
  for (;;) {
    if (cancelled()) return failure("cancelled");
    if (GetTickCount64() > deadline) return failure("timed out");
    DWORD read = 0;
    if (!WinHttpReadData(call.get(), buffer, sizeof buffer, &read)) return failure("WinHttpReadData", GetLastError());
    if (read == 0) break;
    // Checked before appending, so the body never grows past maxBodyBytes; a body of exactly
    // maxBodyBytes is accepted.
    if (body.size() + read > request.maxBodyBytes) return failure("the body is longer than allowed");
    body.append(buffer, read);
  }

  // Any status, error statuses included, counts as completed; judging the status is left to the
  // caller.
  HttpResponse response;
  response.completed = true;
  response.status = static_cast<long>(status);
  response.body = std::move(body);
  return response;
}

}  // namespace sulip::platform::win32

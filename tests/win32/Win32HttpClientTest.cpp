// Requests that fail before or without the network; the tests never go
// online.

#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/win32/Win32HttpClient.h"

namespace sulip::platform::win32 {
namespace {

TEST(Win32HttpClientTest, RefusedRequestsNeverComplete) {
  struct Case {
    const char* name;
    HttpGetRequest request;
  };
  const Case cases[] = {
      {"plain http", {"http://example.org/version", std::chrono::milliseconds(2000), 4096, {}, {}}},
      {"not an address", {"version", std::chrono::milliseconds(2000), 4096, {}, {}}},
      {"empty", {"", std::chrono::milliseconds(2000), 4096, {}, {}}},
      {"own certificate file", {"https://example.org/", std::chrono::milliseconds(2000), 4096, "ca.pem", {}}},
      {"cancelled", {"https://example.org/", std::chrono::milliseconds(2000), 4096, {}, [] { return true; }}},
      // Nothing listens there: the connection is refused at once.
      {"closed port", {"https://127.0.0.1:1/version", std::chrono::milliseconds(5000), 4096, {}, {}}},
  };
  Win32HttpClient client;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HttpResponse response = client.get(c.request);
    EXPECT_FALSE(response.completed);
    EXPECT_FALSE(response.error.empty());
    EXPECT_TRUE(response.body.empty());
  }
}

// The machine-wide WinHTTP proxy (here set through the environment, where
// Wine takes it from) is not the user's: the update check must not go
// through it.
TEST(Win32HttpClientTest, TheMachineWideProxyIsNotUsed) {
  WSADATA wsa;
  ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &wsa), 0);
  const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  int length = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  ASSERT_EQ(listen(listener, 4), 0);
  const std::string proxy = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  SetEnvironmentVariableA("http_proxy", proxy.c_str());
  SetEnvironmentVariableA("https_proxy", proxy.c_str());

  Win32HttpClient client;
  const HttpResponse response = client.get({"https://sulip.invalid/version", std::chrono::milliseconds(3000), 4096, {}, {}});
  // A request through the proxy would have connected before it failed.
  fd_set ready;
  FD_ZERO(&ready);
  FD_SET(listener, &ready);
  timeval wait{0, 200000};
  const bool reached = select(0, &ready, nullptr, nullptr, &wait) == 1;
  SetEnvironmentVariableA("http_proxy", nullptr);
  SetEnvironmentVariableA("https_proxy", nullptr);
  closesocket(listener);
  WSACleanup();
  EXPECT_FALSE(response.completed);
  EXPECT_FALSE(reached) << "the request went through the machine-wide proxy";
}

}  // namespace
}  // namespace sulip::platform::win32

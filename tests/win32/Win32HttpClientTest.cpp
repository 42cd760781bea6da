// Requests that fail before or without the network; the tests never go
// online.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace sulip::platform::win32

#pragma once
// One HTTPS GET, as the program's update check needs it: the certificate is
// always checked, the whole exchange is bounded in time, and the body in
// size. The call blocks, so it belongs on a worker thread.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace sulip::platform {

struct HttpGetRequest {
  std::string url;  // UTF-8; only https:// addresses are fetched
  std::chrono::milliseconds timeout{10000};
  // A longer body fails the request rather than being read on.
  std::size_t maxBodyBytes = 4096;
  // A file of trusted certificates (PEM) used instead of the system's; empty
  // for the system's own.
  std::filesystem::path caFile;
  // Asked while the request runs; true abandons it.
  std::function<bool()> cancelled;
};

struct HttpResponse {
  // A response arrived and its body was read whole; status and body are
  // only meaningful then.
  bool completed = false;
  long status = 0;
  std::string body;
  // Why the request failed, for a log; never shown to the user.
  std::string error;
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Redirections are not followed: they arrive as their own status.
  virtual HttpResponse get(const HttpGetRequest& request) = 0;
};

}  // namespace sulip::platform

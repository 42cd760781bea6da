#pragma once
#include "platform/Http.h"

namespace sulip::platform {

// The HTTP client on Linux, over libcurl with OpenSSL.
class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient();
  HttpResponse get(const HttpGetRequest& request) override;
};

}  // namespace sulip::platform

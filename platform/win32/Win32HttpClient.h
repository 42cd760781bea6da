#pragma once
#include "platform/Http.h"

namespace sulip::platform::win32 {

// HTTPS GET through WinHTTP, the certificate checked by the system's own
// trust store. A certificate file of its own (HttpGetRequest::caFile) is
// refused: WinHTTP offers no way to trust one file alone.
class Win32HttpClient final : public HttpClient {
 public:
  HttpResponse get(const HttpGetRequest& request) override;
};

}  // namespace sulip::platform::win32

#include "platform/simulated/CurlHttpClient.h"

// The calls go through pointers looked up at run time, which the header's
// compile-time option checks cannot follow.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <dlfcn.h>

#include <memory>
#include <mutex>

namespace sulip::platform {

namespace {

// What the write and progress callbacks share with the request.
struct Transfer {
  const HttpGetRequest* request;
  std::string body;
  bool tooLarge = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* userData) {
  auto& transfer = *static_cast<Transfer*>(userData);
  const size_t bytes = size * count;
  if (transfer.body.size() + bytes > transfer.request->maxBodyBytes) {
    transfer.tooLarge = true;
    return 0;  // any other count than the one given aborts the transfer
  }
  transfer.body.append(data, bytes);
  return bytes;
}

int progress(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& transfer = *static_cast<Transfer*>(userData);
  return transfer.request->cancelled && transfer.request->cancelled() ? 1 : 0;
}

// The functions of libcurl this client calls, looked up when the first
// request runs: a program that never asks the network never loads the
// library (nor the thirty it depends on).
struct Curl {
  decltype(&::curl_global_init) globalInit = nullptr;
  decltype(&::curl_easy_init) easyInit = nullptr;
  decltype(&::curl_easy_setopt) setopt = nullptr;
  decltype(&::curl_easy_perform) perform = nullptr;
  decltype(&::curl_easy_getinfo) getinfo = nullptr;
  decltype(&::curl_easy_cleanup) cleanup = nullptr;
  decltype(&::curl_easy_strerror) strerror = nullptr;
  // OpenSSL's, found through libcurl when it is built on OpenSSL; null
  // otherwise.
  void (*tlsThreadStop)() = nullptr;
  std::string error;  // why the library cannot be used; empty when it can

  bool usable() const { return error.empty(); }
};

template <typename Function>
bool lookUp(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

Curl loadCurl() {
  Curl curl;
  // Never unloaded: it lives as long as the process once loaded.
  void* library = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = ::dlerror();
    curl.error = std::string("cannot load libcurl: ") + (why != nullptr ? why : "unknown error");
    return curl;
  }
  const bool found = lookUp(library, "curl_global_init", curl.globalInit) &&
                     lookUp(library, "curl_easy_init", curl.easyInit) &&
                     lookUp(library, "curl_easy_setopt", curl.setopt) &&
                     lookUp(library, "curl_easy_perform", curl.perform) &&
                     lookUp(library, "curl_easy_getinfo", curl.getinfo) &&
                     lookUp(library, "curl_easy_cleanup", curl.cleanup) &&
                     lookUp(library, "curl_easy_strerror", curl.strerror);
  if (!found) {
    curl.error = "libcurl lacks a function this program needs";
    return curl;
  }
  lookUp(library, "OPENSSL_thread_stop", curl.tlsThreadStop);
  // Not thread-safe itself; done once, before any request.
  curl.globalInit(CURL_GLOBAL_DEFAULT);
  return curl;
}

const Curl& curlLibrary() {
  static const Curl curl = loadCurl();
  return curl;
}

HttpResponse perform(const Curl& library, const HttpGetRequest& request) {
  HttpResponse response;
  const std::unique_ptr<CURL, decltype(library.cleanup)> curl(library.easyInit(), library.cleanup);
  if (!curl) {
    response.error = "cannot create a request";
    return response;
  }
  Transfer transfer{&request, {}, false};
  CURL* h = curl.get();
  library.setopt(h, CURLOPT_URL, request.url.c_str());
  library.setopt(h, CURLOPT_PROTOCOLS_STR, "https");
  library.setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  library.setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  library.setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.caFile.empty()) library.setopt(h, CURLOPT_CAINFO, request.caFile.c_str());
  library.setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
  library.setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeout.count()));
  library.setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
  // No signals: the request runs on a worker thread.
  library.setopt(h, CURLOPT_NOSIGNAL, 1L);
  library.setopt(h, CURLOPT_WRITEFUNCTION, writeBody);
  library.setopt(h, CURLOPT_WRITEDATA, &transfer);
  library.setopt(h, CURLOPT_XFERINFOFUNCTION, progress);
  library.setopt(h, CURLOPT_XFERINFODATA, &transfer);
  library.setopt(h, CURLOPT_NOPROGRESS, 0L);

  const CURLcode result = library.perform(h);
  if (result != CURLE_OK) {
    response.error = transfer.tooLarge ? "the body is too large" : library.strerror(result);
    return response;
  }
  library.getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
  response.body = std::move(transfer.body);
  response.completed = true;
  return response;
}

}  // namespace

CurlHttpClient::CurlHttpClient() = default;

HttpResponse CurlHttpClient::get(const HttpGetRequest& request) {
  const Curl& library = curlLibrary();
  if (!library.usable()) {
    HttpResponse response;
    response.error = library.error;
    return response;
  }
  HttpResponse response = perform(library, request);
  // The TLS library keeps state for each thread that made a request (its
  // random generators, its error queue) until the thread ends, and frees it
  // then only if it has not cleaned up already: a thread of the pool that
  // ends as the program ends would lose it. The request gives it back now.
  if (library.tlsThreadStop != nullptr) library.tlsThreadStop();
  return response;
}

}  // namespace sulip::platform

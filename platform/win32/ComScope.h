#pragma once
// COM on the calling thread for the length of one call, started only when
// the thread has not started it already: a thread that has it keeps its own.

#include <objbase.h>

namespace sulip::platform::win32 {

class ComScope {
 public:
  // `model`: COINIT_APARTMENTTHREADED or COINIT_MULTITHREADED.
  explicit ComScope(DWORD model) : result_(CoInitializeEx(nullptr, model)) {}
  ~ComScope() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

  // False when the thread is in an apartment of the other model already
  // (RPC_E_CHANGED_MODE) or COM could not start.
  bool inApartment() const { return SUCCEEDED(result_); }

 private:
  HRESULT result_;
};

}  // namespace sulip::platform::win32

// The UI Automation object's apartment: made, called and released in the
// multithreaded apartment, whichever thread asks. An object of the test's
// own stands for the system's, which Wine's automation core does not make.

#include <objbase.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/Win32UIAutomation.h"

namespace sulip::platform::win32 {
namespace {

// The apartment of the calling thread, as COM reports it.
std::string apartmentHere() {
  APTTYPE type = APTTYPE_CURRENT;
  APTTYPEQUALIFIER qualifier = APTTYPEQUALIFIER_NONE;
  if (FAILED(CoGetApartmentType(&type, &qualifier))) return "none";
  switch (type) {
    case APTTYPE_MTA: return "multithreaded";
    case APTTYPE_STA:
    case APTTYPE_MAINSTA: return "single-threaded";
    default: return "other";
  }
}

// Where each of the object's own calls was made.
struct CallLog {
  std::mutex mutex;
  std::vector<std::string> calls;  // "what: apartment"
  void add(const std::string& what) {
    std::lock_guard lock(mutex);
    calls.push_back(what + ": " + apartmentHere());
  }
};

// Laid out as the automation core's IUIAutomation up to GetFocusedElement,
// the one method the caret query calls on it; it has no focused element.
struct FakeAutomation : IUnknown {
  explicit FakeAutomation(CallLog& log) : log_(log) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    log_.add("Release");
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  virtual HRESULT STDMETHODCALLTYPE CompareElements() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE CompareRuntimeIds() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE GetRootElement() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE ElementFromHandle() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE ElementFromPoint() { return E_NOTIMPL; }
  virtual HRESULT STDMETHODCALLTYPE GetFocusedElement(void** element) {
    log_.add("GetFocusedElement");
    *element = nullptr;
    return E_FAIL;
  }

 private:
  virtual ~FakeAutomation() = default;
  CallLog& log_;
  ULONG references_ = 1;
};

// Runs `task` on a thread of its own, in the apartment `model` (0: the
// thread never starts COM, as the placement worker).
void onThread(DWORD model, const std::function<void()>& task) {
  std::thread([&] {
    const bool com = model != 0 && SUCCEEDED(CoInitializeEx(nullptr, model));
    task();
    if (com) CoUninitialize();
  }).join();
}

constexpr DWORD kNoCom = 0;

TEST(Win32UIAutomationTest, TheObjectIsMadeCalledAndReleasedInTheMultithreadedApartment) {
  const struct {
    const char* what;
    DWORD creator;  // the GUI thread's apartment
    DWORD asker;    // the placement worker's
  } cases[] = {
      {"made on a single-threaded GUI thread, asked from a worker without COM", COINIT_APARTMENTTHREADED, kNoCom},
      {"made on a single-threaded GUI thread, asked from a multithreaded worker", COINIT_APARTMENTTHREADED,
       COINIT_MULTITHREADED},
      {"made and asked on a single-threaded thread", COINIT_APARTMENTTHREADED, COINIT_APARTMENTTHREADED},
      {"made on a thread without COM, asked from a worker without COM", kNoCom, kNoCom},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CallLog log;
    {
      Win32UIAutomation automation([&log](void** object) {
        log.add("made");
        *object = new FakeAutomation(log);
        return static_cast<std::int32_t>(S_OK);
      });
      onThread(c.creator, [&] { EXPECT_EQ(automation.create(), S_OK); });
      onThread(c.asker, [&] { EXPECT_FALSE(automation.focusedElement().has_value()); });
      // The apartment stands while the object lives, also with no thread
      // in it: a thread without COM is in it implicitly.
      onThread(kNoCom, [&] { EXPECT_EQ(apartmentHere(), "multithreaded"); });
    }
    const std::vector<std::string> expected = {"made: multithreaded", "GetFocusedElement: multithreaded",
                                               "Release: multithreaded"};
    EXPECT_EQ(log.calls, expected);
  }
}

TEST(Win32UIAutomationTest, AnObjectNotMadeIsNeverAsked) {
  Win32UIAutomation automation([](void** object) {
    *object = nullptr;
    return static_cast<std::int32_t>(REGDB_E_CLASSNOTREG);
  });
  EXPECT_EQ(automation.create(), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(automation.create(), REGDB_E_CLASSNOTREG) << "a second call answers as the first";
  EXPECT_FALSE(automation.focusedElement().has_value());
}

// The system's object: Wine's automation core (8.0) does not make it; on
// Windows it is made and asked without harm from either kind of thread.
TEST(Win32UIAutomationTest, TheSystemsObjectIsMadeOrRefused) {
  Win32UIAutomation automation;
  std::int32_t created = 0;
  onThread(COINIT_APARTMENTTHREADED, [&] { created = automation.create(); });
  std::printf("CoCreateInstance(CUIAutomation): 0x%08lx\n", static_cast<unsigned long>(created));
  onThread(kNoCom, [&] { automation.focusedElement(); });
  onThread(COINIT_APARTMENTTHREADED, [&] { automation.focusedElement(); });
}

}  // namespace
}  // namespace sulip::platform::win32

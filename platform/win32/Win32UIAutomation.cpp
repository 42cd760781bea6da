#include "platform/win32/Win32UIAutomation.h"

#include <objbase.h>
#include <oleauto.h>
#include <windows.h>

#include <functional>
#include <thread>
#include <vector>

#include "platform/win32/ComScope.h"

namespace sulip::platform::win32 {

namespace {

// CoIncrementMTAUsage and CoDecrementMTAUsage are looked up in ole32.dll when
// first needed: the i686 import library lacks them, and a system without
// them has no apartment to keep open (the object is then not made).
struct ApartmentUsage {
  HRESULT(WINAPI* increment)(CO_MTA_USAGE_COOKIE*) = nullptr;
  HRESULT(WINAPI* decrement)(CO_MTA_USAGE_COOKIE) = nullptr;
};

const ApartmentUsage& apartmentUsageCalls() {
  static const ApartmentUsage calls = [] {
    ApartmentUsage found;
    HMODULE ole = GetModuleHandleW(L"ole32.dll");
    if (ole == nullptr) ole = LoadLibraryW(L"ole32.dll");
    if (ole == nullptr) return found;
    FARPROC increment = GetProcAddress(ole, "CoIncrementMTAUsage");
    FARPROC decrement = GetProcAddress(ole, "CoDecrementMTAUsage");
    if (increment == nullptr || decrement == nullptr) return found;
    found.increment = reinterpret_cast<decltype(found.increment)>(reinterpret_cast<void*>(increment));
    found.decrement = reinterpret_cast<decltype(found.decrement)>(reinterpret_cast<void*>(decrement));
    return found;
  }();
  return calls;
}

HRESULT incrementApartmentUsage(CO_MTA_USAGE_COOKIE* usage) {
  const ApartmentUsage& calls = apartmentUsageCalls();
  return calls.increment != nullptr ? calls.increment(usage) : E_NOTIMPL;
}

void decrementApartmentUsage(CO_MTA_USAGE_COOKIE usage) {
  const ApartmentUsage& calls = apartmentUsageCalls();
  if (calls.decrement != nullptr) calls.decrement(usage);
}

}  // namespace

// The client interfaces the caret query calls, as the automation core
// lays them out; the mingw-w64 headers do not declare them. Slots the
// query never calls are kept as placeholders, so that each called method
// sits at its place in the table.
namespace uia {

struct IUIAutomationTextRange : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Clone(void**) = 0;
  virtual HRESULT STDMETHODCALLTYPE Compare(void*, BOOL*) = 0;
  virtual HRESULT STDMETHODCALLTYPE CompareEndpoints(int, void*, int, int*) = 0;
  virtual HRESULT STDMETHODCALLTYPE ExpandToEnclosingUnit(int unit) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindAttribute() = 0;
  virtual HRESULT STDMETHODCALLTYPE FindText() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAttributeValue() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBoundingRectangles(SAFEARRAY** rectangles) = 0;
};

struct IUIAutomationTextRangeArray : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE get_Length(int* length) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetElement(int index, IUIAutomationTextRange** element) = 0;
};

struct IUIAutomationTextPattern : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE RangeFromPoint() = 0;
  virtual HRESULT STDMETHODCALLTYPE RangeFromChild() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSelection(IUIAutomationTextRangeArray** ranges) = 0;
};

struct IUIAutomationElement : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetFocus() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRuntimeId() = 0;
  virtual HRESULT STDMETHODCALLTYPE FindFirst() = 0;
  virtual HRESULT STDMETHODCALLTYPE FindAll() = 0;
  virtual HRESULT STDMETHODCALLTYPE FindFirstBuildCache() = 0;
  virtual HRESULT STDMETHODCALLTYPE FindAllBuildCache() = 0;
  virtual HRESULT STDMETHODCALLTYPE BuildUpdatedCache() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValue() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValueEx() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValue() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValueEx() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentPatternAs(int pattern, REFIID riid, void** object) = 0;
};

struct IUIAutomation : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CompareElements() = 0;
  virtual HRESULT STDMETHODCALLTYPE CompareRuntimeIds() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRootElement() = 0;
  virtual HRESULT STDMETHODCALLTYPE ElementFromHandle() = 0;
  virtual HRESULT STDMETHODCALLTYPE ElementFromPoint() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetFocusedElement(IUIAutomationElement** element) = 0;
};

}  // namespace uia

namespace {

constexpr CLSID kAutomationClass = {0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
constexpr IID kAutomationInterface = {0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};
constexpr IID kTextPatternInterface = {0x32eba289, 0x3583, 0x42c9, {0x9c, 0x59, 0x3b, 0x6d, 0x9a, 0x1e, 0x9b, 0x6a}};
constexpr int kTextPatternId = 10014;  // UIA_TextPatternId
constexpr int kCharacterUnit = 0;      // TextUnit_Character

// Runs `task` in the multithreaded apartment: on the calling thread when
// it is in that apartment or can join it, else (a thread of a
// single-threaded apartment) on a thread of its own that joins it.
void inMultithreadedApartment(const std::function<void()>& task) {
  {
    const ComScope com(COINIT_MULTITHREADED);
    if (com.inApartment()) {
      task();
      return;
    }
  }
  std::thread([&task] {
    const ComScope com(COINIT_MULTITHREADED);
    task();
  }).join();
}

// Releases a COM pointer when it goes.
template <class T>
class Held {
 public:
  Held() = default;
  ~Held() {
    if (object_ != nullptr) object_->Release();
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  T** out() { return &object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

// The doubles of a one-dimensional array of them; empty for anything else.
std::vector<double> doublesOf(SAFEARRAY* array) {
  std::vector<double> numbers;
  VARTYPE type = VT_EMPTY;
  if (array == nullptr || SafeArrayGetDim(array) != 1 || FAILED(SafeArrayGetVartype(array, &type)) || type != VT_R8) {
    return numbers;
  }
  LONG low = 0, high = -1;
  SafeArrayGetLBound(array, 1, &low);
  SafeArrayGetUBound(array, 1, &high);
  for (LONG i = low; i <= high; ++i) {
    double value = 0;
    if (SUCCEEDED(SafeArrayGetElement(array, &i, &value))) numbers.push_back(value);
  }
  return numbers;
}

// The focused element and its caret, asked of the automation object.
std::optional<UiaFocusedElement> focusedElementOf(uia::IUIAutomation* automation) {
  Held<uia::IUIAutomationElement> element;
  if (FAILED(automation->GetFocusedElement(element.out())) || !element) return std::nullopt;

  UiaFocusedElement found;
  Held<uia::IUIAutomationTextPattern> pattern;
  if (FAILED(element->GetCurrentPatternAs(kTextPatternId, kTextPatternInterface, reinterpret_cast<void**>(pattern.out()))) ||
      !pattern) {
    return found;
  }
  found.hasTextPattern = true;
  Held<uia::IUIAutomationTextRangeArray> ranges;
  int length = 0;
  if (FAILED(pattern->GetSelection(ranges.out())) || !ranges || FAILED(ranges->get_Length(&length)) || length < 1) {
    return found;
  }
  Held<uia::IUIAutomationTextRange> range;
  if (FAILED(ranges->GetElement(0, range.out())) || !range) return found;
  // The caret is an empty range: one character wide, it has a rectangle.
  range->ExpandToEnclosingUnit(kCharacterUnit);
  SAFEARRAY* rectangles = nullptr;
  if (SUCCEEDED(range->GetBoundingRectangles(&rectangles)) && rectangles != nullptr) {
    found.firstRangeRectangles = doublesOf(rectangles);
    SafeArrayDestroy(rectangles);
  }
  return found;
}

}  // namespace

Win32UIAutomation::Win32UIAutomation()
    : Win32UIAutomation([](void** object) {
        return static_cast<std::int32_t>(
            CoCreateInstance(kAutomationClass, nullptr, CLSCTX_INPROC_SERVER, kAutomationInterface, object));
      }) {}

Win32UIAutomation::Win32UIAutomation(Maker maker) : maker_(std::move(maker)) {}

Win32UIAutomation::~Win32UIAutomation() {
  try {
    if (automation_ != nullptr) inMultithreadedApartment([this] { automation_->Release(); });
  } catch (...) {
    // No thread to release it on: the process is ending with it.
  }
  if (apartmentUsage_ != nullptr) decrementApartmentUsage(static_cast<CO_MTA_USAGE_COOKIE>(apartmentUsage_));
}

std::int32_t Win32UIAutomation::create() {
  std::lock_guard lock(mutex_);
  if (tried_) return created_;
  tried_ = true;
  // The apartment stays open while the object lives, also when no worker
  // is in it between two placements.
  CO_MTA_USAGE_COOKIE usage = nullptr;
  HRESULT result = incrementApartmentUsage(&usage);
  if (SUCCEEDED(result)) {
    apartmentUsage_ = usage;
    void* object = nullptr;
    try {
      inMultithreadedApartment([&] { result = static_cast<HRESULT>(maker_(&object)); });
    } catch (...) {
      result = E_FAIL;  // no thread for it
    }
    if (SUCCEEDED(result) && object == nullptr) result = E_POINTER;
    if (SUCCEEDED(result)) {
      automation_ = static_cast<uia::IUIAutomation*>(object);
    } else {
      decrementApartmentUsage(usage);
      apartmentUsage_ = nullptr;
    }
  }
  created_ = static_cast<std::int32_t>(result);
  return created_;
}

std::optional<UiaFocusedElement> Win32UIAutomation::focusedElement() const {
  uia::IUIAutomation* automation = nullptr;
  {
    std::lock_guard lock(mutex_);
    automation = automation_;
  }
  if (automation == nullptr) return std::nullopt;
  std::optional<UiaFocusedElement> found;
  try {
    inMultithreadedApartment([&] { found = focusedElementOf(automation); });
  } catch (...) {
    // No thread for the query: no element.
  }
  return found;
}

}  // namespace sulip::platform::win32

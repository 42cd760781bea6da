/*
 * Implements the windowing services on Windows, passing WindowHandle values through to HWND and
 * copying RECT results into Rect. Most methods make one system call and report its failure as
 * nullopt, false, zero or an empty string. caretLocation is the longest path: it asks the caret's
 * accessible object for its screen location and falls back to the thread's system caret, mapped to
 * the screen, when that object is missing or reports nothing. createWindow registers a plain class
 * on its first use, and the Dwm calls hand back their HRESULT as an integer.
 */
#include "platform/win32/Win32Windows.h"

#include <windows.h>
#include <dwmapi.h>
#include <oleacc.h>

#include "platform/win32/ComScope.h"
#include "platform/win32/WideText.h"

namespace sulip::platform::win32 {

namespace {

// The conversions are plain casts both ways, so a handle passes through unchanged and 0 stands for
// no window.
HWND hwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
WindowHandle handleOf(HWND window) { return reinterpret_cast<WindowHandle>(window); }
// Rect and RECT share the left, top, right, bottom form, so no width or height is worked out here.
Rect rectOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

WindowHandle Win32Windows::foregroundWindow() const { return handleOf(GetForegroundWindow()); }

bool Win32Windows::setForegroundWindow(WindowHandle window) { return SetForegroundWindow(hwnd(window)) != 0; }

std::optional<GuiThreadInfo> Win32Windows::guiThreadInfo(WindowHandle window) const {
  const DWORD thread = GetWindowThreadProcessId(hwnd(window), nullptr);
  // A thread id of 0 means the handle is no window.
  if (thread == 0) return std::nullopt;
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(thread, &info)) return std::nullopt;
  // Unlike caretLocation, this rcCaret is left in the client coordinates of hwndCaret, as
  // GetGUIThreadInfo gives it.
  return GuiThreadInfo{handleOf(info.hwndFocus), handleOf(info.hwndCaret), rectOf(info.rcCaret)};
}

namespace {

// The system caret of the window's thread, on screen, when `window` holds
// it: what the caret's accessible object reports on Windows.
std::optional<Rect> systemCaretOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  // A caret that the thread shows in some other window does not count for `window`.
  if (thread == 0 || !GetGUIThreadInfo(thread, &info) || info.hwndCaret != window) return std::nullopt;
  POINT corners[2] = {{info.rcCaret.left, info.rcCaret.top}, {info.rcCaret.right, info.rcCaret.bottom}};
  // Example: a caret at (10,20)-(11,36) in a client area whose origin is at (300,200) on screen
  // becomes (310,220)-(311,236).
  MapWindowPoints(window, HWND_DESKTOP, corners, 2);
  // Only a caret whose two corners coincide is dropped; one that is 0 wide but has height is kept.
  if (corners[0].x == corners[1].x && corners[0].y == corners[1].y) return std::nullopt;
  return Rect{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

}  // namespace

std::optional<Rect> Win32Windows::caretLocation(WindowHandle window) const {
  if (!IsWindow(hwnd(window))) return std::nullopt;
  const ComScope com(COINIT_APARTMENTTHREADED);
  IAccessible* caret = nullptr;
  const HRESULT found = AccessibleObjectFromWindow(hwnd(window), static_cast<DWORD>(OBJID_CARET), IID_IAccessible,
                                                   reinterpret_cast<void**>(&caret));
  // No caret object (an accessibility library without one, or a window
  // that refuses it): the system caret itself, which is what that object
  // would report.
  if (FAILED(found) || caret == nullptr) return systemCaretOf(hwnd(window));
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  // CHILDID_SELF asks for the caret object's own location rather than a child's.
  self.lVal = CHILDID_SELF;
  long left = 0, top = 0, width = 0, height = 0;
  // accLocation gives the screen left and top plus width and height; only S_OK counts, any other
  // answer falls back to the system caret.
  const HRESULT located = caret->accLocation(&left, &top, &width, &height, self);
  caret->Release();
  // A window without a caret of its own still answers, with an empty
  // rectangle; the system caret may still stand in it.
  if (located != S_OK || (width == 0 && height == 0)) return systemCaretOf(hwnd(window));
  // Width and height become right and bottom: left 400, top 300, width 2, height 18 give Rect{400,
  // 300, 402, 318}.
  return Rect{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
              static_cast<std::int32_t>(left + width), static_cast<std::int32_t>(top + height)};
}

std::u16string Win32Windows::className(WindowHandle window) const {
  wchar_t name[256];  // a class name has at most 256 characters
  const int length = GetClassNameW(hwnd(window), name, 256);
  // GetClassNameW returns the number of characters copied, without the terminator, or 0 on
  // failure, which gives an empty string.
  return length > 0 ? fromWide(name, static_cast<std::size_t>(length)) : std::u16string();
}

std::u16string Win32Windows::title(WindowHandle window) const {
  const int length = GetWindowTextLengthW(hwnd(window));
  if (length <= 0) return {};
  // The length may be larger than the text, so the buffer takes length plus the terminator, and
  // only the count GetWindowTextW returns is kept.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(hwnd(window), text.data(), length + 1);
  return fromWide(text.data(), static_cast<std::size_t>(got > 0 ? got : 0));
}

std::optional<Rect> Win32Windows::windowRect(WindowHandle window) const {
  RECT r;
  if (!GetWindowRect(hwnd(window), &r)) return std::nullopt;
  return rectOf(r);
}

// The size of the primary monitor only.
Size Win32Windows::screenSize() const { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

Rect Win32Windows::workArea() const {
  RECT r{};
  // The primary monitor's work area leaves out the taskbar; if it cannot be read, the whole screen
  // stands in for it.
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) {
    const Size screen = screenSize();
    return {0, 0, screen.width, screen.height};
  }
  return rectOf(r);
}

Rect Win32Windows::workAreaAt(const Rect& place) const {
  const RECT r{place.left, place.top, place.right, place.bottom};
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // MonitorFromRect picks the monitor that overlaps `place` most, or the nearest one when none
  // does; a failed lookup falls back to the primary work area.
  if (!GetMonitorInfoW(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &info)) return workArea();
  return rectOf(info.rcWork);
}

OsVersion Win32Windows::osVersion() const {
  // RtlGetVersion tells the truth where GetVersionExW answers what the
  // program's manifest claims to support.
  using RtlGetVersionProc = LONG(WINAPI*)(OSVERSIONINFOW*);
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  const auto rtlGetVersion =
      ntdll == nullptr ? nullptr
                       : reinterpret_cast<RtlGetVersionProc>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  // A missing RtlGetVersion or a nonzero status gives a default-made OsVersion.
  if (rtlGetVersion == nullptr || rtlGetVersion(&info) != 0) return {};
  return {info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber};
}

WindowHandle Win32Windows::desktopWindow() const { return handleOf(GetDesktopWindow()); }

bool Win32Windows::belongsToProgram(WindowHandle window) const {
  DWORD process = 0;
  // Handle 0 is never the program's, nor is any window of another process.
  return window != 0 && GetWindowThreadProcessId(hwnd(window), &process) != 0 && process == GetCurrentProcessId();
}

WindowHandle Win32Windows::createWindow(std::u16string_view className, std::u16string_view title,
                                        std::uint32_t exStyle, WindowHandle owner, const Rect& rect) {
  const std::u16string classText(className), titleText(title);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // A class already registered under this name in the module is reused as it stands, window
  // procedure included; only an unknown name gets the DefWindowProcW class.
  if (!GetClassInfoExW(instance, wide(classText), &windowClass)) {
    windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = wide(classText);
    // A class that cannot be registered gives handle 0 and no window.
    if (RegisterClassExW(&windowClass) == 0) return 0;
  }
  // Owned by the desktop means owned by nobody.
  const HWND ownerWindow = owner == desktopWindow() ? nullptr : hwnd(owner);
  // The window is always a WS_POPUP, and the rect turns into a position and size: {100, 50, 300,
  // 90} gives (100, 50), 200 by 40.
  return handleOf(CreateWindowExW(exStyle, wide(classText), wide(titleText), WS_POPUP, rect.left, rect.top,
                                  rect.right - rect.left, rect.bottom - rect.top, ownerWindow, nullptr, instance,
                                  nullptr));
}

void Win32Windows::destroyWindow(WindowHandle window) { DestroyWindow(hwnd(window)); }

bool Win32Windows::setWindowText(WindowHandle window, std::u16string_view title) {
  const std::u16string text(title);
  return SetWindowTextW(hwnd(window), wide(text)) != 0;
}

std::uint32_t Win32Windows::exStyle(WindowHandle window) const {
  return static_cast<std::uint32_t>(GetWindowLongW(hwnd(window), GWL_EXSTYLE));
}

void Win32Windows::setExStyle(WindowHandle window, std::uint32_t exStyle) {
  // Changes to frame styles take effect only after a SetWindowPos with SWP_FRAMECHANGED.
  SetWindowLongW(hwnd(window), GWL_EXSTYLE, static_cast<LONG>(exStyle));
}

bool Win32Windows::setWindowPos(WindowHandle window, WindowHandle insertAfter, std::int32_t x, std::int32_t y,
                                std::int32_t width, std::int32_t height, unsigned flags) {
  // Values such as HWND_TOPMOST reach SetWindowPos through the same cast as any window handle.
  return SetWindowPos(hwnd(window), hwnd(insertAfter), x, y, width, height, flags) != 0;
}

// ShowWindow returns whether the window was visible before the call, not whether it succeeded.
bool Win32Windows::showWindow(WindowHandle window, int command) { return ShowWindow(hwnd(window), command) != 0; }

bool Win32Windows::isWindowVisible(WindowHandle window) const { return IsWindowVisible(hwnd(window)) != 0; }

bool Win32Windows::dwmIsCompositionEnabled() const {
  BOOL enabled = FALSE;
  // A failed query counts as composition off.
  return SUCCEEDED(DwmIsCompositionEnabled(&enabled)) && enabled;
}

std::int32_t Win32Windows::dwmSetWindowAttribute(WindowHandle window, std::uint32_t attribute, std::int32_t value) {
  // The value goes as a 4-byte LONG, the size of attributes that take a BOOL or DWORD.
  const LONG data = value;
  return DwmSetWindowAttribute(hwnd(window), attribute, &data, sizeof data);
}

std::int32_t Win32Windows::dwmExtendFrameIntoClientArea(WindowHandle window, std::int32_t margin) {
  // The one margin applies to all four sides; a negative margin extends the frame over the whole
  // window.
  const MARGINS margins{margin, margin, margin, margin};
  return DwmExtendFrameIntoClientArea(hwnd(window), &margins);
}

}  // namespace sulip::platform::win32

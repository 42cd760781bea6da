#pragma once
// A real window with an EDIT control in front, for the tests that type.

#include <windows.h>

#include <functional>
#include <string>

namespace sulip::platform::win32::testing {

// Takes this thread's messages until `done` holds or `milliseconds` pass;
// the low-level hook is called only while they are taken.
inline bool pumpUntil(const std::function<bool()>& done, DWORD milliseconds = 3000) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (done()) return true;
    if (GetTickCount64() >= end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

inline void pumpFor(DWORD milliseconds) {
  pumpUntil([] { return false; }, milliseconds);
}

// Moves the real pointer and lets it stay there a moment: under Wine the X
// display's report of an earlier move can arrive after a later one and carry
// the pointer back, so a press sent at once could land where it was before.
inline void movePointerTo(POINT at) {
  SetCursorPos(at.x, at.y);
  pumpFor(200);
}

// The real mouse's left button where the pointer is, as a hand works it:
// the system's rules for activation and capture apply, which posted
// messages pass by.
inline void sendLeftButton(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  SendInput(1, &input, sizeof(INPUT));
}
inline void pressLeftButton() { sendLeftButton(MOUSEEVENTF_LEFTDOWN); }
inline void releaseLeftButton() { sendLeftButton(MOUSEEVENTF_LEFTUP); }
inline void clickLeftButton() {
  pressLeftButton();
  releaseLeftButton();
}

// A shown top-level window holding an EDIT control with the keyboard focus.
class EditWindow {
 public:
  EditWindow() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"SulipWin32TestFrame";
    RegisterClassW(&windowClass);  // fails harmlessly when registered already
    frame_ = CreateWindowExW(0, L"SulipWin32TestFrame", L"Sulip test", WS_OVERLAPPEDWINDOW, 50, 50, 400, 200,
                             nullptr, nullptr, instance, nullptr);
    edit_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 360, 30,
                            frame_, nullptr, instance, nullptr);
    ShowWindow(frame_, SW_SHOW);
    SetForegroundWindow(frame_);
    SetFocus(edit_);
    pumpUntil([this] { return GetForegroundWindow() == frame_ && GetFocus() == edit_; }, 3000);
    // Wine brings its key state in line with the X server's shortly after the
    // window takes the focus: a key injected before that is forgotten.
    pumpFor(200);
  }
  ~EditWindow() { DestroyWindow(frame_); }
  EditWindow(const EditWindow&) = delete;
  EditWindow& operator=(const EditWindow&) = delete;

  HWND frame() const { return frame_; }
  HWND edit() const { return edit_; }

  std::u16string text() const {
    wchar_t buffer[512] = {};
    const int length = GetWindowTextW(edit_, buffer, 512);
    return std::u16string(reinterpret_cast<const char16_t*>(buffer), static_cast<std::size_t>(length));
  }
  void clear() { SetWindowTextW(edit_, L""); }

 private:
  HWND frame_ = nullptr;
  HWND edit_ = nullptr;
};

// Another program's window: Wine's notepad, started for the test and ended
// with it.
class OtherProgram {
 public:
  OtherProgram() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    wchar_t line[] = L"notepad.exe";
    if (!CreateProcessW(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_)) return;
    WaitForInputIdle(process_.hProcess, 10000);
    pumpUntil([this] { return (window_ = findWindow()) != nullptr; }, 10000);
  }
  ~OtherProgram() {
    if (process_.hProcess == nullptr) return;
    TerminateProcess(process_.hProcess, 0);
    WaitForSingleObject(process_.hProcess, 10000);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  // Its main window; null when it did not start.
  HWND window() const { return window_; }
  // Brings it to the front; true once it is there.
  bool toFront() const {
    SetForegroundWindow(window_);
    return pumpUntil([this] { return GetForegroundWindow() == window_; }, 3000);
  }

 private:
  HWND findWindow() const {
    for (HWND window = FindWindowW(L"Notepad", nullptr); window != nullptr;
         window = FindWindowExW(nullptr, window, L"Notepad", nullptr)) {
      DWORD process = 0;
      GetWindowThreadProcessId(window, &process);
      if (process == process_.dwProcessId) return window;
    }
    return nullptr;
  }

  PROCESS_INFORMATION process_{};
  HWND window_ = nullptr;
};

}  // namespace sulip::platform::win32::testing

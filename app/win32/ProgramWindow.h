#pragma once
// The program's own window on the Windows desktop, never shown: what the
// system and other programs address when they ask the program to close
// (taskkill, the session's end). A close takes the program's own exit path,
// so that the settings and the learned words are saved.

#include <windows.h>

#include <functional>

namespace sulip {

class ProgramWindow {
 public:
  // `close` runs on the GUI thread for WM_CLOSE and for a session that ends.
  explicit ProgramWindow(std::function<void()> close);
  ~ProgramWindow();
  ProgramWindow(const ProgramWindow&) = delete;
  ProgramWindow& operator=(const ProgramWindow&) = delete;

  static constexpr const wchar_t* kClassName = L"SulipProgramWindow";

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l);

  std::function<void()> close_;
  HWND window_ = nullptr;
};

}  // namespace sulip

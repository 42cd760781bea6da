// A helper of the tests that run Sulip.exe under Wine: it looks at and
// drives the windows on the Wine desktop from inside it.
//
//   sulip_probe wait-program [seconds]   exit 0 once Sulip's program window exists
//   sulip_probe wait-gone [seconds]      exit 0 once it no longer does
//   sulip_probe close-program            asks Sulip to close (WM_CLOSE), as the system does
//   sulip_probe wait-notepad [seconds]   exit 0 once notepad's window exists, and brings it to the front
//   sulip_probe notepad-text             notepad's text, UTF-8, on the standard output
//   sulip_probe clear-notepad            empties notepad's text
//   sulip_probe answer-box TITLE [seconds]  waits for a message box of that title,
//                                        prints its text and answers OK
//   sulip_probe fold-table               "XXXX YYYY" for each BMP code point the
//                                        program's case folding changes
//   sulip_probe manifest PROGRAM         the manifest resource (RT_MANIFEST 1) of a
//                                        program file, as stored

#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/CaseFolding.h"

namespace {

constexpr const wchar_t* kProgramClass = L"SulipProgramWindow";

bool waitFor(const wchar_t* className, bool present, int seconds) {
  for (int i = 0; i < seconds * 10; ++i) {
    if ((FindWindowW(className, nullptr) != nullptr) == present) return true;
    Sleep(100);
  }
  return false;
}

HWND notepadEdit() {
  const HWND notepad = FindWindowW(L"Notepad", nullptr);
  if (notepad == nullptr) return nullptr;
  HWND edit = FindWindowExW(notepad, nullptr, L"Edit", nullptr);
  if (edit == nullptr) edit = GetWindow(notepad, GW_CHILD);
  return edit;
}

std::string utf8(const std::wstring& text) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), length, nullptr, nullptr);
  return out;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const std::wstring command = argv[1];
  const int seconds = argc >= 3 ? _wtoi(argv[2]) : 30;
  if (command == L"wait-program") return waitFor(kProgramClass, true, seconds) ? 0 : 1;
  if (command == L"wait-gone") return waitFor(kProgramClass, false, seconds) ? 0 : 1;
  if (command == L"close-program") {
    const HWND program = FindWindowW(kProgramClass, nullptr);
    return program != nullptr && PostMessageW(program, WM_CLOSE, 0, 0) ? 0 : 1;
  }
  if (command == L"wait-notepad") {
    if (!waitFor(L"Notepad", true, seconds)) return 1;
    const HWND notepad = FindWindowW(L"Notepad", nullptr);
    SetForegroundWindow(notepad);
    return 0;
  }
  if (command == L"answer-box" && argc >= 3) {
    const int wait = argc >= 4 ? _wtoi(argv[3]) : 30;
    for (int i = 0; i < wait * 10; ++i) {
      // The box is found as soon as it is created, before its dialog
      // procedure has set the message and hidden the buttons it does not
      // use; so only a shown box and its shown static text count.
      const HWND box = FindWindowW(L"#32770", argv[2]);
      if (box != nullptr && IsWindowVisible(box)) {
        std::wstring text;
        for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
          wchar_t className[64] = {};
          GetClassNameW(child, className, 64);
          if (!IsWindowVisible(child) || lstrcmpiW(className, L"Static") != 0) continue;
          wchar_t buffer[1024] = {};
          GetWindowTextW(child, buffer, 1024);
          if (std::wstring(buffer).size() > text.size()) text = buffer;
        }
        if (text.empty()) {
          Sleep(100);
          continue;
        }
        const std::string out = utf8(text);
        std::fwrite(out.data(), 1, out.size(), stdout);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return 0;
      }
      Sleep(100);
    }
    return 1;
  }
  if (command == L"fold-table") {
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      const char32_t folded = sulip::platform::foldCase(c);
      if (folded != c) std::printf("%04X %04X\n", static_cast<unsigned>(c), static_cast<unsigned>(folded));
    }
    return 0;
  }
  if (command == L"manifest" && argc >= 3) {
    const HMODULE program = LoadLibraryExW(argv[2], nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (program == nullptr) return 1;
    const HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    const HGLOBAL loaded = found == nullptr ? nullptr : LoadResource(program, found);
    if (loaded == nullptr) return 1;
    std::fwrite(LockResource(loaded), 1, SizeofResource(program, found), stdout);
    FreeLibrary(program);
    return 0;
  }
  const HWND edit = notepadEdit();
  if (edit == nullptr) return 1;
  if (command == L"clear-notepad") {
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    return 0;
  }
  if (command == L"notepad-text") {
    const LRESULT length = SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    const std::string out = utf8(text);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
  }
  return 2;
}

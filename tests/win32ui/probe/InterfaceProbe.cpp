// Looks at the program's windows from outside, for the interface's tests
// under Wine: where a window or one of its controls is, what a control
// says, which window is in front, where notepad's caret is, and a picture
// of a window as the screen shows it.
//
//   sulip_interface_probe rect CLASS [CHILD]     left top right bottom
//   sulip_interface_probe text CLASS CHILD       the control's text
//   sulip_interface_probe checked CLASS CHILD    1 when the check box is checked
//   sulip_interface_probe visible CLASS          exit 0 when shown
//   sulip_interface_probe wait CLASS SECONDS     until shown
//   sulip_interface_probe foreground             the front window's class
//   sulip_interface_probe at X Y                 the classes of the window at a
//                                                point and of its top window
//   sulip_interface_probe caret                  notepad's caret, on screen
//   sulip_interface_probe notepad-text           what notepad holds
//   sulip_interface_probe clear-notepad          empties notepad
//   sulip_interface_probe capture CLASS FILE     a 24-bit BMP of the window
//   sulip_interface_probe alpha CLASS            the window's opacity, 0 to 255
//                                                (255 when it is not layered)
//   sulip_interface_probe accepts-drop CLASS     exit 0 when the shell would hand
//                                                the window files dropped on its
//                                                centre
//   sulip_interface_probe capture-while-loading CLASS FILE
//                                                captures the window until it
//                                                goes, keeping the last
//                                                picture; exit 2 when it or a
//                                                control is one colour there
//                                                (undrawn), 3 when no picture
//   sulip_interface_probe close CLASS            asks the window to close
//   sulip_interface_probe front CLASS            brings the window to the front
//   sulip_interface_probe tray EVENT             the shell's notification of
//                                                the first tray icon: click,
//                                                double or menu
//   sulip_interface_probe menu-keys KEY...       keys to the open menu: up,
//                                                down, return, escape
//
// CLASS is a window class; CHILD counts the window's controls from 0 in
// the order they were made, or names a shown control at any depth by its
// text. Output is UTF-8.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ScreenCapture.h"

namespace {

struct Found {
  const wchar_t* className;
  HWND window = nullptr;
};

BOOL CALLBACK findShown(HWND window, LPARAM data) {
  auto* found = reinterpret_cast<Found*>(data);
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  // A layered window at no opacity is shown to nobody.
  BYTE alpha = 255;
  DWORD flags = 0;
  const bool layered = (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0 &&
                       GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) && (flags & LWA_ALPHA) != 0;
  if (wcscmp(name, found->className) == 0 && IsWindowVisible(window) && !(layered && alpha == 0)) {
    found->window = window;
    return FALSE;
  }
  return TRUE;
}

HWND shownWindow(const wchar_t* className) {
  Found found{className};
  EnumWindows(&findShown, reinterpret_cast<LPARAM>(&found));
  return found.window;
}

HWND childOf(HWND window, int index) {
  HWND child = GetWindow(window, GW_CHILD);
  for (int i = 0; i < index && child != nullptr; ++i) child = GetWindow(child, GW_HWNDNEXT);
  return child;
}

struct Labelled {
  const wchar_t* text;
  HWND window = nullptr;
};

BOOL CALLBACK findLabelled(HWND window, LPARAM data) {
  auto* found = reinterpret_cast<Labelled*>(data);
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  if (IsWindowVisible(window) && wcscmp(text, found->text) == 0) {
    found->window = window;
    return FALSE;
  }
  return TRUE;
}

// A control by its number among the window's own, or a shown control at
// any depth by its text.
HWND controlOf(HWND window, const wchar_t* which) {
  if (which[0] >= L'0' && which[0] <= L'9') return childOf(window, _wtoi(which));
  Labelled found{which};
  EnumChildWindows(window, &findLabelled, reinterpret_cast<LPARAM>(&found));
  return found.window;
}

BOOL CALLBACK addShownRect(HWND child, LPARAM rects) {
  RECT rect{};
  if (IsWindowVisible(child) && GetWindowRect(child, &rect)) reinterpret_cast<std::vector<RECT>*>(rects)->push_back(rect);
  return TRUE;
}

void printUtf8(const std::wstring& text) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), length, nullptr, nullptr);
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fputc('\n', stdout);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const std::wstring command = argv[1];
  if (command == L"foreground") {
    wchar_t name[256] = {};
    GetClassNameW(GetForegroundWindow(), name, 256);
    printUtf8(name);
    return 0;
  }
  if (command == L"notepad-text" || command == L"clear-notepad") {
    const HWND notepad = FindWindowW(L"Notepad", nullptr);
    const HWND edit = notepad == nullptr ? nullptr : FindWindowExW(notepad, nullptr, L"Edit", nullptr);
    if (edit == nullptr) return 1;
    if (command == L"clear-notepad") {
      SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
      return 0;
    }
    std::wstring text(static_cast<std::size_t>(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(SendMessageW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    printUtf8(text);
    return 0;
  }
  if (command == L"at" && argc > 3) {
    const HWND window = WindowFromPoint(POINT{_wtoi(argv[2]), _wtoi(argv[3])});
    wchar_t name[256] = {}, top[256] = {};
    GetClassNameW(window, name, 256);
    GetClassNameW(GetAncestor(window, GA_ROOT), top, 256);
    printUtf8(std::wstring(name) + L" in " + top);
    return 0;
  }
  if (command == L"caret") {
    const HWND notepad = FindWindowW(L"Notepad", nullptr);
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (notepad == nullptr || !GetGUIThreadInfo(GetWindowThreadProcessId(notepad, nullptr), &info) ||
        info.hwndCaret == nullptr) {
      return 1;
    }
    POINT corners[2] = {{info.rcCaret.left, info.rcCaret.top}, {info.rcCaret.right, info.rcCaret.bottom}};
    MapWindowPoints(info.hwndCaret, HWND_DESKTOP, corners, 2);
    std::printf("%ld %ld %ld %ld\n", corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    return 0;
  }
  if (argc < 3) return 2;
  if (command == L"tray") {
    // What the shell posts to the icon's window (the interface's own
    // notification message, the icon's identifier, the mouse message).
    constexpr UINT kTrayMessage = WM_APP + 0x52;
    const HWND notify = FindWindowW(L"SulipNotify", nullptr);
    if (notify == nullptr) return 1;
    const std::wstring event = argv[2];
    const UINT mouse = event == L"click" ? WM_LBUTTONUP : event == L"double" ? WM_LBUTTONDBLCLK : WM_RBUTTONUP;
    return PostMessageW(notify, kTrayMessage, 1, mouse) ? 0 : 1;
  }
  if (command == L"menu-keys") {
    HWND menu = nullptr;
    for (int i = 0; i < 100 && menu == nullptr; ++i) {
      menu = shownWindow(L"#32768");
      if (menu == nullptr) Sleep(100);
    }
    if (menu == nullptr) return 1;
    for (int i = 2; i < argc; ++i) {
      const std::wstring key = argv[i];
      const WPARAM vk = key == L"up" ? VK_UP : key == L"down" ? VK_DOWN : key == L"return" ? VK_RETURN : VK_ESCAPE;
      PostMessageW(menu, WM_KEYDOWN, vk, 0);
      Sleep(150);
    }
    return 0;
  }
  if (command == L"wait") {
    const int seconds = argc > 3 ? _wtoi(argv[3]) : 30;
    for (int i = 0; i < seconds * 10; ++i) {
      if (shownWindow(argv[2]) != nullptr) return 0;
      Sleep(100);
    }
    return 1;
  }
  if (command == L"capture-while-loading" && argc > 3) {
    // A window that stands while the program loads and then goes: what the
    // screen showed of it last is kept, and it must have been drawn by
    // then, its controls too.
    HWND shown = nullptr;
    for (int i = 0; i < 6000 && shown == nullptr; ++i) {
      shown = shownWindow(argv[2]);
      if (shown == nullptr) Sleep(2);
    }
    if (shown == nullptr) return 1;
    bool kept = false;
    bool drawn = false;
    const ULONGLONG until = GetTickCount64() + 60000;
    while (shownWindow(argv[2]) == shown && GetTickCount64() < until) {
      std::vector<RECT> parts(1);
      GetWindowRect(shown, &parts[0]);
      EnumChildWindows(shown, &addShownRect, reinterpret_cast<LPARAM>(&parts));
      const sulip::toolkit::win32::ScreenPicture picture(parts[0]);
      // Gone while it was being taken: the picture may show what was below.
      if (shownWindow(argv[2]) != shown) break;
      kept = picture.save(std::filesystem::path(argv[3]));
      drawn = std::none_of(parts.begin(), parts.end(), [&](const RECT& part) { return picture.oneColour(part); });
    }
    if (!kept) return 3;
    return drawn ? 0 : 2;
  }
  HWND window = shownWindow(argv[2]);
  if (command == L"visible") return window != nullptr ? 0 : 1;
  if (window == nullptr) return 1;
  if (command == L"rect" || command == L"text" || command == L"checked") {
    if (argc > 3) window = controlOf(window, argv[3]);
    if (window == nullptr) return 1;
    if (command == L"checked") {
      std::printf("%d\n", SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0);
      return 0;
    }
    if (command == L"text") {
      wchar_t text[512] = {};
      GetWindowTextW(window, text, 512);
      printUtf8(text);
      return 0;
    }
    RECT rect{};
    GetWindowRect(window, &rect);
    std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
    return 0;
  }
  if (command == L"alpha") {
    BYTE alpha = 255;
    DWORD flags = 0;
    if ((GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0 &&
        GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) && (flags & LWA_ALPHA) == 0) {
      alpha = 255;
    }
    std::printf("%d\n", alpha);
    return 0;
  }
  if (command == L"accepts-drop") {
    // As the shell finds the target of a drop: the window under the point,
    // or the nearest of its parents, that takes dropped files. (The files
    // themselves cannot be handed to another process from here under Wine.)
    RECT rect{};
    GetWindowRect(window, &rect);
    HWND target = WindowFromPoint(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    while (target != nullptr && (GetWindowLongW(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) == 0) {
      target = (GetWindowLongW(target, GWL_STYLE) & WS_CHILD) != 0 ? GetParent(target) : nullptr;
    }
    return target == window ? 0 : 1;
  }
  if (command == L"front") return SetForegroundWindow(window) ? 0 : 1;
  if (command == L"close") return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
  if (command == L"capture" && argc > 3) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return sulip::toolkit::win32::saveScreenRect(rect, std::filesystem::path(argv[3])) ? 0 : 1;
  }
  return 2;
}

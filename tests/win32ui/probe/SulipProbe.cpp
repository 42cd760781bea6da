// Looks at and drives the windows on the Wine desktop from inside it, for
// the Wine checks of Sulip.exe (scripts/lib/test-win32-*.sh): where a
// window or one of its controls is, what a control says, which window is in
// front, where notepad's caret is and what it holds, a picture of a window
// as the screen shows it, and the program's files as Windows reads them.
//
//   sulip_probe rect CLASS [CHILD]     left top right bottom (CHILD: its
//                                      number among the window's own, its
//                                      text, or # and its class)
//   sulip_probe text CLASS [CHILD]     the control's text
//   sulip_probe checked CLASS [CHILD]  1 when the check box is checked
//   sulip_probe visible CLASS          exit 0 when shown
//   sulip_probe wait CLASS [SECONDS]   until shown
//   sulip_probe foreground             the front window's class
//   sulip_probe at X Y                 the classes of the window at a point
//                                      and of its top window
//   sulip_probe caret                  notepad's caret, on screen
//   sulip_probe notepad-text           what notepad holds
//   sulip_probe clear-notepad          empties notepad
//   sulip_probe capture CLASS FILE     a 24-bit BMP of the window
//   sulip_probe alpha CLASS            the window's opacity, 0 to 255 (255
//                                      when it is not layered)
//   sulip_probe accepts-drop CLASS     exit 0 when the shell would hand the
//                                      window files dropped on its centre
//   sulip_probe capture-while-loading CLASS FILE
//                                      captures the window until it goes,
//                                      keeping the last picture; exit 2 when
//                                      it or a control is one colour there
//                                      (undrawn), 3 when no picture
//   sulip_probe close CLASS            asks the window to close
//   sulip_probe front CLASS            brings the window to the front
//   sulip_probe tray EVENT             the shell's notification of the first
//                                      tray icon: click, double or menu
//   sulip_probe menu-keys KEY...       keys to the open menu: up, down,
//                                      return, escape
//   sulip_probe wait-program [SECONDS] until Sulip's program window exists
//                                      (it is never shown)
//   sulip_probe wait-gone [SECONDS]    until it no longer does
//   sulip_probe wait-answering [SECONDS]
//                                      until its GUI thread takes messages
//   sulip_probe close-program          asks Sulip to close (WM_CLOSE), as
//                                      the system does
//   sulip_probe box-owner TITLE [SECONDS]
//                                      waits for a message box of that
//                                      title, prints its owner's class
//                                      (nothing when it has none)
//   sulip_probe answer-box TITLE [SECONDS]
//                                      waits for a message box of that
//                                      title, prints its text, answers OK
//   sulip_probe boxes                  the shown message boxes, the top one
//                                      first, a line each: the centre of its
//                                      OK button (x y), 1 when it takes input
//                                      (else 0), the X window that shows it
//                                      (0 when none), and its text
//   sulip_probe fold-table             "XXXX YYYY" for each BMP code point
//                                      the program's case folding changes
//   sulip_probe manifest PROGRAM       the manifest resource (RT_MANIFEST 1)
//                                      of a program file, as stored
//   sulip_probe run PROGRAM [ARGUMENT...]
//                                      runs the program, each \uXXXX in its
//                                      arguments standing for that UTF-16
//                                      unit (an unpaired surrogate too, which
//                                      no Unix command line can carry), and
//                                      prints its exit code once it ends
//   sulip_probe slow-reader PROGRAM [ARGUMENT...]
//                                      runs the program with its standard
//                                      output on a pipe that holds 4 KiB and
//                                      does not block it (PIPE_NOWAIT), reads
//                                      that slowly (a little, then a pause,
//                                      once a long one), prints what it read
//                                      and exits with the program's code
//
// CLASS is a window class; CHILD counts the window's controls from 0 in
// the order they were made, or names a shown control at any depth by its
// text. SECONDS is 30 unless given. Output is UTF-8; exit 1 when what is
// asked about is not there, 2 for a command it does not know.

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ScreenCapture.h"
#include "platform/CaseFolding.h"

namespace {

using Arguments = std::span<wchar_t* const>;

constexpr const wchar_t* kProgramClass = L"SulipProgramWindow";

int secondsOr30(Arguments arguments, std::size_t at) {
  return arguments.size() > at ? _wtoi(arguments[at]) : 30;
}

// Asks `done` ten times a second until it holds, for at most `seconds`.
template <typename Done>
bool waitUntil(int seconds, Done done) {
  for (int i = 0; i < seconds * 10; ++i) {
    if (done()) return true;
    Sleep(100);
  }
  return false;
}

template <typename Matches>
struct Search {
  Matches& matches;
  HWND found = nullptr;
};

template <typename Matches>
BOOL CALLBACK visit(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search<Matches>*>(data);
  if (!search->matches(window)) return TRUE;
  search->found = window;
  return FALSE;
}

// The first top-level window, or child of `parent` at any depth, for which
// `matches` holds.
template <typename Matches>
HWND firstWindow(Matches matches, HWND parent = nullptr) {
  Search<Matches> search{matches};
  if (parent == nullptr) {
    EnumWindows(&visit<Matches>, reinterpret_cast<LPARAM>(&search));
  } else {
    EnumChildWindows(parent, &visit<Matches>, reinterpret_cast<LPARAM>(&search));
  }
  return search.found;
}

HWND shownWindow(const wchar_t* className) {
  return firstWindow([className](HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    // A layered window at no opacity is shown to nobody.
    BYTE alpha = 255;
    DWORD flags = 0;
    const bool layered = (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0 &&
                         GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) && (flags & LWA_ALPHA) != 0;
    return wcscmp(name, className) == 0 && IsWindowVisible(window) && !(layered && alpha == 0);
  });
}

HWND childOf(HWND window, int index) {
  HWND child = GetWindow(window, GW_CHILD);
  for (int i = 0; i < index && child != nullptr; ++i) child = GetWindow(child, GW_HWNDNEXT);
  return child;
}

// A control by its number among the window's own, or a shown control at
// any depth by its text, or by "#" and its class (the first of that class:
// "#Edit", the first text field).
HWND controlOf(HWND window, const wchar_t* which) {
  if (which[0] >= L'0' && which[0] <= L'9') return childOf(window, _wtoi(which));
  if (which[0] == L'#') {
    return firstWindow(
        [className = which + 1](HWND child) {
          wchar_t name[256] = {};
          GetClassNameW(child, name, 256);
          return IsWindowVisible(child) && _wcsicmp(name, className) == 0;
        },
        window);
  }
  return firstWindow(
      [which](HWND child) {
        wchar_t text[512] = {};
        GetWindowTextW(child, text, 512);
        return IsWindowVisible(child) && wcscmp(text, which) == 0;
      },
      window);
}

BOOL CALLBACK addShownRect(HWND child, LPARAM rects) {
  RECT rect{};
  if (IsWindowVisible(child) && GetWindowRect(child, &rect)) reinterpret_cast<std::vector<RECT>*>(rects)->push_back(rect);
  return TRUE;
}

std::string utf8(const std::wstring& text) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), length, nullptr, nullptr);
  return out;
}

void printUtf8(const std::wstring& text) {
  const std::string out = utf8(text);
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fputc('\n', stdout);
}

// Notepad's edit control; its first child where Wine's notepad names the
// control otherwise.
HWND notepadEdit() {
  const HWND notepad = FindWindowW(L"Notepad", nullptr);
  if (notepad == nullptr) return nullptr;
  HWND edit = FindWindowExW(notepad, nullptr, L"Edit", nullptr);
  if (edit == nullptr) edit = GetWindow(notepad, GW_CHILD);
  return edit;
}

// --- Commands on no window or one found otherwise ---

int foreground(Arguments) {
  wchar_t name[256] = {};
  GetClassNameW(GetForegroundWindow(), name, 256);
  printUtf8(name);
  return 0;
}

int notepadText(Arguments) {
  const HWND edit = notepadEdit();
  if (edit == nullptr) return 1;
  std::wstring text(static_cast<std::size_t>(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(SendMessageW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  printUtf8(text);
  return 0;
}

int clearNotepad(Arguments) {
  const HWND edit = notepadEdit();
  if (edit == nullptr) return 1;
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
  return 0;
}

int at(Arguments arguments) {
  const HWND window = WindowFromPoint(POINT{_wtoi(arguments[0]), _wtoi(arguments[1])});
  wchar_t name[256] = {}, top[256] = {};
  GetClassNameW(window, name, 256);
  GetClassNameW(GetAncestor(window, GA_ROOT), top, 256);
  printUtf8(std::wstring(name) + L" in " + top);
  return 0;
}

int caret(Arguments) {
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

int tray(Arguments arguments) {
  // What the shell posts to the icon's window (the interface's own
  // notification message, the icon's identifier, the mouse message).
  constexpr UINT kTrayMessage = WM_APP + 0x52;
  const HWND notify = FindWindowW(L"SulipNotify", nullptr);
  if (notify == nullptr) return 1;
  const std::wstring event = arguments[0];
  const UINT mouse = event == L"click" ? WM_LBUTTONUP : event == L"double" ? WM_LBUTTONDBLCLK : WM_RBUTTONUP;
  return PostMessageW(notify, kTrayMessage, 1, mouse) ? 0 : 1;
}

int menuKeys(Arguments arguments) {
  HWND menu = nullptr;
  for (int i = 0; i < 100 && menu == nullptr; ++i) {
    menu = shownWindow(L"#32768");
    if (menu == nullptr) Sleep(100);
  }
  if (menu == nullptr) return 1;
  for (const wchar_t* name : arguments) {
    const std::wstring key = name;
    const WPARAM vk = key == L"up" ? VK_UP : key == L"down" ? VK_DOWN : key == L"return" ? VK_RETURN : VK_ESCAPE;
    PostMessageW(menu, WM_KEYDOWN, vk, 0);
    Sleep(150);
  }
  return 0;
}

int wait(Arguments arguments) {
  return waitUntil(secondsOr30(arguments, 1), [&] { return shownWindow(arguments[0]) != nullptr; }) ? 0 : 1;
}

int visible(Arguments arguments) { return shownWindow(arguments[0]) != nullptr ? 0 : 1; }

int captureWhileLoading(Arguments arguments) {
  // A window that stands while the program loads and then goes: what the
  // screen showed of it last is kept, and it must have been drawn by then,
  // its controls too.
  HWND shown = nullptr;
  for (int i = 0; i < 6000 && shown == nullptr; ++i) {
    shown = shownWindow(arguments[0]);
    if (shown == nullptr) Sleep(2);
  }
  if (shown == nullptr) return 1;
  bool kept = false;
  bool drawn = false;
  const ULONGLONG until = GetTickCount64() + 60000;
  while (shownWindow(arguments[0]) == shown && GetTickCount64() < until) {
    std::vector<RECT> parts(1);
    GetWindowRect(shown, &parts[0]);
    EnumChildWindows(shown, &addShownRect, reinterpret_cast<LPARAM>(&parts));
    const sulip::toolkit::win32::ScreenPicture picture(parts[0]);
    // Gone while it was being taken: the picture may show what was below.
    if (shownWindow(arguments[0]) != shown) break;
    kept = picture.save(std::filesystem::path(arguments[1]));
    drawn = std::none_of(parts.begin(), parts.end(), [&](const RECT& part) { return picture.oneColour(part); });
  }
  if (!kept) return 3;
  return drawn ? 0 : 2;
}

// --- Commands on a shown window of the class in the first argument ---

// The control named by the second argument, else the window itself.
HWND controlOrWindow(HWND window, Arguments arguments) {
  return arguments.size() > 1 ? controlOf(window, arguments[1]) : window;
}

int rect(HWND window, Arguments arguments) {
  window = controlOrWindow(window, arguments);
  if (window == nullptr) return 1;
  RECT rect{};
  GetWindowRect(window, &rect);
  std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
  return 0;
}

int text(HWND window, Arguments arguments) {
  window = controlOrWindow(window, arguments);
  if (window == nullptr) return 1;
  // Asked of the window itself: GetWindowText gives another program's
  // text field only its caption.
  std::wstring text(static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  printUtf8(text);
  return 0;
}

int checked(HWND window, Arguments arguments) {
  window = controlOrWindow(window, arguments);
  if (window == nullptr) return 1;
  std::printf("%d\n", SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0);
  return 0;
}

int alpha(HWND window, Arguments) {
  BYTE alpha = 255;
  DWORD flags = 0;
  if ((GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0 &&
      GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) && (flags & LWA_ALPHA) == 0) {
    alpha = 255;
  }
  std::printf("%d\n", alpha);
  return 0;
}

int acceptsDrop(HWND window, Arguments) {
  // As the shell finds the target of a drop: the window under the point, or
  // the nearest of its parents, that takes dropped files. (The files
  // themselves cannot be handed to another process from here under Wine.)
  RECT rect{};
  GetWindowRect(window, &rect);
  HWND target = WindowFromPoint(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
  while (target != nullptr && (GetWindowLongW(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) == 0) {
    target = (GetWindowLongW(target, GWL_STYLE) & WS_CHILD) != 0 ? GetParent(target) : nullptr;
  }
  return target == window ? 0 : 1;
}

int front(HWND window, Arguments) { return SetForegroundWindow(window) ? 0 : 1; }

int close(HWND window, Arguments) { return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1; }

int capture(HWND window, Arguments arguments) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return sulip::toolkit::win32::saveScreenRect(rect, std::filesystem::path(arguments[1])) ? 0 : 1;
}

// --- The program: its window, its boxes and its files ---

int waitProgram(Arguments arguments) {
  return waitUntil(secondsOr30(arguments, 0), [] { return FindWindowW(kProgramClass, nullptr) != nullptr; }) ? 0 : 1;
}

int waitGone(Arguments arguments) {
  return waitUntil(secondsOr30(arguments, 0), [] { return FindWindowW(kProgramClass, nullptr) == nullptr; }) ? 0 : 1;
}

// Once the program's GUI thread takes messages again: Wine, on a display
// without a window manager, holds the thread for up to two seconds in
// each hiding of a window with a task-bar button, and keys typed then pass
// its keyboard hook unhandled.
int waitAnswering(Arguments arguments) {
  const HWND program = FindWindowW(kProgramClass, nullptr);
  DWORD_PTR answer = 0;
  return program != nullptr &&
                 SendMessageTimeoutW(program, WM_NULL, 0, 0, SMTO_BLOCK,
                                     static_cast<UINT>(secondsOr30(arguments, 0)) * 1000, &answer) != 0
             ? 0
             : 1;
}

int closeProgram(Arguments) {
  const HWND program = FindWindowW(kProgramClass, nullptr);
  return program != nullptr && PostMessageW(program, WM_CLOSE, 0, 0) ? 0 : 1;
}

int boxOwner(Arguments arguments) {
  HWND box = nullptr;
  if (!waitUntil(secondsOr30(arguments, 1), [&] {
        box = FindWindowW(L"#32770", arguments[0]);
        return box != nullptr && IsWindowVisible(box);
      })) {
    return 1;
  }
  wchar_t className[256] = {};
  if (const HWND owner = GetWindow(box, GW_OWNER)) GetClassNameW(owner, className, 256);
  const std::string out = utf8(className);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

// A message box's message: its longest shown static text. The box is
// found as soon as it is created, before its dialog procedure has set the
// message and hidden the buttons it does not use; so only a shown static
// counts, and a shown box without one has not been set up yet.
std::wstring boxText(HWND box) {
  std::wstring text;
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t className[64] = {};
    GetClassNameW(child, className, 64);
    if (!IsWindowVisible(child) || lstrcmpiW(className, L"Static") != 0) continue;
    wchar_t buffer[1024] = {};
    GetWindowTextW(child, buffer, 1024);
    if (std::wstring(buffer).size() > text.size()) text = buffer;
  }
  return text;
}

int answerBox(Arguments arguments) {
  std::wstring text;
  HWND box = nullptr;
  const bool found = waitUntil(secondsOr30(arguments, 1), [&] {
    box = FindWindowW(L"#32770", arguments[0]);
    text = box != nullptr && IsWindowVisible(box) ? boxText(box) : std::wstring();
    return !text.empty();
  });
  if (!found) return 1;
  const std::string out = utf8(text);
  std::fwrite(out.data(), 1, out.size(), stdout);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  return 0;
}

BOOL CALLBACK printShownBox(HWND window, LPARAM) {
  wchar_t className[8] = {};
  GetClassNameW(window, className, 8);
  if (lstrcmpW(className, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
  const std::wstring text = boxText(window);
  if (text.empty()) return TRUE;
  RECT button{};
  GetWindowRect(GetDlgItem(window, IDOK), &button);
  // Wine's X11 driver keeps the X window that shows a window in this
  // property.
  const auto xWindow = reinterpret_cast<std::uintptr_t>(GetPropW(window, L"__wine_x11_whole_window"));
  std::printf("%ld %ld %d %llu ", (button.left + button.right) / 2, (button.top + button.bottom) / 2,
              IsWindowEnabled(window) ? 1 : 0, static_cast<unsigned long long>(xWindow));
  std::wstring line = text;
  std::replace_if(line.begin(), line.end(), [](wchar_t c) { return c == L'\r' || c == L'\n'; }, L' ');
  printUtf8(line);
  return TRUE;
}

int boxes(Arguments) {
  // EnumWindows goes from the top window down.
  EnumWindows(&printShownBox, 0);
  return 0;
}

int foldTable(Arguments) {
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const char32_t folded = sulip::platform::foldCase(c);
    if (folded != c) std::printf("%04X %04X\n", static_cast<unsigned>(c), static_cast<unsigned>(folded));
  }
  return 0;
}

int manifest(Arguments arguments) {
  const HMODULE program = LoadLibraryExW(arguments[0], nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (program == nullptr) return 1;
  const HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  const HGLOBAL loaded = found == nullptr ? nullptr : LoadResource(program, found);
  if (loaded == nullptr) return 1;
  std::fwrite(LockResource(loaded), 1, SizeofResource(program, found), stdout);
  FreeLibrary(program);
  return 0;
}

// The argument with each \uXXXX replaced by that unit, quoted for the
// command line as the C runtime splits it.
std::wstring commandLineArgument(const std::wstring& argument) {
  std::wstring units;
  for (std::size_t i = 0; i < argument.size(); ++i) {
    if (argument.compare(i, 2, L"\\u") == 0 && i + 6 <= argument.size() &&
        argument.find_first_not_of(L"0123456789abcdefABCDEF", i + 2) >= i + 6) {
      units += static_cast<wchar_t>(std::wcstoul(argument.substr(i + 2, 4).c_str(), nullptr, 16));
      i += 5;
    } else {
      units += argument[i];
    }
  }
  // Backslashes are doubled only before a quote, the closing one too.
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t unit : units) {
    if (unit == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(unit == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += unit;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

// The arguments as one command line, each quoted.
std::wstring commandLineOf(Arguments arguments) {
  std::wstring commandLine;
  for (const wchar_t* argument : arguments) {
    if (!commandLine.empty()) commandLine += L' ';
    commandLine += commandLineArgument(argument);
  }
  return commandLine;
}

int run(Arguments arguments) {
  std::wstring commandLine = commandLineOf(arguments);
  STARTUPINFOW startup{.cb = sizeof(STARTUPINFOW)};
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(arguments[0], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return 1;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  std::printf("%lu\n", static_cast<unsigned long>(code));
  return 0;
}

int slowReader(Arguments arguments) {
  std::wstring commandLine = commandLineOf(arguments);
  const std::wstring name = L"\\\\.\\pipe\\sulip-probe-slow-reader-" + std::to_wstring(GetCurrentProcessId());
  const HANDLE reader =
      CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_NOWAIT, 1, 4096, 4096, 0, nullptr);
  SECURITY_ATTRIBUTES inherited{.nLength = sizeof(SECURITY_ATTRIBUTES), .bInheritHandle = TRUE};
  const HANDLE writer =
      CreateFileW(name.c_str(), GENERIC_WRITE | FILE_WRITE_ATTRIBUTES, 0, &inherited, OPEN_EXISTING, 0, nullptr);
  DWORD mode = PIPE_NOWAIT;
  if (reader == INVALID_HANDLE_VALUE || writer == INVALID_HANDLE_VALUE ||
      !SetNamedPipeHandleState(writer, &mode, nullptr, nullptr)) {
    return 1;
  }
  // The program's input and errors are the probe's.
  const auto inheritable = [](DWORD which) {
    HANDLE copy = nullptr;
    DuplicateHandle(GetCurrentProcess(), GetStdHandle(which), GetCurrentProcess(), &copy, 0, TRUE,
                    DUPLICATE_SAME_ACCESS);
    return copy;
  };
  STARTUPINFOW startup{.cb = sizeof(STARTUPINFOW),
                       .dwFlags = STARTF_USESTDHANDLES,
                       .hStdInput = inheritable(STD_INPUT_HANDLE),
                       .hStdOutput = writer,
                       .hStdError = inheritable(STD_ERROR_HANDLE)};
  PROCESS_INFORMATION process{};
  const bool started = CreateProcessW(arguments[0], commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                      &startup, &process);
  for (const HANDLE handle : {writer, startup.hStdInput, startup.hStdError}) CloseHandle(handle);
  if (!started) return 1;
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  char buffer[1000];
  bool pausedLong = false;
  for (;;) {
    const bool ended = WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0;
    DWORD got = 0;
    if (!ReadFile(reader, buffer, sizeof buffer, &got, nullptr)) got = 0;
    if (got == 0 && ended) break;
    DWORD written = 0;
    if (got > 0) WriteFile(out, buffer, got, &written, nullptr);
    Sleep(got > 0 && !std::exchange(pausedLong, true) ? 300 : got > 0 ? 20 : 5);
  }
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(reader);
  return static_cast<int>(code);
}

// A command, the arguments it needs at least, and what runs it: either on
// its arguments, or on the shown window of the class they begin with (exit
// 1 when none is shown).
struct Command {
  const wchar_t* name;
  std::size_t arguments;
  int (*run)(Arguments) = nullptr;
  int (*onWindow)(HWND, Arguments) = nullptr;
};

constexpr Command kCommands[] = {
    {L"foreground", 0, foreground},
    {L"notepad-text", 0, notepadText},
    {L"clear-notepad", 0, clearNotepad},
    {L"at", 2, at},
    {L"caret", 0, caret},
    {L"tray", 1, tray},
    {L"menu-keys", 1, menuKeys},
    {L"wait", 1, wait},
    {L"visible", 1, visible},
    {L"capture-while-loading", 2, captureWhileLoading},
    {L"rect", 1, nullptr, rect},
    {L"text", 1, nullptr, text},
    {L"checked", 1, nullptr, checked},
    {L"alpha", 1, nullptr, alpha},
    {L"accepts-drop", 1, nullptr, acceptsDrop},
    {L"front", 1, nullptr, front},
    {L"close", 1, nullptr, close},
    {L"capture", 2, nullptr, capture},
    {L"wait-program", 0, waitProgram},
    {L"wait-gone", 0, waitGone},
    {L"wait-answering", 0, waitAnswering},
    {L"close-program", 0, closeProgram},
    {L"box-owner", 1, boxOwner},
    {L"answer-box", 1, answerBox},
    {L"boxes", 0, boxes},
    {L"fold-table", 0, foldTable},
    {L"manifest", 1, manifest},
    {L"run", 1, run},
    {L"slow-reader", 1, slowReader},
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  const Arguments arguments(argv + 2, static_cast<std::size_t>(argc - 2));
  for (const Command& command : kCommands) {
    if (wcscmp(argv[1], command.name) != 0) continue;
    if (arguments.size() < command.arguments) return 2;
    if (command.run != nullptr) return command.run(arguments);
    const HWND window = shownWindow(arguments[0]);
    return window != nullptr ? command.onWindow(window, arguments) : 1;
  }
  return 2;
}

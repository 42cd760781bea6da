#pragma once
// The operating-system services the program uses, one narrow interface each.
//
// Code outside platform/ reaches the OS only through platform::services().
// On Linux and in the tests a SimulatedDesktop provides every service and
// installs itself as the current set for its lifetime; a Win32 backend can
// provide the same interfaces without changing any caller.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Windows.h"

namespace sulip::platform {

class Environment {
 public:
  virtual ~Environment() = default;
  // An unset variable reads as "".
  virtual std::u16string get(std::u16string_view name) const = 0;
};

// MessageBoxW flags and answers that the program uses.
namespace mb {
inline constexpr unsigned kOk = 0x0;
inline constexpr unsigned kOkCancel = 0x1;
inline constexpr unsigned kYesNoCancel = 0x3;
inline constexpr unsigned kYesNo = 0x4;
inline constexpr unsigned kIconError = 0x10;
inline constexpr unsigned kIconQuestion = 0x20;
inline constexpr unsigned kIconWarning = 0x30;
inline constexpr unsigned kIconInformation = 0x40;
// The parts of the flags that choose the buttons and the icon.
inline constexpr unsigned kButtonsMask = 0x0F;
inline constexpr unsigned kIconMask = 0xF0;
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;
}  // namespace mb

class MessageBoxes {
 public:
  // Where a box stands among the desktop's windows.
  struct Placement {
    // The program's window the box is shown from, 0 for none. The box is
    // owned by it: it stands in front of that window, which takes no input
    // until the box is answered.
    WindowHandle owner = 0;
    // A report of work done in the background, not an answer to what the
    // user did in the program: the box shows without taking the keys from
    // the window in front, whichever it is. A click on it gives it the
    // keys, and once answered it gives them back.
    bool background = false;

    friend bool operator==(const Placement&, const Placement&) = default;
  };

  virtual ~MessageBoxes() = default;
  // Shows a modal message box and returns the button the user chose. The
  // box is modal to the whole program: while it stands, none of the
  // program's windows takes input (see standing()), so that nothing the
  // user could open from them comes up over the box.
  int show(std::u16string_view text, std::u16string_view caption, unsigned flags, const Placement& placement) {
    const Standing standing(standing_);
    return present(text, caption, flags, placement);
  }
  // A box from none of the program's windows that takes the keys, as the
  // start-up's are.
  int show(std::u16string_view text, std::u16string_view caption, unsigned flags) {
    return show(text, caption, flags, Placement{});
  }
  // Whether a box shown through this object stands now; any thread.
  bool standing() const { return standing_.load() > 0; }

 protected:
  // Shows the box and waits for the answer.
  virtual int present(std::u16string_view text, std::u16string_view caption, unsigned flags,
                      const Placement& placement) = 0;

 private:
  // Counts a box from its showing to its answer, however it ends.
  class Standing {
   public:
    explicit Standing(std::atomic<int>& count) : count_(count) { ++count_; }
    ~Standing() { --count_; }
    Standing(const Standing&) = delete;
    Standing& operator=(const Standing&) = delete;

   private:
    std::atomic<int>& count_;
  };

  std::atomic<int> standing_{0};
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary fixed point.
  virtual std::uint64_t tickCount() const = 0;
  // True when the ticks follow the time that passes by itself, so that a
  // wait of the difference to a due time ends when it is due; false for a
  // clock that is moved by hand (a test's), whose waiters must look again.
  virtual bool movesWithRealTime() const { return false; }
};

class FileSystem;
class Registry;
class NamedMutexes;
class Shell;
class Keyboard;
class Windows;
class UIAutomation;
class HttpClient;

// The current set of services. Every member is non-null while a backend is
// installed.
struct Services {
  Environment* environment = nullptr;
  MessageBoxes* messageBoxes = nullptr;
  Clock* clock = nullptr;
  FileSystem* fileSystem = nullptr;
  Registry* registry = nullptr;
  NamedMutexes* mutexes = nullptr;
  Shell* shell = nullptr;
  Keyboard* keyboard = nullptr;
  Windows* windows = nullptr;
  UIAutomation* uiAutomation = nullptr;
  HttpClient* http = nullptr;
};

// Every service of a desktop, taken from its accessors of the same names:
// the one place that lists them, so that no desktop can leave one out.
template <typename Desktop>
Services servicesOf(Desktop& desktop) {
  static_assert(sizeof(Services) == 11 * sizeof(void*), "list the new service here");
  return Services{
      .environment = &desktop.environment(),
      .messageBoxes = &desktop.messageBoxes(),
      .clock = &desktop.clock(),
      .fileSystem = &desktop.fileSystem(),
      .registry = &desktop.registry(),
      .mutexes = &desktop.mutexes(),
      .shell = &desktop.shell(),
      .keyboard = &desktop.keyboard(),
      .windows = &desktop.windows(),
      .uiAutomation = &desktop.uiAutomation(),
      .http = &desktop.http(),
  };
}

// The installed services; throws std::logic_error when no backend is installed.
Services& services();
// Whether a backend is installed.
bool servicesInstalled();
// Installs a set of services and returns the one it replaces.
Services install(const Services& next);

}  // namespace sulip::platform

#pragma once
// The run without a screen: text read from a stream is typed key by key on
// the simulated keyboard, as a person at a US keyboard would type it, so
// every key goes through the keyboard hook and the typing engine in force;
// what the focused application then holds is the result.

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace sulip::platform {
class SimulatedApplication;
class SimulatedKeyboard;
}  // namespace sulip::platform

namespace sulip {

// One key of a US keyboard and whether Shift is held for it.
struct UsKey {
  std::uint32_t vk = 0;
  bool shift = false;

  friend bool operator==(const UsKey&, const UsKey&) = default;
};

// The key that types an ASCII character (letters, digits, the printable
// symbols, blank, tab, line feed as Return); empty for anything else.
std::optional<UsKey> usKeyFor(char c);

// Presses and releases the key of each character, Shift (the left one)
// around those that need it, and the arrow keys for the escape sequences a
// terminal sends for them (ESC [ A, B, C, D: up, down, right, left); `betweenKeys` runs after each key (the
// program lets its message loop turn there). Characters without a key are
// skipped; returns how many were.
std::size_t typeText(platform::SimulatedKeyboard& keyboard, std::string_view text,
                     const std::function<void()>& betweenKeys = {});

// The language hot key of a langCode setting: F1 to F12 for 0 to 11, left
// Ctrl + Space for 12, F10 for any other value.
void tapLanguageHotKey(platform::SimulatedKeyboard& keyboard, std::int32_t langCode);

// A typing run: the keyboard to type on, the application typed into, and
// the layout to type with (the saved one when empty).
struct HeadlessRun {
  platform::SimulatedKeyboard& keyboard;
  platform::SimulatedApplication& application;
  std::optional<std::u16string> layout;
};

// The message loop of a typing run: once the start-up is through, makes
// the chosen layout current (without saving it), switches Bangla typing on
// with the language hot key, types everything `in` holds, writes what the
// application then holds to `out` and ends the program. A start-up that
// asked to end types nothing; a layout that is not installed, or fails to
// load, is reported and nothing is typed.
void runHeadless(const HeadlessRun& run, std::istream& in, std::ostream& out);

// The application's text as UTF-8 for a terminal: its carriage returns (the
// Return key's) become line feeds.
std::string printableText(std::u16string_view text);

}  // namespace sulip

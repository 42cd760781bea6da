#pragma once
// The run without a screen: text read from a stream is typed key by key on
// the simulated keyboard, as a person at a US keyboard would type it, so
// every key goes through the keyboard hook and the typing engine in force;
// what the focused application then holds is the result.

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/UsKeyboard.h"

namespace sulip::platform {
class SimulatedApplication;
class SimulatedKeyboard;
}  // namespace sulip::platform

namespace sulip {

class LayoutScriptProcessor;

using platform::UsKey;

// The key that types an ASCII character (letters, digits, the printable
// symbols, blank, tab, line feed as Return); empty for anything else.
std::optional<UsKey> usKeyFor(char c);

// Presses and releases the key of each character of the UTF-8 `text`,
// Shift (the left one) around those that need it, and the arrow keys for
// the escape sequences a terminal sends for them (ESC [ A, B, C, D: up,
// down, right, left); `betweenKeys` runs after each key (the program lets
// its message loop turn there). A Tab ends the word before it and stays a
// Tab. A character without a key (Bangla, an emoji) ends the word before it
// and is typed as it is, as text sent by a program; returns how many such
// characters there were (a byte that is no UTF-8 counts as one and is
// typed as U+FFFD).
std::size_t typeText(platform::SimulatedKeyboard& keyboard, std::string_view text,
                     const std::function<void()>& betweenKeys = {});

// The language hot key of a langCode setting: F1 to F12 for 0 to 11, left
// Ctrl + Space for 12, F10 for any other value.
void tapLanguageHotKey(platform::SimulatedKeyboard& keyboard, std::int32_t langCode);

// A typing run: the keyboard to type on, the application typed into, and
// the layout to type with (the phonetic one when empty, whatever layout
// the windows saved).
struct HeadlessRun {
  platform::SimulatedKeyboard& keyboard;
  platform::SimulatedApplication& application;
  std::optional<std::u16string> layout;
};

// The installed layout a typing run's --layout NAME asks for: the layout of
// exactly that name, else the one whose name or file name (with or without
// ".skbl") matches it ignoring ASCII case ("probhat" and "probhat.skbl" for
// Probhat); the phonetic layout by its name in any case. Empty when none
// matches.
std::optional<std::u16string> installedLayoutName(const LayoutScriptProcessor& layouts, std::u16string_view asked);

// The names --layout takes, one a line: the phonetic layout, then each
// installed layout with its file name.
void printLayoutNames(const LayoutScriptProcessor& layouts, std::ostream& out);

// The message loop of a typing run: once the start-up is through, makes
// the chosen layout current (without saving it), switches Bangla typing on
// with the language hot key, types everything `in` holds, writes what the
// application then holds to `out` and ends the program. A start-up that
// asked to end types nothing; a layout that is not installed (reported
// with the names --layout takes) or fails to load is reported and nothing
// is typed; `out` failing (a full disk, a closed pipe) is reported too.
// True when the text was typed and written; false otherwise (the program
// exits with a failure then).
bool runHeadless(const HeadlessRun& run, std::istream& in, std::ostream& out);

// The application's text as UTF-8 for a terminal: its carriage returns (the
// Return key's) become line feeds.
std::string printableText(std::u16string_view text);

}  // namespace sulip

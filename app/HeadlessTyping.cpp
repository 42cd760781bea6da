#include "app/HeadlessTyping.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <iterator>

#include "core/GlobalObjects.h"
#include "layouts/LayoutScriptProcessor.h"
#include "platform/simulated/SimulatedApplication.h"
#include "toolkit/Application.h"
#include "ui/InterfaceStartup.h"
#include "ui/SulipSuggestionGUIThread.h"

#include "core/base/TextConversions.h"
#include "platform/Keyboard.h"
#include "platform/UsKeyboard.h"
#include "platform/VirtualKeys.h"
#include "platform/simulated/SimulatedKeyboard.h"

namespace sulip {

namespace {

bool sameIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) {
           return lower(x) == lower(y);
         });
}

}  // namespace

std::optional<std::u16string> installedLayoutName(const LayoutScriptProcessor& layouts, std::u16string_view asked) {
  if (sameIgnoringAsciiCase(asked, kPhoneticLayoutName)) return std::u16string(kPhoneticLayoutName);
  if (layouts.installedLayouts.contains(std::u16string(asked))) return std::u16string(asked);
  for (const auto& [name, layout] : layouts.installedLayouts) {
    const std::filesystem::path file = std::filesystem::path(layout.path).filename();
    if (sameIgnoringAsciiCase(asked, name) || sameIgnoringAsciiCase(asked, file.u16string()) ||
        sameIgnoringAsciiCase(asked, file.stem().u16string())) {
      return name;
    }
  }
  return std::nullopt;
}

void printLayoutNames(const LayoutScriptProcessor& layouts, std::ostream& out) {
  out << "  " << toUtf8(kPhoneticLayoutName) << "\n";
  for (const auto& [name, layout] : layouts.installedLayouts) {
    out << "  " << toUtf8(name) << "  (" << std::filesystem::path(layout.path).filename().string() << ")\n";
  }
}

bool runHeadless(const HeadlessRun& run, std::istream& in, std::ostream& out) {
  toolkit::Application& app = toolkit::Application::current();
  bool typed = false;
  // The application typed into is the program's own, whose caret is read
  // at once: the suggestion window is placed without a worker, which would
  // cost a thread's round trip on every key the run waits for.
  SulipSuggestionGUIThread::placeOnGuiThread(true);
  app.post([&run, &in, &out, &app, &typed] {
    // What the start-up left queued runs first; a request to end (a data
    // file that failed) is taken there.
    app.processMessages();
    if (app.terminated()) return;
    GlobalObjects& g = globals();
    // A typing run answers for what it types: the layout saved by the
    // windows does not count, only the one the command line names.
    const std::u16string asked = run.layout.value_or(std::u16string(kPhoneticLayoutName));
    const std::optional<std::u16string> layout = installedLayoutName(g.layoutProcessor, asked);
    if (!layout) {
      std::cerr << "sulip: no layout \"" << toUtf8(asked) << "\" is installed; --layout takes one of:\n";
      printLayoutNames(g.layoutProcessor, std::cerr);
      app.terminate();
      return;
    }
    if (!makeLayoutCurrent(g, *layout)) {
      std::cerr << "sulip: no layout \"" << toUtf8(asked) << "\" could be loaded\n";
      app.terminate();
      return;
    }
    if (g.typingState != 1) tapLanguageHotKey(run.keyboard, g.settings.langCode);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Between two keys the program settles as it does for a person typing:
    // the placements started by a key finish, so that the suggestion window
    // stands before the next key (an arrow key acts on it only then).
    const auto settle = [&app] { app.processMessagesUntilWorkersEnd(); };
    const std::size_t passedThrough = typeText(run.keyboard, text, settle);
    if (passedThrough > 0) {
      std::cerr << "sulip: " << passedThrough
                << (passedThrough == 1 ? " character has" : " characters have")
                << " no key on a US keyboard and passed through as typed\n";
    }
    out << printableText(run.application.text());
    out.flush();
    if (out) {
      typed = true;
    } else {
      // A full disk or a closed pipe: the typed text is lost, and a script
      // must not take the run for a success.
      const int error = errno;
      std::cerr << "sulip: cannot write the output: " << std::strerror(error) << "\n";
    }
    app.terminate();
  });
  app.run();
  SulipSuggestionGUIThread::placeOnGuiThread(false);
  return typed;
}

std::optional<UsKey> usKeyFor(char c) {
  if (c == '\t') return UsKey{vk::kTab, false};
  if (c == '\n') return UsKey{vk::kReturn, false};
  return platform::usKeyTyping(c);
}

namespace {

// Ends the word being typed without typing anything: Escape closes the
// suggestions and ends the word, and types nothing itself.
void endWord(platform::SimulatedKeyboard& keyboard) { keyboard.tap(vk::kEscape); }

// Types a character no key types as Windows does for text sent by a
// program: a key-down and key-up of VK_PACKET per UTF-16 unit, which the
// hook passes on untouched.
void typeUnits(platform::SimulatedKeyboard& keyboard, std::u16string_view units) {
  for (const char16_t unit : units) {
    const platform::KeyInput inputs[] = {
        {.vk = 0, .scan = unit, .flags = platform::kKeyeventfUnicode},
        {.vk = 0, .scan = unit, .flags = platform::kKeyeventfUnicode | platform::kKeyeventfKeyUp},
    };
    keyboard.sendInput(inputs);
  }
}

}  // namespace

std::size_t typeText(platform::SimulatedKeyboard& keyboard, std::string_view text,
                     const std::function<void()>& betweenKeys) {
  std::size_t passedThrough = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') continue;  // a Windows line end types one Return
    std::optional<UsKey> key = usKeyFor(c);
    // The arrow keys as a terminal sends them: ESC [ A to D.
    if (c == '\x1b' && i + 2 < text.size() && text[i + 1] == '[') {
      constexpr std::uint32_t kArrows[] = {vk::kUp, vk::kDown, vk::kRight, vk::kLeft};
      const char which = text[i + 2];
      if (which >= 'A' && which <= 'D') {
        key = UsKey{kArrows[which - 'A'], false};
        i += 2;
      }
    }
    if (c == '\t') {
      // With suggestions shown the Tab key moves between them; the text's
      // Tab is text, so the word ends first and the Tab is typed after it.
      endWord(keyboard);
      if (betweenKeys) betweenKeys();
    }
    if (!key) {
      // A character of the text that no key types (Bangla, an emoji, a
      // control character) stays where it stands: the word before it ends,
      // and it is typed as it is.
      const std::size_t length = utf8SequenceLength(text, i);
      const std::u16string units = length == 1 && static_cast<unsigned char>(c) < 0x80
                                       ? std::u16string(1, static_cast<char16_t>(c))
                                       : toUtf16(text.substr(i, length));
      i += length - 1;
      ++passedThrough;
      endWord(keyboard);
      typeUnits(keyboard, units);
      if (betweenKeys) betweenKeys();
      continue;
    }
    if (key->shift) keyboard.press(vk::kLShift);
    keyboard.tap(key->vk);
    if (key->shift) keyboard.release(vk::kLShift);
    if (betweenKeys) betweenKeys();
  }
  return passedThrough;
}

void tapLanguageHotKey(platform::SimulatedKeyboard& keyboard, std::int32_t langCode) {
  if (langCode == 12) {
    keyboard.press(vk::kLControl);
    keyboard.tap(vk::kSpace);
    keyboard.release(vk::kLControl);
    return;
  }
  const std::int32_t function = langCode >= 0 && langCode <= 11 ? langCode : 9;
  keyboard.tap(vk::kF1 + static_cast<std::uint32_t>(function));
}

std::string printableText(std::u16string_view text) {
  std::u16string lines(text);
  for (char16_t& unit : lines) {
    if (unit == u'\r') unit = u'\n';
  }
  return toUtf8(lines);
}

}  // namespace sulip

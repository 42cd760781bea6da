#include "app/HeadlessTyping.h"

#include <chrono>
#include <functional>
#include <thread>
#include <iostream>
#include <iterator>

#include "core/GlobalObjects.h"
#include "platform/simulated/SimulatedApplication.h"
#include "toolkit/Application.h"
#include "ui/InterfaceStartup.h"

#include "core/TextConversions.h"
#include "platform/VirtualKeys.h"
#include "platform/simulated/SimulatedKeyboard.h"

namespace sulip {

namespace {

struct SymbolKey {
  char plain;
  char shifted;
  std::uint32_t vk;
};

constexpr SymbolKey kSymbolKeys[] = {
    {'`', '~', vk::kOem3},      {'1', '!', '1'},          {'2', '@', '2'},          {'3', '#', '3'},
    {'4', '$', '4'},            {'5', '%', '5'},          {'6', '^', '6'},          {'7', '&', '7'},
    {'8', '*', '8'},            {'9', '(', '9'},          {'0', ')', '0'},          {'-', '_', vk::kOemMinus},
    {'=', '+', vk::kOemPlus},   {'[', '{', vk::kOem4},    {']', '}', vk::kOem6},    {'\\', '|', vk::kOem5},
    {';', ':', vk::kOem1},      {'\'', '"', vk::kOem7},   {',', '<', vk::kOemComma}, {'.', '>', vk::kOemPeriod},
    {'/', '?', vk::kOem2},
};

}  // namespace

void runHeadless(const HeadlessRun& run, std::istream& in, std::ostream& out) {
  toolkit::Application& app = toolkit::Application::current();
  app.post([&run, &in, &out, &app] {
    // What the start-up left queued runs first; a request to end (a data
    // file that failed) is taken there.
    app.processMessages();
    if (app.terminated()) return;
    GlobalObjects& g = globals();
    if (run.layout && !makeLayoutCurrent(g, *run.layout)) {
      std::cerr << "sulip: no layout \"" << toUtf8(*run.layout) << "\" could be loaded\n";
      app.terminate();
      return;
    }
    if (g.typingState != 1) tapLanguageHotKey(run.keyboard, g.settings.langCode);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Between two keys the program settles as it does for a person typing:
    // the placements started by a key finish, so that the suggestion window
    // stands before the next key (an arrow key acts on it only then).
    const auto settle = [&app] {
      app.processMessages();
      while (app.liveThreadCount() > 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        app.processMessages();
      }
    };
    const std::size_t skipped = typeText(run.keyboard, text, settle);
    if (skipped > 0) std::cerr << "sulip: " << skipped << " characters have no key on a US keyboard and were skipped\n";
    out << printableText(run.application.text());
    out.flush();
    app.terminate();
  });
  app.run();
}

std::optional<UsKey> usKeyFor(char c) {
  if (c >= 'a' && c <= 'z') return UsKey{static_cast<std::uint32_t>(c - 'a' + 'A'), false};
  if (c >= 'A' && c <= 'Z') return UsKey{static_cast<std::uint32_t>(c), true};
  if (c == ' ') return UsKey{vk::kSpace, false};
  if (c == '\t') return UsKey{vk::kTab, false};
  if (c == '\n') return UsKey{vk::kReturn, false};
  for (const SymbolKey& key : kSymbolKeys) {
    if (c == key.plain) return UsKey{key.vk, false};
    if (c == key.shifted) return UsKey{key.vk, true};
  }
  return std::nullopt;
}

std::size_t typeText(platform::SimulatedKeyboard& keyboard, std::string_view text,
                     const std::function<void()>& betweenKeys) {
  std::size_t skipped = 0;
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
    if (!key) {
      ++skipped;
      continue;
    }
    if (key->shift) keyboard.press(vk::kLShift);
    keyboard.tap(key->vk);
    if (key->shift) keyboard.release(vk::kLShift);
    if (betweenKeys) betweenKeys();
  }
  return skipped;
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

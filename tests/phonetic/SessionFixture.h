#pragma once
// A simulated desktop with a fresh set of global objects, the keyboard hook
// installed and Bangla typing on in the phonetic layout: the test presses
// keys and reads what the focused application shows.
//
// The suggestion search and the window placement are not part of the
// session itself; here they are counted, and a test may give the search a
// body (`search`) that runs on the GUI thread's message queue, as the real
// one does, so it runs inside the key's handling. The suggestion window is
// a recording fake that is shown while `windowShown` is set.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GlobalObjects.h"
#include "core/Keyboardhook.h"
#include "dictionaries/UserCandidates.h"
#include "platform/UsKeyboard.h"
#include "platform/VirtualKeys.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"

namespace sulip::test {

// The bytes of a UTF-8 literal as a byte string.
inline std::string u8str(std::u8string_view text) { return std::string(text.begin(), text.end()); }

class SessionFixture : public ::testing::Test {
 protected:
  SessionFixture() {
    desktop.environment().set(u"ProgramData", (desktop.registry().folder() / "ProgramData").u16string());
    globals.emplace();
    // Where the learned words are saved.
    std::filesystem::create_directories(userCandidatesPath().parent_path());
    g().typingState = 1;
    PhoneticSessionLinks& links = engine().links;
    links.startSearch = [this] {
      ++searches;
      // The engine keeps no reference to its searcher; the search itself
      // is handed over to the GUI thread, which runs it when the engine
      // serves the hand-overs.
      if (search) application.postHandOver([this] { search(); });
    };
    links.startPlacement = [this] { ++placements; };
    links.isSuggestionsShown = [this] { return windowShown; };
    links.selectSuggestion = [this](std::int32_t row) { selections.push_back(row); };
    links.suggestionRowChanged = [this](std::int32_t row) { rowsLeft.push_back(row); };
    links.hideSuggestions = [this] { ++hides; };
    installKeyboardHook();
  }

  ~SessionFixture() override { hookHandled = 0; }

  GlobalObjects& g() { return *globals; }
  PhoneticEngine& engine() { return globals->phoneticEngine; }
  platform::SimulatedKeyboard& keyboard() { return desktop.keyboard(); }
  const std::u16string& text() { return desktop.application().text(); }

  // A search that offers `rows` for every word, the first selected, nothing
  // picked automatically.
  void offerRows(std::vector<std::string> rows) {
    search = [this, rows] {
      engine().candidates = rows;
      engine().selectedRow = 0;
      engine().autoPicked = false;
    };
  }

  // Taps one key, Shift held around it when `shift` is set.
  bool tap(std::uint32_t vk, bool shift = false) {
    if (shift) keyboard().press(vk::kLShift);
    const bool passed = keyboard().tap(vk);
    if (shift) keyboard().release(vk::kLShift);
    return passed;
  }

  // Types ASCII letters, digits, space and the punctuation of the US layout
  // as physical keys.
  void type(std::string_view keys) {
    for (const char c : keys) {
      const auto [key, shift] = keyFor(c);
      tap(key, shift);
    }
  }

  // With the right Alt key held (AltGr in Bangla mode).
  bool tapWithAltGr(std::uint32_t vk, bool shift = false) {
    keyboard().press(vk::kRMenu);
    const bool passed = tap(vk, shift);
    keyboard().release(vk::kRMenu);
    return passed;
  }

  static std::pair<std::uint32_t, bool> keyFor(char c) {
    if (const std::optional<platform::UsKey> key = platform::usKeyTyping(c)) return {key->vk, key->shift};
    ADD_FAILURE() << "no key for '" << c << "'";
    return {0, false};
  }

  platform::SimulatedDesktop desktop;
  toolkit::Application application;
  std::optional<GlobalObjects> globals;

  std::function<void()> search;  // the body of each search, when set
  bool windowShown = true;
  int searches = 0;
  int placements = 0;
  int hides = 0;
  std::vector<std::int32_t> selections;
  std::vector<std::int32_t> rowsLeft;
};

}  // namespace sulip::test

#pragma once
// The phonetic layout as the program runs it: a simulated desktop, the
// global objects with their own links (real search and placement workers),
// a suggestion window, the keyboard hook installed and Bangla typing on.
// The word data (dictionary, decoder model) is whatever the test loads.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <marisa.h>

#include "SessionFixture.h"  // u8str
#include "platform/UsKeyboard.h"
#include "platform/VirtualKeys.h"
#include "core/GlobalObjects.h"
#include "core/Keyboardhook.h"
#include "core/base/TextConversions.h"
#include "decoder/PhoneticDecoder.h"
#include "dictionaries/UserCandidates.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"
#include "ui/SuggestionPlacement.h"
#include "ui/TwndSuggest.h"

namespace sulip::test {

class LiveSession : public ::testing::Test {
 protected:
  LiveSession() {
    desktop.environment().set(u"ProgramData", programData().u16string());
    globals.emplace();
    std::filesystem::create_directories(userCandidatesPath().parent_path());
    g().typingState = 1;
    window.emplace();
    _wndSuggest = &*window;
    installKeyboardHook();
  }

  ~LiveSession() override {
    // Workers still running end before the window and the global objects go.
    application.shutdownThreads(toolkit::Application::kShutdownWait);
    _wndSuggest = nullptr;
    hookHandled = 0;
    phoneticDecoder.clearModel();
  }

  std::filesystem::path programData() { return desktop.registry().folder() / "ProgramData"; }
  std::filesystem::path dataRoot() { return programData() / "Sulip"; }

  GlobalObjects& g() { return *globals; }
  PhoneticEngine& engine() { return globals->phoneticEngine; }
  const std::u16string& text() { return desktop.application().text(); }

  // A dictionary of exactly these words.
  void useDictionary(const std::vector<std::string>& words) {
    marisa::Keyset keys;
    for (const std::string& word : words) keys.push_back(word.c_str(), word.size());
    g().dictionaryTrie.build(keys);
  }

  // Searches `word` as the engine does after its key: the word, its
  // transliteration and what stands for it are those of the update.
  std::vector<std::string> search(const std::string& word) {
    engine().latinWord = word;
    engine().wordBangla = engine().transliterate(word);
    engine().output = engine().wordBangla;
    engine().searchSuggestions();
    return engine().candidates;
  }

  // The window's rows as UTF-8.
  std::vector<std::string> shownRows() const {
    std::vector<std::string> rows;
    for (std::int32_t i = 0; i < window->rowCount(); ++i) rows.push_back(toUtf8(window->cell(i)));
    return rows;
  }

  // Types ASCII letters, digits, Space and the punctuation of the US layout
  // as physical keys.
  void type(std::string_view keys) {
    for (const char c : keys) {
      const std::optional<platform::UsKey> key = platform::usKeyTyping(c);
      if (!key) {
        ADD_FAILURE() << "no key for '" << c << "'";
        continue;
      }
      if (key->shift) desktop.keyboard().press(vk::kLShift);
      desktop.keyboard().tap(key->vk);
      if (key->shift) desktop.keyboard().release(vk::kLShift);
    }
  }

  // Handles the GUI thread's messages until `count` more placements have
  // been handled than `since`; placements finish on their own threads.
  void awaitPlacements(std::uint64_t since, std::uint64_t count) {
    while (suggestionPlacementsHandled() < since + count) {
      application.waitMessage();
      application.processMessages();
    }
  }

  platform::SimulatedDesktop desktop;
  toolkit::Application application;
  std::optional<GlobalObjects> globals;
  std::optional<TwndSuggest> window;
};

}  // namespace sulip::test

#pragma once
// A simulated desktop, fresh global objects and the suggestion window they
// show, with the phonetic typing on and the classic or the modern bar.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/GlobalObjects.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"
#include "ui/TwndSuggest.h"

namespace sulip {

class SuggestionWindowFixture : public ::testing::Test {
 protected:
  // `withApplication`: a message queue for the tests that run the window's
  // posted messages and timers.
  SuggestionWindowFixture(bool modern, bool withApplication) {
    desktop.environment().set(u"ProgramData", (desktop.registry().folder() / "ProgramData").u16string());
    if (withApplication) app.emplace();
    g.emplace();
    g->settings.rebootSuggestionUI = modern;
    g->typingState = 1;
    g->currentLayoutName = u"Probhat";
    window.emplace();
    _wndSuggest = &*window;
  }
  ~SuggestionWindowFixture() override { _wndSuggest = nullptr; }

  void fill(const std::vector<std::string>& rows) {
    window->clearSuggestions();
    for (const auto& row : rows) window->addSuggestion(row);
  }
  std::vector<std::u16string> rows() const {
    std::vector<std::u16string> out;
    for (std::int32_t i = 0; i < window->rowCount(); ++i) out.push_back(window->cell(i));
    return out;
  }
  // The word as it stands in the application, with the window knowing it.
  void typed(const std::u16string& word) {
    desktop.application().setText(word);
    window->dataInput->setCaption(word);
    window->typedWord = word;
  }

  platform::SimulatedDesktop desktop;
  std::optional<toolkit::Application> app;
  std::optional<GlobalObjects> g;
  std::optional<TwndSuggest> window;
};

}  // namespace sulip

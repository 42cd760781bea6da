#pragma once
// A simulated desktop with fresh global objects, the keyboard hook installed
// and Bangla typing on with a fixed layout: keys pressed here reach the real
// fixed-layout processor, and the focused application shows what it typed.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/GlobalObjects.h"
#include "core/Keyboardhook.h"
#include "core/base/TextConversions.h"
#include "platform/UsKeyboard.h"
#include "platform/VirtualKeys.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "ui/TwndSuggest.h"

namespace sulip::testing {

namespace fs = std::filesystem;

// One key of a test layout: its name, outputs and class.
struct TestKey {
  std::u16string name;
  std::u16string normal;
  std::u16string keyClass = {};
  std::u16string shifted = {};
};

// The key of the US keyboard that types an ASCII character, Backspace for
// '\b' and Return for '\r'.
inline platform::UsKey usKey(char c) {
  if (c == '\b') return {vk::kBack, false};
  if (c == '\r') return {vk::kReturn, false};
  return platform::usKeyTyping(c).value();
}

class FixedLayoutFixture : public ::testing::Test {
 protected:
  FixedLayoutFixture() {
    desktop.environment().set(u"ProgramData", (desktop.registry().folder() / "ProgramData").u16string());
    g.emplace();
    g->typingState = 1;
    g->currentLayoutName = u"Test";
    installKeyboardHook();
  }
  ~FixedLayoutFixture() override {
    _wndSuggest = nullptr;
    hookHandled = 0;
  }

  GlobalObjects& globalObjects() { return *g; }
  FixedLayoutProcessor& processor() { return g->fixedLayoutProcessor; }
  const std::u16string& text() { return desktop.application().text(); }

  // The processor as it starts.
  void freshProcessor() {
    FixedLayoutProcessor& p = processor();
    for (auto* text : {&p.typedHistory, &p.pendingText, &p.previousPendingText, &p.leftText, &p.currentWord,
                       &p.lastOutput}) {
      text->clear();
    }
    p.pendingActive = p.backspaceSeen = p.leftActive = p.holdExtended = false;
    p.holdCounter = p.selectedSuggestion = p.suggestionCount = 0;
  }

  // Replaces the current layout by these keys; classes are in force when
  // any key has one.
  void useKeys(std::initializer_list<TestKey> keys) {
    KeyboardLayoutModel layout;
    layout.name = u"Test";
    for (const auto& key : keys) {
      layout.mappings[key.name] = KeyOutputs{key.normal, key.shifted, {}, {}};
      if (!key.keyClass.empty()) {
        layout.keyClasses[0][key.name] = key.keyClass;
        layout.scriptClassesActive = true;
      }
    }
    layout.sequences.emplace();
    g->currentLayout = std::move(layout);
  }
  void useSequences(std::initializer_list<std::pair<std::u16string, std::u16string>> sequences) {
    TStrMap map;
    for (const auto& [from, to] : sequences) map.set(from, to);
    g->currentLayout.sequences = std::move(map);
  }

  // Taps the keys of an ASCII string: letters and digits by their own code,
  // '\b' Backspace, ' ' Space, '\r' Return, '<' '>' '^' 'v' the arrows.
  void tapKeys(std::string_view keys) {
    for (char c : keys) desktop.keyboard().tap(vkOf(c));
  }
  static std::uint32_t vkOf(char c) {
    switch (c) {
      case '\b': return vk::kBack;
      case ' ': return vk::kSpace;
      case '\r': return vk::kReturn;
      case '\t': return vk::kTab;
      case '<': return vk::kLeft;
      case '>': return vk::kRight;
      case '^': return vk::kUp;
      case 'v': return vk::kDown;
      default: return static_cast<std::uint32_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
  }

  // Types ASCII text as a US keyboard would: "Ab" is Shift+A, then B.
  void typeUs(std::string_view keys) {
    for (char c : keys) {
      const platform::UsKey key = usKey(c);
      if (key.shift) desktop.keyboard().press(vk::kShift);
      desktop.keyboard().tap(key.vk);
      if (key.shift) desktop.keyboard().release(vk::kShift);
    }
  }

  // Installs a copy of the repository's data file below the data root.
  fs::path install(const fs::path& repositoryFile, const fs::path& folder) {
    const fs::path target = fs::path(g->dataRoot) / folder / repositoryFile.filename();
    fs::create_directories(target.parent_path());
    fs::copy_file(fs::path(SULIP_SOURCE_DIR) / repositoryFile, target, fs::copy_options::overwrite_existing);
    return target;
  }

  // Fully loads a default layout, with the typing script in force or not.
  void useDefaultLayout(const std::string& fileName, bool withScript) {
    const LayoutScriptContext context = g->layoutContext();
    if (withScript) {
      const fs::path script = install("data/scripts/Traditional.sck", "Scripts");
      ASSERT_TRUE(g->layoutProcessor.parseScript(context, script.u16string(), true));
      g->currentScriptName = u"Traditional";
    } else {
      g->currentScriptName = u"Default";
    }
    const fs::path layout = install(fs::path("data/layouts") / fileName, "Keyboard Layouts");
    g->layoutProcessor.parseLayout(context, layout.u16string(), false);
    ASSERT_FALSE(g->currentLayout.mappings.empty()) << fileName;
    ASSERT_EQ(g->currentLayout.scriptClassesActive, withScript) << fileName;
    g->currentLayoutName = g->currentLayout.name;
  }

  platform::SimulatedDesktop desktop;
  std::optional<GlobalObjects> g;
};

}  // namespace sulip::testing

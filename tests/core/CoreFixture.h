#pragma once
// A simulated desktop with a fresh set of global objects, the keyboard hook
// installed and recording fakes in place of the engines, the processors and
// the floating bar.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/GlobalObjects.h"
#include "core/Keyboardhook.h"
#include "core/base/TextConversions.h"
#include "platform/VirtualKeys.h"
#include "platform/simulated/SimulatedDesktop.h"

namespace sulip::testing {

class CoreFixture : public ::testing::Test {
 protected:
  CoreFixture() {
    desktop.environment().set(u"ProgramData", (desktop.registry().folder() / "ProgramData").u16string());
    globals.emplace();
    auto& t = globals->targets;
    t.phoneticKeyDown = [this](std::int32_t vk, std::uint8_t* handled) {
      record("phoneticKeyDown", vk);
      if (onPhoneticKeyDown) onPhoneticKeyDown(vk);
      *handled = takenKeys.contains(vk) ? 1 : 0;
    };
    t.phoneticKeyUp = [this](std::int32_t vk, std::uint8_t* handled) {
      record("phoneticKeyUp", vk, *handled);
      *handled = 0;
    };
    t.resetSession = [this] { log.push_back("resetSession"); };
    t.fixedKey = [this](std::int32_t vk, std::uint8_t* handled) {
      record("fixedKey", vk);
      *handled = takenKeys.contains(vk) ? 1 : 0;
    };
    t.startFixedPrediction = [this](std::int32_t vk, std::uint8_t handled) {
      record("startFixedPrediction", vk, handled);
    };
    t.resetFixedState = [this] { log.push_back("resetState"); };
    // As the floating bar does it.
    t.switchLanguage = [this](bool toggle) {
      log.push_back(toggle ? "switchLanguage" : "switchLanguage(false)");
      globals->typingState = globals->typingState == 0 ? 1 : 0;
    };
    t.showLayoutName = [this](std::u16string_view caption) { log.push_back("caption " + toUtf8(caption)); };
    // As a successful full load does it.
    t.selectLayout = [this](const std::u16string& name) {
      log.push_back("selectLayout " + toUtf8(name));
      if (layoutLoads) globals->currentLayoutName = name;
      return layoutLoads;
    };
    t.selectTypingEncoding = [this](const std::u16string& name) {
      log.push_back("selectTypingEncoding " + toUtf8(name));
      return installedEncodings.contains(name);
    };
    installKeyboardHook();
  }

  ~CoreFixture() override { hookHandled = 0; }

  void record(const std::string& operation, std::int32_t vk, std::optional<int> flag = std::nullopt) {
    std::string entry = operation + " " + std::to_string(vk);
    if (flag) entry += " flag " + std::to_string(*flag);
    log.push_back(entry);
  }

  platform::SimulatedKeyboard& keyboard() { return desktop.keyboard(); }
  GlobalObjects& g() { return *globals; }

  // The messages and keys that reached the focused application.
  std::vector<std::pair<std::uintptr_t, std::uint32_t>> received() {
    std::vector<std::pair<std::uintptr_t, std::uint32_t>> out;
    for (const auto& r : desktop.application().received()) out.emplace_back(r.message, r.event.vkCode);
    return out;
  }

  void useFixedLayout() { globals->currentLayoutName = u"Khoj"; }

  platform::SimulatedDesktop desktop;
  std::optional<GlobalObjects> globals;
  std::vector<std::string> log;
  std::set<std::int32_t> takenKeys;       // keys the fake engines take on key-down
  std::function<void(std::int32_t)> onPhoneticKeyDown;  // runs inside the fake's key-down
  bool layoutLoads = true;
  std::set<std::u16string> installedEncodings = {u"Sulip"};
};

}  // namespace sulip::testing

// The floor of core/ on its own: the key dispatch and the key sender's AltGr
// flag read what their owner points them at, with no global objects.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/KeyEvent.h"
#include "core/base/KeySender.h"

namespace sulip {
namespace {

TEST(CoreBase, KeyEventAsksItsRouteAfreshForEveryEvent) {
  std::vector<std::string> log;
  HookTargets targets;
  targets.phoneticKeyDown = [&](std::int32_t vk, std::uint8_t* handled) {
    log.push_back("phonetic " + std::to_string(vk));
    *handled = 1;
  };
  targets.fixedKey = [&](std::int32_t vk, std::uint8_t*) { log.push_back("fixed " + std::to_string(vk)); };
  bool phonetic = true;
  const KeyEvent dispatch{[&]() -> KeyEvent::Route { return {.targets = targets, .phoneticInForce = phonetic}; }};

  std::uint8_t handled = 0;
  dispatch.phoneticKeyDown('A', &handled);
  EXPECT_EQ(handled, 1);
  phonetic = false;
  handled = 0;
  dispatch.phoneticKeyDown('B', &handled);  // a fixed layout is in force now
  EXPECT_EQ(handled, 0);
  dispatch.fixedKeyDown('C', &handled);
  dispatch.fixedKeyUp('C', 0);  // no prediction bound: nothing is called
  EXPECT_EQ(log, (std::vector<std::string>{"phonetic 65", "fixed 67"}));
}

TEST(CoreBase, TheKeySenderReadsTheAltGrFlagItIsPointedAt) {
  std::uint8_t flag = 1;
  const std::uint8_t* before = readAltGrFrom(&flag);
  EXPECT_TRUE(isAltGrDown());
  flag = 0;
  EXPECT_FALSE(isAltGrDown());
  EXPECT_EQ(readAltGrFrom(nullptr), &flag);
  EXPECT_FALSE(isAltGrDown()) << "no flag reads as not held";
  readAltGrFrom(before);
}

}  // namespace
}  // namespace sulip

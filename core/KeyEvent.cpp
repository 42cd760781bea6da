/*
 * Forwards the hook's key events to the typing engines' entry points in the global targets. Each
 * entry point is skipped when unset, and the phonetic ones act only while the phonetic layout is
 * current.
 */
#include "core/KeyEvent.h"

#include "core/GlobalObjects.h"

namespace sulip {

namespace {

bool phoneticLayoutInForce(const GlobalObjects& g) { return g.currentLayoutName == kPhoneticLayoutName; }

}  // namespace

void KeyEvent::phoneticKeyDown(std::int32_t vk, std::uint8_t* handled) const {
  GlobalObjects& g = globals();
  if (phoneticLayoutInForce(g) && g.targets.phoneticKeyDown) g.targets.phoneticKeyDown(vk, handled);
}

void KeyEvent::phoneticKeyUp(std::int32_t vk, std::uint8_t handled) const {
  GlobalObjects& g = globals();
  if (phoneticLayoutInForce(g) && g.targets.phoneticKeyUp) {
    // The engine gets a pointer to a local copy, so whatever it writes there never reaches the
    // caller's flag.
    std::uint8_t copy = handled;
    g.targets.phoneticKeyUp(vk, &copy);
  }
}

void KeyEvent::fixedKeyDown(std::int32_t vk, std::uint8_t* handled) const {
  GlobalObjects& g = globals();
  if (g.targets.fixedKey) g.targets.fixedKey(vk, handled);
}

void KeyEvent::fixedKeyUp(std::int32_t vk, std::uint8_t handled) const {
  GlobalObjects& g = globals();
  if (g.targets.startFixedPrediction) g.targets.startFixedPrediction(vk, handled);
}

}  // namespace sulip

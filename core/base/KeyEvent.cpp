/*
 * Forwards each hook key event to the engine operation it belongs to, asking the route afresh per
 * event; an unbound operation is skipped and the flag is left as it was.
 */
#include "core/base/KeyEvent.h"

namespace sulip {

void KeyEvent::phoneticKeyDown(std::int32_t vk, std::uint8_t* handled) const {
  const Route r = route_();
  if (r.phoneticInForce && r.targets.phoneticKeyDown) r.targets.phoneticKeyDown(vk, handled);
}

void KeyEvent::phoneticKeyUp(std::int32_t vk, std::uint8_t handled) const {
  const Route r = route_();
  if (r.phoneticInForce && r.targets.phoneticKeyUp) {
    // The engine writes into this local copy, so whatever it sets is thrown away and the hook's
    // own flag is never changed by a key-up.
    std::uint8_t copy = handled;
    r.targets.phoneticKeyUp(vk, &copy);
  }
}

void KeyEvent::fixedKeyDown(std::int32_t vk, std::uint8_t* handled) const {
  const Route r = route_();
  if (r.targets.fixedKey) r.targets.fixedKey(vk, handled);
}

void KeyEvent::fixedKeyUp(std::int32_t vk, std::uint8_t handled) const {
  const Route r = route_();
  if (r.targets.startFixedPrediction) r.targets.startFixedPrediction(vk, handled);
}

}  // namespace sulip

#pragma once
// The seam between the keyboard hook and the two typing engines: while
// Bangla typing is on, the hook hands each key event that reaches its
// dispatch to one of these, by direction and by whether the phonetic layout
// is in force.
//
// A key-down passes the engine a pointer to the hook's swallow flag, so the
// engine decides whether the key is swallowed; a key-up passes only the
// flag's value, so no key-up is ever swallowed on an engine's account.

#include <cstdint>
#include <functional>
#include <utility>

#include "core/base/HookTargets.h"

namespace sulip {

class KeyEvent {
 public:
  // Where a key event goes: the operations of the engines, and whether the
  // phonetic layout is in force.
  struct Route {
    const HookTargets& targets;
    bool phoneticInForce = false;
  };

  // `route` is asked afresh for every event: the hook's owner decides which
  // engines are current.
  explicit KeyEvent(std::function<Route()> route) : route_(std::move(route)) {}

  // To the phonetic engine, only while the phonetic layout is in force
  // (otherwise nothing happens and the flag is left alone).
  void phoneticKeyDown(std::int32_t vk, std::uint8_t* handled) const;
  void phoneticKeyUp(std::int32_t vk, std::uint8_t handled) const;
  // To the fixed-layout processor, whatever layout is in force: the hook has
  // chosen.
  void fixedKeyDown(std::int32_t vk, std::uint8_t* handled) const;
  void fixedKeyUp(std::int32_t vk, std::uint8_t handled) const;

 private:
  std::function<Route()> route_;
};

}  // namespace sulip

#pragma once
// The operations of the typing engines, the layout and encoding processors
// and the floating bar that the keyboard hook and the key-event dispatch
// call.
//
// The global objects bind each one to their own objects (GlobalObjects.cpp)
// and the bar binds its own, so the engines need nothing of the hook to be
// called by it; a test puts recording fakes in their place. An empty
// operation is not called.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace sulip {

struct HookTargets {
  // A key-down: the engine writes 1 through `handled` when it takes the key,
  // 0 when the focused application is to receive it.
  using KeyDown = std::function<void(std::int32_t vk, std::uint8_t* handled)>;

  // The phonetic typing session. A key-up gets a pointer to a copy of the
  // flag, so it can never swallow the event.
  KeyDown phoneticKeyDown;
  std::function<void(std::int32_t vk, std::uint8_t* handledCopy)> phoneticKeyUp;
  // Starts a new word.
  std::function<void()> resetSession;

  // The fixed-layout processor.
  KeyDown fixedKey;
  std::function<void(std::int32_t vk, std::uint8_t handled)> startFixedPrediction;
  // Forgets the word being typed.
  std::function<void()> resetFixedState;

  // The floating bar: flips the typing language (toggle true), and puts a
  // layout's name on its layout button. The bar binds them when it is
  // made; they do nothing while there is no bar.
  std::function<void(bool toggle)> switchLanguage;
  std::function<void(std::u16string_view caption)> showLayoutName;

  // Fully loads a registered layout and makes it current (currentLayoutName
  // and the layout button follow a successful load); true when it is now in
  // force, std::out_of_range for an unregistered name. A failed load is told
  // from the message loop, after the hook has returned: the hook never waits
  // on a box.
  std::function<bool(const std::u16string& name)> selectLayout;
  // Loads a registered legacy typing encoding; true when it is now in force.
  std::function<bool(const std::u16string& name)> selectTypingEncoding;
};

}  // namespace sulip

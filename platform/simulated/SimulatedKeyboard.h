#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "platform/Keyboard.h"

namespace sulip::platform {

class Clock;
class SimulatedApplication;

// The keyboard of the simulated desktop: the test presses physical keys,
// the program injects; both travel through the hook chain and, when passed
// on, update the key state and reach the focused application.
//
// Everything runs on the calling thread, which stands for the GUI thread
// that installed the hooks.
class SimulatedKeyboard final : public Keyboard {
 public:
  SimulatedKeyboard(SimulatedApplication& application, const Clock& clock);

  std::int16_t keyState(std::uint32_t vk) const override;
  HookHandle installHook(KeyboardHookProc proc) override;
  bool removeHook(HookHandle hook) override;
  std::intptr_t callNextHook(HookHandle hook, int code, std::uintptr_t message,
                             const KeyboardEvent& event) override;
  unsigned sendInput(std::span<const KeyInput> inputs) override;
  std::uint16_t scanCodeOf(std::uint32_t vk) const override;

  // Test controls.

  // A physical key-down or key-up of `vk` (with its scan code and, for the
  // keys Windows flags so, the extended bit). The message is WM_SYSKEYDOWN /
  // WM_SYSKEYUP while Alt is held without Ctrl (or for an Alt key itself),
  // as Windows sends them. Returns true when the event was passed on.
  bool press(std::uint32_t vk);
  bool release(std::uint32_t vk);
  // press then release; true when the press was passed on.
  bool tap(std::uint32_t vk);
  // A physical event with a chosen message and record.
  bool deliver(std::uintptr_t message, const KeyboardEvent& event);

  // Sets the held and toggled bits directly, without an event (for a test's
  // starting state, such as CapsLock on). Setting a left or right Shift,
  // Ctrl or Alt key also updates the held bit of the generic code.
  void setKeyState(std::uint32_t vk, bool held, bool toggled);

  // The sendInput calls, the newest few thousand (BoundedHistory.h): their
  // records and the clock's time when each was made, so that the pauses
  // between calls show.
  struct SendInputCall {
    std::vector<KeyInput> inputs;
    std::uint64_t tick = 0;
  };
  const std::vector<SendInputCall>& sendInputCalls() const { return sendInputCalls_; }
  void clearSendInputCalls() { sendInputCalls_.clear(); }

  // Where injected events go. Immediately (the default): each record runs
  // through the hook chain before sendInput returns, as Wine does it.
  // Deferred: a hook's injections wait until the event it is handling has
  // reached the application, as Windows delivers them from the hook
  // thread's message loop; an injection outside a hook call is delivered
  // as sendInput ends. The environment variable SULIP_DEFERRED_INJECTION=1
  // starts every keyboard deferred, so that whole test suites run so.
  void setDeferredInjection(bool deferred) { deferred_ = deferred; }
  bool deferredInjection() const { return deferred_; }

  // While set, installHook fails.
  void failHookInstallation(bool fail) { failInstall_ = fail; }
  std::size_t hookCount() const { return hooks_.size(); }
  // How many hook-chain runs are in progress right now (more than one while
  // a hook is re-entered).
  int dispatchDepth() const { return depth_; }

 private:
  struct Hook {
    HookHandle handle;
    KeyboardHookProc proc;
  };

  bool dispatch(std::uintptr_t message, const KeyboardEvent& event);
  void deliverDeferred();
  std::uintptr_t messageFor(std::uint32_t vk, bool up) const;
  void updateState(std::uint32_t vk, bool extended, bool up);

  SimulatedApplication& application_;
  const Clock& clock_;
  std::vector<Hook> hooks_;  // newest first
  HookHandle nextHandle_ = 1;
  std::array<std::uint8_t, 256> state_{};  // GetKeyState's low byte per key
  std::vector<SendInputCall> sendInputCalls_;
  bool failInstall_ = false;
  int depth_ = 0;
  bool deferred_ = false;
  bool delivering_ = false;
  std::deque<std::pair<std::uintptr_t, KeyboardEvent>> deferredEvents_;
};

}  // namespace sulip::platform

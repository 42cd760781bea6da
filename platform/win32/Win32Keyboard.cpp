/*
 * Runs the program's keyboard hooks on the system's low-level keyboard hook and sends keys with
 * SendInput. A process-wide table guarded by one mutex maps each thread to its system hook and its
 * program hooks. lowLevelProc, the procedure the system calls, hands each event to the newest hook
 * of the calling thread. Each hook passes the event on through callNextHook to the next hook and
 * finally to CallNextHookEx. The first installHook on a thread sets the system hook, and the
 * removeHook that empties that thread's chain takes it down.
 */
#include "platform/win32/Win32Keyboard.h"

#include <windows.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace sulip::platform::win32 {

namespace {

// The equal sizes back the field-by-field copies in eventOf and recordOf.
static_assert(sizeof(KeyboardEvent) == sizeof(KBDLLHOOKSTRUCT), "KeyboardEvent mirrors KBDLLHOOKSTRUCT");

struct InstalledHook {
  HookHandle handle;
  // Shared so that a procedure running outside the lock stays alive even if removeHook erases its
  // entry meanwhile.
  std::shared_ptr<KeyboardHookProc> proc;
};

// The hooks of one thread, newest first, in front of its system hook.
struct ThreadChain {
  HHOOK system = nullptr;
  std::vector<InstalledHook> hooks;
};

// The hook chains are the process's, as the system's hook chain is.
struct Chains {
  std::mutex mutex;
  std::map<DWORD, ThreadChain> byThread;
  // Handles count up from 1 across all threads, so 0 never names a hook and installHook can return
  // it on failure.
  HookHandle lastHandle = 0;
};

Chains& chains() {
  static Chains instance;
  return instance;
}

KeyboardEvent eventOf(const KBDLLHOOKSTRUCT& record) {
  return {record.vkCode, record.scanCode, record.flags, record.time, record.dwExtraInfo};
}

KBDLLHOOKSTRUCT recordOf(const KeyboardEvent& event) {
  KBDLLHOOKSTRUCT record{};
  record.vkCode = event.vkCode;
  record.scanCode = event.scanCode;
  record.flags = event.flags;
  record.time = event.time;
  record.dwExtraInfo = static_cast<ULONG_PTR>(event.extraInfo);
  return record;
}

// The first program hook of this thread's chain, or the system's next hook
// when the program has none left. The procedure runs outside the lock: a
// hook that injects keys is re-entered.
LRESULT CALLBACK lowLevelProc(int code, WPARAM message, LPARAM data) {
  std::shared_ptr<KeyboardHookProc> first;
  {
    Chains& all = chains();
    std::lock_guard lock(all.mutex);
    const auto chain = all.byThread.find(GetCurrentThreadId());
    // Only HC_ACTION events go to the program's hooks; other codes, and threads without program
    // hooks, go straight to the system's next hook.
    if (code == HC_ACTION && chain != all.byThread.end() && !chain->second.hooks.empty()) {
      first = chain->second.hooks.front().proc;
    }
  }
  if (!first) return CallNextHookEx(nullptr, code, message, data);
  return (*first)(code, message, eventOf(*reinterpret_cast<const KBDLLHOOKSTRUCT*>(data)));
}

}  // namespace

std::int16_t Win32Keyboard::keyState(std::uint32_t vk) const {
  const auto key = static_cast<int>(vk);
  std::int16_t state = 0;
  // The high bit of GetAsyncKeyState means held now; the low bit of GetKeyState is the toggle
  // state.
  if ((GetAsyncKeyState(key) & 0x8000) != 0) state |= kKeyHeld;
  if ((GetKeyState(key) & 0x0001) != 0) state |= kKeyToggled;
  return state;
}

HookHandle Win32Keyboard::installHook(KeyboardHookProc proc) {
  Chains& all = chains();
  std::lock_guard lock(all.mutex);
  // operator[] creates the thread's entry, which is erased again if SetWindowsHookExW fails, so
  // every entry left in the table has a system hook.
  ThreadChain& chain = all.byThread[GetCurrentThreadId()];
  if (chain.system == nullptr) {
    chain.system = SetWindowsHookExW(WH_KEYBOARD_LL, lowLevelProc, GetModuleHandleW(nullptr), 0);
    if (chain.system == nullptr) {
      all.byThread.erase(GetCurrentThreadId());
      return 0;
    }
  }
  const HookHandle handle = ++all.lastHandle;
  // Inserting at the front makes the newest hook the first one lowLevelProc calls.
  chain.hooks.insert(chain.hooks.begin(), {handle, std::make_shared<KeyboardHookProc>(std::move(proc))});
  return handle;
}

bool Win32Keyboard::removeHook(HookHandle hook) {
  Chains& all = chains();
  std::lock_guard lock(all.mutex);
  // Searches every thread's chain, so a hook may be removed from any thread; removing the last
  // hook of a chain unhooks that thread's system hook and erases its entry.
  for (auto chain = all.byThread.begin(); chain != all.byThread.end(); ++chain) {
    auto& hooks = chain->second.hooks;
    for (auto it = hooks.begin(); it != hooks.end(); ++it) {
      if (it->handle != hook) continue;
      hooks.erase(it);
      if (hooks.empty()) {
        UnhookWindowsHookEx(chain->second.system);
        all.byThread.erase(chain);
      }
      return true;
    }
  }
  return false;
}

std::intptr_t Win32Keyboard::callNextHook(HookHandle hook, int code, std::uintptr_t message,
                                          const KeyboardEvent& event) {
  std::shared_ptr<KeyboardHookProc> next;
  HHOOK system = nullptr;
  {
    Chains& all = chains();
    std::lock_guard lock(all.mutex);
    for (const auto& [thread, chain] : all.byThread) {
      for (std::size_t i = 0; i < chain.hooks.size(); ++i) {
        // Example: with hooks 3, 2, 1 newest first, callNextHook(3) runs hook 2, while
        // callNextHook(1) leaves next empty and passes the event to CallNextHookEx. An unknown
        // handle leaves system null.
        if (chain.hooks[i].handle != hook) continue;
        system = chain.system;
        if (i + 1 < chain.hooks.size()) next = chain.hooks[i + 1].proc;
      }
    }
  }
  if (next) return (*next)(code, message, event);
  // The event is turned back into a system record on this frame, which lives for the length of the
  // call.
  KBDLLHOOKSTRUCT record = recordOf(event);
  return CallNextHookEx(system, code, static_cast<WPARAM>(message), reinterpret_cast<LPARAM>(&record));
}

unsigned Win32Keyboard::sendInput(std::span<const KeyInput> inputs) {
  // Returns the number of events SendInput inserted; an empty span returns 0 without calling it.
  if (inputs.empty()) return 0;
  std::vector<INPUT> records(inputs.size());
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    records[i].type = INPUT_KEYBOARD;
    records[i].ki.wVk = inputs[i].vk;
    records[i].ki.wScan = inputs[i].scan;
    records[i].ki.dwFlags = inputs[i].flags;
    records[i].ki.time = inputs[i].time;
    records[i].ki.dwExtraInfo = static_cast<ULONG_PTR>(inputs[i].extraInfo);
  }
  return SendInput(static_cast<UINT>(records.size()), records.data(), sizeof(INPUT));
}

std::uint16_t Win32Keyboard::scanCodeOf(std::uint32_t vk) const {
  // MapVirtualKeyW gives 0 for a key with no scan code.
  return static_cast<std::uint16_t>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
}

}  // namespace sulip::platform::win32

#pragma once
// Virtual-key codes and keyboard message values, with the numbers Windows
// gives them. They live in a namespace of their own, under names that differ
// from the Windows macros, so that a Win32 backend can include <windows.h>
// beside them.

#include <cstdint>

namespace sulip::vk {

inline constexpr std::uint32_t kBack = 0x08;
inline constexpr std::uint32_t kTab = 0x09;
inline constexpr std::uint32_t kReturn = 0x0D;
inline constexpr std::uint32_t kShift = 0x10;
inline constexpr std::uint32_t kControl = 0x11;
inline constexpr std::uint32_t kMenu = 0x12;
inline constexpr std::uint32_t kPause = 0x13;
inline constexpr std::uint32_t kCapital = 0x14;
inline constexpr std::uint32_t kEscape = 0x1B;
inline constexpr std::uint32_t kSpace = 0x20;
inline constexpr std::uint32_t kPrior = 0x21;
inline constexpr std::uint32_t kNext = 0x22;
inline constexpr std::uint32_t kEnd = 0x23;
inline constexpr std::uint32_t kHome = 0x24;
inline constexpr std::uint32_t kLeft = 0x25;
inline constexpr std::uint32_t kUp = 0x26;
inline constexpr std::uint32_t kRight = 0x27;
inline constexpr std::uint32_t kDown = 0x28;
inline constexpr std::uint32_t kInsert = 0x2D;
inline constexpr std::uint32_t kDelete = 0x2E;
// '0'..'9' are 0x30..0x39 and 'A'..'Z' are 0x41..0x5A: the ASCII codes.
inline constexpr std::uint32_t k0 = 0x30;
inline constexpr std::uint32_t k9 = 0x39;
inline constexpr std::uint32_t kA = 0x41;
inline constexpr std::uint32_t kP = 0x50;
inline constexpr std::uint32_t kZ = 0x5A;
inline constexpr std::uint32_t kLWin = 0x5B;
inline constexpr std::uint32_t kRWin = 0x5C;
inline constexpr std::uint32_t kApps = 0x5D;
inline constexpr std::uint32_t kNumpad0 = 0x60;
inline constexpr std::uint32_t kNumpad9 = 0x69;
inline constexpr std::uint32_t kMultiply = 0x6A;
inline constexpr std::uint32_t kAdd = 0x6B;
inline constexpr std::uint32_t kSeparator = 0x6C;
inline constexpr std::uint32_t kSubtract = 0x6D;
inline constexpr std::uint32_t kDecimal = 0x6E;
inline constexpr std::uint32_t kDivide = 0x6F;
inline constexpr std::uint32_t kF1 = 0x70;
inline constexpr std::uint32_t kF10 = 0x79;
inline constexpr std::uint32_t kF12 = 0x7B;
inline constexpr std::uint32_t kNumLock = 0x90;
inline constexpr std::uint32_t kScroll = 0x91;
inline constexpr std::uint32_t kLShift = 0xA0;
inline constexpr std::uint32_t kRShift = 0xA1;
inline constexpr std::uint32_t kLControl = 0xA2;
inline constexpr std::uint32_t kRControl = 0xA3;
inline constexpr std::uint32_t kLMenu = 0xA4;
inline constexpr std::uint32_t kRMenu = 0xA5;
inline constexpr std::uint32_t kOem1 = 0xBA;       // ;:
inline constexpr std::uint32_t kOemPlus = 0xBB;    // =+
inline constexpr std::uint32_t kOemComma = 0xBC;   // ,<
inline constexpr std::uint32_t kOemMinus = 0xBD;   // -_
inline constexpr std::uint32_t kOemPeriod = 0xBE;  // .>
inline constexpr std::uint32_t kOem2 = 0xBF;       // /?
inline constexpr std::uint32_t kOem3 = 0xC0;       // `~
inline constexpr std::uint32_t kOem4 = 0xDB;       // [{
inline constexpr std::uint32_t kOem5 = 0xDC;       // \|
inline constexpr std::uint32_t kOem6 = 0xDD;       // ]}
inline constexpr std::uint32_t kOem7 = 0xDE;       // '"
inline constexpr std::uint32_t kOem102 = 0xE2;
// Carries one UTF-16 unit of a KEYEVENTF_UNICODE event through the hook.
inline constexpr std::uint32_t kPacket = 0xE7;
// A key that does nothing anywhere; typed after each injected Backspace.
inline constexpr std::uint32_t kNoname = 0xFC;

}  // namespace sulip::vk

namespace sulip::platform {

// Window messages of a low-level keyboard hook call (its wParam).
inline constexpr std::uintptr_t kWmKeyDown = 0x0100;
inline constexpr std::uintptr_t kWmKeyUp = 0x0101;
inline constexpr std::uintptr_t kWmSysKeyDown = 0x0104;
inline constexpr std::uintptr_t kWmSysKeyUp = 0x0105;

inline constexpr bool isKeyDownMessage(std::uintptr_t message) {
  return message == kWmKeyDown || message == kWmSysKeyDown;
}
inline constexpr bool isKeyUpMessage(std::uintptr_t message) {
  return message == kWmKeyUp || message == kWmSysKeyUp;
}

}  // namespace sulip::platform

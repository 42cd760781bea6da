#pragma once
// Qt's key events as the Windows virtual keys the keyboard hook expects.

#include <Qt>

#include <cstdint>

class QKeyEvent;

namespace sulip::toolkit::qt {

// The virtual-key code of a Qt key, or 0 for a key Windows has no code for.
// `keypad` marks a key of the numeric keypad; `nativeKeySym` (the X11
// keysym Qt reports, 0 when unknown) tells the right-hand Shift, Ctrl and
// Alt from the left-hand ones, which Qt reports under one key. A shifted
// symbol maps to the key that types it (Qt::Key_Exclam to '1'), as Windows
// reports the key and not the character.
std::uint32_t virtualKeyOf(int qtKey, bool keypad, std::uint32_t nativeKeySym = 0);
std::uint32_t virtualKeyOf(const QKeyEvent& event);

}  // namespace sulip::toolkit::qt

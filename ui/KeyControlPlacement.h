#pragma once
// Where the five legend texts of a keyboard-picture key stand: the outputs
// of the four shift states in the corners, one text in the centre, the way a
// printed keyboard legend shows them.

#include <array>
#include <cstdint>

namespace sulip {

// The five texts, in the order the key creates and places them.
enum class KeyLegend : std::size_t {
  shift,        // top-left
  shiftAltGr,   // top-right
  base,         // centre
  normal,       // bottom-left
  altGr,        // bottom-right
};
inline constexpr std::size_t kKeyLegendCount = 5;

struct LegendSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

struct LegendPlace {
  std::int32_t left = 0;
  std::int32_t top = 0;
  friend constexpr bool operator==(const LegendPlace&, const LegendPlace&) = default;
};

// The left and top of each text on a key of `keyWidth` by `keyHeight`
// pixels, the corner texts `margin` pixels from the two nearest edges. The
// centre text is centred with truncating division, so an odd free pixel
// lies right of or below it, and a text larger than the key overhangs both
// sides (more to the right and bottom) rather than being clipped to one.
LegendPlace placeLegend(KeyLegend legend, LegendSize size, std::int32_t keyWidth, std::int32_t keyHeight,
                        std::int32_t margin);

}  // namespace sulip

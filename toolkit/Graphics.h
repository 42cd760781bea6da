#pragma once
// Plain values the controls are described with: colours, points,
// rectangles and margins, in the class library's sense.

#include <cstdint>

namespace sulip::toolkit {

// A colour as the class library's TColor: 0x00BBGGRR for an RGB colour;
// values with the high byte 0xFF name a system colour, clNone and
// clDefault are the two special values.
struct Color {
  std::uint32_t value = 0;

  static constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return Color{static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
                 (static_cast<std::uint32_t>(b) << 16)};
  }
  constexpr bool isSystem() const { return (value & 0xFF000000u) == 0xFF000000u && !isNone() && !isDefault(); }
  constexpr bool isNone() const { return value == 0x1FFFFFFFu; }
  constexpr bool isDefault() const { return value == 0x20000000u; }
  constexpr std::uint8_t red() const { return static_cast<std::uint8_t>(value & 0xFF); }
  constexpr std::uint8_t green() const { return static_cast<std::uint8_t>((value >> 8) & 0xFF); }
  constexpr std::uint8_t blue() const { return static_cast<std::uint8_t>((value >> 16) & 0xFF); }

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

namespace colors {
inline constexpr Color kNone{0x1FFFFFFFu};
inline constexpr Color kDefault{0x20000000u};
inline constexpr Color kBlack = Color::rgb(0, 0, 0);
inline constexpr Color kWhite = Color::rgb(255, 255, 255);
// System colours (COLOR_* | 0xFF000000); the drawing side resolves them.
inline constexpr Color kWindow{0xFF000005u};
inline constexpr Color kWindowText{0xFF000008u};
inline constexpr Color kBtnFace{0xFF00000Fu};
inline constexpr Color kHighlight{0xFF00000Du};
inline constexpr Color kHighlightText{0xFF00000Eu};
inline constexpr Color kBtnText{0xFF000012u};
inline constexpr Color kGrayText{0xFF000011u};
}  // namespace colors

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend constexpr bool operator==(const Point&, const Point&) = default;
};

// A rectangle by its edges (TRect); right and bottom are exclusive.
struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  constexpr std::int32_t width() const { return right - left; }
  constexpr std::int32_t height() const { return bottom - top; }
  constexpr bool empty() const { return right <= left || bottom <= top; }
  constexpr bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// A control's place: left and top relative to its parent (a form's to the
// screen), and its size.
struct Bounds {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;

  constexpr Rect rect() const { return Rect{left, top, left + width, top + height}; }
  friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

struct Margins {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  friend constexpr bool operator==(const Margins&, const Margins&) = default;
};

enum class MouseButton { left, right, middle };

// The class library's TShiftState, as bits.
namespace shift {
inline constexpr unsigned kShift = 0x1;
inline constexpr unsigned kAlt = 0x2;
inline constexpr unsigned kCtrl = 0x4;
inline constexpr unsigned kLeft = 0x8;
inline constexpr unsigned kRight = 0x10;
inline constexpr unsigned kMiddle = 0x20;
inline constexpr unsigned kDouble = 0x40;
}  // namespace shift

}  // namespace sulip::toolkit

#pragma once
// The keys of the current-layout viewer's keyboard picture and the texts
// each one shows for a fixed layout.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "layouts/KeyboardLayoutModel.h"

namespace sulip {

// The Tag of a key that the viewer does not fill from the layout.
inline constexpr std::int32_t kUnfilledKeyTag = 999;

// One key of the picture. Sizes are in quarter key widths, so that the
// picture has the proportions of a real keyboard.
struct ViewerKey {
  std::u16string_view name;  // the layout files' key name
  std::u16string_view base;  // the centre text, never changed by the viewer
  std::int32_t tag = 0;      // kUnfilledKeyTag for a key without layout outputs
  std::int32_t row = 0;
  std::int32_t quarters = 4;  // the key's width
};

// The 55 keys, row by row from the left; every row but the last spans 60
// quarters.
extern const std::array<ViewerKey, 55> kViewerKeys;

// The four corner texts of one key.
struct KeyCornerTexts {
  std::u16string normal;      // bottom-left
  std::u16string shifted;     // top-left
  std::u16string altGr;       // bottom-right
  std::u16string shiftAltGr;  // top-right
  friend bool operator==(const KeyCornerTexts&, const KeyCornerTexts&) = default;
};

// ি ী ে ৈ: drawn before the consonant, so shown alone they would lean into
// the neighbouring corner text.
bool isPreBaseVowelSign(std::u16string_view text);

// The layout's four outputs for the key name, as the file gives them (four
// empty texts for a key it does not map). When any of them is a pre-base
// vowel sign, each of the four, empty ones included, gets one space on
// either side.
KeyCornerTexts viewerCornerTexts(const KeyboardLayoutModel& layout, std::u16string_view keyName);

}  // namespace sulip

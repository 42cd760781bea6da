#pragma once
// The colours of the program's ten visual styles, as numbers (0xRRGGBB),
// in the order the settings window lists them. Each drawing side converts
// them to its own colours; neither keeps a table of its own.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sulip::toolkit {

struct StylePalette {
  std::uint32_t window;  // form background
  std::uint32_t base;    // lists, edits
  std::uint32_t text;
  std::uint32_t button;
  std::uint32_t buttonText;
  std::uint32_t highlight;  // selection and accents
  std::uint32_t highlightedText;
  std::uint32_t border;
  std::uint32_t titleBar;  // caption panels, the suggestion list's title
  std::uint32_t titleText;
  bool dark;
};

struct NamedStylePalette {
  std::u16string_view name;
  StylePalette palette;
};

// The ten styles, in the settings window's order.
std::span<const NamedStylePalette> stylePalettes();
// Their names, in the same order.
const std::vector<std::u16string>& stylePaletteNames();

// The palette of a style by its exact name; null for any other name: the
// system style ("Windows") and a name no style has are drawn in the
// system's own colours.
const StylePalette* stylePaletteOf(std::u16string_view name);

}  // namespace sulip::toolkit

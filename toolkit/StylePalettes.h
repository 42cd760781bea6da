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

// A style's colours, in whatever colour type a drawing side uses.
template <typename Color>
struct StyleColorSet {
  Color window;  // form background
  Color base;    // lists, edits
  Color text;
  Color button;
  Color buttonText;
  Color highlight;  // selection and accents
  Color highlightedText;
  Color border;
  Color titleBar;  // caption panels, the suggestion list's title
  Color titleText;
  bool dark = false;

  // The same colours in another type, each converted by `convert`.
  template <typename Convert>
  auto converted(Convert convert) const -> StyleColorSet<decltype(convert(window))> {
    return {convert(window),          convert(base),   convert(text),     convert(button),
            convert(buttonText),      convert(highlight), convert(highlightedText),
            convert(border),          convert(titleBar), convert(titleText), dark};
  }
};

// As numbers, 0xRRGGBB.
using StylePalette = StyleColorSet<std::uint32_t>;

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

/*
 * Holds the program's fixed style palettes in one constant table and offers it three ways: as a
 * span in table order, as a list of names in the same order built on first use, and as a lookup by
 * exact name. The palette helper fills both the text and button-text slots from its single text
 * argument, so each table row gives nine colours and a dark flag. The table has static storage, so
 * the span and the pointers the lookup returns stay valid for the program's whole run.
 */
#include "toolkit/StylePalettes.h"

#include <algorithm>

namespace sulip::toolkit {

namespace {

// Button text is the style's text colour.
constexpr StylePalette palette(std::uint32_t window, std::uint32_t base, std::uint32_t text, std::uint32_t button,
                               std::uint32_t highlight, std::uint32_t highlightedText, std::uint32_t border,
                               std::uint32_t titleBar, std::uint32_t titleText, bool dark) {
  // Text is passed twice, as the fourth and fifth members, because StyleColorSet lists text,
  // button and then buttonText. So a style can never have a button text colour different from its
  // text colour.
  return StylePalette{window, base, text, button, text, highlight, highlightedText, border, titleBar, titleText, dark};
}

// The row order is the order that both stylePalettes() and stylePaletteNames() report. The lookup
// goes by name, so reordering rows changes only the listings.
constexpr NamedStylePalette kPalettes[] = {
    //                                           window    base      text      button    highlight sel.text  border    title     titleText
    {u"Sulip Classic Dark", palette(0x2B2B2B, 0x1E1E1E, 0xE6E6E6, 0x3A3A3A, 0x3571B0, 0xFFFFFF, 0x4A4A4A, 0x202020, 0xE6E6E6, true)},
    {u"Sulip Classic Light", palette(0xF0F0F0, 0xFFFFFF, 0x1A1A1A, 0xE1E1E1, 0x0A64C2, 0xFFFFFF, 0xADADAD, 0xDCDCDC, 0x1A1A1A, false)},
    {u"Sulip Dark", palette(0x1F2227, 0x16181C, 0xE8EAED, 0x2C3038, 0x356CB5, 0xFFFFFF, 0x3A3F48, 0x121417, 0xC9CDD3, true)},
    {u"Sulip Dark Blue", palette(0x14213D, 0x0E1830, 0xE5ECF6, 0x1D2F55, 0x3470CC, 0xFFFFFF, 0x2A3F6B, 0x0B1428, 0xBFD0EA, true)},
    {u"Sulip Iceberg", palette(0xE8F1F5, 0xF7FBFD, 0x15303D, 0xD3E4EC, 0x2A7597, 0xFFFFFF, 0xA9C6D3, 0xC9DDE6, 0x15303D, false)},
    {u"Sulip Light", palette(0xFAFAFA, 0xFFFFFF, 0x202124, 0xECEFF1, 0x1A73E8, 0xFFFFFF, 0xC8CCD0, 0xECEFF1, 0x3C4043, false)},
    {u"Sulip Light Blue", palette(0xDCECFB, 0xF2F8FE, 0x0F2A44, 0xC3DCF5, 0x2B6CB0, 0xFFFFFF, 0x93B9DE, 0xB5D3F1, 0x0F2A44, false)},
    {u"Sulip Oravel Dark", palette(0x2A211C, 0x1F1814, 0xF3E6DC, 0x3B2E26, 0xAD5421, 0xFFFFFF, 0x54433A, 0x1B1511, 0xE8CDB8, true)},
    {u"Sulip Oravel Light", palette(0xFBF3EC, 0xFFFAF6, 0x3A2416, 0xF2E1D2, 0xAE4F18, 0xFFFFFF, 0xDDBFA6, 0xEED6C2, 0x3A2416, false)},
    {u"Sulip Yellow", palette(0xFFF4B8, 0xFFFBE0, 0x2B2500, 0xFFE873, 0x8C6D00, 0xFFFFFF, 0xD9C24A, 0xFFE14D, 0x2B2500, false)},
};

}  // namespace

std::span<const NamedStylePalette> stylePalettes() { return kPalettes; }

const std::vector<std::u16string>& stylePaletteNames() {
  // This is built once, on the first call, by copying each row's name view into an owned string;
  // function-local static initialisation runs only once even with concurrent callers. Every later
  // call returns the same vector.
  static const std::vector<std::u16string> names = [] {
    std::vector<std::u16string> list;
    for (const NamedStylePalette& style : kPalettes) list.emplace_back(style.name);
    return list;
  }();
  return names;
}

const StylePalette* stylePaletteOf(std::u16string_view name) {
  // This is a linear search that compares UTF-16 units exactly, so a name that differs in case or
  // spacing finds nothing. If two rows shared a name, the first would win.
  const auto found = std::find_if(std::begin(kPalettes), std::end(kPalettes),
                                  [&](const NamedStylePalette& style) { return style.name == name; });
  // The pointer goes into the static table, so it never dangles.
  return found == std::end(kPalettes) ? nullptr : &found->palette;
}

}  // namespace sulip::toolkit

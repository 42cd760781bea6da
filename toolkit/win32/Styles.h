#pragma once
// The program's ten visual styles as GDI colours, the colour of a control
// in the style in force, and the interface font: the system's Bangla UI
// font, whose shaping (through Uniscribe) joins conjuncts and places the
// vowel signs.

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Control.h"
#include "toolkit/Font.h"
#include "toolkit/StylePalettes.h"
#include "toolkit/win32/Win32Api.h"

namespace sulip::toolkit::win32 {

using StyleColors = StyleColorSet<COLORREF>;

// The ten style names, in the order the settings window lists them.
const std::vector<std::u16string>& styleNames();

// The colours of the style in force; the system style ("Windows") takes
// the system's colours.
const StyleColors& activeColors();
// The colours of a named style (toolkit/StylePalettes.h) in GDI colours; the
// system style and an unknown name get the system's.
StyleColors colorsOf(std::u16string_view style);

// A toolkit colour in the style in force: system colours map onto the
// style's, clNone and clDefault onto `fallback`.
COLORREF resolve(Color color, COLORREF fallback);
// The background a control shows: its own colour, else its nearest
// parent's with a colour of its own, else the style's window colour.
COLORREF backgroundOf(const Control& control);  // on a button: its face
// The text colour of a control: its font's own colour, else the style's.
COLORREF textColorOf(const Control& control);

// Text that is shown but not available (a disabled entry or label): half
// way between the text and its background, readable in every style.
COLORREF fadedText(COLORREF text, COLORREF background);

// The face every window's text is drawn in: "Nirmala UI", else "Vrinda",
// else "Lohit Bengali" (the font a Wine prefix is given), else the
// system's message font.
const std::wstring& interfaceFace();

// Whether text is drawn smoothed: with the system's Bangla UI face, which
// is made for it; other Bangla faces (Lohit Bengali, as under Wine) have
// strokes so thin that smoothing greys them out on a light background.
bool smoothedText();

// A GDI font for a toolkit font at a DPI; cached for the process, so the
// caller never deletes it.
HFONT fontFor(const Font& font, UINT dpi);
// The same font for text without Bangla: in the system's message face
// where the interface face is no complete Latin face (Lohit Bengali, as
// under Wine, takes its Latin letters from a linked font but draws its own
// faint digits and a blank hyphen); else `font` itself.
HFONT latinFontOf(HFONT font);

// The DPI of a window (per-monitor where the system tells), else the
// system's.
UINT dpiOf(HWND window);

// Declares per-monitor (v2) DPI awareness for the process, where the
// system has it; call before the first window exists.
void declarePerMonitorDpiAwareness();

}  // namespace sulip::toolkit::win32

/*
 * Turns the toolkit's styles, colours and fonts into GDI colours and fonts. A named palette is
 * converted through hex; an unknown name gets the system colours, and activeColors keeps the
 * active style's set until the style manager's active name changes. resolve maps the toolkit's
 * system colours onto slots of that set, and backgroundOf walks a control and its parents. fontFor
 * creates each font once per name, size, DPI and style in a process-wide cache guarded by
 * fontMutex, and records for interface-face fonts a Latin twin that latinFontOf hands back. DPI
 * functions missing from older systems are looked up at run time with system-wide fallbacks.
 */
#include "toolkit/win32/Styles.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <tuple>

#include "toolkit/Controls.h"
#include "toolkit/StyleManager.h"
#include "toolkit/StylePalettes.h"

namespace sulip::toolkit::win32 {

namespace {

// COLORREF keeps red in its lowest byte, so 0xRRGGBB is split up: 0x336699 becomes RGB(0x33, 0x66,
// 0x99).
constexpr COLORREF hex(std::uint32_t value) { return RGB(value >> 16, (value >> 8) & 0xFF, value & 0xFF); }

StyleColors systemColors() {
  const auto sys = [](int index) { return GetSysColor(index); };
  // Initialisation is positional: each system colour lands in the field at the same place in
  // StyleColorSet, and the button face fills two of them.
  return StyleColors{sys(COLOR_BTNFACE),   sys(COLOR_WINDOW),    sys(COLOR_WINDOWTEXT), sys(COLOR_BTNFACE),
                     sys(COLOR_BTNTEXT),   sys(COLOR_HIGHLIGHT), sys(COLOR_HIGHLIGHTTEXT), sys(COLOR_BTNSHADOW),
                     sys(COLOR_ACTIVECAPTION), sys(COLOR_CAPTIONTEXT), false};
}

int CALLBACK noteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  // Returning 0 stops the enumeration at the first match; one match is enough.
  return 0;
}

bool faceInstalled(const wchar_t* face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  // At most LF_FACESIZE - 1 characters are copied into the zeroed structure, so the name stays
  // terminated.
  wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
  bool found = false;
  const HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(dc, &wanted, &noteFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, dc);
  return found;
}

}  // namespace

const std::vector<std::u16string>& styleNames() { return stylePaletteNames(); }

StyleColors colorsOf(std::u16string_view style) {
  const StylePalette* found = stylePaletteOf(style);
  if (found == nullptr) return systemColors();
  // The palette's 0xRRGGBB values become COLORREF through hex.
  return found->converted(hex);
}

const StyleColors& activeColors() {
  // Looked up once per style change, not once per paint.
  static std::u16string cachedName;
  static StyleColors cached = systemColors();
  static bool filled = false;
  const std::u16string& name = styleManager().activeStyleName();
  // The filled flag makes the first call compute the set whatever the active name is.
  if (!filled || name != cachedName) {
    cached = colorsOf(name);
    cachedName = name;
    filled = true;
  }
  return cached;
}

COLORREF resolve(Color color, COLORREF fallback) {
  if (color.isNone() || color.isDefault()) return fallback;
  if (color.isSystem()) {
    const StyleColors& c = activeColors();
    if (color == colors::kWindow) return c.base;
    if (color == colors::kWindowText) return c.text;
    // The button face maps onto the style's window colour, disabled text onto a faded text, and
    // any other system colour onto the text colour.
    if (color == colors::kBtnFace) return c.window;
    if (color == colors::kHighlight) return c.highlight;
    if (color == colors::kHighlightText) return c.highlightedText;
    if (color == colors::kBtnText) return c.buttonText;
    if (color == colors::kGrayText) return fadedText(c.text, c.window);
    return c.text;
  }
  // An ordinary colour keeps its own channels.
  return RGB(color.red(), color.green(), color.blue());
}

COLORREF backgroundOf(const Control& control) {
  for (const Control* c = &control; c != nullptr; c = c->parent()) {
    // What stands on a button stands on its face.
    if (const auto* button = dynamic_cast<const Button*>(c); button != nullptr && c != &control) {
      const Color face = button->colorOptions().normalColor;
      return face == colors::kBtnFace ? activeColors().button : resolve(face, activeColors().button);
    }
    // A colour of kBtnFace, none or default counts as no colour of its own, so the walk goes on to
    // the parent.
    if (c->color() != colors::kBtnFace && !c->color().isNone() && !c->color().isDefault()) {
      return resolve(c->color(), activeColors().window);
    }
  }
  return activeColors().window;
}

COLORREF textColorOf(const Control& control) {
  const Color own = control.font().color();
  // The font's default text colour is taken from the style directly.
  if (own == colors::kWindowText) return activeColors().text;
  return resolve(own, activeColors().text);
}

COLORREF fadedText(COLORREF text, COLORREF background) {
  // Each channel is averaged with integer division: black text on white gives 127, 127, 127.
  return RGB((GetRValue(text) + GetRValue(background)) / 2, (GetGValue(text) + GetGValue(background)) / 2,
             (GetBValue(text) + GetBValue(background)) / 2);
}

const std::wstring& interfaceFace() {
  // Computed once per process: the first installed candidate wins, else the message font's face.
  static const std::wstring face = [] {
    for (const wchar_t* candidate : {L"Nirmala UI", L"Vrinda", L"Lohit Bengali"}) {
      if (faceInstalled(candidate)) return std::wstring(candidate);
    }
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return std::wstring(metrics.lfMessageFont.lfFaceName);
  }();
  return face;
}

bool smoothedText() { return interfaceFace() == L"Nirmala UI"; }

namespace {

// Guards both latinTwins and fontFor's cache; fontFor and latinFontOf each lock it.
std::mutex fontMutex;
// Each interface-face font and its Latin twin.
std::map<HFONT, HFONT> latinTwins;

std::wstring messageFace() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  return std::wstring(metrics.lfMessageFont.lfFaceName);
}

// The face for text without Bangla: the interface face where it is a
// complete UI face, else the system's message face.
const std::wstring& latinFace() {
  static const std::wstring face = [] {
    const std::wstring message = messageFace();
    // When the interface face is Nirmala UI, or no message face is reported, the Latin face is the
    // interface face itself and fontFor records no twin.
    return interfaceFace() == L"Nirmala UI" || message.empty() ? interfaceFace() : message;
  }();
  return face;
}

}  // namespace

HFONT latinFontOf(HFONT font) {
  const std::lock_guard lock(fontMutex);
  const auto found = latinTwins.find(font);
  // A font without a recorded twin comes back unchanged.
  return found == latinTwins.end() ? font : found->second;
}

HFONT fontFor(const Font& font, UINT dpi) {
  using Key = std::tuple<std::u16string, std::int32_t, UINT, bool, bool, bool, bool>;
  static std::map<Key, HFONT> cache;
  const Font::Style& style = font.style();
  // The DPI is part of the key, so the same font on two monitors yields two HFONTs; none is
  // deleted.
  const Key key{font.name(), font.size(), dpi, style.bold, style.italic, style.underline, style.strikeOut};
  const std::lock_guard lock(fontMutex);
  if (const auto found = cache.find(key); found != cache.end()) return found->second;

  LOGFONTW logFont{};
  // Points become a negative pixel character height: 9 points at 144 DPI is -MulDiv(9, 144, 72),
  // -18; a size of zero or less takes Font::kDefaultSize.
  logFont.lfHeight = -MulDiv(font.size() > 0 ? font.size() : Font::kDefaultSize, static_cast<int>(dpi), 72);
  logFont.lfWeight = style.bold ? FW_BOLD : FW_NORMAL;
  logFont.lfItalic = style.italic;
  logFont.lfUnderline = style.underline;
  logFont.lfStrikeOut = style.strikeOut;
  logFont.lfCharSet = DEFAULT_CHARSET;
  logFont.lfQuality = smoothedText() ? CLEARTYPE_QUALITY : NONANTIALIASED_QUALITY;
  // The class library's default face has no Bangla; a face the program
  // names on purpose (a layout's own font) is kept where it exists.
  std::wstring face = wideOf(font.name());
  // An empty name, the default name or a face not installed is replaced by the interface face.
  if (face.empty() || font.name() == Font::kDefaultName || !faceInstalled(face.c_str())) face = interfaceFace();
  wcsncpy(logFont.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  const HFONT made = CreateFontIndirectW(&logFont);
  cache.emplace(key, made);
  if (face == interfaceFace() && latinFace() != face) {
    // Only the face name changes; the twin keeps the size, weight and style of the font it belongs
    // to.
    std::fill(std::begin(logFont.lfFaceName), std::end(logFont.lfFaceName), L'\0');
    wcsncpy(logFont.lfFaceName, latinFace().c_str(), LF_FACESIZE - 1);
    latinTwins.emplace(made, CreateFontIndirectW(&logFont));
  }
  return made;
}

UINT dpiOf(HWND window) {
  using GetDpiForWindowProc = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowProc>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (getDpiForWindow != nullptr && window != nullptr) {
    // A zero answer falls through to the system DPI.
    if (const UINT dpi = getDpiForWindow(window); dpi != 0) return dpi;
  }
  const HDC dc = GetDC(nullptr);
  const UINT dpi = static_cast<UINT>(GetDeviceCaps(dc, LOGPIXELSY));
  ReleaseDC(nullptr, dc);
  // A device reporting zero is taken as 96 DPI.
  return dpi != 0 ? dpi : 96;
}

void declarePerMonitorDpiAwareness() {
  using SetContextProc = BOOL(WINAPI*)(HANDLE);
  const auto setContext = reinterpret_cast<SetContextProc>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
  if (setContext != nullptr && setContext(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4)))) return;
  // Reached when the per-monitor context cannot be set; the process is then aware of the system
  // DPI only.
  SetProcessDPIAware();
}

}  // namespace sulip::toolkit::win32

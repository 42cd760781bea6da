/*
 * Holds the 55-key design of the current-layout viewer and turns a fixed layout's mappings into
 * the four corner texts of one key. The viewer reads kViewerKeys in index order and starts a new
 * row whenever the row number changes. It asks viewerCornerTexts only for keys whose tag is not
 * kUnfilledKeyTag.
 */
#include "ui/LayoutViewerKeys.h"

#include <algorithm>

namespace sulip {

// Rows must stay contiguous and in order, and each entry's index is the index of its key control
// in the viewer. Rows 0 to 3 each add up to 60 quarters; row 0, for example, is 13 keys of 4 plus
// Backspace's 8. The space row is 28 plus 6 quarters and is not stretched to the edge.
const std::array<ViewerKey, 55> kViewerKeys = {{
    {u"TILDE", u"`", 0, 0, 4},
    {u"1", u"1", 0, 0, 4},
    {u"2", u"2", 0, 0, 4},
    {u"3", u"3", 0, 0, 4},
    {u"4", u"4", 0, 0, 4},
    {u"5", u"5", 0, 0, 4},
    {u"6", u"6", 0, 0, 4},
    {u"7", u"7", 0, 0, 4},
    {u"8", u"8", 0, 0, 4},
    {u"9", u"9", 0, 0, 4},
    {u"0", u"0", 0, 0, 4},
    {u"MINUS", u"-", 0, 0, 4},
    {u"PLUS", u"=", 0, 0, 4},
    {u"BACKSPACE", u"Backspace", kUnfilledKeyTag, 0, 8},

    {u"TAB", u"Tab", kUnfilledKeyTag, 1, 6},
    {u"Q", u"Q", 0, 1, 4},
    {u"W", u"W", 0, 1, 4},
    {u"E", u"E", 0, 1, 4},
    {u"R", u"R", 0, 1, 4},
    {u"T", u"T", 0, 1, 4},
    {u"Y", u"Y", 0, 1, 4},
    {u"U", u"U", 0, 1, 4},
    {u"I", u"I", 0, 1, 4},
    {u"O", u"O", 0, 1, 4},
    {u"P", u"P", 0, 1, 4},
    {u"LBRACKET", u"[", 0, 1, 4},
    {u"RBRACKET", u"]", 0, 1, 4},
    {u"BACKSLASH", u"\\", 0, 1, 6},

    {u"CAPSLOCK", u"Caps Lock", kUnfilledKeyTag, 2, 7},
    {u"A", u"A", 0, 2, 4},
    {u"S", u"S", 0, 2, 4},
    {u"D", u"D", 0, 2, 4},
    {u"F", u"F", 0, 2, 4},
    {u"G", u"G", 0, 2, 4},
    {u"H", u"H", 0, 2, 4},
    {u"J", u"J", 0, 2, 4},
    {u"K", u"K", 0, 2, 4},
    {u"L", u"L", 0, 2, 4},
    {u"SEMICOLON", u";", 0, 2, 4},
    {u"APOSTROPHE", u"'", 0, 2, 4},
    {u"ENTER", u"Enter", kUnfilledKeyTag, 2, 9},

    {u"LSHIFT", u"Shift", kUnfilledKeyTag, 3, 9},
    {u"Z", u"Z", 0, 3, 4},
    {u"X", u"X", 0, 3, 4},
    {u"C", u"C", 0, 3, 4},
    {u"V", u"V", 0, 3, 4},
    {u"B", u"B", 0, 3, 4},
    {u"N", u"N", 0, 3, 4},
    {u"M", u"M", 0, 3, 4},
    {u"COMMA", u",", 0, 3, 4},
    {u"PERIOD", u".", 0, 3, 4},
    {u"SLASH", u"/", 0, 3, 4},
    {u"RSHIFT", u"Shift", kUnfilledKeyTag, 3, 11},

    {u"SPACE", u"Space", kUnfilledKeyTag, 4, 28},
    {u"ALTGR", u"AltGr", kUnfilledKeyTag, 4, 6},
}};

// Only a whole text equal to one of the four signs counts; a sign inside a longer text does not.
bool isPreBaseVowelSign(std::u16string_view text) {
  return text == u"\u09BF" || text == u"\u09C0" || text == u"\u09C7" || text == u"\u09C8";
}

KeyCornerTexts viewerCornerTexts(const KeyboardLayoutModel& layout, std::u16string_view keyName) {
  KeyCornerTexts texts;
  // A key the layout does not map keeps the four empty texts of a default KeyCornerTexts.
  const auto found = layout.mappings.find(std::u16string(keyName));
  if (found != layout.mappings.end()) {
    const KeyOutputs& outputs = found->second;
    texts = {outputs.normal, outputs.shifted, outputs.altGr, outputs.shiftAltGr};
  }
  // Pointers to the four fields let one loop test and pad them in place. For example, a normal
  // text of "ি" with the others empty becomes " ি ", and each of the other three becomes two
  // spaces.
  const std::array<std::u16string*, 4> corners = {&texts.normal, &texts.shifted, &texts.altGr, &texts.shiftAltGr};
  const auto preBase = [](const std::u16string* text) { return isPreBaseVowelSign(*text); };
  if (std::any_of(corners.begin(), corners.end(), preBase)) {
    for (std::u16string* text : corners) *text = u" " + *text + u" ";
  }
  return texts;
}

}  // namespace sulip

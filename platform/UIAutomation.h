#pragma once
// UI Automation, as far as the caret query uses it: the in-process
// automation object (CoCreateInstance of CLSID_CUIAutomation), the focused
// element (GetFocusedElement), its text pattern (GetCurrentPatternAs with
// UIA_TextPatternId 10014), the first range of its selection (GetSelection,
// element 0) expanded to one character (ExpandToEnclosingUnit
// TextUnit_Character) and that range's bounding rectangles
// (GetBoundingRectangles: left, top, width, height per rectangle).

#include <cstdint>
#include <optional>
#include <vector>

namespace sulip::platform {

// What the focused element offers for the caret.
struct UiaFocusedElement {
  bool hasTextPattern = false;
  // The first selection range, when the text pattern has one: its
  // character's bounding rectangles as the flat array of doubles.
  std::optional<std::vector<double>> firstRangeRectangles;
};

class UIAutomation {
 public:
  virtual ~UIAutomation() = default;
  // Creates the automation object; returns the HRESULT (negative on
  // failure). Called once.
  virtual std::int32_t create() = 0;
  // The focused element; empty when there is none or the object was not
  // created.
  virtual std::optional<UiaFocusedElement> focusedElement() const = 0;
};

}  // namespace sulip::platform

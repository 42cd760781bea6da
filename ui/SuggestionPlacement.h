#pragma once
// Where the suggestion window goes: next to the caret of the application in
// front, or where the user pinned it for that application, kept inside the
// right edge and, for the classic list, the bottom edge of the work area of
// the display that holds that spot.
//
// A placement has two halves. The worker asks the platform where the caret
// stands (readCaret); the GUI thread, which alone touches the window and the
// pins, then computes the place and moves and shows the window
// (applySuggestionPlacement).

#include <cstdint>
#include <optional>

#include "core/GlobalObjects.h"
#include "platform/Windows.h"
#include "ui/TwndSuggest.h"

namespace sulip {

// What the worker found.
struct CaretReading {
  platform::WindowHandle foreground = 0;
  CaretPosition caret;
  // The caret's height as the window's distance below the caret's top.
  std::int32_t caretHeight = CaretPosition::kAssumedHeight;
};

// The application in front and its caret, asked through the platform only;
// safe on any thread.
CaretReading readCaret();

struct PlacementGeometry {
  std::int32_t caretLeft = 0;
  std::int32_t caretTop = 0;
  std::int32_t caretHeight = 0;
  std::optional<SuggestionPin> pin;  // the entry of the application in front
  bool modernBar = false;
  std::int32_t windowWidth = 0;
  std::int32_t windowHeight = 0;
  std::int32_t barHeight = 0;  // the modern bar's panel
  // The work area of the display holding the caret, or the pin when pinned.
  platform::Rect workArea;
};

struct WindowPlace {
  std::int32_t left = 0;
  std::int32_t top = 0;

  friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// The window's left and top for a placement.
WindowPlace suggestionWindowPlace(const PlacementGeometry& geometry);

// The number of a new placement; each is larger than those before it.
std::uint64_t takePlacementSerial();

// On the GUI thread: every placement started so far is dropped when it comes
// back. The word it was started for has ended: the caret query takes its
// time, and a late one must not show the closed window again.
void dropPlacementsStartedSoFar();

// On the GUI thread: moves the suggestion window as `reading` asks and shows
// it, unless a placement started after this one (a larger serial) has been
// carried out already, or its word has ended since it started. Nothing it
// meets is thrown further.
void applySuggestionPlacement(std::uint64_t serial, const CaretReading& reading) noexcept;

// On a placement worker: finds where the caret of the application in front
// stands and queues the placement, tagged with `serial`, for the GUI thread,
// which moves and shows the window unless a later placement came first; it
// waits for nothing.
void placeSuggestionWindow(std::uint64_t serial);

// How many placements the GUI thread has handled, carried out or dropped as
// out of date; for waiting on placements.
std::uint64_t suggestionPlacementsHandled();

}  // namespace sulip

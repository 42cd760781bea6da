#include "ui/SuggestionPlacement.h"

#include <algorithm>
#include <atomic>

#include "platform/Services.h"
#include "toolkit/Thread.h"
#include "toolkit/ThreadError.h"

namespace sulip {

namespace {

// A smaller caret height from the accessibility query is no real caret.
constexpr std::int32_t kSmallestCaretHeight = 8;
// The window shows just below a pinned top edge.
constexpr std::int32_t kPinDrop = 10;

std::atomic<std::uint64_t> nextSerial{1};

// GUI thread only.
std::uint64_t lastCarriedOut = 0;  // serial; 0 before the first placement
std::uint64_t firstLive = 0;       // serials below it belong to ended words
std::uint64_t handled = 0;

std::int32_t narrow(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

std::uint64_t takePlacementSerial() { return nextSerial++; }

void dropPlacementsStartedSoFar() { firstLive = nextSerial.load(); }

CaretReading readCaret() {
  CaretReading reading;
  reading.foreground = platform::services().windows->foregroundWindow();
  reading.caret = TwndSuggest::getCaretPosMSAA();
  reading.caretHeight =
      reading.caret.height >= kSmallestCaretHeight ? reading.caret.height : CaretPosition::kAssumedHeight;
  if (reading.caret.left == 0 || reading.caret.top == 0) {
    TwndSuggest::getCaretPosUIA(reading.caret);
    reading.caretHeight = reading.caret.height;
  }
  return reading;
}

WindowPlace suggestionWindowPlace(const PlacementGeometry& g) {
  const std::int64_t width = g.windowWidth;
  const std::int64_t height = g.windowHeight;
  const std::int64_t right = g.workArea.right;
  const std::int64_t bottom = g.workArea.bottom;
  // Only the right and bottom edges are guarded; a window wider than the
  // work area passes its left edge.
  const auto insideRightEdge = [&](std::int64_t x) { return x + width >= right ? right - width : x; };

  if (g.pin && g.pin->pinned) {
    std::int64_t top = std::int64_t{g.pin->top} + kPinDrop;
    if (g.modernBar) {
      top -= g.barHeight;
    } else if (top + height >= bottom) {
      top -= height;
    }
    return {narrow(insideRightEdge(g.pin->left)), narrow(top)};
  }

  const std::int64_t caretTop = g.caretTop;
  std::int64_t top = 0;
  if (g.modernBar) {
    top = caretTop - g.barHeight;  // the bar stands above the caret's line
  } else if (caretTop + g.caretHeight + height < bottom) {
    // The window stands a caret's height below the caret's top, so that is
    // where its bottom edge must still fit.
    top = caretTop + g.caretHeight;
  } else {
    top = caretTop - height;
  }
  return {narrow(insideRightEdge(g.caretLeft)), narrow(top)};
}

void applySuggestionPlacement(std::uint64_t serial, const CaretReading& reading) noexcept {
  ++handled;
  // Workers end in any order; an older caret must not move the window back.
  if (serial < lastCarriedOut || serial < firstLive) return;
  try {
    TwndSuggest* window = _wndSuggest;
    if (window == nullptr) return;
    GlobalObjects& g = globals();
    PlacementGeometry geometry;
    geometry.caretLeft = reading.caret.left;
    geometry.caretTop = reading.caret.top;
    geometry.caretHeight = reading.caretHeight;
    if (const auto pin = g.suggestionPins.find(reading.foreground); pin != g.suggestionPins.end()) {
      geometry.pin = pin->second;
    }
    geometry.modernBar = g.modernSuggestionBar;
    geometry.windowWidth = window->width();
    geometry.windowHeight = window->height();
    geometry.barHeight = window->vertSug->height();
    // The display the window is anchored on: with several, the primary
    // one's edges would throw it far from a caret on another.
    const bool pinned = geometry.pin && geometry.pin->pinned;
    const std::int32_t anchorLeft = pinned ? geometry.pin->left : geometry.caretLeft;
    const std::int32_t anchorTop = pinned ? geometry.pin->top : geometry.caretTop;
    geometry.workArea = platform::services().windows->workAreaAt(
        {anchorLeft, anchorTop, narrow(std::int64_t{anchorLeft} + 1), narrow(std::int64_t{anchorTop} + 1)});

    const WindowPlace place = suggestionWindowPlace(geometry);
    window->setBounds({place.left, place.top, window->width(), window->height()});
    window->handleCheck.setEnabled(false);
    window->showSuggestionsIfInput();
    window->showSuggestions();
    lastCarriedOut = serial;
  } catch (...) {
    // No global objects any more, or no platform: nothing to place.
  }
}

std::uint64_t suggestionPlacementsHandled() { return handled; }

void placeSuggestionWindow(std::uint64_t serial) {
  const CaretReading reading = readCaret();
  try {
    // Queued, not waited for: the GUI thread may run it inside a key's
    // handling, which must not wake this worker again.
    toolkit::Thread::postHandOver([serial, reading] { applySuggestionPlacement(serial, reading); });
  } catch (const toolkit::ThreadError&) {
    // The application is shutting its workers down: no placement is due.
  }
}

}  // namespace sulip

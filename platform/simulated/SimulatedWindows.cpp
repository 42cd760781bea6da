/*
 * Models the desktop's window manager with a list of window records and a z-order kept without
 * topmost banding. A foreground marker of 0, while inFront_ is set, stands for the focused
 * application. The focused application's window is not in the list; its handle, class, title,
 * rectangle and caret come from SimulatedApplication, so lookups test its handle first and then
 * search the list. Every public method takes the one non-recursive mutex and the private helpers
 * expect it held. The setWindowPos and DWM calls go into bounded lists that a test reads back.
 */
#include "platform/simulated/SimulatedWindows.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>

#include "platform/simulated/SimulatedApplication.h"

namespace sulip::platform {

namespace {
// Apart from the focused applications' handles, which count up from a
// lower start.
std::atomic<WindowHandle> nextWindow{0x400000};

// The far edge of a window, clamped to the coordinate range as the system
// clamps it: a window parked at the largest left edge must not overflow.
std::int32_t clampedEdge(std::int32_t near, std::int64_t extent) {
  // The sum is formed in 64 bits. Example: near 2147483000 plus extent 1000 gives 2147484000,
  // which clamps to 2147483647 instead of wrapping.
  const std::int64_t edge = std::int64_t{near} + extent;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(edge, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

// Only a reference is kept, so the application must outlive this object.
SimulatedWindows::SimulatedWindows(const SimulatedApplication& application) : application_(application) {}

bool SimulatedWindows::known(WindowHandle window) const {
  // Handle 0 is never a window. Otherwise the application's handle or any listed window counts.
  return window != 0 && (window == application_.handle() || find(window) != nullptr);
}

SimulatedWindows::Window* SimulatedWindows::find(WindowHandle window) {
  for (Window& w : windows_) {
    if (w.handle == window) return &w;
  }
  return nullptr;
}

const SimulatedWindows::Window* SimulatedWindows::find(WindowHandle window) const {
  // The const overload reuses the mutable search and hands the result back as const.
  return const_cast<SimulatedWindows*>(this)->find(window);
}

WindowHandle SimulatedWindows::foregroundWindow() const {
  std::lock_guard lock(mutex_);
  if (!inFront_) return 0;
  return foreground_ != 0 ? foreground_ : application_.handle();
}

bool SimulatedWindows::setForegroundWindow(WindowHandle window) {
  std::lock_guard lock(mutex_);
  if (!known(window)) return false;
  inFront_ = true;
  // The application's own handle is stored as 0, which foregroundWindow maps back to
  // application_.handle().
  foreground_ = window == application_.handle() ? 0 : window;
  raise(window);
  return true;
}

std::optional<GuiThreadInfo> SimulatedWindows::guiThreadInfo(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  if (!known(window)) return std::nullopt;
  GuiThreadInfo info;
  // The queried window itself is reported as the focus. The caret, when present, stays in client
  // coordinates, unlike in caretLocation.
  info.focus = window;
  const std::optional<Rect>& caret =
      window == application_.handle() ? application_.caretRect() : find(window)->caret;
  if (caret) {
    info.caretWindow = window;
    info.caret = *caret;
  }
  return info;
}

std::optional<Rect> SimulatedWindows::caretLocation(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  if (!known(window)) return std::nullopt;
  const bool focused = window == application_.handle();
  const std::optional<Rect>& caret = focused ? application_.caretRect() : find(window)->caret;
  if (!caret) return std::nullopt;
  const Rect& frame = focused ? application_.windowRect() : find(window)->rect;
  // The client caret is offset by the window rectangle's top-left. Example: caret (10,20)-(11,36)
  // in a window at (100,200) gives (110,220)-(111,236).
  return Rect{frame.left + caret->left, frame.top + caret->top, frame.left + caret->right,
              frame.top + caret->bottom};
}

std::u16string SimulatedWindows::className(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  // The 0 check keeps a handle of 0 from matching the application.
  if (window != 0 && window == application_.handle()) return application_.className();
  const Window* w = find(window);
  return w != nullptr ? w->className : std::u16string();
}

bool SimulatedWindows::belongsToProgram(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  const Window* w = find(window);
  // Only listed windows marked program count. The focused application and windows added by
  // addApplicationWindow are never counted.
  return w != nullptr && w->program;
}

std::u16string SimulatedWindows::title(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  if (window != 0 && window == application_.handle()) return application_.title();
  const Window* w = find(window);
  return w != nullptr ? w->title : std::u16string();
}

std::optional<Rect> SimulatedWindows::windowRect(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  if (window != 0 && window == application_.handle()) return application_.windowRect();
  const Window* w = find(window);
  if (w == nullptr) return std::nullopt;
  return w->rect;
}

Size SimulatedWindows::screenSize() const {
  std::lock_guard lock(mutex_);
  return screen_;
}

Rect SimulatedWindows::workArea() const {
  std::lock_guard lock(mutex_);
  if (workArea_) return *workArea_;
  // Default: the screen less 40 pixels at the bottom. Example: 1920x1080 gives (0,0)-(1920,1040).
  // A screen under 40 pixels high gives height 0.
  return Rect{0, 0, screen_.width, std::max(screen_.height - 40, 0)};
}

Rect SimulatedWindows::workAreaAt(const Rect& place) const {
  // workArea locks on its own, so it runs before this method takes the lock. The primary area
  // comes first and so wins ties.
  std::vector<Rect> areas{workArea()};
  {
    std::lock_guard lock(mutex_);
    areas.insert(areas.end(), otherDisplays_.begin(), otherDisplays_.end());
  }
  // As the system picks a display: the one sharing most of `place`, else
  // the nearest.
  const auto overlap = [&](const Rect& a) {
    const std::int64_t w = std::int64_t{std::min(a.right, place.right)} - std::max(a.left, place.left);
    const std::int64_t h = std::int64_t{std::min(a.bottom, place.bottom)} - std::max(a.top, place.top);
    // Intersection area in 64 bits; rectangles that only touch or are apart give 0.
    return w > 0 && h > 0 ? w * h : 0;
  };
  const auto distance = [&](const Rect& a) {
    const std::int64_t dx = std::max<std::int64_t>({0, std::int64_t{a.left} - place.right, std::int64_t{place.left} - a.right});
    const std::int64_t dy = std::max<std::int64_t>({0, std::int64_t{a.top} - place.bottom, std::int64_t{place.top} - a.bottom});
    // Squared gap between the rectangles, with 0 on an axis where their spans overlap. It is only
    // compared, so no square root is taken.
    return dx * dx + dy * dy;
  };
  const Rect* best = &areas.front();
  for (const Rect& area : areas) {
    // A larger overlap always wins, and distance decides only while neither rectangle overlaps.
    // Example: place (2000,0)-(2100,100), primary (0,0)-(1920,1040), other (1920,0)-(3840,1040):
    // the other wins with overlap 10000 against 0.
    if (overlap(area) > overlap(*best) || (overlap(*best) == 0 && overlap(area) == 0 && distance(area) < distance(*best))) {
      best = &area;
    }
  }
  return *best;
}

OsVersion SimulatedWindows::osVersion() const {
  std::lock_guard lock(mutex_);
  return version_;
}

WindowHandle SimulatedWindows::createWindow(std::u16string_view className, std::u16string_view title,
                                            std::uint32_t exStyle, WindowHandle owner, const Rect& rect) {
  std::lock_guard lock(mutex_);
  Window w;
  // Handles step by 0x10 from a counter shared by all instances. Atomic += returns the new value.
  w.handle = nextWindow += 0x10;
  w.className = std::u16string(className);
  w.title = std::u16string(title);
  w.exStyle = exStyle;
  w.owner = owner;
  w.rect = rect;
  w.program = true;
  windows_.push_back(w);
  // A new program window goes to the front of zOrder_ but starts hidden and is not made the
  // foreground.
  zOrder_.insert(zOrder_.begin(), w.handle);
  return w.handle;
}

void SimulatedWindows::destroyWindow(WindowHandle window) {
  std::lock_guard lock(mutex_);
  // Unknown handles are ignored. Destroying the foreground window hands the foreground back to the
  // focused application while inFront_ holds.
  std::erase_if(windows_, [&](const Window& w) { return w.handle == window; });
  std::erase(zOrder_, window);
  if (foreground_ == window) foreground_ = 0;
}

// Only listed windows can be renamed; the focused application's title comes from
// SimulatedApplication.
bool SimulatedWindows::setWindowText(WindowHandle window, std::u16string_view title) {
  std::lock_guard lock(mutex_);
  Window* w = find(window);
  if (w == nullptr) return false;
  w->title = std::u16string(title);
  return true;
}

std::uint32_t SimulatedWindows::exStyle(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  const Window* w = find(window);
  // Unknown windows and the focused application's window report style 0.
  return w != nullptr ? w->exStyle : 0;
}

void SimulatedWindows::setExStyle(WindowHandle window, std::uint32_t exStyle) {
  std::lock_guard lock(mutex_);
  if (Window* w = find(window)) w->exStyle = exStyle;
}

void SimulatedWindows::activateNextAfter(WindowHandle window) {
  // The walk uses the banded order, so topmost windows come before normal ones.
  const std::vector<WindowHandle> order = bandedZOrder();
  const auto after = std::find(order.begin(), order.end(), window);
  if (after == order.end()) return;
  for (auto next = after + 1; next != order.end(); ++next) {
    const Window* w = find(*next);
    // Listed windows that are hidden, minimized or no-activate are skipped. An unlisted handle,
    // such as the application's after a raise, is taken. If nothing follows, the foreground stays
    // as it was.
    if (w != nullptr && (!w->visible || w->minimized || (w->exStyle & ws_ex::kNoActivate) != 0)) continue;
    inFront_ = true;
    foreground_ = *next == application_.handle() ? 0 : *next;
    raise(*next);
    return;
  }
}

void SimulatedWindows::raise(WindowHandle window) {
  // Moving the window to the front of zOrder_ is enough, because bandedZOrder later splits the
  // topmost windows out and keeps this order within each band.
  std::erase(zOrder_, window);
  zOrder_.insert(zOrder_.begin(), window);
}

bool SimulatedWindows::setWindowPos(WindowHandle window, WindowHandle insertAfter, std::int32_t x,
                                    std::int32_t y, std::int32_t width, std::int32_t height, unsigned flags) {
  std::lock_guard lock(mutex_);
  // Trimmed a block at a time: the window is placed on every key, and
  // dropping the oldest call each time would move the whole record.
  if (windowPosCalls_.size() == 2 * kRecordedCalls)
    windowPosCalls_.erase(windowPosCalls_.begin(), windowPosCalls_.begin() + kRecordedCalls);
  // Every call is recorded, even for an unknown window. The list holds up to 2*kRecordedCalls
  // entries; windowPosCalls returns only the newest kRecordedCalls.
  windowPosCalls_.push_back({window, insertAfter, x, y, width, height, flags});
  Window* w = find(window);
  if (w == nullptr) return false;
  if ((flags & swp::kNoMove) == 0) {
    const std::int64_t oldWidth = std::int64_t{w->rect.right} - w->rect.left;
    const std::int64_t oldHeight = std::int64_t{w->rect.bottom} - w->rect.top;
    // A move keeps the old size. Example: a 300x200 window moved to (50,60) becomes
    // (50,60)-(350,260). The old size is taken in 64 bits since the edges may span the whole
    // range.
    w->rect = Rect{x, y, clampedEdge(x, oldWidth), clampedEdge(y, oldHeight)};
  }
  if ((flags & swp::kNoSize) == 0) {
    // A resize runs after any move and measures from the new top-left, so a call with neither flag
    // sets both position and size.
    w->rect.right = clampedEdge(w->rect.left, width);
    w->rect.bottom = clampedEdge(w->rect.top, height);
  }
  if ((flags & swp::kNoZOrder) == 0) {
    // The topmost options change the style bit that bandedZOrder groups by. kTopmost, kNoTopmost
    // and kTop raise the window, kBottom sends it to the end, and any other insertAfter handle
    // leaves the order unchanged.
    if (insertAfter == swp::kTopmost) w->exStyle |= ws_ex::kTopmost;
    if (insertAfter == swp::kNoTopmost) w->exStyle &= ~ws_ex::kTopmost;
    if (insertAfter == swp::kTopmost || insertAfter == swp::kNoTopmost || insertAfter == swp::kTop) {
      raise(window);
    } else if (insertAfter == swp::kBottom) {
      std::erase(zOrder_, window);
      zOrder_.push_back(window);
    }
  }
  // Show is applied before hide, so with both flags the window ends hidden.
  if (flags & swp::kShowWindow) w->visible = true;
  if (flags & swp::kHideWindow) w->visible = false;
  return true;
}

bool SimulatedWindows::showWindow(WindowHandle window, int command) {
  std::lock_guard lock(mutex_);
  Window* w = find(window);
  if (w == nullptr) return false;
  const bool wasVisible = w->visible;
  // Every command except hide makes the window visible, including the minimize commands. Any
  // command other than the two minimize ones clears minimized.
  w->visible = command != sw::kHide;
  w->minimized = command == sw::kMinimize || command == sw::kShowMinNoActive;
  // SW_SHOW activates a window that may be activated, SW_MINIMIZE the next
  // window in the z-order; the others leave the foreground alone.
  if (command == sw::kShow && (w->exStyle & ws_ex::kNoActivate) == 0) {
    inFront_ = true;
    foreground_ = window;
    raise(window);
  }
  if (command == sw::kMinimize) activateNextAfter(window);
  // Hiding the foreground window hands the foreground to the focused application, not to the next
  // window.
  if (command == sw::kHide && foreground_ == window) foreground_ = 0;
  // Returns the visibility before the call.
  return wasVisible;
}

bool SimulatedWindows::isWindowVisible(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  // The focused application's window always counts as visible.
  if (window != 0 && window == application_.handle()) return true;
  const Window* w = find(window);
  return w != nullptr && w->visible;
}

bool SimulatedWindows::dwmIsCompositionEnabled() const {
  std::lock_guard lock(mutex_);
  return composition_;
}

std::int32_t SimulatedWindows::dwmSetWindowAttribute(WindowHandle window, std::uint32_t attribute,
                                                     std::int32_t value) {
  std::lock_guard lock(mutex_);
  // The oldest entry is dropped each time, so at most kRecordedCalls are held.
  if (dwmCalls_.size() == kRecordedCalls) dwmCalls_.erase(dwmCalls_.begin());
  dwmCalls_.push_back({window, attribute, value});
  return dwmResult_;
}

std::int32_t SimulatedWindows::dwmExtendFrameIntoClientArea(WindowHandle window, std::int32_t margin) {
  std::lock_guard lock(mutex_);
  if (frameExtensions_.size() == kRecordedCalls) frameExtensions_.erase(frameExtensions_.begin());
  frameExtensions_.push_back({window, margin});
  // Once setFrameExtensionResult has been called, its value overrides the shared DWM result for
  // this call. Until then the shared result applies.
  return frameExtensionResult_.value_or(dwmResult_);
}

void SimulatedWindows::setScreenSize(Size size) {
  std::lock_guard lock(mutex_);
  screen_ = size;
}

void SimulatedWindows::setWorkArea(std::optional<Rect> area) {
  std::lock_guard lock(mutex_);
  workArea_ = area;
}

void SimulatedWindows::setOtherDisplays(std::vector<Rect> workAreas) {
  std::lock_guard lock(mutex_);
  otherDisplays_ = std::move(workAreas);
}

void SimulatedWindows::setOsVersion(OsVersion version) {
  std::lock_guard lock(mutex_);
  version_ = version;
}

void SimulatedWindows::setApplicationInFront(bool inFront) {
  std::lock_guard lock(mutex_);
  inFront_ = inFront;
  // Setting false leaves foreground_ unchanged while foregroundWindow reports 0.
  if (inFront) foreground_ = 0;
}

WindowHandle SimulatedWindows::addApplicationWindow(std::u16string className, std::u16string title, Rect rect,
                                                    std::optional<Rect> caret) {
  std::lock_guard lock(mutex_);
  Window w;
  w.handle = nextWindow += 0x10;
  w.className = std::move(className);
  w.title = std::move(title);
  w.rect = rect;
  w.visible = true;
  w.caret = caret;
  windows_.push_back(w);
  // The window is added at the bottom of the z-order and is not made the foreground. It is not
  // marked program, so belongsToProgram gives false for it.
  zOrder_.push_back(w.handle);
  return w.handle;
}

WindowHandle SimulatedWindows::addProgramWindow(std::u16string className, std::u16string title) {
  std::lock_guard lock(mutex_);
  Window w;
  w.handle = nextWindow += 0x10;
  w.className = std::move(className);
  w.title = std::move(title);
  w.visible = true;
  w.program = true;
  windows_.push_back(w);
  // Unlike createWindow, this window is placed in front and becomes the foreground at once.
  zOrder_.insert(zOrder_.begin(), w.handle);
  inFront_ = true;
  foreground_ = w.handle;
  return w.handle;
}

bool SimulatedWindows::click(WindowHandle window) {
  std::lock_guard lock(mutex_);
  if (!known(window)) return false;
  const Window* w = find(window);
  // A no-activate window takes the click without any change to the foreground or z-order, yet the
  // call still reports true.
  if (w != nullptr && (w->exStyle & ws_ex::kNoActivate) != 0) return true;
  inFront_ = true;
  foreground_ = window == application_.handle() ? 0 : window;
  raise(window);
  return true;
}

std::optional<SimulatedWindows::Window> SimulatedWindows::window(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  const Window* w = find(window);
  if (w == nullptr) return std::nullopt;
  // The record is returned as a copy, so later changes don't show in it. The focused application's
  // window is not listed and gives empty.
  return *w;
}

std::vector<WindowHandle> SimulatedWindows::zOrder() const {
  std::lock_guard lock(mutex_);
  return bandedZOrder();
}

std::vector<WindowHandle> SimulatedWindows::bandedZOrder() const {
  std::vector<WindowHandle> topmost;
  std::vector<WindowHandle> normal;
  // This is a stable split: each band keeps its relative order. Unlisted handles, such as the
  // application's, count as normal.
  for (WindowHandle handle : zOrder_) {
    const Window* w = find(handle);
    ((w != nullptr && (w->exStyle & ws_ex::kTopmost) != 0) ? topmost : normal).push_back(handle);
  }
  topmost.insert(topmost.end(), normal.begin(), normal.end());
  return topmost;
}

std::vector<SimulatedWindows::WindowPosCall> SimulatedWindows::windowPosCalls() const {
  std::lock_guard lock(mutex_);
  // Skips the older entries kept by the block trimming in setWindowPos, so at most kRecordedCalls
  // are returned, oldest first.
  const std::size_t dropped = windowPosCalls_.size() - std::min(windowPosCalls_.size(), kRecordedCalls);
  return std::vector<WindowPosCall>(windowPosCalls_.begin() + static_cast<std::ptrdiff_t>(dropped),
                                    windowPosCalls_.end());
}

std::vector<SimulatedWindows::DwmCall> SimulatedWindows::dwmCalls() const {
  std::lock_guard lock(mutex_);
  return dwmCalls_;
}

std::vector<SimulatedWindows::FrameExtension> SimulatedWindows::frameExtensions() const {
  std::lock_guard lock(mutex_);
  return frameExtensions_;
}

void SimulatedWindows::setCompositionEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  composition_ = enabled;
}

void SimulatedWindows::setFrameExtensionResult(std::int32_t result) {
  std::lock_guard lock(mutex_);
  frameExtensionResult_ = result;
}

void SimulatedWindows::setDwmResult(std::int32_t result) {
  std::lock_guard lock(mutex_);
  dwmResult_ = result;
}

}  // namespace sulip::platform

#pragma once
// The floating bar as the program creates it: its creation handler runs the
// interface start-up on it.

#include <functional>

namespace sulip {

class TSulipDirectHWND;

// The interface start-up on `bar`: its menus, the suggestion window, the
// splash, the saved layout, its placement and the keyboard hook.
void runBarStartup(TSulipDirectHWND& bar);

// Runs the start-up on the new bar (`startup`), with whatever is to be
// done around it: the drawing side takes the bar's menus and tray icon
// before, so that the icon shows when the start-up makes it visible.
using AroundBarStartup = std::function<void(TSulipDirectHWND& bar, const std::function<void()>& startup)>;

// Creates the bar as the application's first form, running the start-up
// (inside `around` when given).
TSulipDirectHWND& createFloatingBar(AroundBarStartup around = {});

}  // namespace sulip

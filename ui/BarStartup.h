#pragma once
// The floating bar as the program creates it: its creation handler runs the
// interface start-up on it.

namespace sulip {

class TSulipDirectHWND;

// The interface start-up on `bar`: its menus, the suggestion window, the
// splash, the saved layout, its placement and the keyboard hook.
void runBarStartup(TSulipDirectHWND& bar);

// Creates the bar as the application's first form, running the start-up.
TSulipDirectHWND& createFloatingBar();

}  // namespace sulip

#pragma once
// The bar's ways out to other windows and to the web: the program's tool
// windows, each opened at most once, and the maker's web pages, each at a
// fixed address.

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

#include "toolkit/Application.h"

namespace sulip {

// The windows that the bar's menus and the tray menu open.
enum class ToolWindow { onScreenKeyboard, keyboardLayout, settings, encodingConverter, about };
inline constexpr std::size_t kToolWindowCount = 5;

// Each window's own unit plugs in how it is opened; the bar only asks.
// `isOpen` reads the window's instance pointer; `open` creates the window
// owned by the application, stores it in that pointer and shows it (not
// modally); the window's close handler empties the pointer again.
struct ToolWindowOpener {
  std::function<bool()> isOpen;
  std::function<void()> open;
};

// The usual opener of a window class kept in an instance pointer: a new
// window owned by the application, stored in `instance` and shown; then
// `afterShow` (the on-screen keyboard puts itself on top there).
template <class Window>
ToolWindowOpener instancePointerOpener(Window*& instance, std::function<void(Window&)> afterShow = {}) {
  return {[&instance] { return instance != nullptr; },
          [&instance, afterShow] {
            instance = &toolkit::Application::current().createForm<Window>();
            instance->show();
            if (afterShow) afterShow(*instance);
          }};
}

class ToolWindowOpeners {
 public:
  void plug(ToolWindow window, ToolWindowOpener opener);
  bool plugged(ToolWindow window) const;
  // Opens the window unless it is open already, in which case nothing
  // happens (it is not even brought to the front). True when it was opened
  // now; false also while no opener is plugged.
  bool open(ToolWindow window);

 private:
  std::array<ToolWindowOpener, kToolWindowCount> openers_;
};

// The maker's pages that the bar's menus open.
enum class WebPage { layoutDesigner, androidKeyboard, makerSite, murak };

// The page's address; a compile-time constant, never built from input.
std::u16string_view webAddress(WebPage page);
// Asks the shell to open the page ("open"); a failure of the shell is not
// reported, there is nothing the user could do about it.
void openWebPage(WebPage page);

}  // namespace sulip

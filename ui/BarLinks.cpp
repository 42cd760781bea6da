/*
 * Keeps one opener per tool window in an array indexed by the window enum, and maps each web page
 * enum to a fixed address that is handed to the platform shell to open.
 */
#include "ui/BarLinks.h"

#include "platform/Services.h"
#include "platform/Shell.h"

namespace sulip {

void ToolWindowOpeners::plug(ToolWindow window, ToolWindowOpener opener) {
  // Indexed by the enum value; plugging a window again replaces its earlier opener.
  openers_[static_cast<std::size_t>(window)] = std::move(opener);
}

bool ToolWindowOpeners::plugged(ToolWindow window) const {
  const ToolWindowOpener& opener = openers_[static_cast<std::size_t>(window)];
  // Counts as plugged only when both functions are set; an opener with just one of them is treated
  // as absent.
  return opener.isOpen && opener.open;
}

bool ToolWindowOpeners::open(ToolWindow window) {
  if (!plugged(window)) return false;
  ToolWindowOpener& opener = openers_[static_cast<std::size_t>(window)];
  if (opener.isOpen()) return false;
  opener.open();
  return true;
}

std::u16string_view webAddress(WebPage page) {
  switch (page) {
    case WebPage::layoutDesigner:
      return u"https://inkwright.example/sulip/layout-designer";
    case WebPage::androidKeyboard:
      return u"https://inkwright.example/sulip/android";
    case WebPage::makerSite:
      return u"https://inkwright.example/";
    case WebPage::murak:
      break;
  }
  // Reached for murak and for any value outside the enumerators.
  return u"https://inkwright.example/murak";
}

void openWebPage(WebPage page) { platform::services().shell->execute(u"open", webAddress(page)); }

}  // namespace sulip

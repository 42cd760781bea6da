#pragma once
// The visual styles (TStyleManager): the list of style names, beginning
// with the system style "Windows", the style in force and its change.
// Styles themselves are drawn by the drawing side; here a style is a name.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Signal.h"

namespace sulip::toolkit {

class StyleManager {
 public:
  static constexpr std::u16string_view kSystemStyle = u"Windows";

  StyleManager();

  // "Windows" followed by the registered styles in registration order.
  std::vector<std::u16string> styleNames() const;
  // Adds a style name; a name already listed is not added twice.
  void registerStyle(std::u16string name);
  bool hasStyle(std::u16string_view name) const;

  const std::u16string& activeStyleName() const { return active_; }
  // Makes a listed style (exact name) the one in force, then raises
  // onChange and `changed` when it differs. A name that is not listed
  // changes nothing and returns false; with `showErrorDialog` it first
  // shows the error box "Style '<name>' not found".
  bool trySetStyle(std::u16string_view name, bool showErrorDialog = true);

  // The program's handler after a change (runs guarded); the drawing side
  // connects to `changed`.
  std::function<void()> onChange;
  Signal<> changed;

 private:
  std::vector<std::u16string> registered_;
  std::u16string active_{kSystemStyle};
};

// The one style manager.
StyleManager& styleManager();

}  // namespace sulip::toolkit

/*
 * Holds the list of style names, always headed by the system style, along with the name in force.
 * trySetStyle checks a name against that list. It reports an unknown name through the
 * application's exception display, or through a plain message box when no application exists yet.
 * It raises onChange and then `changed` only when the active name really changes.
 */
#include "toolkit/StyleManager.h"

#include <utf8.h>

#include <algorithm>
#include <stdexcept>

#include "platform/Services.h"
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Dispatch.h"

namespace sulip::toolkit {

namespace {

std::string toUtf8(std::u16string_view text) {
  // A lone surrogate becomes U+FFFD rather than failing.
  std::u16string valid;
  valid.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    const bool lead = unit >= 0xD800 && unit <= 0xDBFF;
    const bool trail = unit >= 0xDC00 && unit <= 0xDFFF;
    // A lead unit followed by a trail unit is copied as a pair, and the index skips the trail. A
    // lead followed by anything else becomes U+FFFD, and the next unit is read on its own.
    if (lead && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      valid += unit;
      valid += text[++i];
    } else {
      valid += (lead || trail) ? u'\uFFFD' : unit;
    }
  }
  return utf8::utf16to8(valid);
}

}  // namespace

StyleManager& styleManager() {
  static StyleManager instance;
  return instance;
}

StyleManager::StyleManager() = default;

std::vector<std::u16string> StyleManager::styleNames() const {
  // The system style always comes first, then the registered names in the order they were added.
  std::vector<std::u16string> names{std::u16string(kSystemStyle)};
  names.insert(names.end(), registered_.begin(), registered_.end());
  return names;
}

void StyleManager::registerStyle(std::u16string name) {
  // This also refuses "Windows", which hasStyle always finds.
  if (hasStyle(name)) return;
  registered_.push_back(std::move(name));
}

bool StyleManager::hasStyle(std::u16string_view name) const {
  return name == kSystemStyle || std::find(registered_.begin(), registered_.end(), name) != registered_.end();
}

bool StyleManager::trySetStyle(std::u16string_view name, bool showErrorDialog) {
  if (!hasStyle(name)) {
    if (showErrorDialog) {
      const std::u16string message = u"Style '" + std::u16string(name) + u"' not found";
      if (Application::exists()) {
        // The message travels as a runtime_error, whose text is narrow, hence the conversion to
        // UTF-8.
        Application::current().showException(std::make_exception_ptr(std::runtime_error(toUtf8(message))));
      } else {
        showMessageBox(message, u"", platform::mb::kOk | platform::mb::kIconError);
      }
    }
    return false;
  }
  // Choosing the style already in force raises no events.
  if (name == active_) return true;
  active_ = std::u16string(name);
  // The program's handler runs before the drawing side's `changed` listeners.
  fire(onChange);
  changed.emit();
  return true;
}

}  // namespace sulip::toolkit

#include "toolkit/StyleManager.h"

#include <algorithm>
#include <stdexcept>

#include <unicode/unistr.h>

#include "platform/Services.h"
#include "toolkit/Application.h"
#include "toolkit/Dispatch.h"

namespace sulip::toolkit {

namespace {

std::string toUtf8(std::u16string_view text) {
  std::string out;
  icu::UnicodeString(false, text.data(), static_cast<std::int32_t>(text.size())).toUTF8String(out);
  return out;
}

}  // namespace

StyleManager& styleManager() {
  static StyleManager instance;
  return instance;
}

StyleManager::StyleManager() = default;

std::vector<std::u16string> StyleManager::styleNames() const {
  std::vector<std::u16string> names{std::u16string(kSystemStyle)};
  names.insert(names.end(), registered_.begin(), registered_.end());
  return names;
}

void StyleManager::registerStyle(std::u16string name) {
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
        Application::current().showException(std::make_exception_ptr(std::runtime_error(toUtf8(message))));
      } else {
        platform::services().messageBoxes->show(message, u"", platform::mb::kOk | platform::mb::kIconError);
      }
    }
    return false;
  }
  if (name == active_) return true;
  active_ = std::u16string(name);
  fire(onChange);
  changed.emit();
  return true;
}

}  // namespace sulip::toolkit

/*
 * Keeps the variables in a map keyed by the upper-cased name under one mutex, so get, set and
 * unset ignore case and may run on any thread.
 */
#include "platform/simulated/SimulatedEnvironment.h"

#include "platform/simulated/WindowsText.h"

namespace sulip::platform {

std::u16string SimulatedEnvironment::get(std::u16string_view name) const {
  std::lock_guard lock(mutex_);
  const auto found = variables_.find(upperCase(name));
  // An unset variable reads as an empty string, the same as one set to empty.
  return found == variables_.end() ? std::u16string() : found->second;
}

void SimulatedEnvironment::set(std::u16string_view name, std::u16string_view value) {
  std::lock_guard lock(mutex_);
  variables_[upperCase(name)] = std::u16string(value);
}

void SimulatedEnvironment::unset(std::u16string_view name) {
  std::lock_guard lock(mutex_);
  variables_.erase(upperCase(name));
}

}  // namespace sulip::platform

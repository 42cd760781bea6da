/*
 * Keeps the one current set of services in a global, handing it out and swapping it whole.
 */
#include "platform/Services.h"

#include <stdexcept>

namespace sulip::platform {

namespace {
Services current;
}

Services& services() {
  // A null environment stands for no backend installed.
  if (current.environment == nullptr) {
    throw std::logic_error("no platform services are installed");
  }
  return current;
}

bool servicesInstalled() { return current.environment != nullptr; }

Services install(const Services& next) {
  Services previous = current;
  current = next;
  return previous;
}

}  // namespace sulip::platform

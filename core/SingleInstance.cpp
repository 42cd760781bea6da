/*
 * Tries to create the named instance mutex; only a freshly created one is kept in the global
 * objects, and an existing one means another instance.
 */
#include "core/SingleInstance.h"

#include "core/GlobalObjects.h"
#include "platform/NamedMutexes.h"
#include "platform/Services.h"

namespace sulip {

bool takeInstanceMutex(GlobalObjects& g) {
  platform::CreatedMutex created = platform::services().mutexes->create(kInstanceMutexName);
  if (created.alreadyExisted) return false;
  g.instanceMutex = std::move(created.handle);
  return true;
}

}  // namespace sulip

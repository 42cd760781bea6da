#pragma once
// The single-instance guard: the named mutex "Sulip", held for the
// program's lifetime.

#include <string_view>

namespace sulip {

class GlobalObjects;

inline constexpr std::u16string_view kInstanceMutexName = u"Sulip";
inline constexpr std::u16string_view kAnotherInstanceText = u"Another instance of Sulip is already executed.";

// Creates the mutex into `instanceMutex`. False when another instance holds
// it already; the handle is then dropped at once. A mutex the system
// refuses to create leaves `instanceMutex` empty and counts as no other
// instance, so the program still starts.
bool takeInstanceMutex(GlobalObjects& g);

}  // namespace sulip

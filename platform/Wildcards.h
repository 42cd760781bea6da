#pragma once
// Windows file-name wildcards, matched without the file system so that every
// backend lists a folder alike.

#include <string_view>

namespace sulip::platform {

// Matches a wildcard pattern ('*' any run, '?' any one unit) against a name.
// Case counts: callers upper-case both first to ignore it.
bool wildcardMatches(std::u16string_view pattern, std::u16string_view name);

}  // namespace sulip::platform

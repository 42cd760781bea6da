#pragma once
// The phonetic session's links to the search and placement workers and to
// the suggestion window, reached through _wndSuggest once it exists (until
// then the window counts as hidden and the calls do nothing).

#include "phonetic/PhoneticEngine.h"

namespace sulip {

PhoneticSessionLinks suggestionWindowLinks(PhoneticEngine& engine);

}  // namespace sulip

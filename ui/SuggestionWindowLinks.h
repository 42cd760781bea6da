#pragma once
// The suggestion window's side of the engines' links: both engines reach the
// window through _wndSuggest when a call is made (until it exists, and once
// it is gone, it counts as hidden and the calls do nothing), and start the
// placement workers. The window binds them when it is made; the phonetic
// search is the global objects' to bind, since it also runs without a
// window.

namespace sulip {

class FixedLayoutProcessor;
class PhoneticEngine;

void bindSuggestionWindowLinks(PhoneticEngine& engine, FixedLayoutProcessor& processor);

}  // namespace sulip

#pragma once
// A keyboard-layout file dragged from the shell onto the bar is installed:
// exactly one file with the extension ".skbl" (in any letter case) goes to
// the layout installer, which asks the user; anything else dropped is
// ignored without a word.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sulip {

class TSulipDirectHWND;

inline constexpr std::u16string_view kLayoutCancelledText = u"Layout installation cancelled.";
inline constexpr std::u16string_view kLayoutFailedText =
    u"Couldn't install layout!\nPlease make sure you've downloaded the correct version.";

// The extension as the class library's file-name functions take it: from
// the last dot after the last path separator, the dot included, in lower
// case; empty when there is none.
std::u16string lowerCaseExtension(std::u16string_view path);

// The bar's handler for dropped files.
void layoutFilesDropped(const std::vector<std::filesystem::path>& files);

// Plugs the bar's outside services in: the settings window behind its
// opener, the layout drop behind the dropped-files event and the update
// check behind "Check for Updates".
void plugBarServices(TSulipDirectHWND& bar);

}  // namespace sulip

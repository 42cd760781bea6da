#pragma once
// The data files without which the program cannot type: the prebuilt
// dictionary, the decoder model and the typing script.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sulip {

// Their paths below `dataRoot`, in the order they are checked, as the code
// that loads each one names it.
std::array<std::filesystem::path, 3> requiredDataFiles(const std::filesystem::path& dataRoot);

inline constexpr std::u16string_view kStartErrorCaption = u"Sulip";

// The first required file that does not exist (a folder in its place
// counts as missing); empty when all are there.
std::optional<std::filesystem::path> firstMissingDataFile(const std::filesystem::path& dataRoot);

// The one message the program ends with when a required file is missing,
// or is there but cannot be loaded; both name the file. A program started
// from the folder it was unpacked to has its data root beside it, not yet
// copied: when that root holds the missing file, the message also says
// which folder to copy where.
std::u16string missingDataFileText(const std::filesystem::path& file, const std::filesystem::path& dataRoot);
std::u16string unreadableDataFileText(const std::filesystem::path& file);
// The typing script is the one required file the program can go without:
// a script that cannot be read is said, and typing goes on in the "Default"
// style.
std::u16string unreadableTypingScriptText(const std::filesystem::path& file);

// Shows that message (error icon) and asks the application, when there is
// one, to end.
void endForDataFile(std::u16string_view text);

}  // namespace sulip

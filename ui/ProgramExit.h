#pragma once
// What the program keeps when it ends: the settings and the learned words.

namespace sulip {

class RegistrySettings;
class UserCandidates;

inline constexpr char16_t kExitCaption[] = u"Sulip";

// Saves the settings, then the learned words, each whatever became of the
// other: a settings write that fails is reported in an error box and the
// words are still saved, since they are the one thing the user cannot
// recreate. Never throws, so the exit that follows always happens.
void saveSettingsAndLearnedWords(const RegistrySettings& settings, UserCandidates& learnedWords);

}  // namespace sulip

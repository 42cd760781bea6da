#pragma once
// Every object and variable that more than one subsystem shares, owned by one
// object.
//
// The members are declared in their fixed construction order, so they are
// built in that order and destroyed in the reverse one; nothing is saved
// while they are destroyed. The program builds one set before its entry
// point does anything else; a test builds a fresh set (after setting up its
// simulated desktop, whose ProgramData gives the data root). The set
// installs itself as the current one for its lifetime, and code elsewhere
// reaches it through globals().

#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <marisa.h>

#include "core/Keyboardhook.h"
#include "core/RegistrySettings.h"
#include "core/base/HookTargets.h"
#include "dictionaries/CCandidates.h"
#include "dictionaries/DictionaryTrie.h"
#include "dictionaries/SuggestionTrie.h"
#include "dictionaries/UserCandidates.h"
#include "fixedlayout/FixedLayoutProcessor.h"
#include "layouts/EncodingModel.h"
#include "layouts/EncodingProcessor.h"
#include "layouts/KeyboardLayoutModel.h"
#include "layouts/LayoutScriptProcessor.h"
#include "layouts/TypingScriptModel.h"
#include "phonetic/NumberWords.h"
#include "phonetic/PhoneticEngine.h"
#include "platform/NamedMutexes.h"
#include "platform/Windows.h"

namespace sulip {

// The name of the built-in phonetic layout; any other layout name names a
// fixed layout.
inline constexpr std::u16string_view kPhoneticLayoutName = u"Sulip Phonetic";
// The version the about window shows and the update check compares.
inline constexpr std::u16string_view kAppVersion = u"2025.3.23";

// Where the suggestion window stands for one application, when pinned.
struct SuggestionPin {
  bool pinned = false;
  std::int32_t left = 0;  // screen pixels
  std::int32_t top = 0;

  friend bool operator==(const SuggestionPin&, const SuggestionPin&) = default;
};

class GlobalObjects {
 public:
  // Reads ProgramData through the installed platform services, then becomes
  // the current set.
  GlobalObjects();
  // Puts back the set that was current before.
  ~GlobalObjects();
  GlobalObjects(const GlobalObjects&) = delete;
  GlobalObjects& operator=(const GlobalObjects&) = delete;

  // --- The shared objects, in construction order. ---

  KeyboardLayoutModel currentLayout;              // a copy of the layout in force
  TypingScriptModel currentScript;                // a copy of the typing script in force
  ConverterEncodingModel currentConverterEncoding;
  TypingEncodingModel currentTypingEncoding;
  PhoneticEngine phoneticEngine;
  FixedLayoutProcessor fixedLayoutProcessor;
  UserCandidates userCandidates;  // reads the learned-words file itself
  CCandidates builtinCandidates;
  NumberWords numberWords;
  RegistrySettings settings;         // the live settings, filled at start-up
  RegistrySettings pendingSettings;  // the settings window's working copy
  std::u16string currentScriptName = u"Default";  // "Default" stands for no script
  std::u16string currentLayoutName{kPhoneticLayoutName};
  std::u16string converterEncodingName = u"Unicode";
  std::u16string typingEncodingName = u"Unicode";
  std::u16string appVersion{kAppVersion};
  // ProgramData joined with "Sulip"; the base of every data-file path.
  std::u16string dataRoot;
  LayoutScriptProcessor layoutProcessor;
  EncodingProcessor encodingProcessor;
  // Whether Bangla typing was on when each top-level window was last left.
  std::map<platform::WindowHandle, bool> windowLanguageStates;
  std::map<platform::WindowHandle, SuggestionPin> suggestionPins;
  DictionaryTrie dictionaryTrie;  // the prebuilt dictionary, once loaded
  SuggestionTrie suggestionTrie;

  // --- Shared state that needs no construction. ---

  std::int32_t typingState = 0;   // 1 while Bangla typing is on
  bool unicodeOutput = true;      // the typing output is Unicode, not a legacy encoding
  // A fixed layout is in force (the phonetic layout is at first); the
  // interface start-up sets it from the layout it makes current.
  bool fixedLayoutActive = false;
  bool modernSuggestionBar = false;  // rebootSuggestionUI as the suggestion window took it
  // 1 while the right Alt key is held in Bangla mode; only the hook writes
  // it, the key sender reads it.
  std::uint8_t altGrHeld = 0;
  // The hook's record of the held left-hand modifiers and of the last letter
  // key (A to Z but P); the look-up key of the layout shortcuts.
  ShortcutStruct shortcutState;
  // The keys (by virtual-key code) whose key-down the hook last passed on to
  // the application; their key-ups are passed on too.
  std::bitset<256> keysPassedOn;
  std::unique_ptr<platform::NamedMutex> instanceMutex;  // the single-instance guard

  // The operations the hook and the key-event dispatch call.
  HookTargets targets;

  // The state the layout and encoding processors work on, built from the
  // members above.
  LayoutScriptContext layoutContext();
  EncodingGlobals encodingGlobals();

 private:
  GlobalObjects* previous_ = nullptr;
  const std::uint8_t* previousAltGrFlag_ = nullptr;
};

// The current set; std::logic_error when none is installed.
GlobalObjects& globals();

// ProgramData joined with "Sulip". With ProgramData unset, "Sulip" at the
// root of the current drive.
std::u16string dataRootFor(const std::u16string& programData);

}  // namespace sulip

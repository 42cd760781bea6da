#include "core/GlobalObjects.h"

#include <atomic>
#include <filesystem>
#include <stdexcept>

#include "phonetic/SulipFstSearcher.h"
#include "platform/Services.h"
#include "toolkit/Application.h"

namespace sulip {

namespace {

// Read by worker threads too (the suggestion placement), hence atomic.
std::atomic<GlobalObjects*> current{nullptr};

std::u16string programData() { return platform::services().environment->get(u"ProgramData"); }

}  // namespace

std::u16string dataRootFor(const std::u16string& programData) {
  const std::filesystem::path base = programData.empty() ? std::filesystem::path(u"/") : programData;
  return (base / u"Sulip").u16string();
}

GlobalObjects::GlobalObjects() : dataRoot(dataRootFor(programData())) {
  // The hook reaches the engines only through these targets, so that tests
  // can put recording fakes in their place.
  targets.phoneticKeyDown = [this](std::int32_t vk, std::uint8_t* handled) {
    phoneticEngine.onKeyDown(vk, handled);
  };
  targets.phoneticKeyUp = [this](std::int32_t vk, std::uint8_t* handled) {
    phoneticEngine.onKeyUp(vk, handled);
  };
  targets.resetSession = [this] { phoneticEngine.resetSession(); };
  targets.fixedKey = [this](std::int32_t vk, std::uint8_t* handled) {
    fixedLayoutProcessor.onKey(vk, handled);
  };
  targets.startFixedPrediction = [this](std::int32_t vk, std::uint8_t handled) {
    fixedLayoutProcessor.startFixedPrediction(vk, handled);
  };
  targets.resetFixedState = [this] { fixedLayoutProcessor.resetState(); };
  // Nothing until the floating bar binds them to itself: a typing run
  // without a screen has none.
  targets.switchLanguage = [](bool) {};
  targets.showLayoutName = [](std::u16string_view) {};
  targets.selectLayout = [this](const std::u16string& name) { return layoutProcessor.selectLayout(layoutContext(), name); };
  targets.selectTypingEncoding = [this](const std::u16string& name) {
    return encodingProcessor.selectTypingEncoding(encodingGlobals(), name);
  };

  // The engines read the shared state only through these.
  phoneticEngine.context = PhoneticContext{
      .mapNumpad = &settings.mapNumpad,
      .traverseTab = &settings.traverseTab,
      .sulipPhoneticSuggestions = &settings.sulipPhoneticSuggestions,
      .env = &settings.env,
      .typingState = &typingState,
      .unicodeOutput = &unicodeOutput,
      .altGrHeld = &altGrHeld,
      .modernSuggestionBar = &modernSuggestionBar,
      .userCandidates = &userCandidates,
      .builtinCandidates = &builtinCandidates,
      .numberWords = &numberWords,
      .dictionaryTrie = &dictionaryTrie,
      .suggestionTrie = &suggestionTrie,
  };
  fixedLayoutProcessor.context = FixedLayoutContext{
      .sulipFixedSuggestions = &settings.sulipFixedSuggestions,
      .env = &settings.env,
      .unicodeOutput = &unicodeOutput,
      .modernSuggestionBar = &modernSuggestionBar,
      .typingEncodingName = &typingEncodingName,
      .currentLayout = &currentLayout,
      .currentTypingEncoding = &currentTypingEncoding,
      .dictionaryTrie = &dictionaryTrie,
      .suggestionTrie = &suggestionTrie,
  };

  // The phonetic session's searches are queued for the GUI thread; they
  // also pick the learned word for the typed text, window or none. The
  // suggestion window binds its own links when it is made.
  phoneticEngine.links.startSearch = [this] { SulipFstSearcher::start(phoneticEngine); };
  previous_ = current.exchange(this);
  previousAltGrFlag_ = readAltGrFrom(&altGrHeld);
}

GlobalObjects::~GlobalObjects() {
  readAltGrFrom(previousAltGrFlag_);
  current.store(previous_);
}

LayoutScriptContext GlobalObjects::layoutContext() {
  return LayoutScriptContext{
      .dataRoot = std::filesystem::path(dataRoot),
      .currentLayout = currentLayout,
      .currentLayoutName = currentLayoutName,
      .currentScript = currentScript,
      .currentScriptName = currentScriptName,
      .showLayoutName =
          [this](std::u16string_view caption) {
            if (targets.showLayoutName) targets.showLayoutName(caption);
          },
      .requestTermination =
          [] {
            if (toolkit::Application::exists()) toolkit::Application::current().terminate();
          },
  };
}

EncodingGlobals GlobalObjects::encodingGlobals() {
  return EncodingGlobals{
      .dataRoot = dataRoot,
      .currentConverterEncoding = currentConverterEncoding,
      .currentTypingEncoding = currentTypingEncoding,
      .typingEncodingName = typingEncodingName,
      .converterEncodingName = converterEncodingName,
      .scriptClassesActive = currentLayout.scriptClassesActive,
  };
}

GlobalObjects& globals() {
  GlobalObjects* set = current.load();
  if (set == nullptr) throw std::logic_error("no global objects are installed");
  return *set;
}

}  // namespace sulip

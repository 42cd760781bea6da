#pragma once
// Registers and loads the encoding files, once for the encoding converter and
// once for typing, and converts text between Unicode and a legacy encoding.
//
// Encoding files are the "*.enc" files of <data root>/Encodings. Each side
// (converter, typing) keeps a map from encoding name to file path and the
// record of the file it read last. Every read, a listing's included, gives
// the side's record new, empty lists and maps before it opens the file, so
// a published copy made from an earlier read keeps its own objects.
//
// The processor never writes a file and never shows a message: a file that
// fails to read is skipped, with the fallbacks told at each operation.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layouts/EncodingModel.h"
#include "layouts/Regex.h"

namespace sulip {

// The program-wide state that the processor reads and writes besides its
// own fields. The owner of the global objects builds one from its members
// and passes it in; the processor keeps no reference between calls.
struct EncodingGlobals {
  const std::u16string& dataRoot;
  // Written after every converter read, failed ones and listings included;
  // its `encoding` decides the converter's direction.
  ConverterEncodingModel& currentConverterEncoding;
  // Written after a successful typing load only.
  TypingEncodingModel& currentTypingEncoding;
  // Set back to "Unicode" by a failed typing read.
  std::u16string& typingEncodingName;
  // Legacy-to-Unicode conversion runs only while this is not empty.
  const std::u16string& converterEncodingName;
  // `scriptClassesActive` of the current layout: cleared by a typing load,
  // set by a failed typing read.
  bool& scriptClassesActive;
};

class EncodingProcessor {
 public:
  std::map<std::u16string, std::u16string> converterEncodings;  // name to path
  ConverterEncodingModel converterModel;
  // Only the files whose encoding is not "Unicode": name to path.
  std::map<std::u16string, std::u16string> typingEncodings;
  TypingEncodingModel typingModel;

  // --- Converter side -------------------------------------------------

  // Reads the head of every encoding file and registers it by name; the
  // first file of a name wins, and names are never removed.
  void listConverterEncodings(const EncodingGlobals& globals);

  // With `scanOnly`, registers the file by name; otherwise loads its classes
  // and cMap. Either way the side's record ends up published as
  // `currentConverterEncoding`, even after a failure, when it holds what
  // was read so far. True when the file was read whole.
  bool readConverterEncoding(const EncodingGlobals& globals, const std::u16string& path, bool scanOnly);

  // Loads the file registered under `name`; throws std::out_of_range for a
  // name that is not registered, changing nothing.
  void selectConverterEncoding(const EncodingGlobals& globals, const std::u16string& name);

  // --- Typing side ----------------------------------------------------

  // As listConverterEncodings, but registers only legacy encodings (those
  // whose "encoding" is not exactly "Unicode").
  void listTypingEncodings(const EncodingGlobals& globals);

  // With `scanOnly`, registers the file; otherwise loads its classes, cMap
  // and sequences, publishes the record as `currentTypingEncoding` and
  // clears `scriptClassesActive`. A failure, listing included, leaves
  // `currentTypingEncoding` as it was, sets `typingEncodingName` to
  // "Unicode" and sets `scriptClassesActive`. True on success, so that a
  // caller switches the typing output only when the encoding is in force.
  bool readTypingEncoding(const EncodingGlobals& globals, const std::u16string& path, bool scanOnly);

  // Loads the file registered under `name`. False, changing nothing, for a
  // name that is not registered; otherwise the load's result.
  bool selectTypingEncoding(const EncodingGlobals& globals, const std::u16string& name);

  // --- Converter ------------------------------------------------------

  // Converts `text` with the converter side's classes and cMap: Unicode to
  // the legacy encoding when `currentConverterEncoding.encoding` is not
  // "Unicode", otherwise legacy to Unicode. Each cMap key is a pattern,
  // applied in file order; an empty or invalid key throws RegexError. With
  // the converter side never asked to load a file (listings only, or
  // nothing at all), the text comes back unchanged.
  std::u16string convertText(const EncodingGlobals& globals, std::u16string_view text) const;

  // Logical (Unicode) order to the visual order of a legacy font: pre-base
  // vowel signs in front of their consonant group, the reph after it.
  std::u16string toVisualOrder(std::u16string_view text) const;

  // Visual order, already mapped to Unicode characters, back to logical
  // order; joins "ে" with a following "া" or "ৗ" into one sign.
  std::u16string toLogicalOrder(std::u16string_view text) const;

  // "ং", "ঃ" or "ঁ".
  static bool isDiacriticSign(std::u16string_view text);
  // `c` is a pre-base sign (when the working text has at least two
  // characters, `length`) or a post-base sign of the converter side.
  bool vowelSignAt(std::u16string_view c, std::size_t length) const;
  // Blank, tab, line feed or carriage return.
  static bool isBlank(std::u16string_view text);

 private:
  std::u16string applyCharacterMap(std::u16string text, bool skipQuotes) const;

  // The compiled keys of the cMap last converted with, by index, each with
  // its pattern text. A pattern compiles the same way every time, so reusing
  // one whose text matches changes nothing but the cost of a conversion.
  struct CompiledKey {
    std::u16string pattern;
    std::optional<Regex> regex;
  };
  mutable std::vector<CompiledKey> compiledKeys_;
  // A load was asked for on the converter side, successful or not; until
  // then there is no encoding to convert with.
  bool converterLoaded_ = false;
};

}  // namespace sulip

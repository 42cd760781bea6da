#pragma once
// The records of one legacy encoding, as loaded for the encoding converter
// and for typing.
//
// Every read of an encoding file gives the processor's record new lists and
// maps before it fills them. A copy of the record (the published current
// encoding) shares them through the shared pointers, so it keeps the objects
// of the read it was copied from while the processor's record moves on; the
// last record to drop an object releases it. The pointers are never null.

#include <memory>
#include <string>

#include "layouts/SortedTextList.h"
#include "layouts/TStrMap.h"

namespace sulip {

// The fields that the converter's and the typing side's records have in
// common, in the order they declare them.
struct EncodingModel {
  std::u16string name;
  std::u16string developer;
  std::u16string reserved;     // emptied by every full load; nothing reads it
  // "Unicode" for a file that maps legacy text to Unicode, otherwise the name
  // of the legacy encoding that the file maps Unicode to.
  std::u16string encoding;
  std::u16string path;
  std::u16string displayName;
  std::shared_ptr<SortedTextList> cons = std::make_shared<SortedTextList>();    // consonants
  std::shared_ptr<SortedTextList> pre = std::make_shared<SortedTextList>();     // vowel signs before their consonant
  std::shared_ptr<SortedTextList> post = std::make_shared<SortedTextList>();    // vowel signs after their consonant
  std::shared_ptr<SortedTextList> extra = std::make_shared<SortedTextList>();   // letters that form a reph
  std::shared_ptr<SortedTextList> joiner = std::make_shared<SortedTextList>();  // joiners
  std::shared_ptr<TStrMap> cMap = std::make_shared<TStrMap>();                  // in file order
};

struct ConverterEncodingModel : EncodingModel {};

struct TypingEncodingModel : EncodingModel {
  // Typed sequence to replacement, in file order.
  std::shared_ptr<TStrMap> sequences = std::make_shared<TStrMap>();
};

}  // namespace sulip

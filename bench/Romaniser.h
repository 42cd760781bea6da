#pragma once
// Bangla words typed as a typist would spell them in Latin letters: ICU's
// Bengali-Latin, folded to ASCII, keeping the lower-case letters only.

#include <memory>
#include <string>

#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace sulip::bench {

class Romaniser {
 public:
  Romaniser() {
    UErrorCode status = U_ZERO_ERROR;
    transliterator_.reset(
        icu::Transliterator::createInstance("Bengali-Latin; Latin-ASCII; Lower", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) transliterator_.reset();
  }

  bool available() const { return transliterator_ != nullptr; }

  std::string romanise(const std::string& bangla) const {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(bangla);
    transliterator_->transliterate(text);
    std::string latin;
    text.toUTF8String(latin);
    std::string letters;
    for (const char c : latin) {
      if (c >= 'a' && c <= 'z') letters += c;
    }
    return letters;
  }

 private:
  std::unique_ptr<icu::Transliterator> transliterator_;
};

}  // namespace sulip::bench

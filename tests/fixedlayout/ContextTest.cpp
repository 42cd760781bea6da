// The processor reads the shared state only through its context: bound to
// objects of a test's own, with no global objects and no desktop, it follows
// them as they change.

#include <gtest/gtest.h>

#include <string>

#include "fixedlayout/FixedLayoutProcessor.h"
#include "layouts/EncodingModel.h"
#include "layouts/KeyboardLayoutModel.h"

namespace sulip {
namespace {

TEST(FixedLayoutContext, TheEncodingInForceIsReadFromTheBoundObjects) {
  KeyboardLayoutModel layout;
  layout.sequences.emplace();
  layout.sequences->set(u"\u0995\u09CD", u"layout");
  TypingEncodingModel encoding;
  encoding.cMap->set(u"\u0995", u"k");
  encoding.sequences->set(u"\u0995\u09CD", u"encoding");
  std::u16string encodingName = u"Unicode";
  const bool off = false;
  const std::int32_t beginner = 0;

  FixedLayoutProcessor processor;
  processor.context = FixedLayoutContext{.sulipFixedSuggestions = &off,
                                         .env = &beginner,
                                         .unicodeOutput = &off,
                                         .modernSuggestionBar = &off,
                                         .typingEncodingName = &encodingName,
                                         .currentLayout = &layout,
                                         .currentTypingEncoding = &encoding};

  struct Case {
    std::u16string name;
    std::u16string typed;         // toTypingEncoding of U+0995
    std::u16string sequenceText;  // the value of the one sequence in force
  };
  for (const Case& c : {Case{u"Unicode", u"\u0995", u"layout"}, Case{u"Legacy", u"k", u"encoding"},
                        Case{u"", u"\u0995", u"layout"}}) {
    SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
    encodingName = c.name;
    EXPECT_EQ(processor.toTypingEncoding(u"\u0995"), c.typed);
    ASSERT_EQ(processor.sequenceMap().size(), 1u);
    EXPECT_EQ(processor.sequenceMap().value(0), c.sequenceText);
  }
}

}  // namespace
}  // namespace sulip

#include <gtest/gtest.h>

#include "layouts/Regex.h"

namespace sulip {
namespace {

struct ReplaceCase {
  std::u16string subject;
  std::u16string pattern;
  std::u16string replacement;
  std::u16string expected;
};

TEST(Regex, ReplacesEveryMatchLeftToRight) {
  const ReplaceCase cases[] = {
      {u"abcabc", u"b", u"X", u"aXcaXc"},
      {u"aaaa", u"aa", u"b", u"bb"},
      {u"aaa", u"aa", u"b", u"ba"},  // matches do not overlap
      {u"abc", u"x", u"y", u"abc"},
      {u"", u"a", u"b", u""},
      // A key with a meaning in patterns acts as a pattern.
      {u"a.b", u".", u"-", u"---"},
      {u"a.b", u"\\.", u"-", u"a-b"},
      {u"k(x)", u"(x)", u"[$1]", u"k([x])"},
      // "^" is the start of the text only, even after line breaks of any kind.
      {u"ab\nab\r\nab\u2028ab", u"^a", u"X", u"Xb\nab\r\nab\u2028ab"},
      {u"ab\nab", u"b$", u"X", u"ab\naX"},
      // Case-sensitive.
      {u"aA", u"a", u"x", u"xA"},
      // Bangla: one code unit per letter; a class of signs.
      {u"\u09BF\u0995\u09BF", u"^[\u09BF\u09C0]", u"", u"\u0995\u09BF"},
      {u"\u0995\u09CB", u"\u09CB", u"\u09C7\u09BE", u"\u0995\u09C7\u09BE"},
      // A character outside the basic plane is one character.
      {u"\U0001F600x", u"^.x", u"y", u"y"},
  };
  for (const ReplaceCase& c : cases) {
    EXPECT_EQ(Regex::replace(c.subject, c.pattern, c.replacement), c.expected)
        << "pattern size " << c.pattern.size();
  }
}

TEST(Regex, PatternsThatCanOnlyMatchEmptyChangeNothing) {
  for (const char16_t* pattern : {u"a*", u"x?", u"^", u"$", u"(?=a)", u"\\b", u"()"}) {
    EXPECT_EQ(Regex::replace(u"bcd", pattern, u"Z"), u"bcd");
  }
  // A pattern that may match empty still replaces its non-empty matches.
  EXPECT_EQ(Regex::replace(u"baab", u"a*", u"Z"), u"bZb");
}

TEST(Regex, ReplacementSyntax) {
  const ReplaceCase cases[] = {
      {u"ab", u"(a)(b)", u"$2$1", u"ba"},
      {u"ab", u"(a)(b)", u"\\2\\1", u"ba"},
      {u"ab", u"(a)(b)", u"$0", u"ab"},
      {u"ab", u"(a)(b)", u"${2}${1}", u"ba"},
      {u"ab", u"(?<first>a)(b)", u"${first}!", u"a!"},
      {u"ab", u"(a)b", u"$$1", u"$1"},
      {u"ab", u"(a)b", u"\\$1", u"$1"},
      {u"ab", u"(a)b", u"\\\\1", u"\\1"},
      // Escapes the syntax does not know stay as they are.
      {u"ab", u"ab", u"\\n\\t$x", u"\\n\\t$x"},
      {u"ab", u"ab", u"50$", u"50$"},
      {u"ab", u"ab", u"a\\", u"a\\"},
      {u"ab", u"ab", u"${", u"${"},
      {u"ab", u"ab", u"${}", u"${}"},
      // Groups that do not exist or did not take part give nothing.
      {u"ab", u"(a)b", u"[$7]", u"[]"},
      {u"ab", u"(a)b", u"[${nope}]", u"[]"},
      {u"b", u"(a)?b", u"[$1]", u"[]"},
      // A second digit counts only when that group exists.
      {u"abcdefghijk", u"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)", u"$11", u"k"},
      {u"ab", u"(a)b", u"$12", u"a2"},
  };
  for (const ReplaceCase& c : cases) {
    EXPECT_EQ(Regex::replace(c.subject, c.pattern, c.replacement), c.expected)
        << "replacement size " << c.replacement.size();
  }
}

TEST(Regex, EmptyAndInvalidPatternsAreErrors) {
  for (const std::u16string pattern : {u"", u"(", u"[a", u"a{2,1}", u"*", u"\\", u"(?<n>a)(?<n>b)"}) {
    EXPECT_THROW(Regex{pattern}, RegexError) << "pattern size " << pattern.size();
  }
  // A lone surrogate is not a character of the pattern.
  EXPECT_THROW(Regex{std::u16string(1, char16_t{0xD800})}, RegexError);
}

TEST(Regex, LoneSurrogatesInTheTextDoNotBreakMatching) {
  const std::u16string subject{u'a', char16_t{0xD800}, u'a', char16_t{0xDC00}, u'b', u'a'};
  const std::u16string expected{u'x', char16_t{0xD800}, u'x', char16_t{0xDC00}, u'b', u'x'};
  EXPECT_EQ(Regex::replace(subject, u"a", u"x"), expected);
  // "." never takes half a pair.
  EXPECT_EQ(Regex::replace(subject, u"b.", u"y"), (std::u16string{u'a', char16_t{0xD800}, u'a', char16_t{0xDC00}, u'y'}));
}

TEST(Regex, CompiledPatternIsReusable) {
  const Regex regex(u"[0-9]+");
  EXPECT_EQ(regex.replace(u"a1b22", u"#"), u"a#b#");
  EXPECT_EQ(regex.replace(u"333", u"<$0>"), u"<333>");
  const Regex copy = regex;
  EXPECT_EQ(copy.replace(u"x9", u""), u"x");
}

}  // namespace
}  // namespace sulip

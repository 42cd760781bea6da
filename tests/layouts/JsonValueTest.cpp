/*
 * Checks a JSON reader that turns UTF-8 text into a tree of values and reads files up to a size
 * cap. Each value reads back as UTF-16 text with a kind. The tests parse a document, walk it with
 * at, find, members and elements, and compare text and kind. Every bad input must come out as
 * JsonError rather than a crash or another exception. Objects keep their members in source order,
 * duplicates included, and numbers keep their source spelling.
 */
#include "layouts/JsonValue.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

namespace sulip {
namespace {

// SULIP_TEST_FIXTURES names the fixtures of the whole test tree; ours lie
// beside this folder's tests.
std::filesystem::path fixture(const char* name) {
  // Joins the compile-time SULIP_SOURCE_DIR with tests/layouts/fixtures; an empty name yields that
  // folder itself, which the unreadable-file test relies on.
  return std::filesystem::path(SULIP_SOURCE_DIR) / "tests" / "layouts" / "fixtures" / name;
}

// The text of the single member "v" of a one-member object.
std::u16string valueText(const std::string& json) {
  // Wrapping lets a bare value be tested through an object: "75" becomes {"v": 75}, whose member v
  // reads as u"75".
  return JsonValue::parse("{\"v\": " + json + "}").at(u"v").text();
}

// Look-up by name returns the first of equal names, while members() keeps every member in source
// order, so a walk still sees the later "a" with its value "3".
TEST(JsonValue, DuplicateNamesFirstWinsOnLookUpAndAllAreWalked) {
  const JsonValue doc = JsonValue::parse(R"({"a": "1", "b": "2", "a": "3"})");
  EXPECT_EQ(doc.at(u"a").text(), u"1");
  ASSERT_EQ(doc.members().size(), 3u);
  EXPECT_EQ(doc.members()[0].name, u"a");
  EXPECT_EQ(doc.members()[1].name, u"b");
  EXPECT_EQ(doc.members()[2].name, u"a");
  EXPECT_EQ(doc.members()[2].value.text(), u"3");
}

TEST(JsonValue, LookUpIsExactAndCaseSensitive) {
  const JsonValue doc = JsonValue::parse(R"({"Name": "x", "name ": "y"})");
  // find reports a miss with nullptr where at throws JsonError; neither folds case nor trims, so
  // "name" matches neither "Name" nor "name ".
  EXPECT_EQ(doc.find(u"name"), nullptr);
  EXPECT_EQ(doc.find(u"NAME"), nullptr);
  EXPECT_EQ(doc.at(u"Name").text(), u"x");
  EXPECT_THROW(doc.at(u"name"), JsonError);
  // A look-up in something that is no object finds nothing.
  EXPECT_EQ(JsonValue::parse("[1]").find(u"0"), nullptr);
  EXPECT_EQ(JsonValue::parse(R"("a")").find(u"a"), nullptr);
}

// Scalars read back in their source spelling with no numeric conversion: "1E+02" stays "1E+02",
// and a 23-digit integer survives whole. Objects and arrays read as empty text, and true, false
// and null read as their literals, told apart only by kind.
TEST(JsonValue, EveryValueReadsAsText) {
  struct Case {
    std::string json;
    std::u16string text;
    JsonValue::Kind kind;
  };
  const std::vector<Case> cases = {
      {R"("abc")", u"abc", JsonValue::Kind::String},
      {R"("")", u"", JsonValue::Kind::String},
      {"75", u"75", JsonValue::Kind::Number},
      {"-0", u"-0", JsonValue::Kind::Number},
      {"1e2", u"1e2", JsonValue::Kind::Number},
      {"1E+02", u"1E+02", JsonValue::Kind::Number},
      {"-2.50e-3", u"-2.50e-3", JsonValue::Kind::Number},
      {"0", u"0", JsonValue::Kind::Number},
      {"0.5", u"0.5", JsonValue::Kind::Number},
      {"-0.0e00", u"-0.0e00", JsonValue::Kind::Number},
      {"100", u"100", JsonValue::Kind::Number},
      {"12345678901234567890123", u"12345678901234567890123", JsonValue::Kind::Number},
      {"true", u"true", JsonValue::Kind::True},
      {"false", u"false", JsonValue::Kind::False},
      {"null", u"null", JsonValue::Kind::Null},
      {"{}", u"", JsonValue::Kind::Object},
      {R"({"x": "y"})", u"", JsonValue::Kind::Object},
      {"[]", u"", JsonValue::Kind::Array},
      {R"(["x", 1])", u"", JsonValue::Kind::Array},
  };
  for (const Case& c : cases) {
    // One test runs every case, so each failure is labelled with its case's JSON.
    SCOPED_TRACE(c.json);
    const JsonValue value = JsonValue::parse("{\"v\": " + c.json + "}").at(u"v");
    EXPECT_EQ(value.text(), c.text);
    EXPECT_EQ(value.kind(), c.kind);
  }
}

TEST(JsonValue, NestedValuesStayWalkable) {
  const JsonValue doc = JsonValue::parse(R"({
    "data": [{"name": "Probhat", "developer": null}, {"name": "second"}],
    "mappings": [{"A": "a,b,c,d"}, {"B": "e,f,g,h", "A": "x,x,x,x"}]
  })");
  ASSERT_TRUE(doc.isObject());
  const JsonValue& data = doc.at(u"data");
  ASSERT_TRUE(data.isArray());
  // An array's own text is empty; its content is reached only through elements().
  EXPECT_EQ(data.text(), u"");
  ASSERT_EQ(data.elements().size(), 2u);
  EXPECT_EQ(data.elements()[0].at(u"name").text(), u"Probhat");
  // A null member is present and reads as "null", unlike a missing name, which at rejects.
  EXPECT_EQ(data.elements()[0].at(u"developer").text(), u"null");

  std::vector<std::u16string> walked;
  for (const JsonValue& element : doc.at(u"mappings").elements()) {
    // Members come in source order within each element, so the second object's B comes before its
    // A.
    for (const JsonMember& member : element.members()) walked.push_back(member.name + u"=" + member.value.text());
  }
  EXPECT_EQ(walked, (std::vector<std::u16string>{u"A=a,b,c,d", u"B=e,f,g,h", u"A=x,x,x,x"}));
}

TEST(JsonValue, StringsAreDecoded) {
  // Each standard escape maps to its character; the escaped slash comes back as a plain slash.
  EXPECT_EQ(valueText(R"("a\"b\\c\/d\b\f\n\r\t")"), u"a\"b\\c/d\b\f\n\r\t");
  EXPECT_EQ(valueText(R"("\u0995\u09CD\u09B7")"), u"\u0995\u09CD\u09B7");
  EXPECT_EQ(valueText(R"("\u200c\u200D")"), u"\u200C\u200D");
  // A high and a low surrogate escape join into one character outside the BMP, held as the same
  // two UTF-16 units.
  EXPECT_EQ(valueText(R"("\ud83d\ude00")"), u"\U0001F600");
  // The length is given because the literal would otherwise stop at the embedded NUL; the decoder
  // keeps U+0000 inside the string.
  EXPECT_EQ(valueText(R"("a\u0000b")"), std::u16string(u"a\0b", 3));
  // Raw UTF-8: Bangla, and a character outside the BMP as a surrogate pair.
  EXPECT_EQ(valueText("\"\xE0\xA6\x95\xE0\xA7\x8D\""), u"\u0995\u09CD");
  EXPECT_EQ(valueText("\"\xF0\x9F\x98\x80\""), u"\U0001F600");
  // Member names are decoded the same way.
  EXPECT_EQ(JsonValue::parse(R"({"\u0995": 1})").at(u"\u0995").text(), u"1");
}

TEST(JsonValue, UnpairedSurrogateEscapesBecomeReplacementCharacters) {
  // A high surrogate escape with no low one after it, or a low one on its own, becomes U+FFFD, and
  // the next unit is read afresh.
  EXPECT_EQ(valueText(R"("\ud83d")"), u"\uFFFD");
  EXPECT_EQ(valueText(R"("\ude00x")"), u"\uFFFDx");
  EXPECT_EQ(valueText(R"("\ud83d\u0041")"), u"\uFFFDA");
  // The first high escape is replaced, and the second, followed by a low one, pairs into the
  // character outside the BMP.
  EXPECT_EQ(valueText(R"("\ud83d\ud83d\ude00")"), u"\uFFFD\U0001F600");
}

// Bad bytes inside a string decode to U+FFFD rather than failing the parse. The counts follow the
// cases: the overlong pair gives one replacement per byte, while the three-byte encoded surrogate
// gives a single one, and decoding resumes at the next valid lead byte.
TEST(JsonValue, InvalidUtf8InStringsBecomesReplacementCharacters) {
  struct Case {
    std::string bytes;
    std::u16string text;
  };
  const std::vector<Case> cases = {
      {"\xE0\xA6", u"\uFFFD"},                    // truncated before the closing quote
      {"a\xE0\x41", u"a\uFFFDA"},                 // broken by an ASCII byte
      {"\x80x", u"\uFFFDx"},                      // stray continuation byte
      {"\xC0\xAF", u"\uFFFD\uFFFD"},              // overlong
      {"\xED\xA0\x80", u"\uFFFD"},                // encoded surrogate
      {"\xFF\xE0\xA6\x95", u"\uFFFD\u0995"},      // invalid lead byte, then a good letter
  };
  for (const Case& c : cases) {
    // PrintToString shows the raw bytes escaped, so a failing case stays readable.
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    EXPECT_EQ(valueText("\"" + c.bytes + "\""), c.text);
  }
}

TEST(JsonValue, ByteOrderMarkIsSkipped) {
  // A leading UTF-8 byte order mark is dropped before parsing.
  EXPECT_EQ(JsonValue::parse("\xEF\xBB\xBF{\"a\": 1}").at(u"a").text(), u"1");
  // Only at the very start.
  EXPECT_THROW(JsonValue::parse(" \xEF\xBB\xBF{}"), JsonError);
}

TEST(JsonValue, InvalidDocumentsAreRejected) {
  const std::vector<std::string> documents = {
      "",
      "   ",
      "\xEF\xBB\xBF",
      "{",
      "{\"a\": 1",
      "{\"a\" 1}",
      "{\"a\": }",
      "{a: 1}",
      "{'a': 1}",
      "{\"a\": 1,}",
      "[1, 2,]",
      "[1 2]",
      "{\"a\": 1} x",
      "{} {}",
      "{\"a\": \"unterminated}",
      "{\"a\": \"bad \\x escape\"}",
      "{\"a\": \"\\u12G4\"}",
      "{\"a\": \"\\u12\"}",
      "{\"a\": \"tab\tinside\"}",
      "{\"a\": \"line\nbreak\"}",
      "{\"a\": +1}",
      "{\"a\": .5}",
      "{\"a\": 1.}",
      "{\"a\": 1e}",
      "{\"a\": -}",
      "{\"a\": 0x10}",
      // Leading zeros make no JSON number.
      "{\"a\": 075}",
      "{\"a\": -01}",
      "{\"a\": 00}",
      "{\"a\": -00.5}",
      "[01]",
      "{\"a\": NaN}",
      "{\"a\": True}",
      "{\"a\": nul}",
      "{\"a\": 1} // comment",
      "\xE0\xA6\x95",
  };
  for (const std::string& document : documents) {
    SCOPED_TRACE(::testing::PrintToString(document));
    // Each must throw JsonError: empty or blank text, a lone mark, trailing commas, text after the
    // value, raw control characters in strings, numbers with a leading zero, bare words other than
    // true, false and null, and comments.
    EXPECT_THROW(JsonValue::parse(document), JsonError);
  }
}

TEST(JsonValue, DeepNestingIsAnErrorNotACrash) {
  // A depth of 100000 must be refused with JsonError while 100 levels parse, so the nesting limit
  // lies between the two.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  EXPECT_THROW(JsonValue::parse(deep), JsonError);
  const std::string fine = std::string(100, '[') + std::string(100, ']');
  EXPECT_NO_THROW(JsonValue::parse(fine));
}

TEST(JsonValue, WhitespaceAroundTokensIsAllowed) {
  // Space, CR, LF and tab may surround every token, including before the colon and after the last
  // brace.
  const JsonValue doc = JsonValue::parse(" \r\n\t{ \"a\" :\t[ 1 , { } ] ,\n\"b\":null }\n");
  EXPECT_EQ(doc.at(u"a").elements().size(), 2u);
  EXPECT_EQ(doc.at(u"b").text(), u"null");
}

TEST(JsonValue, ReadsFiles) {
  const JsonValue layout = JsonValue::readFile(fixture("duplicates.json"));
  const JsonValue& first = layout.at(u"data").elements().at(0);
  EXPECT_EQ(first.at(u"name").text(), u"\u09AA\u09CD\u09B0\u09AD\u09BE\u09A4");
  EXPECT_EQ(first.at(u"encoding").text(), u"Unicode");
  const JsonValue& shortcut = layout.at(u"shortcut").elements().at(0);
  // Booleans and numbers compare as their source text.
  EXPECT_EQ(shortcut.at(u"ctrl").text(), u"true");
  EXPECT_EQ(shortcut.at(u"keycode").text(), u"75");
  const JsonValue& mappings = layout.at(u"mappings").elements().at(0);
  // Empty parts after the commas are kept verbatim in the text.
  EXPECT_EQ(mappings.at(u"A").text(), u"\u09BE,\u0986,,");
  EXPECT_EQ(mappings.members().size(), 3u);

  EXPECT_EQ(JsonValue::readFile(fixture("bom.json")).at(u"name").text(), u"with mark");
}

TEST(JsonValue, UnreadableOrBrokenFilesAreRejected) {
  // Every failure to read, whether the path is missing, is a folder, or holds broken or empty
  // JSON, comes out as JsonError.
  EXPECT_THROW(JsonValue::readFile(fixture("no-such-file.json")), JsonError);
  EXPECT_THROW(JsonValue::readFile(fixture("")), JsonError);  // the folder itself
  EXPECT_THROW(JsonValue::readFile(fixture("truncated.json")), JsonError);
  EXPECT_THROW(JsonValue::readFile(fixture("empty.json")), JsonError);
}

TEST(JsonValue, OnlyRegularFilesWithinTheLimitAreRead) {
  std::string folderName = (std::filesystem::temp_directory_path() / "sulip-json-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so it needs the string's writable buffer; folderName
  // then holds the created path.
  ASSERT_NE(::mkdtemp(folderName.data()), nullptr);
  const std::filesystem::path folder = folderName;
  // A layout padded past the limit reads as JSON, but is never taken whole.
  std::string padded = "{\"name\": \"big\"}";
  // Trailing spaces keep the text valid JSON, so only the size decides. kMaxFileBytes plus one
  // byte is refused, while the pop_back below leaves exactly kMaxFileBytes, which must still read,
  // so the limit is inclusive.
  padded.resize(JsonValue::kMaxFileBytes + 1, ' ');
  std::ofstream(folder / "big.skbl", std::ios::binary) << padded;
  padded.pop_back();
  std::ofstream(folder / "limit.skbl", std::ios::binary) << padded;
  // A pipe without a writer would block the open; /dev/zero never ends.
  ASSERT_EQ(::mkfifo((folder / "pipe.skbl").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", folder / "endless.skbl");

  EXPECT_EQ(JsonValue::readFile(folder / "limit.skbl").at(u"name").text(), u"big");
  // Each must throw: one byte past the limit, a FIFO that is no regular file, and a link to a
  // device.
  for (const char* name : {"big.skbl", "pipe.skbl", "endless.skbl"}) {
    EXPECT_THROW(JsonValue::readFile(folder / name), JsonError) << name;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sulip

/*
 * Exercises the item splitter behind the class lists, and the reading, listing and selecting of
 * encoding files on the converter and typing sides. A read parses a JSON file into its side's
 * model: head fields, five sorted class lists, an ordered cMap and, for typing, sequences. It
 * installs fresh objects and publishes them into the current encoding, which shares the model's
 * pointers. Listing scans the encodings folder, reads each .enc file and registers its name
 * against its path; selecting looks a registered name up. A failed typing read switches the output
 * back to Unicode with the key classes on and publishes nothing, while the converter side
 * publishes what it holds.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "EncodingTestSupport.h"
#include "layouts/DelimitedText.h"

namespace sulip {
namespace {

using Items = std::vector<std::u16string>;

// A comma ends an item, and runs of blanks or control characters such as \x01 and \x1F separate
// items too. Blanks beside a comma add nothing, yet a comma with nothing on one side yields an
// empty item, except when only blanks follow the last comma: "a," ends in an empty item, "a, "
// does not. An item opening with a quote runs to the closing quote, a doubled quote standing for
// one, or to the end of the text if never closed.
TEST(DelimitedText, SplitsLikeTheClassLibrarysStringList) {
  const struct {
    std::u16string text;
    Items items;
  } cases[] = {
      {u"a, b c", {u"a", u"b", u"c"}},
      {u"a,,b", {u"a", u"", u"b"}},
      {u"a,", {u"a", u""}},
      {u"a, ", {u"a"}},
      {u"a ,b", {u"a", u"b"}},
      {u",a", {u"", u"a"}},
      {u"", {}},
      {u" \t\r\n", {}},
      {u"  a", {u"a"}},
      {u"a\tb\nc", {u"a", u"b", u"c"}},
      {u"a\x01" u"b\x1F" u"c", {u"a", u"b", u"c"}},
      {u"\"x,y\"", {u"x,y"}},
      {u"\"x y\",z", {u"x y", u"z"}},
      {u"\"a\"\"b\"", {u"a\"b"}},
      {u"\"\"", {u""}},
      {u"\"open, to the end", {u"open, to the end"}},
      // Text right after a closing quote starts the next item.
      {u"\"ab\"cd,e", {u"ab", u"cd", u"e"}},
      {u"\"ab\" ,e", {u"ab", u"e"}},
      // A quote inside an unquoted item is an ordinary character.
      {u"a\"b", {u"a\"b"}},
      {u"\u09BF,\u09C7 \u09C8", {u"\u09BF", u"\u09C7", u"\u09C8"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(splitDelimitedText(c.text), c.items) << "text size " << c.text.size();
  }
}

// Reads the keys by position from 0 to size() - 1, so the vector shows the order the map keeps,
// which the tests compare with file order rather than sorted order.
std::vector<std::u16string> keys(const TStrMap& map) {
  std::vector<std::u16string> out;
  for (std::size_t i = 0; i < map.size(); ++i) out.push_back(map.key(i));
  return out;
}

TEST_F(EncodingTest, ConverterLoadFillsClassesAndMapInFileOrder) {
  const std::u16string path = install("classes.enc");
  EXPECT_TRUE(processor.readConverterEncoding(globals, path, false));

  const ConverterEncodingModel& model = processor.converterModel;
  EXPECT_EQ(model.name, u"Classes");
  EXPECT_EQ(model.displayName, u"Classes");
  EXPECT_EQ(model.developer, u"Sulip tests");
  EXPECT_EQ(model.encoding, u"Classes");
  EXPECT_EQ(model.path, path);
  // Sorted case-insensitively; a quoted item keeps its comma.
  EXPECT_EQ(model.cons->items(), (Items{u"a", u"B", u"C", u"q,r"}));
  // "pre" given again in a later element: the second list alone.
  EXPECT_EQ(model.pre->items(), (Items{u"\u09BF", u"\u09C7"}));
  EXPECT_TRUE(model.post->empty());
  // Values of other kinds are read as their text.
  EXPECT_EQ(model.joiner->items(), (Items{u"7"}));
  EXPECT_EQ(model.extra->items(), (Items{u"true"}));
  // A key given twice keeps its first position and takes the later value.
  EXPECT_EQ(keys(*model.cMap), (Items{u"a", u"b", u"c"}));
  EXPECT_EQ(model.cMap->get(u"a"), u"3");
  // The converter publishes what it loaded, sharing its objects.
  EXPECT_EQ(currentConverterEncoding.name, u"Classes");
  EXPECT_EQ(currentConverterEncoding.cMap, model.cMap);
  EXPECT_EQ(currentConverterEncoding.pre, model.pre);
}

TEST_F(EncodingTest, TypingLoadAlsoReadsSequencesAndPublishes) {
  const std::u16string path = install("classes.enc");
  scriptClassesActive = true;
  EXPECT_TRUE(processor.readTypingEncoding(globals, path, false));
  EXPECT_EQ(keys(*processor.typingModel.sequences), (Items{u"kk"}));
  EXPECT_EQ(processor.typingModel.sequences->get(u"kk"), u"Q");
  EXPECT_EQ(currentTypingEncoding.name, u"Classes");
  EXPECT_EQ(currentTypingEncoding.sequences, processor.typingModel.sequences);
  EXPECT_EQ(currentTypingEncoding.cMap->get(u"c"), u"4");
  EXPECT_FALSE(scriptClassesActive);
  // The processor leaves the name of the typing output to its callers.
  EXPECT_EQ(typingEncodingName, u"Unicode");
}

// With "chars" an empty array the read still succeeds and allocates all five lists and the map, so
// none of them is null even when the file names no class.
TEST_F(EncodingTest, EmptyCharsGivesFiveEmptyLists) {
  const std::u16string path = write("empty.enc", head(R"("E")", R"("X")", R"("chars": [], "cMap": [])"));
  EXPECT_TRUE(processor.readConverterEncoding(globals, path, false));
  for (const auto* list : {&processor.converterModel.cons, &processor.converterModel.pre,
                           &processor.converterModel.post, &processor.converterModel.extra,
                           &processor.converterModel.joiner}) {
    ASSERT_TRUE(*list);
    EXPECT_TRUE((*list)->empty());
  }
  EXPECT_TRUE(processor.converterModel.cMap->empty());
}

TEST_F(EncodingTest, EveryReadInstallsNewObjectsAndThePublishedCopyKeepsItsOwn) {
  const std::u16string path = install("classes.enc");
  ASSERT_TRUE(processor.readTypingEncoding(globals, path, false));
  // A value copy of the published model taken now; its pointers still lead to the first read's
  // objects, which the checks below compare with what the model and the published model hold after
  // the listing.
  const TypingEncodingModel published = currentTypingEncoding;

  // A listing read replaces the side's objects but not the published ones.
  install("no-sequences.enc");
  processor.listTypingEncodings(globals);
  EXPECT_NE(processor.typingModel.cMap, published.cMap);
  EXPECT_NE(processor.typingModel.sequences, published.sequences);
  EXPECT_EQ(currentTypingEncoding.cMap, published.cMap);
  EXPECT_EQ(currentTypingEncoding.cMap->get(u"a"), u"3");
  EXPECT_EQ(currentTypingEncoding.pre->size(), 2u);
}

TEST_F(EncodingTest, ListingRegistersByNameFirstFileWins) {
  write("a.enc", head(R"("Sulip")", R"("Legacy")"));
  write("B.enc", head(R"("Sulip")", R"("Other")"));
  write("c.enc", head(R"("Back")", R"("Unicode")"));
  write("d.enc", head(R"("Capitals")", R"("unicode")"));
  write("e.enc", head("null", "1.50"));
  write("f.ENC", head(R"("Upper")", R"("Legacy")"));
  write("ignored.txt", head(R"("Ignored")", R"("Legacy")"));
  std::filesystem::create_directories(encodingsFolder() / "folder.enc");

  processor.listConverterEncodings(globals);
  processor.listTypingEncodings(globals);

  const std::map<std::u16string, std::u16string> converter = processor.converterEncodings;
  // Six .enc files carry five names: a.enc and B.enc both say Sulip and only a.enc keeps it.
  // ignored.txt and the directory named folder.enc add nothing, while f.ENC counts despite its
  // upper-case extension.
  ASSERT_EQ(converter.size(), 5u);
  EXPECT_EQ(converter.at(u"Sulip"), (encodingsFolder() / "a.enc").u16string());
  EXPECT_EQ(converter.at(u"Back"), (encodingsFolder() / "c.enc").u16string());
  EXPECT_TRUE(converter.count(u"Capitals"));
  EXPECT_TRUE(converter.count(u"null"));
  EXPECT_TRUE(converter.count(u"Upper"));

  // A "Unicode" file is for the converter only; other capitals are a legacy name.
  const std::map<std::u16string, std::u16string> typing = processor.typingEncodings;
  // The converter's five names less Back, whose encoding is exactly Unicode; the lower-case
  // unicode of d.enc keeps Capitals in.
  EXPECT_EQ(typing.size(), 4u);
  EXPECT_FALSE(typing.count(u"Back"));
  EXPECT_TRUE(typing.count(u"Capitals"));
  EXPECT_EQ(typing.at(u"Sulip"), (encodingsFolder() / "a.enc").u16string());
  EXPECT_EQ(processor.typingModel.encoding, u"Legacy");  // the last file listed, f.ENC

  // Listings only add names: a removed file keeps its entry.
  std::filesystem::remove(encodingsFolder() / "c.enc");
  processor.listConverterEncodings(globals);
  EXPECT_TRUE(processor.converterEncodings.count(u"Back"));

  // A number is registered as written.
  processor.selectConverterEncoding(globals, u"null");
  EXPECT_EQ(currentConverterEncoding.encoding, u"1.50");
}

// No file is installed here, so both listings run over an empty folder and then over no folder at
// all. Neither replaces the model's objects, registers a converter name or moves the typing name
// and the key-class flag off their starting values.
TEST_F(EncodingTest, ListingThatFindsNothingChangesNothing) {
  const auto cMap = processor.converterModel.cMap;
  const auto sequences = processor.typingModel.sequences;
  processor.listConverterEncodings(globals);
  processor.listTypingEncodings(globals);
  std::filesystem::remove_all(encodingsFolder());
  processor.listConverterEncodings(globals);
  processor.listTypingEncodings(globals);
  EXPECT_EQ(processor.converterModel.cMap, cMap);
  EXPECT_EQ(processor.typingModel.sequences, sequences);
  EXPECT_TRUE(processor.converterEncodings.empty());
  EXPECT_EQ(typingEncodingName, u"Unicode");
  EXPECT_TRUE(scriptClassesActive);
}

TEST_F(EncodingTest, NonJsonFileDuringListing) {
  install("classes.enc");
  install("not-json.enc");

  // Converter: the failed read publishes the side as it stood, with the new,
  // empty lists; the good file is still registered.
  processor.listConverterEncodings(globals);
  EXPECT_EQ(processor.converterEncodings.size(), 1u);
  EXPECT_EQ(currentConverterEncoding.cMap, processor.converterModel.cMap);
  EXPECT_TRUE(currentConverterEncoding.cMap->empty());
  EXPECT_EQ(currentConverterEncoding.name, u"Classes");  // fields of the previous read stay

  // Typing: the failure switches the typing output back to Unicode with the
  // key classes on, and publishes nothing.
  typingEncodingName = u"Sulip";
  scriptClassesActive = false;
  const auto publishedMap = currentTypingEncoding.cMap;
  processor.listTypingEncodings(globals);
  EXPECT_EQ(typingEncodingName, u"Unicode");
  EXPECT_TRUE(scriptClassesActive);
  EXPECT_EQ(currentTypingEncoding.cMap, publishedMap);
  EXPECT_EQ(processor.typingEncodings.size(), 1u);
}

TEST_F(EncodingTest, FailedReadKeepsTheFieldsReadSoFar) {
  ASSERT_TRUE(processor.readConverterEncoding(globals, install("classes.enc"), false));
  // "developer" is missing: name, display name and path are this file's,
  // developer and encoding the previous file's.
  const std::u16string path = write("partial.enc", R"({"data": [{"name": "Partial", "encoding": "X"}]})");
  EXPECT_FALSE(processor.readConverterEncoding(globals, path, false));
  EXPECT_EQ(currentConverterEncoding.name, u"Partial");
  EXPECT_EQ(currentConverterEncoding.displayName, u"Partial");
  EXPECT_EQ(currentConverterEncoding.path, path);
  EXPECT_EQ(currentConverterEncoding.developer, u"Sulip tests");
  EXPECT_EQ(currentConverterEncoding.encoding, u"Classes");

  // Lists filled before a later member turned out missing stay filled.
  const std::u16string noMap = write("nomap.enc", head(R"("NoMap")", R"("X")", R"("chars": [{"pre": "a"}])"));
  EXPECT_FALSE(processor.readConverterEncoding(globals, noMap, false));
  EXPECT_EQ(currentConverterEncoding.pre->items(), (Items{u"a"}));
  // Empty rather than the classes.enc map: the failed read installed a new, empty map and
  // published it.
  EXPECT_TRUE(currentConverterEncoding.cMap->empty());
}

// Each text breaks a different rule: empty text, a top-level array, data empty or not an array, an
// element that is not an object, no encoding member, a data key in the wrong case, chars an object
// or holding a number, and cMap a string or holding an array. Every one fails on both sides, and
// each failed typing read leaves the typing name Unicode with the key classes on.
TEST_F(EncodingTest, BrokenFilesFailWithoutRegistering) {
  const std::string broken[] = {
      "",
      "[1, 2]",
      R"({"data": []})",
      R"({"data": {"name": "N"}})",
      R"({"data": ["N"]})",
      R"({"data": [{"name": "N", "developer": "d"}]})",
      R"({"Data": [{"name": "N", "developer": "d", "encoding": "E"}]})",
      head(R"("N")", R"("E")", R"("chars": {}, "cMap": [])"),
      head(R"("N")", R"("E")", R"("chars": [1], "cMap": [])"),
      head(R"("N")", R"("E")", R"("chars": [], "cMap": "a")"),
      head(R"("N")", R"("E")", R"("chars": [], "cMap": [[]])"),
  };
  for (std::size_t i = 0; i < std::size(broken); ++i) {
    SCOPED_TRACE(broken[i]);
    const std::u16string path = write("broken.enc", broken[i]);
    EXPECT_FALSE(processor.readConverterEncoding(globals, path, false));
    EXPECT_FALSE(processor.readTypingEncoding(globals, path, false));
    EXPECT_EQ(typingEncodingName, u"Unicode");
    EXPECT_TRUE(scriptClassesActive);
  }
  // The head-only ones never register either.
  for (std::size_t i = 0; i < 7; ++i) {
    const std::u16string path = write("broken.enc", broken[i]);
    EXPECT_FALSE(processor.readConverterEncoding(globals, path, true));
    EXPECT_FALSE(processor.readTypingEncoding(globals, path, true));
  }
  EXPECT_TRUE(processor.converterEncodings.empty());
  EXPECT_TRUE(processor.typingEncodings.empty());
  // A file that is not there fails the same way.
  EXPECT_FALSE(processor.readTypingEncoding(globals, (encodingsFolder() / "missing.enc").u16string(), false));
}

TEST_F(EncodingTest, APathTheFileSystemCannotSpellIsAFailedRead) {
  ASSERT_TRUE(processor.readTypingEncoding(globals, install("classes.enc"), false));
  const auto published = currentTypingEncoding.cMap;
  // A lone surrogate has no form in the file system's encoding.
  const std::u16string path = (encodingsFolder() / "x").u16string() + char16_t{0xD800} + u".enc";

  // Set to a loaded name first, so the reset to Unicode is the failed read's doing; the read must
  // return false rather than throw.
  typingEncodingName = u"Classes";
  bool result = true;
  EXPECT_NO_THROW(result = processor.readTypingEncoding(globals, path, false));
  EXPECT_FALSE(result);
  EXPECT_EQ(typingEncodingName, u"Unicode");
  EXPECT_TRUE(scriptClassesActive);
  EXPECT_EQ(currentTypingEncoding.cMap, published);

  result = true;
  EXPECT_NO_THROW(result = processor.readConverterEncoding(globals, path, false));
  EXPECT_FALSE(result);
  EXPECT_EQ(currentConverterEncoding.cMap, processor.converterModel.cMap);
  EXPECT_TRUE(currentConverterEncoding.cMap->empty());
}

TEST_F(EncodingTest, SequencesAreRequiredForTypingOnly) {
  const std::u16string path = install("no-sequences.enc");
  processor.listTypingEncodings(globals);
  ASSERT_EQ(processor.typingEncodings.count(u"No sequences"), 1u);

  typingEncodingName = u"No sequences";
  scriptClassesActive = false;
  const auto published = currentTypingEncoding.cMap;
  EXPECT_FALSE(processor.selectTypingEncoding(globals, u"No sequences"));
  EXPECT_EQ(typingEncodingName, u"Unicode");
  EXPECT_TRUE(scriptClassesActive);
  EXPECT_EQ(currentTypingEncoding.cMap, published);

  EXPECT_TRUE(processor.readConverterEncoding(globals, path, false));
  EXPECT_EQ(currentConverterEncoding.cMap->get(u"\u0995"), u"k");
}

TEST_F(EncodingTest, SelectingByName) {
  install("classes.enc");
  processor.listConverterEncodings(globals);
  processor.listTypingEncodings(globals);

  // Unknown names: the converter side throws, the typing side does nothing.
  const auto converterMap = processor.converterModel.cMap;
  // Names match exactly, so "classes" misses "Classes"; the converter side reports the miss as
  // std::out_of_range and keeps its map.
  EXPECT_THROW(processor.selectConverterEncoding(globals, u"classes"), std::out_of_range);
  EXPECT_EQ(processor.converterModel.cMap, converterMap);

  const auto typingMap = processor.typingModel.cMap;
  // Set first so a missed typing selection can be seen to leave the name and the flag alone,
  // unlike a failed read, which resets them.
  typingEncodingName = u"ANSI";
  scriptClassesActive = true;
  EXPECT_FALSE(processor.selectTypingEncoding(globals, u"ANSI"));
  EXPECT_EQ(processor.typingModel.cMap, typingMap);
  EXPECT_EQ(typingEncodingName, u"ANSI");
  EXPECT_TRUE(scriptClassesActive);

  // Both names are known: the converter map has three entries, the typing side one sequence, and
  // the successful typing selection turns the key classes off.
  processor.selectConverterEncoding(globals, u"Classes");
  EXPECT_EQ(currentConverterEncoding.cMap->size(), 3u);
  EXPECT_TRUE(processor.selectTypingEncoding(globals, u"Classes"));
  EXPECT_EQ(currentTypingEncoding.sequences->size(), 1u);
  EXPECT_FALSE(scriptClassesActive);
}

TEST_F(EncodingTest, ConverterListingAfterLoadKeepsDirectionWithEmptyData) {
  install("reorder-unicode.enc");
  processor.listConverterEncodings(globals);
  processor.selectConverterEncoding(globals, u"Reorder back");
  // Visual order comes back to logical order.
  EXPECT_EQ(processor.convertText(globals, u"\u09BF\u0995"), u"\u0995\u09BF");

  // After listing again the model keeps the Unicode direction but its pre list is empty, so the
  // I-sign stays in front; selecting the name again brings the reordering back.
  processor.listConverterEncodings(globals);
  EXPECT_EQ(currentConverterEncoding.encoding, u"Unicode");
  EXPECT_TRUE(processor.converterModel.pre->empty());
  EXPECT_EQ(processor.convertText(globals, u"\u09BF\u0995"), u"\u09BF\u0995");

  processor.selectConverterEncoding(globals, u"Reorder back");
  EXPECT_EQ(processor.convertText(globals, u"\u09BF\u0995"), u"\u0995\u09BF");
}

}  // namespace
}  // namespace sulip

#include "layouts/EncodingProcessor.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <vector>

#include "layouts/DelimitedText.h"
#include "layouts/JsonValue.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"

namespace sulip {

namespace {

constexpr std::u16string_view kUnicode = u"Unicode";

// Every read starts from new objects: the published copy of an earlier read
// may still share the old ones.
void giveNewLists(EncodingModel& model) {
  model.cons = std::make_shared<SortedTextList>();
  model.pre = std::make_shared<SortedTextList>();
  model.post = std::make_shared<SortedTextList>();
  model.extra = std::make_shared<SortedTextList>();
  model.joiner = std::make_shared<SortedTextList>();
  model.cMap = std::make_shared<TStrMap>();
}

// The objects of a member that must be an array of objects. A member of the
// wrong kind fails like a missing one; an element that is no object fails
// when the walk reaches it, keeping what the earlier elements gave.
const std::vector<JsonValue>& arrayMember(const JsonValue& document, std::u16string_view name) {
  const JsonValue& member = document.at(name);
  if (!member.isArray()) throw JsonError("member is not an array");
  return member.elements();
}

const JsonValue& objectElement(const JsonValue& element) {
  if (!element.isObject()) throw JsonError("array element is not an object");
  return element;
}

// "data"[0]: name, developer and encoding, in this order, so that a missing
// member leaves the fields before it written.
void readHead(const JsonValue& document, EncodingModel& model, const std::u16string& path) {
  const std::vector<JsonValue>& data = arrayMember(document, u"data");
  if (data.empty()) throw JsonError("\"data\" is empty");
  const JsonValue& head = objectElement(data.front());
  model.name = head.at(u"name").text();
  model.displayName = model.name;
  model.path = path;
  model.developer = head.at(u"developer").text();
  model.encoding = head.at(u"encoding").text();
}

void readClasses(const JsonValue& document, EncodingModel& model) {
  for (const JsonValue& element : arrayMember(document, u"chars")) {
    for (const JsonMember& member : objectElement(element).members()) {
      SortedTextList* list = nullptr;
      if (member.name == u"pre") list = model.pre.get();
      else if (member.name == u"post") list = model.post.get();
      else if (member.name == u"cons") list = model.cons.get();
      else if (member.name == u"extra") list = model.extra.get();
      else if (member.name == u"joiner") list = model.joiner.get();
      if (!list) continue;
      // A class named again replaces the whole list.
      list->assign(splitDelimitedText(member.value.text()));
    }
  }
}

void readMap(const JsonValue& document, std::u16string_view name, TStrMap& map) {
  for (const JsonValue& element : arrayMember(document, name)) {
    for (const JsonMember& member : objectElement(element).members()) map.set(member.name, member.value.text());
  }
}

// Reads every "*.enc" file of the encodings folder with `read`, in the
// order the folder lists them (folders excluded).
template <class Read>
void listFolder(const EncodingGlobals& globals, Read read) {
  const std::filesystem::path folder = std::filesystem::path(globals.dataRoot) / u"Encodings";
  for (const std::filesystem::path& name : platform::services().fileSystem->listFiles(folder, u"*.enc")) {
    read((folder / name).u16string());
  }
}

}  // namespace

// --- Converter side ---------------------------------------------------

void EncodingProcessor::listConverterEncodings(const EncodingGlobals& globals) {
  listFolder(globals, [&](const std::u16string& path) { readConverterEncoding(globals, path, true); });
}

bool EncodingProcessor::readConverterEncoding(const EncodingGlobals& globals, const std::u16string& path,
                                              bool scanOnly) {
  giveNewLists(converterModel);
  if (!scanOnly) converterLoaded_ = true;
  bool complete = false;
  try {
    const JsonValue document = JsonValue::readFile(std::filesystem::path(path));
    readHead(document, converterModel, path);
    if (scanOnly) {
      converterEncodings.emplace(converterModel.name, path);
      return true;
    }
    converterModel.reserved.clear();
    readClasses(document, converterModel);
    readMap(document, u"cMap", *converterModel.cMap);
    complete = true;
  } catch (const std::exception&) {
    // The side keeps what was read so far and is published as it stands.
    // Besides JsonError, a path that the file system cannot spell fails
    // here, as a file that cannot be opened.
  }
  globals.currentConverterEncoding = converterModel;
  return complete;
}

void EncodingProcessor::selectConverterEncoding(const EncodingGlobals& globals, const std::u16string& name) {
  const std::u16string path = converterEncodings.at(name);
  readConverterEncoding(globals, path, false);
}

// --- Typing side --------------------------------------------------------

void EncodingProcessor::listTypingEncodings(const EncodingGlobals& globals) {
  listFolder(globals, [&](const std::u16string& path) { readTypingEncoding(globals, path, true); });
}

bool EncodingProcessor::readTypingEncoding(const EncodingGlobals& globals, const std::u16string& path,
                                           bool scanOnly) {
  giveNewLists(typingModel);
  typingModel.sequences = std::make_shared<TStrMap>();
  try {
    const JsonValue document = JsonValue::readFile(std::filesystem::path(path));
    readHead(document, typingModel, path);
    if (scanOnly) {
      if (typingModel.encoding != kUnicode) typingEncodings.emplace(typingModel.name, path);
      return true;
    }
    typingModel.reserved.clear();
    readClasses(document, typingModel);
    readMap(document, u"cMap", *typingModel.cMap);
    readMap(document, u"sequences", *typingModel.sequences);
  } catch (const std::exception&) {
    globals.typingEncodingName = std::u16string(kUnicode);
    globals.scriptClassesActive = true;
    return false;
  }
  globals.currentTypingEncoding = typingModel;
  globals.scriptClassesActive = false;
  return true;
}

bool EncodingProcessor::selectTypingEncoding(const EncodingGlobals& globals, const std::u16string& name) {
  const auto found = typingEncodings.find(name);
  if (found == typingEncodings.end()) return false;
  const std::u16string path = found->second;
  return readTypingEncoding(globals, path, false);
}

}  // namespace sulip

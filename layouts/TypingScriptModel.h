#pragma once
// The record of one typing script: the lists of characters that give the keys
// of a Unicode layout their key classes.

#include <map>
#include <string>

namespace sulip {

// Each list is the member's text as the file holds it: characters separated
// by commas, split by the layout loader.
struct ScriptLists {
  std::u16string post;    // key class "pending"
  std::u16string left;    // key class "left"
  std::u16string joiner;  // key class "charex2"
  std::u16string zstart;  // key class "exchar"
  std::u16string zend;    // key class "charex1"
};

struct ScriptEntry {
  std::u16string name;
  std::u16string language;
  std::u16string encoding;
  std::u16string path;
  ScriptLists lists;
};

struct TypingScriptModel {
  std::u16string currentPath;
  std::u16string currentName;
  std::u16string currentEncoding;
  std::u16string currentLanguage;
  std::u16string name;
  std::u16string language;
  std::u16string encoding;
  std::u16string path;
  ScriptLists lists;
  // Nothing fills or reads it; copies carry it along.
  std::map<std::u16string, ScriptEntry> scriptEntries;
};

}  // namespace sulip

#pragma once
// The reader of the program's JSON data files (keyboard layouts, the typing
// script, encodings).
//
// The files were written for a reader that keeps every member in file order,
// duplicates included, and that takes every value as text. So a JsonValue
// keeps:
//   - an object's members in file order, a name given twice kept twice:
//     find() and at() return the first occurrence, members() walks them all;
//   - the text of every value: a string's content, a number exactly as
//     written ("-0", "1e2" and "075" stay as they are), "true", "false" or
//     "null" for the literals, and "" for an object or an array, whose
//     members and elements stay walkable.
//
// The syntax is standard JSON with two allowances of a tolerant reader: a
// UTF-8 byte-order mark at the start is skipped, and numbers may have leading
// zeros. Bytes that are not valid UTF-8 inside a string become U+FFFD, as does
// a \u escape of an unpaired surrogate. Anything else that is not JSON throws
// JsonError; so does a document nested more deeply than any data file needs.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sulip {

// A data file that cannot be read, is not JSON, or lacks a member its reader
// needs.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct JsonMember;

class JsonValue {
 public:
  enum class Kind { String, Number, True, False, Null, Object, Array };

  // The whole document in `utf8`; throws JsonError.
  static JsonValue parse(std::string_view utf8);
  // The whole file at `path`; throws JsonError also when it cannot be read,
  // is no regular file or is larger than kMaxFileBytes.
  static JsonValue readFile(const std::filesystem::path& path);
  // Far above any layout, script or encoding (tens of KiB). Reading takes
  // many times a file's size in memory, so a larger file is refused unread.
  static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

  JsonValue() = default;

  Kind kind() const { return kind_; }
  bool isObject() const { return kind_ == Kind::Object; }
  bool isArray() const { return kind_ == Kind::Array; }

  // The value read as text.
  const std::u16string& text() const { return text_; }

  // An object's members in file order, duplicates kept; empty otherwise.
  const std::vector<JsonMember>& members() const { return members_; }
  // An array's elements; empty otherwise.
  const std::vector<JsonValue>& elements() const { return elements_; }

  // The first member of that exact name, or null (also when this is no object).
  const JsonValue* find(std::u16string_view name) const;
  // As find(), but a missing member throws JsonError.
  const JsonValue& at(std::u16string_view name) const;

 private:
  friend class JsonParser;

  Kind kind_ = Kind::Null;
  std::u16string text_ = u"null";
  std::vector<JsonMember> members_;
  std::vector<JsonValue> elements_;
};

struct JsonMember {
  std::u16string name;
  JsonValue value;
};

}  // namespace sulip

/*
 * Parses UTF-8 JSON into JsonValue trees and reads such text from a file. JsonParser walks a
 * string_view with a single byte position, and parseValue picks an object, array, string, number
 * or literal from the first byte. Scalars keep their literal or decoded text, objects keep their
 * members in document order, and arrays keep their elements. Any error throws JsonError with the
 * byte offset. readFile checks the path's kind and size and reads at most kMaxFileBytes before
 * parsing; find and at look members up by name.
 */
#include "layouts/JsonValue.h"

#include <fstream>
#include <string>
#include <system_error>

#include "core/base/TextConversions.h"

namespace sulip {

namespace {

// Data files are three levels deep; the limit only keeps a hostile file from
// exhausting the stack of the recursive reader.
constexpr int kMaxDepth = 256;

constexpr char16_t kReplacement = 0xFFFD;

// A high unit followed by a low unit forms one code point; either one alone is replaced.
bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

class JsonParser {
 public:
  explicit JsonParser(std::string_view text) : text_(text) {
    // A leading UTF-8 byte order mark is skipped, but pos_ still counts from the start of the
    // bytes, so error offsets match the file.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
  }

  // Exactly one value followed only by whitespace: for "[1] x" the array ends at byte 3,
  // whitespace is skipped, and the call fails at byte 4.
  JsonValue document() {
    JsonValue value = parseValue(0);
    skipWhitespace();
    if (pos_ != text_.size()) fail("unexpected text after the document");
    return value;
  }

 private:
  [[noreturn]] void fail(const char* what) const {
    throw JsonError("invalid JSON at byte " + std::to_string(pos_) + ": " + what);
  }

  bool atEnd() const { return pos_ >= text_.size(); }
  // At the end of the text peek gives '\0', which no caller's test accepts, so running out fails
  // the same way as a wrong byte.
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }

  void skipWhitespace() {
    while (!atEnd()) {
      const char c = text_[pos_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
      ++pos_;
    }
  }

  void expect(char c, const char* what) {
    skipWhitespace();
    if (peek() != c) fail(what);
    ++pos_;
  }

  // The depth is raised only when a container opens, and the parse functions check it, so the
  // 257th nested container fails before any of it is read. Literals keep their own word as text.
  JsonValue parseValue(int depth) {
    skipWhitespace();
    if (atEnd()) fail("a value is missing");
    const char c = text_[pos_];
    if (c == '{') return parseObject(depth + 1);
    if (c == '[') return parseArray(depth + 1);
    JsonValue value;
    if (c == '"') {
      value.kind_ = JsonValue::Kind::String;
      value.text_ = parseString();
    } else if (c == '-' || isDigit(c)) {
      value.kind_ = JsonValue::Kind::Number;
      value.text_ = parseNumber();
    } else if (takeWord("true")) {
      value.kind_ = JsonValue::Kind::True;
      value.text_ = u"true";
    } else if (takeWord("false")) {
      value.kind_ = JsonValue::Kind::False;
      value.text_ = u"false";
    } else if (takeWord("null")) {
      value.kind_ = JsonValue::Kind::Null;
      value.text_ = u"null";
    } else {
      fail("unexpected character");
    }
    return value;
  }

  // Matches a prefix only: "trueish" takes "true", and "ish" then fails as text that follows a
  // value.
  bool takeWord(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  // Members are kept in order and duplicate names are all stored; find later returns the first.
  // The text is emptied, so a container carries none.
  JsonValue parseObject(int depth) {
    if (depth > kMaxDepth) fail("nested too deeply");
    ++pos_;  // '{'
    JsonValue object;
    object.kind_ = JsonValue::Kind::Object;
    object.text_.clear();
    skipWhitespace();
    if (peek() == '}') {
      ++pos_;
      return object;
    }
    for (;;) {
      skipWhitespace();
      if (peek() != '"') fail("a member name is missing");
      std::u16string name = parseString();
      expect(':', "':' is missing after a member name");
      object.members_.push_back(JsonMember{std::move(name), parseValue(depth)});
      skipWhitespace();
      if (peek() == ',') {
        ++pos_;
        continue;
      }
      if (peek() == '}') {
        ++pos_;
        return object;
      }
      fail("',' or '}' is missing in an object");
    }
  }

  JsonValue parseArray(int depth) {
    if (depth > kMaxDepth) fail("nested too deeply");
    ++pos_;  // '['
    JsonValue array;
    array.kind_ = JsonValue::Kind::Array;
    array.text_.clear();
    skipWhitespace();
    if (peek() == ']') {
      ++pos_;
      return array;
    }
    for (;;) {
      array.elements_.push_back(parseValue(depth));
      skipWhitespace();
      if (peek() == ',') {
        ++pos_;
        continue;
      }
      if (peek() == ']') {
        ++pos_;
        return array;
      }
      fail("',' or ']' is missing in an array");
    }
  }

  // The literal text of a number: -? int (. digits)? ([eE] [+-]? digits)?,
  // where int is "0" or digits without a leading zero ("075" is no JSON).
  std::u16string parseNumber() {
    const std::size_t start = pos_;
    if (peek() == '-') ++pos_;
    const std::size_t intStart = pos_;
    if (!takeDigits()) fail("a number has no digits");
    // "0" and "-0" pass, "075" fails here, and "-" fails on having no digits.
    if (pos_ - intStart > 1 && text_[intStart] == '0') fail("a number has a leading zero");
    if (peek() == '.') {
      ++pos_;
      if (!takeDigits()) fail("a number has no digits after '.'");
    }
    if (peek() == 'e' || peek() == 'E') {
      ++pos_;
      if (peek() == '+' || peek() == '-') ++pos_;
      if (!takeDigits()) fail("a number has no exponent digits");
    }
    // The number is kept as its literal and never converted, so even "1e999" is kept. Its bytes
    // are all ASCII, which is why it widens byte by byte.
    const std::string_view literal = text_.substr(start, pos_ - start);
    return std::u16string(literal.begin(), literal.end());
  }

  bool takeDigits() {
    const std::size_t start = pos_;
    while (isDigit(peek())) ++pos_;
    return pos_ > start;
  }

  std::u16string parseString() {
    ++pos_;  // '"'
    std::u16string out;
    for (;;) {
      if (atEnd()) fail("a string is not closed");
      // The cast to unsigned keeps bytes of 0x80 and above from comparing as negative, which would
      // otherwise trip the control-character test.
      const auto b = static_cast<unsigned char>(text_[pos_]);
      if (b == '"') {
        ++pos_;
        return out;
      }
      if (b == '\\') {
        ++pos_;
        parseEscape(out);
      } else if (b < 0x20) {
        fail("a control character stands unescaped in a string");
      } else if (b < 0x80) {
        out.push_back(b);
        ++pos_;
      } else {
        // No ASCII byte belongs to a multi-byte sequence, so a run of
        // non-ASCII bytes decodes on its own, malformed parts to U+FFFD.
        const std::size_t start = pos_;
        while (!atEnd() && static_cast<unsigned char>(text_[pos_]) >= 0x80) ++pos_;
        out += toUtf16(text_.substr(start, pos_ - start));
      }
    }
  }

  void parseEscape(std::u16string& out) {
    if (atEnd()) fail("a string is not closed");
    const char c = text_[pos_++];
    switch (c) {
      case '"': out.push_back(u'"'); return;
      case '\\': out.push_back(u'\\'); return;
      case '/': out.push_back(u'/'); return;
      case 'b': out.push_back(u'\b'); return;
      case 'f': out.push_back(u'\f'); return;
      case 'n': out.push_back(u'\n'); return;
      case 'r': out.push_back(u'\r'); return;
      case 't': out.push_back(u'\t'); return;
      case 'u': break;
      // The step back makes the error offset point at the escape letter, not past it.
      default: --pos_; fail("unknown escape in a string");
    }
    const char16_t unit = parseHex4();
    if (isHighSurrogate(unit) && text_.substr(pos_, 2) == "\\u") {
      const std::size_t afterHigh = pos_;
      pos_ += 2;
      const char16_t low = parseHex4();
      if (isLowSurrogate(low)) {
        out.push_back(unit);
        out.push_back(low);
        return;
      }
      pos_ = afterHigh;  // the next escape stands on its own
      out.push_back(kReplacement);
      return;
    }
    // This line also catches a high unit that no escape follows, and any low unit that stands
    // alone.
    out.push_back(isHighSurrogate(unit) || isLowSurrogate(unit) ? kReplacement : unit);
  }

  char16_t parseHex4() {
    char16_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = peek();
      int digit = 0;
      if (c >= '0' && c <= '9') {
        digit = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        digit = c - 'A' + 10;
      } else {
        fail("a \\u escape needs four hex digits");
      }
      // Four hex digits reach at most 0xFFFF, so the value never overflows char16_t.
      value = static_cast<char16_t>(value * 16 + digit);
      ++pos_;
    }
    return value;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

JsonValue JsonValue::parse(std::string_view utf8) { return JsonParser(utf8).document(); }

JsonValue JsonValue::readFile(const std::filesystem::path& path) {
  // Checked before the open: a pipe would block it, and a device such as
  // /dev/zero never ends.
  std::error_code error;
  // A path whose status fails, for example a missing file, skips this check, and the failure shows
  // up at the open instead.
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    throw JsonError("not a file: " + path.string());
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && size > kMaxFileBytes) throw JsonError("too large: " + path.string());
  std::ifstream in(path, std::ios::binary);
  if (!in) throw JsonError("cannot open " + path.string());
  // The file may have grown since: never more than the limit is read.
  std::string bytes;
  // A failed size lookup skips both the limit check above and this reserve; the read loop still
  // enforces the limit.
  if (!error) bytes.reserve(static_cast<std::size_t>(size));
  char chunk[1 << 16];
  // A short last chunk fails read but has gcount above zero, so its bytes are still added. The
  // loop ends when a read gives nothing. Because the limit is tested after each chunk, at most one
  // chunk past kMaxFileBytes is held.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMaxFileBytes) throw JsonError("too large: " + path.string());
  }
  // Only bad() means a read error; reaching end of file sets eof and fail but not bad.
  if (in.bad()) throw JsonError("cannot read " + path.string());
  return parse(bytes);
}

// A linear scan where the first match wins. A value that is not an object has no members, so the
// result is nullptr.
const JsonValue* JsonValue::find(std::u16string_view name) const {
  for (const JsonMember& member : members_) {
    if (member.name == name) return &member.value;
  }
  return nullptr;
}

const JsonValue& JsonValue::at(std::u16string_view name) const {
  if (const JsonValue* value = find(name)) return *value;
  throw JsonError("member \"" + toUtf8(name) + "\" is missing");
}

}  // namespace sulip

#include "dictionaries/UserCandidates.h"

#include <exception>
#include <system_error>
#include <utility>
#include <vector>

#include "core/base/TextConversions.h"
#include "platform/FileSystem.h"
#include "platform/SaveWhole.h"
#include "platform/Services.h"
#include "platform/SetAside.h"

namespace sulip {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFileName = "user_candidates.map";

bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The reader of the file's text. It keeps no limit on the length of a name
// or value, since the writer has none, and skips nested objects and arrays
// with an explicit stack, so that no file can drive it into deep recursion.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::optional<UserCandidates::Pairs> readObject() {
    // A byte-order mark that an editor may have added is not part of the text.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    skipSpace();
    if (!consume('{')) return std::nullopt;
    UserCandidates::Pairs pairs;
    skipSpace();
    if (!consume('}')) {
      for (;;) {
        std::string name;
        std::string value;
        skipSpace();
        if (!readString(&name)) return std::nullopt;
        skipSpace();
        if (!consume(':')) return std::nullopt;
        skipSpace();
        if (!readValue(&value)) return std::nullopt;
        pairs.insert_or_assign(std::move(name), std::move(value));
        skipSpace();
        if (consume('}')) break;
        if (!consume(',')) return std::nullopt;
      }
    }
    skipSpace();
    if (pos_ != text_.size()) return std::nullopt;
    return pairs;
  }

 private:
  bool atEnd() const { return pos_ >= text_.size(); }
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }
  void skipSpace() {
    while (!atEnd() && isJsonSpace(text_[pos_])) ++pos_;
  }
  bool consume(char c) {
    if (atEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  // A value as a byte string: a string's bytes, a literal's or number's
  // text as written, and nothing for an object or array.
  bool readValue(std::string* out) {
    const char c = peek();
    if (c == '{' || c == '[') {
      if (out) out->clear();
      return skipContainer();
    }
    return readScalar(out);
  }

  bool readScalar(std::string* out) {
    if (peek() == '"') return readString(out);
    const std::size_t start = pos_;
    bool ok = false;
    for (std::string_view literal : {"true", "false", "null"}) {
      if (text_.substr(pos_, literal.size()) == literal) {
        pos_ += literal.size();
        ok = true;
        break;
      }
    }
    if (!ok) ok = readNumber();
    if (ok && out) out->assign(text_.substr(start, pos_ - start));
    return ok;
  }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
  bool readNumber() {
    consume('-');
    if (consume('0')) {
    } else if (isDigit(peek())) {
      while (isDigit(peek())) ++pos_;
    } else {
      return false;
    }
    if (consume('.')) {
      if (!isDigit(peek())) return false;
      while (isDigit(peek())) ++pos_;
    }
    if (peek() == 'e' || peek() == 'E') {
      ++pos_;
      if (!consume('+')) consume('-');
      if (!isDigit(peek())) return false;
      while (isDigit(peek())) ++pos_;
    }
    return true;
  }

  bool readHex4(char32_t& unit) {
    if (text_.size() - pos_ < 4) return false;
    unit = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[pos_++];
      unit <<= 4;
      if (isDigit(c)) unit |= static_cast<char32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') unit |= static_cast<char32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') unit |= static_cast<char32_t>(c - 'A' + 10);
      else return false;
    }
    return true;
  }

  // Between the quotes every byte but the quotation mark and the backslash
  // is taken as it stands (the writer leaves control bytes and Bangla bytes
  // unescaped). A \u0000 ends the text; what follows up to the quote is
  // read but dropped.
  bool readString(std::string* out) {
    if (!consume('"')) return false;
    if (out) out->clear();
    bool ended = false;
    for (;;) {
      if (atEnd()) return false;
      const char c = text_[pos_++];
      if (c == '"') return true;
      char32_t byte = static_cast<unsigned char>(c);
      if (c == '\\') {
        if (atEnd()) return false;
        switch (text_[pos_++]) {
          case '"': byte = '"'; break;
          case '\\': byte = '\\'; break;
          case '/': byte = '/'; break;
          case 'b': byte = '\b'; break;
          case 't': byte = '\t'; break;
          case 'n': byte = '\n'; break;
          case 'f': byte = '\f'; break;
          case 'r': byte = '\r'; break;
          case 'u': {
            char32_t unit = 0;
            if (!readHex4(unit)) return false;
            if (unit == 0) {
              ended = true;
              continue;
            }
            if (unit >= 0x80) {
              // The writer never writes these; take them as the UTF-8 of the
              // character, joining a surrogate pair.
              char32_t code = unit;
              if (unit >= 0xD800 && unit <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
                const std::size_t save = pos_;
                pos_ += 2;
                char32_t low = 0;
                if (readHex4(low) && low >= 0xDC00 && low <= 0xDFFF) {
                  code = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                } else {
                  pos_ = save;
                }
              }
              if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
              if (out && !ended) appendUtf8(*out, code);
              continue;
            }
            byte = unit;
            break;
          }
          default:
            return false;
        }
      }
      if (out && !ended) *out += static_cast<char>(byte);
    }
  }

  // Checks and skips one object or array, however deeply nested.
  bool skipContainer() {
    std::vector<char> closers;
    bool justOpened = false;
    bool afterValue = false;
    for (;;) {
      skipSpace();
      if (!closers.empty() && (justOpened || afterValue) && consume(closers.back())) {
        closers.pop_back();
        if (closers.empty()) return true;
        justOpened = false;
        afterValue = true;
        continue;
      }
      if (afterValue) {
        if (!consume(',')) return false;
        skipSpace();
      }
      if (!closers.empty() && closers.back() == '}') {
        if (!readString(nullptr)) return false;
        skipSpace();
        if (!consume(':')) return false;
        skipSpace();
      }
      const char c = peek();
      if (c == '{' || c == '[') {
        ++pos_;
        closers.push_back(c == '{' ? '}' : ']');
        justOpened = true;
        afterValue = false;
        continue;
      }
      if (closers.empty() || !readScalar(nullptr)) return false;
      justOpened = false;
      afterValue = true;
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

void appendJsonString(std::string& json, std::string_view bytes) {
  json += '"';
  for (const char c : bytes) {
    switch (c) {
      case '"': json += "\\\""; break;
      case '\\': json += "\\\\"; break;
      case '/': json += "\\/"; break;
      case '\b': json += "\\b"; break;
      case '\t': json += "\\t"; break;
      case '\n': json += "\\n"; break;
      case '\f': json += "\\f"; break;
      case '\r': json += "\\r"; break;
      default: json += c;
    }
  }
  json += '"';
}

enum class FileRead { Absent, Empty, Read, Unreadable };

// Reads the whole file. A file of whitespace only holds nothing to lose, so
// it counts as empty; one that exists but cannot be read or parsed (also a
// pipe, device or folder in its place, or a file over the limit) is
// Unreadable. It never throws: the store is read during static
// initialisation, where an escaping error would end the program.
FileRead readFile(const fs::path& path, UserCandidates::Pairs& pairs) {
  std::string text;
  try {
    switch (platform::services().fileSystem->readFile(path, UserCandidates::kMaxFileBytes, text)) {
      case platform::FileRead::Read: break;
      case platform::FileRead::Missing: return FileRead::Absent;
      default: return FileRead::Unreadable;
    }
  } catch (const std::exception&) {
    return FileRead::Unreadable;
  }
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return FileRead::Empty;
  auto parsed = UserCandidates::parse(text);
  if (!parsed) return FileRead::Unreadable;
  pairs = std::move(*parsed);
  return FileRead::Read;
}

// Created anew, never opened: a link planted in the temporary file's place
// is not written through. The bytes are on the disk before the rename.
bool writeDurably(const fs::path& path, std::string_view bytes) {
  return platform::services().fileSystem->writeNewFile(path, bytes);
}

// A file without any write permission is one the user made read-only; the
// save respects that as the replaced file's owner would on Windows.
bool isReadOnly(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error || !fs::exists(status)) return false;
  const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  return (status.permissions() & write) == fs::perms::none;
}

// The learned-words folder (Dictionaries/User) is made below an existing
// data root only: without one there is nothing to type with, and no stray
// folder is left at the root of a drive.
bool makeFolder(const fs::path& folder) {
  platform::FileSystem& files = *platform::services().fileSystem;
  if (files.directoryExists(folder)) return true;
  return files.directoryExists(folder.parent_path().parent_path()) && files.createDirectories(folder);
}

fs::path withSuffix(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  result += std::string(suffix);
  return result;
}

}  // namespace

fs::path userCandidatesPath() {
  // Through UTF-8, which stands in U+FFFD for a lone surrogate where a
  // direct conversion of the UTF-16 value would throw.
  const std::string programData = toUtf8(platform::services().environment->get(u"ProgramData"));
  const fs::path base =
      programData.empty() ? fs::path("/") : fs::path(std::u8string(programData.begin(), programData.end()));
  return base / "Sulip" / "Dictionaries" / "User" / kFileName;
}

UserCandidates::UserCandidates() : UserCandidates(FileWriter(writeDurably)) {}

UserCandidates::UserCandidates(FileWriter writer) : writer_(std::move(writer)) {
  Pairs read;
  const FileRead result = readFile(userCandidatesPath(), read);
  if (result == FileRead::Read) pairs_ = std::move(read);
  unreadFileAtStart_ = result == FileRead::Unreadable;
}

void UserCandidates::learn(std::int32_t flag, std::string typed, std::string chosen) {
  if (!learning_) return;
  if (flag != 0) {
    pairs_.insert_or_assign(std::move(typed), std::move(chosen));
    unsaved_ = true;
    return;
  }
  const auto found = pairs_.find(typed);
  if (found == pairs_.end()) return;
  found->second = std::move(chosen);
  unsaved_ = true;
}

std::string UserCandidates::getCandidate(std::string typed) const {
  const auto found = pairs_.find(typed);
  return found != pairs_.end() ? found->second : typed;
}

std::optional<UserCandidates::Pairs> UserCandidates::parse(std::string_view text) {
  return Reader(text).readObject();
}

void UserCandidates::addJsonPair(std::string& json, std::string_view name, std::string_view value) {
  if (name.empty()) return;
  if (json.size() > 1) json += ',';
  appendJsonString(json, name);
  json += ':';
  appendJsonString(json, value);
}

std::string UserCandidates::serialize(const Pairs& pairs) {
  std::string json = "{";
  for (const auto& [name, value] : pairs) addJsonPair(json, name, value);
  json += "}\r\n";
  return json;
}

bool UserCandidates::takeOverUnreadFile(const fs::path& path) {
  Pairs fromFile;
  switch (readFile(path, fromFile)) {
    case FileRead::Absent:
    case FileRead::Empty:
      return true;
    case FileRead::Read:
      // The words learnt in this run are newer than the file's.
      for (auto& [name, value] : pairs_) fromFile.insert_or_assign(name, std::move(value));
      pairs_ = std::move(fromFile);
      return true;
    case FileRead::Unreadable:
      break;
  }
  // Kept for the user to recover by hand; an older copy is never replaced.
  const std::optional<fs::path> aside = platform::setAside(*platform::services().fileSystem, path, u".broken");
  // The words learnt before are no longer suggested: the user is told why,
  // once, whether or not the file could be moved.
  if (!unreadFileTold_ && report_) {
    unreadFileTold_ = true;
    report_(aside ? u"The words you chose before could not be read from \"" + path.u16string() +
                        u"\"; the file was moved to \"" + aside->u16string() +
                        u"\". Sulip learns the words you choose from now on."
                  : u"The words you chose before could not be read from \"" + path.u16string() +
                        u"\", and the file could not be moved aside.");
  }
  return aside.has_value();
}

bool UserCandidates::reportOnce(const std::u16string& text) {
  if (reported_) return false;
  reported_ = true;
  if (report_) report_(text);
  return true;
}

bool UserCandidates::prepareFolder() {
  if (!learning_) return false;
  const fs::path path = userCandidatesPath();
  const fs::path folder = path.parent_path();
  platform::FileSystem& files = *platform::services().fileSystem;
  // Written as a save writes: a folder that takes no new file takes no save.
  const fs::path probe = withSuffix(path, ".tmp");
  bool writable = makeFolder(folder);
  if (writable) {
    files.deleteFile(probe);
    writable = writer_(probe, "");
    files.deleteFile(probe);
  }
  // A file that could not be read is taken care of now rather than at the
  // first save, so that the user learns at once why none of its words are
  // suggested.
  if (unreadFileAtStart_ && takeOverUnreadFile(path)) unreadFileAtStart_ = false;
  if (!writable) {
    lossTold_ = reportOnce(u"The words you choose cannot be learnt: nothing can be written in the folder \"" +
                           folder.u16string() + u"\". Sulip forgets them when it ends.");
  }
  return writable;
}

void UserCandidates::save() {
  if (!learning_) return;
  const fs::path path = userCandidatesPath();
  if (!writeFile(path)) {
    reportOnce(u"The words you chose could not be saved in \"" + path.u16string() +
               u"\". Sulip keeps them until it ends and tries again with each word you choose.");
  }
}

void UserCandidates::saveAtExit() {
  if (!learning_) return;
  const fs::path path = userCandidatesPath();
  if (writeFile(path) || !unsaved_ || lossTold_) return;
  lossTold_ = true;
  if (report_) {
    report_(u"The words you chose could not be saved in \"" + path.u16string() +
            u"\" as Sulip ended: those chosen since they were last saved are lost.");
  }
}

bool UserCandidates::writeFile(const fs::path& path) {
  if (unreadFileAtStart_) {
    if (!takeOverUnreadFile(path)) return false;
    unreadFileAtStart_ = false;
  }
  if (isReadOnly(path)) return true;  // the user's wish, not a failure

  // A fresh data root has no folder for the learned words yet.
  if (!makeFolder(path.parent_path())) return false;
  // Either the old file or the whole new one, and on the disk before the
  // save returns: a power loss right after a save keeps the words learnt.
  // A file in place is saved, also when the disk reported an error as the
  // move was put on it; the next save writes it again anyway.
  if (platform::saveWhole(*platform::services().fileSystem, path, serialize(pairs_), ".tmp", writer_) ==
      platform::ReplaceResult::Failed) {
    return false;
  }
  unsaved_ = false;
  return true;
}

}  // namespace sulip

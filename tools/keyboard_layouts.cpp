// Writes the default fixed keyboard layouts (.skbl files) from public
// sources: the Bangla symbol maps of Debian's xkb-data and the Unijoy input
// method of m17n-db.
//
//   tool_keyboard_layouts <out-folder> [xkb-symbols-folder] [m17n-folder]
//
// The folders default to /usr/share/X11/xkb/symbols and /usr/share/m17n. The
// output is deterministic, so the files can be committed and checked by
// regenerating them. Any symbol or rule the builder does not understand
// stops it with a message rather than giving a layout with a silent gap.

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Text = std::u32string;  // code points

struct BuildError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The four outputs of a key: normal, Shift, AltGr, Shift+AltGr.
using KeyOutputs = std::array<Text, 4>;

// The keys a layout file maps, by the name the file uses, with the xkb key
// that sits at the same place on a US keyboard and the US characters
// (unshifted, shifted) that a key keeps when a source leaves it undefined.
struct KeySlot {
  std::string_view name;
  std::string_view xkbKey;
  char32_t usNormal;
  char32_t usShifted;
};

constexpr KeySlot kKeys[] = {
    {"0", "AE10", U'0', U')'},      {"1", "AE01", U'1', U'!'},        {"2", "AE02", U'2', U'@'},
    {"3", "AE03", U'3', U'#'},      {"4", "AE04", U'4', U'$'},        {"5", "AE05", U'5', U'%'},
    {"6", "AE06", U'6', U'^'},      {"7", "AE07", U'7', U'&'},        {"8", "AE08", U'8', U'*'},
    {"9", "AE09", U'9', U'('},      {"A", "AC01", U'a', U'A'},        {"B", "AB05", U'b', U'B'},
    {"C", "AB03", U'c', U'C'},      {"D", "AC03", U'd', U'D'},        {"E", "AD03", U'e', U'E'},
    {"F", "AC04", U'f', U'F'},      {"G", "AC05", U'g', U'G'},        {"H", "AC06", U'h', U'H'},
    {"I", "AD08", U'i', U'I'},      {"J", "AC07", U'j', U'J'},        {"K", "AC08", U'k', U'K'},
    {"L", "AC09", U'l', U'L'},      {"M", "AB07", U'm', U'M'},        {"N", "AB06", U'n', U'N'},
    {"O", "AD09", U'o', U'O'},      {"P", "AD10", U'p', U'P'},        {"Q", "AD01", U'q', U'Q'},
    {"R", "AD04", U'r', U'R'},      {"S", "AC02", U's', U'S'},        {"T", "AD05", U't', U'T'},
    {"U", "AD07", U'u', U'U'},      {"V", "AB04", U'v', U'V'},        {"W", "AD02", U'w', U'W'},
    {"X", "AB02", U'x', U'X'},      {"Y", "AD06", U'y', U'Y'},        {"Z", "AB01", U'z', U'Z'},
    {"SEMICOLON", "AC10", U';', U':'}, {"PLUS", "AE12", U'=', U'+'},  {"COMMA", "AB08", U',', U'<'},
    {"MINUS", "AE11", U'-', U'_'},  {"PERIOD", "AB09", U'.', U'>'},   {"SLASH", "AB10", U'/', U'?'},
    {"TILDE", "TLDE", U'`', U'~'},  {"LBRACKET", "AD11", U'[', U'{'}, {"BACKSLASH", "BKSL", U'\\', U'|'},
    {"RBRACKET", "AD12", U']', U'}'}, {"APOSTROPHE", "AC11", U'\'', U'"'},
};

// The keypad's operator keys are not part of the symbol maps; they keep their
// characters, since the typing engine takes every key the layout names.
constexpr std::pair<std::string_view, char32_t> kKeypad[] = {
    {"NumMultiply", U'*'}, {"NumAdd", U'+'}, {"NumSubtract", U'-'}, {"NumDecimal", U'.'}, {"NumDivide", U'/'},
};

// ---------------------------------------------------------------- text

Text decodeUtf8(std::string_view bytes) {
  Text text;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > bytes.size()) throw BuildError("invalid UTF-8 in a source file");
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) throw BuildError("invalid UTF-8 in a source file");
      code = (code << 6) | (next & 0x3F);
    }
    text.push_back(code);
    i += length;
  }
  return text;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw BuildError("cannot read " + path.string());
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// A JSON string of the text: ASCII as is, everything else as \u escapes, so
// that no editor can change the Bangla text of the committed files.
std::string jsonString(const Text& text) {
  std::string out = "\"";
  const auto escape = [&out](unsigned unit) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\\u%04X", unit);
    out += buffer;
  };
  for (char32_t c : text) {
    if (c == U'"' || c == U'\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else if (c < 0x10000) {
      escape(c);
    } else {
      escape(0xD800 + ((c - 0x10000) >> 10));
      escape(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return out + "\"";
}

// A mappings value: the outputs joined by commas, a comma inside an output
// written as "[comma]".
Text mappingValue(const KeyOutputs& outputs) {
  Text value;
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (i > 0) value += U',';
    for (char32_t c : outputs[i]) {
      if (c == U',') {
        value += U"[comma]";
      } else {
        value += c;
      }
    }
  }
  return value;
}

// ---------------------------------------------------------------- xkb

// The text a keysym types, or nothing for NoSymbol and voidsymbol.
Text keysymText(std::string_view symbol) {
  if (symbol == "NoSymbol" || symbol == "voidsymbol") return {};
  const auto hex = [&](std::string_view digits) {
    std::size_t used = 0;
    const unsigned long value = std::stoul(std::string(digits), &used, 16);
    if (used != digits.size()) throw BuildError("bad keysym " + std::string(symbol));
    return value;
  };
  if (symbol.size() > 1 && symbol[0] == 'U' && symbol.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string_view::npos) {
    return Text(1, static_cast<char32_t>(hex(symbol.substr(1))));
  }
  if (symbol.starts_with("0x")) {
    const unsigned long value = hex(symbol.substr(2));
    if (value >= 0x1000000 && value <= 0x110FFFF) return Text(1, static_cast<char32_t>(value - 0x1000000));
    if ((value >= 0x20 && value <= 0x7E) || (value >= 0xA0 && value <= 0xFF)) return Text(1, static_cast<char32_t>(value));
    throw BuildError("keysym without text: " + std::string(symbol));
  }
  if (symbol.size() == 1 && std::isalnum(static_cast<unsigned char>(symbol[0]))) return Text(1, symbol[0]);
  static const std::map<std::string_view, char32_t> kNames = {
      {"space", U' '},        {"exclam", U'!'},       {"quotedbl", U'"'},     {"numbersign", U'#'},
      {"dollar", U'$'},       {"percent", U'%'},      {"ampersand", U'&'},    {"apostrophe", U'\''},
      {"parenleft", U'('},    {"parenright", U')'},   {"asterisk", U'*'},     {"plus", U'+'},
      {"comma", U','},        {"minus", U'-'},        {"period", U'.'},       {"slash", U'/'},
      {"colon", U':'},        {"semicolon", U';'},    {"less", U'<'},         {"equal", U'='},
      {"greater", U'>'},      {"question", U'?'},     {"at", U'@'},           {"bracketleft", U'['},
      {"backslash", U'\\'},   {"bracketright", U']'}, {"asciicircum", U'^'},  {"underscore", U'_'},
      {"grave", U'`'},        {"braceleft", U'{'},    {"bar", U'|'},          {"braceright", U'}'},
      {"asciitilde", U'~'},
  };
  const auto found = kNames.find(symbol);
  if (found == kNames.end()) throw BuildError("unknown keysym " + std::string(symbol));
  return Text(1, found->second);
}

// One key as the symbol files define it: its levels and its type, if given.
struct XkbKey {
  std::vector<std::string> levels;  // keysym names; "NoSymbol" for a gap
  std::string type;
};

// A tokenizer for the symbol files: identifiers and keysyms, strings,
// <KEY> names and single punctuation characters; comments dropped.
class XkbTokens {
 public:
  explicit XkbTokens(std::string text) : text_(std::move(text)) {}

  std::optional<std::string> next() {
    skipBlanks();
    if (pos_ >= text_.size()) return std::nullopt;
    const char c = text_[pos_];
    if (c == '"') {
      const std::size_t end = text_.find('"', pos_ + 1);
      if (end == std::string::npos) throw BuildError("unterminated string in a symbol file");
      std::string token = text_.substr(pos_, end + 1 - pos_);
      pos_ = end + 1;
      return token;
    }
    if (c == '<') {
      const std::size_t end = text_.find('>', pos_);
      if (end == std::string::npos) throw BuildError("unterminated key name in a symbol file");
      std::string token = text_.substr(pos_, end + 1 - pos_);
      pos_ = end + 1;
      return token;
    }
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      std::size_t end = pos_;
      while (end < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[end])) || text_[end] == '_' ||
                                    text_[end] == '.')) {
        ++end;
      }
      std::string token = text_.substr(pos_, end - pos_);
      pos_ = end;
      return token;
    }
    ++pos_;
    return std::string(1, c);
  }

  std::string expect() {
    auto token = next();
    if (!token) throw BuildError("unexpected end of a symbol file");
    return *token;
  }

 private:
  void skipBlanks() {
    while (pos_ < text_.size()) {
      if (std::isspace(static_cast<unsigned char>(text_[pos_]))) {
        ++pos_;
      } else if (text_.compare(pos_, 2, "//") == 0 || text_[pos_] == '#') {
        pos_ = text_.find('\n', pos_);
        if (pos_ == std::string::npos) pos_ = text_.size();
      } else {
        return;
      }
    }
  }

  std::string text_;
  std::size_t pos_ = 0;
};

std::string unquote(const std::string& token) {
  if (token.size() < 2 || token.front() != '"') throw BuildError("expected a string, got " + token);
  return token.substr(1, token.size() - 2);
}

// The keys of one xkb_symbols block, includes merged in: a later definition
// replaces the levels it gives and keeps the others.
class XkbSymbols {
 public:
  explicit XkbSymbols(fs::path folder) : folder_(std::move(folder)) {}

  std::map<std::string, XkbKey> load(const std::string& file, const std::string& variant) {
    std::map<std::string, XkbKey> keys;
    merge(keys, file, variant, 0);
    return keys;
  }

 private:
  void merge(std::map<std::string, XkbKey>& keys, const std::string& file, std::string variant, int depth) {
    if (depth > 8) throw BuildError("includes nested too deeply at " + file);
    XkbTokens tokens(readFile(folder_ / file));
    // Find the block: the named variant, or the one marked default.
    bool isDefault = false;
    while (auto token = tokens.next()) {
      if (*token == "default") isDefault = true;
      if (*token != "xkb_symbols") continue;
      const std::string name = unquote(tokens.expect());
      if (name == variant || (variant.empty() && isDefault)) {
        readBlock(tokens, keys, depth);
        return;
      }
      isDefault = false;
    }
    throw BuildError("no xkb_symbols \"" + variant + "\" in " + file);
  }

  void readBlock(XkbTokens& tokens, std::map<std::string, XkbKey>& keys, int depth) {
    if (tokens.expect() != "{") throw BuildError("expected { after xkb_symbols");
    std::string defaultType;
    int nesting = 1;
    while (nesting > 0) {
      std::string token = tokens.expect();
      if (token == "{") {
        ++nesting;
      } else if (token == "}") {
        --nesting;
      } else if (token == "include") {
        const std::string target = unquote(tokens.expect());
        const std::size_t open = target.find('(');
        const std::string file = target.substr(0, open);
        const std::string variant =
            open == std::string::npos ? std::string() : target.substr(open + 1, target.find(')') - open - 1);
        merge(keys, file, variant, depth + 1);
      } else if (token == "key.type") {
        // key.type[group1] = "NAME";
        while (token != "=") token = tokens.expect();
        defaultType = unquote(tokens.expect());
      } else if (token == "key") {
        readKey(tokens, keys, defaultType);
      }
    }
  }

  // key <NAME> { [ a, b ] } or { type = "T", [ a, b ] } or
  // { type[Group1] = "T", symbols[Group1] = [ a, b ] }.
  static void readKey(XkbTokens& tokens, std::map<std::string, XkbKey>& keys, const std::string& defaultType) {
    const std::string name = tokens.expect();
    if (name.size() < 3 || name.front() != '<') throw BuildError("expected a key name, got " + name);
    if (tokens.expect() != "{") throw BuildError("expected { after key " + name);
    std::string type = defaultType;
    std::vector<std::string> levels;
    for (std::string token = tokens.expect(); token != "}"; token = tokens.expect()) {
      if (token == "type") {
        while (token != "=") token = tokens.expect();
        type = unquote(tokens.expect());
      } else if (token == "symbols") {
        while (token != "=") token = tokens.expect();
      } else if (token == "[") {
        for (token = tokens.expect(); token != "]"; token = tokens.expect()) {
          if (token != ",") levels.push_back(token);
        }
      }
    }
    XkbKey& key = keys[name.substr(1, name.size() - 2)];
    if (key.levels.size() < levels.size()) key.levels.resize(levels.size(), "NoSymbol");
    for (std::size_t i = 0; i < levels.size(); ++i) {
      if (levels[i] != "NoSymbol") key.levels[i] = levels[i];
    }
    if (!type.empty()) key.type = type;
  }

  fs::path folder_;
};

// What a key types in each state, as xkb's key types decide it: a key of one
// level types it whatever the modifiers; a two-level key ignores AltGr; a
// four-level key types nothing at a level it leaves empty.
KeyOutputs xkbOutputs(const XkbKey& key) {
  std::vector<Text> level;
  for (const std::string& symbol : key.levels) level.push_back(keysymText(symbol));
  const auto at = [&](std::size_t i) { return i < level.size() ? level[i] : Text(); };
  std::string type = key.type;
  if (type.empty()) type = level.size() <= 1 ? "ONE_LEVEL" : level.size() == 2 ? "TWO_LEVEL" : "FOUR_LEVEL";
  if (type == "ONE_LEVEL") return {at(0), at(0), at(0), at(0)};
  if (type == "TWO_LEVEL" || type == "ALPHABETIC") return {at(0), at(1), at(0), at(1)};
  if (type.starts_with("FOUR_LEVEL")) return {at(0), at(1), at(2), at(3)};
  throw BuildError("unknown key type " + type);
}

// ---------------------------------------------------------------- m17n

// An S-expression of an m17n input-method file.
struct Expr {
  enum class Kind { List, String, Symbol } kind = Kind::List;
  std::string text;  // the string's content (UTF-8) or the symbol's name
  std::vector<Expr> items;
};

class ExprReader {
 public:
  explicit ExprReader(std::string text) : text_(std::move(text)) {}

  std::vector<Expr> readAll() {
    std::vector<Expr> all;
    while (skipBlanks()) all.push_back(read());
    return all;
  }

 private:
  bool skipBlanks() {
    while (pos_ < text_.size()) {
      if (std::isspace(static_cast<unsigned char>(text_[pos_]))) {
        ++pos_;
      } else if (text_[pos_] == ';') {
        pos_ = text_.find('\n', pos_);
        if (pos_ == std::string::npos) pos_ = text_.size();
      } else {
        return true;
      }
    }
    return false;
  }

  Expr read() {
    Expr expr;
    const char c = text_[pos_];
    if (c == '(') {
      ++pos_;
      while (true) {
        if (!skipBlanks()) throw BuildError("unbalanced ( in an input-method file");
        if (text_[pos_] == ')') break;
        expr.items.push_back(read());
      }
      ++pos_;
    } else if (c == ')') {
      throw BuildError("unbalanced ) in an input-method file");
    } else if (c == '"') {
      expr.kind = Expr::Kind::String;
      for (++pos_; pos_ < text_.size() && text_[pos_] != '"'; ++pos_) {
        if (text_[pos_] == '\\') ++pos_;
        expr.text += text_[pos_];
      }
      if (pos_ >= text_.size()) throw BuildError("unterminated string in an input-method file");
      ++pos_;
    } else {
      expr.kind = Expr::Kind::Symbol;
      while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_])) && text_[pos_] != '(' &&
             text_[pos_] != ')' && text_[pos_] != '"' && text_[pos_] != ';') {
        if (text_[pos_] == '\\') ++pos_;
        expr.text += text_[pos_++];
      }
    }
    return expr;
  }

  std::string text_;
  std::size_t pos_ = 0;
};

// The key and shift state that type an ASCII character on a US keyboard.
struct KeyPress {
  std::string_view name;
  bool shifted;
};

KeyPress usKeyFor(char32_t c) {
  for (const KeySlot& slot : kKeys) {
    if (slot.usNormal == c) return {slot.name, false};
    if (slot.usShifted == c) return {slot.name, true};
  }
  throw BuildError("no US key types the character " + std::to_string(static_cast<unsigned>(c)));
}

const Expr* findList(const std::vector<Expr>& items, std::string_view head) {
  for (const Expr& item : items) {
    if (item.kind == Expr::Kind::List && !item.items.empty() && item.items[0].kind == Expr::Kind::Symbol &&
        item.items[0].text == head) {
      return &item;
    }
  }
  return nullptr;
}

// The single inserted text of a rule, after an optional (delete @-).
struct Rule {
  KeyPress key;
  bool alt = false;
  bool deletesPrevious = false;
  Text output;
};

Rule readRule(const Expr& rule) {
  if (rule.kind != Expr::Kind::List || rule.items.size() < 2) throw BuildError("unexpected rule shape");
  Rule result;
  const Expr& keys = rule.items[0];
  if (keys.kind == Expr::Kind::String) {
    const Text typed = decodeUtf8(keys.text);
    if (typed.size() != 1) throw BuildError("rules of more than one key are not supported: " + keys.text);
    result.key = usKeyFor(typed[0]);
  } else if (keys.kind == Expr::Kind::List && keys.items.size() == 1 && keys.items[0].text.starts_with("A-")) {
    const Text typed = decodeUtf8(keys.items[0].text.substr(2));
    if (typed.size() != 1) throw BuildError("unsupported key " + keys.items[0].text);
    result.key = usKeyFor(typed[0]);
    result.alt = true;
  } else {
    throw BuildError("unsupported key sequence in a rule");
  }
  for (std::size_t i = 1; i < rule.items.size(); ++i) {
    const Expr& action = rule.items[i];
    if (action.kind == Expr::Kind::String) {
      result.output += decodeUtf8(action.text);
    } else if (action.kind == Expr::Kind::List && action.items.size() == 2 && action.items[0].text == "delete" &&
               action.items[1].text == "@-") {
      result.deletesPrevious = true;
    } else {
      throw BuildError("unsupported action in a rule");
    }
  }
  return result;
}

struct Layout {
  std::map<std::string, KeyOutputs> keys;  // by key name
  std::vector<std::pair<Text, Text>> sequences;
};

// The Unijoy method: "livekey" gives the keys' outputs (Alt as AltGr); the
// "deadkey" rule types the hasanta and enters a state in which the
// "independent" rules replace the hasanta and a vowel sign by the vowel
// letter. The typing engine sees typed text, not keys, so each of those rules
// becomes a sequence: hasanta + the key's own output -> the vowel letter.
Layout unijoyLayout(const fs::path& file) {
  const std::vector<Expr> top = ExprReader(readFile(file)).readAll();
  const Expr* map = findList(top, "map");
  if (!map) throw BuildError("no map in " + file.string());
  const Expr* live = findList(map->items, "livekey");
  const Expr* dead = findList(map->items, "deadkey");
  const Expr* independent = findList(map->items, "independent");
  if (!live || !dead || !independent) throw BuildError("unexpected maps in " + file.string());

  Layout layout;
  const auto place = [&](const Rule& rule) {
    KeyOutputs& outputs = layout.keys[std::string(rule.key.name)];
    Text& slot = outputs[(rule.alt ? 2 : 0) + (rule.key.shifted ? 1 : 0)];
    if (!slot.empty()) throw BuildError("two rules for one key state in " + file.string());
    slot = rule.output;
  };
  for (std::size_t i = 1; i < live->items.size(); ++i) place(readRule(live->items[i]));
  if (dead->items.size() != 2) throw BuildError("expected one dead key in " + file.string());
  const Rule deadRule = readRule(dead->items[1]);
  place(deadRule);

  for (std::size_t i = 1; i < independent->items.size(); ++i) {
    const Rule rule = readRule(independent->items[i]);
    if (!rule.deletesPrevious || rule.alt) throw BuildError("unexpected independent rule in " + file.string());
    const Text& typed = layout.keys.at(std::string(rule.key.name))[rule.key.shifted ? 1 : 0];
    if (typed.empty()) throw BuildError("an independent rule's key types nothing in " + file.string());
    layout.sequences.emplace_back(deadRule.output + typed, rule.output);
  }
  return layout;
}

// ---------------------------------------------------------------- output

struct LayoutSpec {
  std::string fileName;
  std::string name;
  std::string developer;
  char shortcutLetter;
  // xkb source, or empty for the m17n one
  std::string xkbFile;
  std::string xkbVariant;
};

const LayoutSpec kLayouts[] = {
    {"bangla-national.skbl", "Bangla National", "Jamil Ahmed (xkb-data)", 'N', "bd", "basic"},
    {"probhat.skbl", "Probhat", "xkb-data", 'R', "bd", "probhat"},
    {"bangla-india.skbl", "Bangla India", "xkb-data", 'I', "in", "ben"},
    {"baishakhi.skbl", "Baishakhi", "Promathesh Mandal (xkb-data)", 'K', "in", "ben_baishakhi"},
    {"baishakhi-inscript.skbl", "Baishakhi InScript", "Promathesh Mandal (xkb-data)", 'S', "in", "ben_inscript"},
    {"gitanjali.skbl", "Gitanjali", "Promathesh Mandal (xkb-data)", 'G', "in", "ben_gitanjali"},
    {"bornona.skbl", "Bornona", "Promathesh Mandal (xkb-data)", 'O', "in", "ben_bornona"},
    {"unijoy.skbl", "Unijoy", "m17n-db (AIST)", 'U', "", ""},
};

// Completes a layout: keys a symbol map leaves undefined, and the unshifted
// and shifted states an input method has no rule for, type their US
// characters, as they would without the layout. The keypad's operators keep
// theirs.
void fillGaps(Layout& layout, bool eachState) {
  for (const KeySlot& slot : kKeys) {
    const auto [it, added] = layout.keys.try_emplace(std::string(slot.name));
    KeyOutputs& outputs = it->second;
    if (added || eachState) {
      if (outputs[0].empty()) outputs[0] = Text(1, slot.usNormal);
      if (outputs[1].empty()) outputs[1] = Text(1, slot.usShifted);
    }
  }
  for (const auto& [name, character] : kKeypad) {
    layout.keys[std::string(name)] = {Text(1, character), Text(1, character), Text(), Text()};
  }
}

std::string layoutFile(const LayoutSpec& spec, const Layout& layout) {
  const auto ascii = [](const std::string& text) { return jsonString(Text(text.begin(), text.end())); };
  std::string out = "{\n";
  out += "  \"data\": [{\"name\": " + ascii(spec.name) + ", \"developer\": " + ascii(spec.developer) +
         ", \"encoding\": \"Unicode\"}],\n";
  out += "  \"shortcut\": [{\"ctrl\": true, \"alt\": true, \"shift\": false, \"keycode\": " +
         std::to_string(static_cast<int>(spec.shortcutLetter)) + "}],\n";
  out += "  \"mappings\": [{\n";
  // Keys in the order of the key names' codes, then the keypad.
  std::vector<std::string> order;
  for (const KeySlot& slot : kKeys) order.emplace_back(slot.name);
  for (const auto& [name, character] : kKeypad) order.emplace_back(name);
  for (std::size_t i = 0; i < order.size(); ++i) {
    out += "    " + ascii(order[i]) + ": " + jsonString(mappingValue(layout.keys.at(order[i])));
    out += i + 1 < order.size() ? ",\n" : "\n";
  }
  out += "  }],\n";
  out += "  \"sequences\": [{";
  for (std::size_t i = 0; i < layout.sequences.size(); ++i) {
    out += i == 0 ? "\n" : ",\n";
    out += "    " + jsonString(layout.sequences[i].first) + ": " + jsonString(layout.sequences[i].second);
  }
  out += layout.sequences.empty() ? "}]\n" : "\n  }]\n";
  return out + "}\n";
}

void writeWhole(const fs::path& path, const std::string& content) {
  const fs::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out.flush()) throw BuildError("cannot write " + temporary.string());
  }
  fs::rename(temporary, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::cerr << "usage: " << argv[0] << " <out-folder> [xkb-symbols-folder] [m17n-folder]\n";
    return 2;
  }
  const fs::path out = argv[1];
  const fs::path xkbFolder = argc > 2 ? argv[2] : "/usr/share/X11/xkb/symbols";
  const fs::path m17nFolder = argc > 3 ? argv[3] : "/usr/share/m17n";
  try {
    fs::create_directories(out);
    XkbSymbols symbols(xkbFolder);
    for (const LayoutSpec& spec : kLayouts) {
      Layout layout;
      if (spec.xkbFile.empty()) {
        layout = unijoyLayout(m17nFolder / "bn-unijoy.mim");
      } else {
        for (const auto& [xkbName, key] : symbols.load(spec.xkbFile, spec.xkbVariant)) {
          for (const KeySlot& slot : kKeys) {
            if (slot.xkbKey == xkbName) layout.keys[std::string(slot.name)] = xkbOutputs(key);
          }
        }
      }
      fillGaps(layout, spec.xkbFile.empty());
      writeWhole(out / spec.fileName, layoutFile(spec, layout));
      std::cout << spec.fileName << ": " << spec.name << "\n";
    }
  } catch (const std::exception& error) {
    std::cerr << "keyboard_layouts: " << error.what() << "\n";
    return 1;
  }
  return 0;
}

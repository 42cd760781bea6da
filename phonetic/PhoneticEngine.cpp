#include "phonetic/PhoneticEngine.h"

#include "core/base/TextConversions.h"

namespace sulip {
namespace {

// Every Bangla output of the transliterator is made of these code points,
// named by their index in the rules. Entries 58, 59 and 67 are the precomposed
// letters, never a base letter followed by the nukta.
constexpr std::array<char16_t, PhoneticEngine::kLetterCount> kLetterCodePoints = {
    0x09E6, 0x09E7, 0x09E8, 0x09E9, 0x09EA, 0x09EB, 0x09EC, 0x09ED,  //  0- 7 digits
    0x09EE, 0x09EF, 0x0985, 0x0986, 0x09BE, 0x0987, 0x0988, 0x09C0,  //  8-15
    0x09BF, 0x0989, 0x09C1, 0x098A, 0x09C2, 0x098B, 0x09C3, 0x098F,  // 16-23
    0x09C7, 0x0993, 0x0990, 0x09C8, 0x09CB, 0x0994, 0x09CC, 0x0982,  // 24-31
    0x09AC, 0x09AD, 0x0983, 0x099A, 0x099B, 0x0981, 0x09A6, 0x09A1,  // 32-39
    0x09A2, 0x09A7, 0x0997, 0x0998, 0x09B9, 0x099C, 0x099D, 0x0995,  // 40-47
    0x0996, 0x09B2, 0x09AE, 0x09A8, 0x0999, 0x09A3, 0x099E, 0x09AA,  // 48-55
    0x09AB, 0x09B0, 0x09DC, 0x09DD, 0x09B8, 0x09B6, 0x09B7, 0x09A4,  // 56-63
    0x09A5, 0x099F, 0x09A0, 0x09DF, 0x09AF, 0x09CE, 0x0964, 0x09CD,  // 64-71
    0x09F3, 0x200D, 0x200C, 0x09BC,                                  // 72-75
};

// Typed words that the suggestion search keeps as they are. Four texts stand
// twice ("=3", ":(", ";3", ">:3"); the list is kept as it is.
constexpr auto kEmoticons = std::to_array<std::string_view>({
    "%)", "%-)", "',:-|", "',:-l", ":E", "*)", ";-]", "0:)", "0;^)", "0:3",
    "0:-)", "3:)", ">;-)", "8)", ":-}", "8-X", "8=X", "x-3", "x=3", "8=>", "8D",
    "=D", "=3", ":#", ":-&", ":###..", ":$", "://)", ":&", ":'(", ":=(", ":')",
    ":\"D", ":'-(", ":'-)", ":(", ":-c", ":)", ":-]", ":*", ":-###..", ":-(",
    ":-)", ":-*", ":-,", ";D", ";3", ":-P", ":-/", ":-3", ":-D", ":-J", "#-)",
    ":-O", ":-X", ":-|", ":/", ":-.", ">:\\", ">:/", ":\\", "=/", "=\\", ":L",
    "=L", ":S", "://3", ":0", "8-0", ">:O", "=O", ":3", "=3", "x3", ":<", ":-[",
    ":>", "8-)", ":D", "8-D", ":O", ":-o", ":P", "X-P", ":X", ":-#", ":[",
    ":-||", ":{", ":@", ":(", ";(", ":]", ":->", ":b", "d:", "=p", ">:P", ":c",
    ":-<", ":o", ":-0", ":p", ":-\xC3\x9E", ":|", ":}", ":o)", ":c)", ":^)",
    "=]", "=)", ":\xC3\x97", ":\xC3\x9E", ":-\xC3\xBE", ":\xC3\xBE", ":-b",
    ";)", "*-)", ";-)", ";3", ";>", ";]", ";^)", "</3", "<3", "<:-|", "<\\3",
    "=o", "=0", ">:(", ">:[", ">:)", "}:-)", ">:-)", ">:3", ">;)", ">:3",
    "@>-->--", "@}-;-'---", "@}->--", "@};-", "D-':", "D:<", "D:", "D8", "D;",
    "D=", "DX", "O:)", "0:-3", "O:-)", "X3", "XD", ":-))", "XP", "x-p", "x-D",
    "xD", "X-D", "xp", ":-p", "|;-)", "|-O", "B-)", "}:)", "3:-)", "~:>",
});
static_assert(kEmoticons.size() == PhoneticEngine::kEmoticonCount);

// Bytes that end a word when typed; the dari and the hasanta are appended from
// the letter table.
constexpr std::string_view kAsciiSeparators = "?-<>[](){}|/\"-=*_!@,";
constexpr std::size_t kDari = 70;
constexpr std::size_t kHasanta = 71;

}  // namespace

PhoneticEngine::PhoneticEngine() {
  for (std::size_t i = 0; i < kLetterCount; ++i) {
    letters[i] = toUtf8(std::u16string_view(&kLetterCodePoints[i], 1));
  }
  emoticons.assign(kEmoticons.begin(), kEmoticons.end());
  separators = kAsciiSeparators;
  separators += letters[kDari];
  separators += letters[kHasanta];
}

std::string PhoneticEngine::onKeyUp(std::int32_t /*virtualKey*/, std::uint8_t* handled) {
  // Every key is typed on its press; the release goes on to the application.
  if (handled != nullptr) *handled = 0;
  return {};
}

}  // namespace sulip

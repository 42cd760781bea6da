// The rule handlers one call at a time: what a call writes and how far it
// moves the cursor, and that every rule of every list can fire.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PhoneticTestSupport.h"
#include "phonetic/PhoneticEngine.h"
#include "phonetic/TransliterationRules.h"

namespace sulip {
namespace {

using test::Handler;
using test::runHandler;

// One call of a handler and what it must give. word is the normalised input. cursor is the 1-based
// byte of the handler's letter. output is the code points written, as space-separated hex. advance
// is how many bytes the cursor moves. An empty output with a non-zero advance means bytes are
// consumed and nothing is written, as "ko" at 2 takes the o and writes nothing.
struct StepCase {
  const char* word;     // normalised bytes
  std::int32_t cursor;  // 1-based
  const char* output;   // code points written by the one call
  std::int32_t advance;
};

// The cases run in order on one shared engine, so any state a call leaves behind reaches the next
// case. Both checks print the handler, word and cursor so a failing row can be found in its list.
void expectSteps(Handler handler, const char* name, std::initializer_list<StepCase> cases) {
  PhoneticEngine engine;
  for (const StepCase& c : cases) {
    const test::StepResult result = runHandler(engine, handler, c.word, c.cursor);
    EXPECT_EQ(result.output, c.output) << name << " on \"" << c.word << "\" at " << c.cursor;
    EXPECT_EQ(result.advance, c.advance) << name << " on \"" << c.word << "\" at " << c.cursor;
  }
}

// At the start, or after a digit, period or backtick, o writes 0985 and oo writes 0989. After
// another vowel, o writes 0993. After a consonant, o writes nothing for one byte. A backtick after
// the o is taken too, so "o`" and "ko`" both advance 2 and write nothing.
TEST(HandlerSteps, LowerCaseO) {
  expectSteps(&PhoneticEngine::handleO, "handleO", {
      {"o", 1, "0985", 1},
      {"oo", 1, "0989", 2},
      {"oZ", 1, "0985 09CD 09AF", 2},
      {"ko", 2, "", 1},
      {"koo", 2, "09C1", 2},
      {"ko`", 2, "", 2},
      {"Do", 2, "", 1},
      {"Zo", 2, "", 1},
      {"koZ", 2, "", 1},  // after a consonant, Z is not part of the o
      {"ao", 2, "0993", 1},
      {"Ao", 2, "0993", 1},
      {"eo", 2, "0993", 1},
      {"io", 2, "0993", 1},
      {"uo", 2, "0993", 1},
      {"Io", 2, "0993", 1},
      {"Uo", 2, "0993", 1},
      {"Oo", 2, "0993", 1},
      {"ooo", 3, "0985", 1},
      {"1o", 2, "0985", 1},
      {".o", 2, "0985", 1},
      {"`o", 2, "0985", 1},
      {"o`", 1, "", 2},
      {"ao`", 2, "", 2},
      {"o``", 1, "", 2},
  });
}

// At the start, O, OI and OU write 0993, 0990 and 0994. After k they write the signs 09CB, 09C8
// and 09CC. A trailing backtick gives the sign wherever the O stands and adds one byte to the
// advance, so "OI`" moves three. A lower-case i or u never joins an O.
TEST(HandlerSteps, CapitalO) {
  expectSteps(&PhoneticEngine::handleCapitalO, "handleCapitalO", {
      {"O", 1, "0993", 1},
      {"OI", 1, "0990", 2},
      {"OU", 1, "0994", 2},
      {"kO", 2, "09CB", 1},
      {"kOI", 2, "09C8", 2},
      {"kOU", 2, "09CC", 2},
      {"O`", 1, "09CB", 2},
      {"OI`", 1, "09C8", 3},
      {"OU`", 1, "09CC", 3},
      {"aO`", 2, "09CB", 2},
      {"aOI`", 2, "09C8", 3},
      {"kOU`", 2, "09CC", 3},
      {"aO", 2, "0993", 1},
      {"Oi", 1, "0993", 1},
      {"Ou", 1, "0993", 1},
  });
}

// Longer patterns win over their prefixes: "kkhN" takes four bytes where "kkh" takes three. "kshN"
// takes only three, since the N joins after Sh but not after sh.
TEST(HandlerSteps, K) {
  expectSteps(&PhoneticEngine::handleK, "handleK", {
      {"k", 1, "0995", 1},
      {"kkhN", 1, "0995 09CD 09B7 09CD 09A3", 4},
      {"kkh", 1, "0995 09CD 09B7", 3},
      {"kkhm", 1, "0995 09CD 09B7 09CD 09AE", 4},
      {"kshN", 1, "0995 09B6", 3},
      {"kShN", 1, "0995 09CD 09B7 09CD 09A3", 4},
      {"kx", 1, "0995 09CD 09B7", 2},
      {"kxa", 1, "0995 09CD 09B7", 2},
      {"ks", 1, "0995 09CD 09B8", 2},
      {"ksh", 1, "0995 09B6", 3},
      {"kha", 1, "0996", 2},
      {"akk", 2, "0995 09CD 0995", 2},  // the bytes before the cursor play no part
  });
}

// g and G share this handler. Two backticks after g write only 09CD and take all three bytes,
// while a single backtick is left alone. Both gG and Gg give 099C 09CD 099E.
TEST(HandlerSteps, GAndCapitalG) {
  expectSteps(&PhoneticEngine::handleG, "handleG", {
      {"g``", 1, "09CD", 3},
      {"g`", 1, "0997", 1},
      {"G``", 1, "0997", 1},
      {"ghn", 1, "0998 09CD 09A8", 3},
      {"gha", 1, "0998", 2},
      {"gh", 1, "0998", 2},
      {"gN", 1, "0997 09CD 09A3", 2},
      {"gn", 1, "0997 09CD 09A8", 2},
      {"Gg", 1, "099C 09CD 099E", 2},
      {"gG", 1, "099C 09CD 099E", 2},
      {"G", 1, "0997", 1},
  });
}

// Pairs such as "nN" against "Nn", and "ng" against "Ng", show that the letter case of each byte
// picks the rule. Cases like "ngoh" and "Ngkkh" show a long pattern beating every prefix of it.
TEST(HandlerSteps, NAndCapitalN) {
  expectSteps(&PhoneticEngine::handleN, "handleN", {
      {"n", 1, "09A8", 1},
      {"N", 1, "09A3", 1},
      {"Ng", 1, "0999", 2},
      {"NG", 1, "099E", 2},
      {"nch", 1, "099E 09CD 099B", 3},
      {"nca", 1, "099E 09CD 099A", 2},
      {"NGch", 1, "099E 09CD 099B", 4},
      {"NGca", 1, "099E 09CD 099A", 3},
      {"ngoh", 1, "0982 09B9", 4},
      {"ngoa", 1, "0999 09CD 0997", 3},
      {"ng", 1, "0982", 2},
      {"nga", 1, "0999 09CD 0997 09BE", 3},
      {"ngA", 1, "0982", 2},
      {"ngOU", 1, "0999 09CD 0997 09CC", 4},
      {"ngOI", 1, "0999 09CD 0997 09C8", 4},
      {"ngOa", 1, "0999 09CD 0997 09CB", 3},
      {"ngOu", 1, "0999 09CD 0997 09CB", 3},
      {"nghh", 1, "0982 09B9", 4},
      {"ngh", 1, "0999 09CD 0998", 3},
      {"nghhh", 1, "0982 09B9", 4},
      {"Ngkkh", 1, "0999 09CD 0995 09CD 09B7", 5},
      {"NgkSh", 1, "0999 09CD 0995 09CD 09B7", 5},
      {"Ngkk", 1, "0999 09CD 0995", 3},
      {"Ngksh", 1, "0999 09CD 0995", 3},
      {"Ngx", 1, "0999 09CD 09B7", 3},
      {"Ngkx", 1, "0999 09CD 0995 09CD 09B7", 4},
      {"nsh", 1, "09A8 09B6", 3},
      {"nsa", 1, "09A8 09CD 09B8", 2},
      {"nDh", 1, "09A8 09CD 09A1", 2},
      {"NDh", 1, "09A3 09CD 09A2", 3},
      {"nTh", 1, "09A8 09CD 09A0", 3},
      {"Nd", 1, "09A3", 1},
      {"nN", 1, "09A8", 1},
      {"Nn", 1, "09A3 09CD 09A8", 2},
      {"NN", 1, "09A3 09CD 09A3", 2},
      {"nG", 1, "09A8", 1},
      {"nnn", 1, "09A8 09CD 09A8", 2},
  });
}

// Doubling c or j gives a two-byte conjunct, and a third repeat is not taken ("ccc" advances 2).
// Only NG after the letter forms a three-byte conjunct, while Ng, N and ng leave it alone.
TEST(HandlerSteps, CAndJ) {
  expectSteps(&PhoneticEngine::handleC, "handleC", {
      {"c", 1, "099A", 1},
      {"ch", 1, "099B", 2},
      {"cc", 1, "099A 09CD 099A", 2},
      {"cch", 1, "099A 09CD 099B", 3},
      {"ccc", 1, "099A 09CD 099A", 2},
      {"cchh", 1, "099A 09CD 099B", 3},
      {"cH", 1, "099A", 1},
      {"cNG", 1, "099A 09CD 099E", 3},
      {"cNg", 1, "099A", 1},
      {"cN", 1, "099A", 1},
      {"cng", 1, "099A", 1},
  });
  // Capital J writes 099C and joins nothing after it; even h, J and NG are left for later calls.
  expectSteps(&PhoneticEngine::handleJ, "handleJ", {
      {"j", 1, "099C", 1},
      {"jh", 1, "099D", 2},
      {"jj", 1, "099C 09CD 099C", 2},
      {"jjh", 1, "099C 09CD 099D", 3},
      {"jjj", 1, "099C 09CD 099C", 2},
      {"jNG", 1, "099C 09CD 099E", 3},
      {"jNg", 1, "099C", 1},
      {"jN", 1, "099C", 1},
      {"jng", 1, "099C", 1},
      {"J", 1, "099C", 1},
      {"Jh", 1, "099C", 1},
      {"JJ", 1, "099C", 1},
      {"JNG", 1, "099C", 1},
      {"jJ", 1, "099C", 1},
  });
}

// Two backticks after t write 09CE and take three bytes, and a third backtick stays unread. "ttth"
// shows the doubled t is matched first, so the h never joins it.
TEST(HandlerSteps, TAndD) {
  expectSteps(&PhoneticEngine::handleT, "handleT", {
      {"tt", 1, "09A4 09CD 09A4", 2},
      {"ttt", 1, "09A4 09CD 09A4", 2},
      {"tth", 1, "09A4 09CD 09A5", 3},
      {"ttth", 1, "09A4 09CD 09A4", 2},
      {"t``", 1, "09CE", 3},
      {"t`", 1, "09A4", 1},
      {"t```", 1, "09CE", 3},
      {"TH", 1, "09A0", 2},
      {"Th", 1, "09A0", 2},
      {"tH", 1, "09A4", 1},
      {"TTh", 1, "099F 09CD 099F", 2},
      {"Tm", 1, "099F 09CD 09AE", 2},
      {"Tt", 1, "099F", 1},
      {"tN", 1, "09A4", 1},
      {"t", 1, "09A4", 1},
      {"T", 1, "099F", 1},
  });
  // D and d lead different families, 09A1 and 09A2 against 09A6 and 09A7. dv writes the same as
  // dbh, while Dv takes only the D.
  expectSteps(&PhoneticEngine::handleD, "handleD", {
      {"DD", 1, "09A1 09CD 09A1", 2},
      {"Dd", 1, "09A1", 1},
      {"Dh", 1, "09A2", 2},
      {"DH", 1, "09A1", 1},
      {"dh", 1, "09A7", 2},
      {"dhn", 1, "09A7 09CD 09A8", 3},
      {"dhm", 1, "09A7 09CD 09AE", 3},
      {"ddh", 1, "09A6 09CD 09A7", 3},
      {"dd", 1, "09A6 09CD 09A6", 2},
      {"dbh", 1, "09A6 09CD 09AD", 3},
      {"dv", 1, "09A6 09CD 09AD", 2},
      {"Dv", 1, "09A1", 1},
      {"dgh", 1, "09A6 09CD 0998", 3},
      {"dg", 1, "09A6 09CD 0997", 2},
  });
}

// p and f share this handler, and f alone writes the same letter as ph. "pph" takes only the
// doubled p, so the h is left for the next call.
TEST(HandlerSteps, LabialLetters) {
  expectSteps(&PhoneticEngine::handlePF, "handlePF", {
      {"ph", 1, "09AB", 2},
      {"f", 1, "09AB", 1},
      {"ff", 1, "09AB", 1},
      {"phl", 1, "09AB 09CD 09B2", 3},
      {"fl", 1, "09AB 09CD 09B2", 2},
      {"pph", 1, "09AA 09CD 09AA", 2},
      {"phh", 1, "09AB", 2},
      {"pT", 1, "09AA 09CD 099F", 2},
      {"pt", 1, "09AA 09CD 09A4", 2},
      {"ps", 1, "09AA 09CD 09B8", 2},
      {"pS", 1, "09AA", 1},
      {"pp", 1, "09AA 09CD 09AA", 2},
      {"ppp", 1, "09AA 09CD 09AA", 2},
      {"p", 1, "09AA", 1},
  });
  // bv writes 09AC for one byte, leaving the v, and vh takes only the v. The conjuncts after b
  // take two or three bytes.
  expectSteps(&PhoneticEngine::handleBV, "handleBV", {
      {"bh", 1, "09AD", 2},
      {"v", 1, "09AD", 1},
      {"bhl", 1, "09AD 09CD 09B2", 3},
      {"vl", 1, "09AD 09CD 09B2", 2},
      {"bv", 1, "09AC", 1},
      {"vh", 1, "09AD", 1},
      {"bbh", 1, "09AC 09CD 09AC", 2},
      {"bdh", 1, "09AC 09CD 09A7", 3},
      {"bd", 1, "09AC 09CD 09A6", 2},
      {"bj", 1, "09AC 09CD 099C", 2},
      {"bb", 1, "09AC 09CD 09AC", 2},
      {"bl", 1, "09AC 09CD 09B2", 2},
      {"b", 1, "09AC", 1},
  });
  // "mpl" writes 09AE and then a p-l conjunct over three bytes, but "mppl" takes only mp. mTh
  // takes the m alone while mth forms a conjunct.
  expectSteps(&PhoneticEngine::handleM, "handleM", {
      {"mpl", 1, "09AE 09AA 09CD 09B2", 3},
      {"mp", 1, "09AE 09CD 09AA", 2},
      {"mph", 1, "09AE 09CD 09AB", 3},
      {"mppl", 1, "09AE 09CD 09AA", 2},
      {"mphl", 1, "09AE 09CD 09AB", 3},
      {"mm", 1, "09AE 09CD 09AE", 2},
      {"mn", 1, "09AE 09CD 09A8", 2},
      {"mN", 1, "09AE", 1},
      {"mbh", 1, "09AE 09CD 09AD", 3},
      {"mv", 1, "09AE 09CD 09AD", 2},
      {"mTh", 1, "09AE", 1},
      {"mth", 1, "09AE 09CD 09A5", 3},
      {"m", 1, "09AE", 1},
  });
}

// "lkh" writes two letters with no 09CD between them, while "lk" forms a conjunct. "lt" and "lG"
// are a lone l.
TEST(HandlerSteps, LAndH) {
  expectSteps(&PhoneticEngine::handleL, "handleL", {
      {"l", 1, "09B2", 1},
      {"ll", 1, "09B2 09CD 09B2", 2},
      {"lll", 1, "09B2 09CD 09B2", 2},
      {"lkh", 1, "09B2 0996", 3},
      {"lk", 1, "09B2 09CD 0995", 2},
      {"lbh", 1, "09B2 09CD 09AD", 3},
      {"lb", 1, "09B2 09CD 09AC", 2},
      {"lT", 1, "09B2 09CD 099F", 2},
      {"lt", 1, "09B2", 1},
      {"lG", 1, "09B2", 1},
  });
  // HH writes 0983. "hmm" takes three bytes and "hmmm" does no more. Two backticks after h write
  // 09CD 200C.
  expectSteps(&PhoneticEngine::handleH, "handleH", {
      {"h", 1, "09B9", 1},
      {"H", 1, "09B9", 1},
      {"HH", 1, "0983", 2},
      {"hH", 1, "09B9", 1},
      {"Hh", 1, "09B9", 1},
      {"hmm", 1, "09B9 09C1 09AE", 3},
      {"hmmm", 1, "09B9 09C1 09AE", 3},
      {"hm", 1, "09B9 09CD 09AE", 2},
      {"h``", 1, "09CD 200C", 3},
      {"h`", 1, "09B9", 1},
      {"hN", 1, "09B9 09CD 09A3", 2},
      {"hn", 1, "09B9 09CD 09A8", 2},
      {"Hn", 1, "09B9", 1},
  });
}

// Whether the next byte joins depends on the case of s: "sc" is a lone s while "Sc" joins, and
// "sk" joins while "Sk" does not.
TEST(HandlerSteps, SAndCapitalS) {
  expectSteps(&PhoneticEngine::handleS, "handleS", {
      {"s", 1, "09B8", 1},
      {"S", 1, "09B6", 1},
      {"sh", 1, "09B6", 2},
      {"Sh", 1, "09B7", 2},
      {"ss", 1, "09B8", 1},
      {"shch", 1, "09B6 09CD 099B", 4},
      {"Sch", 1, "09B6 09CD 099B", 3},
      {"shc", 1, "09B6 09CD 099A", 3},
      {"Sc", 1, "09B6 09CD 099A", 2},
      {"sc", 1, "09B8", 1},
      {"sth", 1, "09B8 09CD 09A5", 3},
      {"st", 1, "09B8 09CD 09A4", 2},
      {"sT", 1, "09B8 09CD 099F", 2},
      {"ShTh", 1, "09B7 09CD 09A0", 4},
      {"ShT", 1, "09B7 09CD 099F", 3},
      {"shT", 1, "09B6", 2},
      {"skl", 1, "09B8 09CD 0995 09CD 09B2", 3},
      {"skh", 1, "09B8 09CD 0996", 3},
      {"sk", 1, "09B8 09CD 0995", 2},
      {"Sk", 1, "09B6", 1},
      {"spl", 1, "09B8 09CD 09AA 09CD 09B2", 3},
      {"sph", 1, "09B8 09CD 09AB", 3},
      {"sp", 1, "09B8 09CD 09AA", 2},
      {"Shc", 1, "09B7", 2},
      {"SH", 1, "09B6", 1},
      {"ST", 1, "09B6", 1},
  });
}

// handleR: one case per row of its list, and the conditions around them.
TEST(HandlerSteps, RAndCapitalR) {
  // Cases with cursor 2 put a vowel, consonant, digit or other letter before the r, since what
  // comes before picks between the reph, the ra-phala and a plain r.
  expectSteps(&PhoneticEngine::handleR, "handleR", {
      {"rri`", 1, "09C3", 3},         // row 1: backtick after rri, left for the driver
      {"arri`", 2, "09C3", 3},
      {"rri", 1, "098B", 3},          // row 2
      {"arri", 2, "098B", 3},
      {"krri", 2, "09C3", 3},         // row 3
      {"arrm", 2, "09B0 09CD", 2},    // row 4: reph
      {"rrk", 1, "09B0 09CD", 2},
      {"arrR", 2, "09B0 09CD", 2},
      {"arr1", 2, "09B0 09CD", 2},
      {"arr", 2, "09B0", 1},          // nothing after rr yet
      {"arra", 2, "09B0", 1},         // a vowel after rr
      {"arrr", 2, "09B0", 1},         // a third r
      {"krrk", 2, "09CD 09B0", 1},    // after a consonant rr is no reph
      {"Rg", 1, "09DC 09CD 0997", 2}, // row 5
      {"Rh", 1, "09DD", 2},           // row 6
      {"kr", 2, "09CD 09B0", 1},      // row 7: ra-phala
      {"Yr", 2, "09CD 09B0", 1},
      {"Rr", 2, "09CD 09B0", 1},
      {"r", 1, "09B0", 1},            // row 8
      {"ar", 2, "09B0", 1},
      {"1r", 2, "09B0", 1},
      {"rr", 2, "09B0", 1},
      {"yr", 2, "09B0", 1},
      {"wr", 2, "09B0", 1},
      {"xr", 2, "09B0", 1},
      {"Zr", 2, "09B0", 1},
      {"R", 1, "09DC", 1},            // row 9
      {"RR", 1, "09DC", 1},
  });
}

// Three or more periods stay three periods. Two give 0964 0964. A period followed by a digit stays
// a period, while one followed by anything else, even after a digit, writes 0964.
TEST(HandlerSteps, Period) {
  expectSteps(&PhoneticEngine::handleDot, "handleDot", {
      {"...", 1, "002E 002E 002E", 3},
      {"....", 1, "002E 002E 002E", 3},
      {".`", 1, "002E", 2},
      {"..", 1, "0964 0964", 2},
      {".5", 1, "002E", 1},
      {"1.5", 2, "002E", 1},
      {".", 1, "0964", 1},
      {"1.", 2, "0964", 1},
      {".a", 1, "0964", 1},
  });
}

// Every rule of every list fires for its own pattern in the context that
// selects its list: no rule is shadowed by an earlier one, and no pattern
// stands twice.
struct ListUnderTest {
  // name is printed in every failure message of the list.
  const char* name;
  // rules are checked in their stored order.
  RuleList rules;
  // handler is the handler that must apply rules.
  Handler handler;
  // context is prepended to each pattern so the handler chooses this list; the cursor is set on
  // the byte just after it.
  const char* context;  // bytes before the cursor
  // servedBytes must each have a one-byte rule in rules. The set is empty where no lone letter is
  // expected to reach this list.
  std::set<std::string> servedBytes;  // the letters the driver hands to it
};

// capitalOBacktick is listed twice, with and without a consonant before it, so its rules must fire
// in both contexts.
std::vector<ListUnderTest> allLists() {
  namespace r = transliterationRules;
  using E = PhoneticEngine;
  return {
      {"o after a consonant", r::oSign, &E::handleO, "k", {"o"}},
      {"o elsewhere", r::oIndependent, &E::handleO, "", {}},
      {"O with backtick", r::capitalOBacktick, &E::handleCapitalO, "", {}},
      {"O with backtick after a consonant", r::capitalOBacktick, &E::handleCapitalO, "k", {}},
      {"O after a consonant", r::capitalOSign, &E::handleCapitalO, "k", {"O"}},
      {"O elsewhere", r::capitalOIndependent, &E::handleCapitalO, "", {"O"}},
      {"k", r::k, &E::handleK, "", {"k"}},
      {"g", r::g, &E::handleG, "", {"g", "G"}},
      {"n", r::n, &E::handleN, "", {"n", "N"}},
      {"c", r::c, &E::handleC, "", {"c"}},
      {"j", r::j, &E::handleJ, "", {"j", "J"}},
      {"t", r::t, &E::handleT, "", {"t", "T"}},
      {"d", r::d, &E::handleD, "", {"d", "D"}},
      {"pf", r::pf, &E::handlePF, "", {"p", "f"}},
      {"bv", r::bv, &E::handleBV, "", {"b", "v"}},
      {"m", r::m, &E::handleM, "", {"m"}},
      {"l", r::l, &E::handleL, "", {"l"}},
      {"h", r::h, &E::handleH, "", {"h", "H"}},
      {"s", r::s, &E::handleS, "", {"s", "S"}},
  };
}

// A rule passes only if its full pattern is taken and exactly its own text is written, so an
// earlier rule matching a prefix would fail here.
TEST(RuleLists, EveryRuleIsReachable) {
  PhoneticEngine engine;
  for (const ListUnderTest& list : allLists()) {
    // The set rejects a second insert of the same pattern, which flags a duplicate.
    std::set<std::string_view> patterns;
    for (const TransliterationRule& rule : list.rules) {
      EXPECT_TRUE(patterns.insert(rule.pattern).second) << list.name << ": pattern " << rule.pattern << " twice";
      const std::string context = list.context;
      const test::StepResult result =
          runHandler(engine, list.handler, context + std::string(rule.pattern),
                     static_cast<std::int32_t>(context.size()) + 1);
      // ruleText gives the rule's text, and codePoints turns it into the same hex form that
      // StepResult reports.
      EXPECT_EQ(result.output, test::codePoints(engine.ruleText(rule)))
          << list.name << ": pattern " << rule.pattern << " does not fire";
      EXPECT_EQ(result.advance, static_cast<std::int32_t>(rule.pattern.size()))
          << list.name << ": pattern " << rule.pattern;
    }
  }
}

// Once a one-byte pattern is seen, any longer pattern after it fails. Each served letter must also
// have a one-byte rule.
TEST(RuleLists, ListsServingALetterEndWithItsOneByteRules) {
  for (const ListUnderTest& list : allLists()) {
    std::set<std::string> oneByte;
    bool inTail = false;
    for (const TransliterationRule& rule : list.rules) {
      EXPECT_FALSE(rule.pattern.empty()) << list.name;
      // inTail stays set for the rest of the list, so all one-byte rules must stand together at
      // its end.
      if (rule.pattern.size() == 1) {
        inTail = true;
        oneByte.insert(std::string(rule.pattern));
      } else {
        EXPECT_FALSE(inTail) << list.name << ": " << rule.pattern << " after a one-byte rule";
      }
    }
    // For example, the "g" list must hold lone rules for both g and G.
    for (const std::string& letter : list.servedBytes) {
      EXPECT_TRUE(oneByte.contains(letter)) << list.name << " has no rule for a lone " << letter;
    }
  }
}

TEST(RuleLists, EveryHandlerAlwaysConsumesItsLetter) {
  // Whatever follows the letter, and whatever stands before it, each call
  // moves the cursor by at least one byte and stays inside the word.
  struct Served {
    // handler is the handler under test for these letters.
    Handler handler;
    // letters: each byte of this string is one letter the handler is called on.
    const char* letters;
  };
  using E = PhoneticEngine;
  const Served served[] = {
      {&E::handleO, "o"},   {&E::handleCapitalO, "O"}, {&E::handleK, "k"},  {&E::handleG, "gG"},
      {&E::handleN, "nN"},  {&E::handleC, "c"},        {&E::handleJ, "jJ"}, {&E::handleT, "tT"},
      {&E::handleD, "dD"},  {&E::handlePF, "pf"},      {&E::handleBV, "bv"}, {&E::handleM, "m"},
      {&E::handleL, "l"},   {&E::handleH, "hH"},       {&E::handleS, "sS"}, {&E::handleR, "rR"},
      {&E::handleDot, "."},
  };
  // The bytes placed before and after each letter: vowels, consonants, R, y, Z, a digit, a period,
  // a backtick, a space, and the letters h, H, g and G.
  const std::string around = "aokrRyZ1.` hHgG";
  PhoneticEngine engine;
  for (const Served& s : served) {
    for (const char* letter = s.letters; *letter != '\0'; ++letter) {
      for (char before : around) {
        for (char after : around) {
          // Each letter is tried in four words: alone, with a byte before it, with a byte after
          // it, and with both.
          for (const std::string& word : {std::string{*letter}, std::string{before, *letter},
                                          std::string{*letter, after}, std::string{before, *letter, after}}) {
            // The cursor points at the letter. When the byte before it is the same letter, as in
            // "hh", word[0] matches, so the first h is the one tested.
            const std::int32_t cursor = word[0] == *letter ? 1 : 2;
            const test::StepResult result = runHandler(engine, s.handler, word, cursor);
            // Each call must move forward at least one byte.
            EXPECT_GE(result.advance, 1) << "\"" << word << "\"";
            // The cursor must stay within one past the end, so for "ak" at 2 the advance may be at
            // most 1.
            EXPECT_LE(cursor + result.advance, static_cast<std::int32_t>(word.size()) + 1) << "\"" << word << "\"";
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace sulip

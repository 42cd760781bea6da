// The rule lists of the transliterator, as letter-table indices.

#include "phonetic/TransliterationRules.h"

namespace sulip::transliterationRules {
namespace {

// Used when o follows a consonant letter that is not at word start, or when a backtick follows it.
// "oo" gives index 18, the u sign, and stands above "o", its prefix. "o`" and "o" write no letters
// because the o is the inherent vowel; the "o`" pattern covers the backtick as well.
constexpr TransliterationRule kOSignRules[] = {
    {"oo", {18}},
    {"o`", {}},
    {"o", {}},
};

// There is no rule for a lone o here. When neither pattern matches, runRules returns false and
// handleO writes kO or kA, depending on the previous byte. "oZ" gives a, hasanta, ya (10, 71, 68).
constexpr TransliterationRule kOIndependentRules[] = {
    {"oo", {17}},
    {"oZ", {10, 71, 68}},
};

// handleCapitalO runs this list before it checks any context. So "O`" gives the same index 28 as
// "O" in capitalOSign, even at word start or after a vowel.
constexpr TransliterationRule kCapitalOBacktickRules[] = {
    {"OI`", {27}},
    {"OU`", {30}},
    {"O`", {28}},
};

// Chosen after a consonant letter that is not at word start. "OI" and "OU" stand above "O", their
// prefix, so "kOI" takes 27 rather than 28 followed by a separate I.
constexpr TransliterationRule kCapitalOSignRules[] = {
    {"OI", {27}},
    {"OU", {30}},
    {"O", {28}},
};

// Chosen at word start or after anything other than a consonant letter. "O" gives 25, which is
// letter::kO, the same letter a lone o yields after another vowel letter.
constexpr TransliterationRule kCapitalOIndependentRules[] = {
    {"OI", {26}},
    {"OU", {29}},
    {"O", {25}},
};

// "ksh" gives ka and sha side by side, no hasanta; it must stand before "ks".
constexpr TransliterationRule kKRules[] = {
    {"kkhN", {47, 71, 62, 71, 53}},
    {"kShN", {47, 71, 62, 71, 53}},
    {"kkhm", {47, 71, 62, 71, 50}},
    {"kShm", {47, 71, 62, 71, 50}},
    {"kxN", {47, 71, 62, 71, 53}},
    {"kxm", {47, 71, 62, 71, 50}},
    {"kkh", {47, 71, 62}},
    {"kSh", {47, 71, 62}},
    {"ksh", {47, 61}},
    {"kx", {47, 71, 62}},
    {"kk", {47, 71, 47}},
    {"kT", {47, 71, 65}},
    {"kt", {47, 71, 63}},
    {"km", {47, 71, 50}},
    {"kl", {47, 71, 49}},
    {"ks", {47, 71, 60}},
    {"kh", {48}},
    {"k", {47}},
};

// "g``" gives the hasanta alone; a capital G has no such rule.
constexpr TransliterationRule kGRules[] = {
    {"g``", {71}},
    {"ghn", {43, 71, 51}},
    {"Ghn", {43, 71, 51}},
    {"gdh", {42, 71, 41}},
    {"Gdh", {42, 71, 41}},
    {"gN", {42, 71, 53}},
    {"GN", {42, 71, 53}},
    {"gn", {42, 71, 51}},
    {"Gn", {42, 71, 51}},
    {"gm", {42, 71, 50}},
    {"Gm", {42, 71, 50}},
    {"gl", {42, 71, 49}},
    {"Gl", {42, 71, 49}},
    {"gg", {45, 71, 54}},
    {"GG", {45, 71, 54}},
    {"Gg", {45, 71, 54}},
    {"gG", {45, 71, 54}},
    {"gh", {43}},
    {"Gh", {43}},
    {"g", {42}},
    {"G", {42}},
};

// "ngoh" and "nghh" give the anusvara and ha; "nsh" and the r clusters
// ("Ngr", "NGr", "ngr") are written without hasanta.
constexpr TransliterationRule kNRules[] = {
    {"NgkSh", {52, 71, 47, 71, 62}},
    {"ngoh", {31, 44}},
    {"Ngkkh", {52, 71, 47, 71, 62}},
    {"NGch", {54, 71, 36}},
    {"Nggh", {52, 71, 43}},
    {"Ngkh", {52, 71, 48}},
    {"NGjh", {54, 71, 46}},
    {"ngOU", {52, 71, 42, 30}},
    {"ngOI", {52, 71, 42, 27}},
    {"nghh", {31, 44}},
    {"Ngkx", {52, 71, 47, 71, 62}},
    {"NGc", {54, 71, 35}},
    {"nch", {54, 71, 36}},
    {"njh", {54, 71, 46}},
    {"ngh", {52, 71, 43}},
    {"Ngk", {52, 71, 47}},
    {"Ngx", {52, 71, 62}},
    {"Ngg", {52, 71, 42}},
    {"Ngm", {52, 71, 50}},
    {"NGj", {54, 71, 45}},
    {"ndh", {51, 71, 41}},
    {"nTh", {51, 71, 66}},
    {"NTh", {53, 71, 66}},
    {"nth", {51, 71, 64}},
    {"nkh", {52, 71, 48}},
    {"ngo", {52, 71, 42}},
    {"nga", {52, 71, 42, 12}},
    {"ngi", {52, 71, 42, 16}},
    {"ngI", {52, 71, 42, 15}},
    {"ngu", {52, 71, 42, 18}},
    {"ngU", {52, 71, 42, 20}},
    {"nge", {52, 71, 42, 24}},
    {"ngO", {52, 71, 42, 28}},
    {"NDh", {53, 71, 40}},
    {"nsh", {51, 61}},
    {"Ngr", {52, 57}},
    {"NGr", {54, 57}},
    {"ngr", {31, 57}},
    {"nj", {54, 71, 45}},
    {"Ng", {52}},
    {"NG", {54}},
    {"nk", {52, 71, 47}},
    {"ng", {31}},
    {"nn", {51, 71, 51}},
    {"NN", {53, 71, 53}},
    {"Nn", {53, 71, 51}},
    {"nm", {51, 71, 50}},
    {"Nm", {53, 71, 50}},
    {"nd", {51, 71, 38}},
    {"nT", {51, 71, 65}},
    {"NT", {53, 71, 65}},
    {"nD", {51, 71, 39}},
    {"ND", {53, 71, 39}},
    {"nt", {51, 71, 63}},
    {"ns", {51, 71, 60}},
    {"nc", {54, 71, 35}},
    {"n", {51}},
    {"N", {53}},
};

// "cch" must stand above "cc". On the input "cch" the shorter rule would write 35, 71, 35 and
// leave the h, instead of 35, 71, 36.
constexpr TransliterationRule kCRules[] = {
    {"cNG", {35, 71, 54}},
    {"cch", {35, 71, 36}},
    {"cc", {35, 71, 35}},
    {"ch", {36}},
    {"c", {35}},
};

// Capital J has only its one-byte rule, which gives the same 45 as j. So "JJ" yields two separate
// letters, not the hasanta cluster that "jj" gives.
constexpr TransliterationRule kJRules[] = {
    {"jjh", {45, 71, 46}},
    {"jNG", {45, 71, 54}},
    {"jh", {46}},
    {"jj", {45, 71, 45}},
    {"j", {45}},
    {"J", {45}},
};

// "t``" gives khanda ta.
constexpr TransliterationRule kTRules[] = {
    {"tth", {63, 71, 64}},
    {"t``", {69}},
    {"TT", {65, 71, 65}},
    {"Tm", {65, 71, 50}},
    {"TH", {66}},
    {"Th", {66}},
    {"tn", {63, 71, 51}},
    {"tm", {63, 71, 50}},
    {"th", {64}},
    {"tt", {63, 71, 63}},
    {"T", {65}},
    {"t", {63}},
};

// "dv" and "dbh" write the same output (38, 71, 33), because v and bh share index 33.
constexpr TransliterationRule kDRules[] = {
    {"dhn", {41, 71, 51}},
    {"dhm", {41, 71, 50}},
    {"dgh", {38, 71, 43}},
    {"ddh", {38, 71, 41}},
    {"dbh", {38, 71, 33}},
    {"dv", {38, 71, 33}},
    {"dm", {38, 71, 50}},
    {"DD", {39, 71, 39}},
    {"Dh", {40}},
    {"dh", {41}},
    {"dg", {38, 71, 42}},
    {"dd", {38, 71, 38}},
    {"D", {39}},
    {"d", {38}},
};

// Serves both p and f. Both f and "ph" give 56, so "fl" and "phl" write the same cluster (56, 71,
// 49).
constexpr TransliterationRule kPfRules[] = {
    {"phl", {56, 71, 49}},
    {"pT", {55, 71, 65}},
    {"pt", {55, 71, 63}},
    {"pn", {55, 71, 51}},
    {"pp", {55, 71, 55}},
    {"pl", {55, 71, 49}},
    {"ps", {55, 71, 60}},
    {"ph", {56}},
    {"fl", {56, 71, 49}},
    {"f", {56}},
    {"p", {55}},
};

// Serves b and v. Both "bh" and "v" give 33, while "b" gives 32 (letter::kBa), so "vl" equals
// "bhl".
constexpr TransliterationRule kBvRules[] = {
    {"bdh", {32, 71, 41}},
    {"bhl", {33, 71, 49}},
    {"bj", {32, 71, 45}},
    {"bd", {32, 71, 38}},
    {"bb", {32, 71, 32}},
    {"bl", {32, 71, 49}},
    {"bh", {33}},
    {"vl", {33, 71, 49}},
    {"b", {32}},
    {"v", {33}},
};

// "mpl" gives ma followed by the conjunct pa-la, no hasanta after ma.
constexpr TransliterationRule kMRules[] = {
    {"mth", {50, 71, 64}},
    {"mph", {50, 71, 56}},
    {"mbh", {50, 71, 33}},
    {"mpl", {50, 55, 71, 49}},
    {"mn", {50, 71, 51}},
    {"mp", {50, 71, 55}},
    {"mv", {50, 71, 33}},
    {"mm", {50, 71, 50}},
    {"ml", {50, 71, 49}},
    {"mb", {50, 71, 32}},
    {"mf", {50, 71, 56}},
    {"m", {50}},
};

// "lkh", "lgh" and "lph" give two letters, not conjuncts.
constexpr TransliterationRule kLRules[] = {
    {"lbh", {49, 71, 33}},
    {"ldh", {49, 71, 41}},
    {"lkh", {49, 48}},
    {"lgh", {49, 43}},
    {"lph", {49, 56}},
    {"lk", {49, 71, 47}},
    {"lg", {49, 71, 42}},
    {"lT", {49, 71, 65}},
    {"lD", {49, 71, 39}},
    {"lp", {49, 71, 55}},
    {"lv", {49, 71, 33}},
    {"lm", {49, 71, 50}},
    {"ll", {49, 71, 49}},
    {"lb", {49, 71, 32}},
    {"l", {49}},
};

// "h``" gives hasanta and zero width non-joiner; "hmm" gives ha, u sign, ma.
constexpr TransliterationRule kHRules[] = {
    {"h``", {71, 74}},
    {"hN", {44, 71, 53}},
    {"HH", {34}},
    {"hn", {44, 71, 51}},
    {"hmm", {44, 18, 50}},
    {"hm", {44, 71, 50}},
    {"hl", {44, 71, 49}},
    {"h", {44}},
    {"H", {44}},
};

// Three families share this list: s gives 60 (letter::kSa), sh and capital S give 61, and Sh gives
// 62. "skl" and "spl" fill all five letter slots (kMaxLetters). Each longer pattern stands above
// the shorter ones it starts with; for example, "shch" comes before "shc", which comes before
// "sh".
constexpr TransliterationRule kSRules[] = {
    {"shch", {61, 71, 36}},
    {"ShTh", {62, 71, 66}},
    {"Shph", {62, 71, 56}},
    {"Sch", {61, 71, 36}},
    {"skl", {60, 71, 47, 71, 49}},
    {"skh", {60, 71, 48}},
    {"sth", {60, 71, 64}},
    {"sph", {60, 71, 56}},
    {"shc", {61, 71, 35}},
    {"sht", {61, 71, 63}},
    {"shn", {61, 71, 51}},
    {"shm", {61, 71, 50}},
    {"spl", {60, 71, 55, 71, 49}},
    {"shl", {61, 71, 49}},
    {"Shk", {62, 71, 47}},
    {"ShT", {62, 71, 65}},
    {"ShN", {62, 71, 53}},
    {"Shp", {62, 71, 55}},
    {"Shf", {62, 71, 56}},
    {"Shm", {62, 71, 50}},
    {"sk", {60, 71, 47}},
    {"Sc", {61, 71, 35}},
    {"sT", {60, 71, 65}},
    {"st", {60, 71, 63}},
    {"sn", {60, 71, 51}},
    {"sp", {60, 71, 55}},
    {"sf", {60, 71, 56}},
    {"sm", {60, 71, 50}},
    {"sl", {60, 71, 49}},
    {"sh", {61}},
    {"St", {61, 71, 63}},
    {"Sn", {61, 71, 51}},
    {"Sm", {61, 71, 50}},
    {"Sl", {61, 71, 49}},
    {"Sh", {62}},
    {"s", {60}},
    {"S", {61}},
};

}  // namespace

// Each RuleList is a span over one array above and is sized by that array. constinit forces
// constant initialization, so the spans are ready before any dynamic initializer runs. The arrays
// they view have static storage.
constinit const RuleList oSign{kOSignRules};
constinit const RuleList oIndependent{kOIndependentRules};
constinit const RuleList capitalOBacktick{kCapitalOBacktickRules};
constinit const RuleList capitalOSign{kCapitalOSignRules};
constinit const RuleList capitalOIndependent{kCapitalOIndependentRules};
constinit const RuleList k{kKRules};
constinit const RuleList g{kGRules};
constinit const RuleList n{kNRules};
constinit const RuleList c{kCRules};
constinit const RuleList j{kJRules};
constinit const RuleList t{kTRules};
constinit const RuleList d{kDRules};
// pf and bv each serve two letters through one list, for handlePF and handleBV.
constinit const RuleList pf{kPfRules};
constinit const RuleList bv{kBvRules};
constinit const RuleList m{kMRules};
constinit const RuleList l{kLRules};
constinit const RuleList h{kHRules};
// The last list. handleS runs it for both s and S, whose one-byte rules stand at its end.
constinit const RuleList s{kSRules};

}  // namespace sulip::transliterationRules

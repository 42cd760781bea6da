#pragma once

#include <string>

#include <fst/flags.h>

namespace sulip {

// The decoder's process-wide options, registered in OpenFst's flag registry
// under the source name "SulipPhoneticAI". Nothing parses a command line for
// them: the phonetic typing session writes them before each decode and passes
// their values to PhoneticDecoder::decodeWord. Several are kept only because
// they are registered.
extern std::string FLAGS_model;
extern std::string FLAGS_word;       // the lower-cased word to decode
extern std::string FLAGS_wordlist;
extern std::string FLAGS_gsep;
extern std::string FLAGS_skip;
extern int32 FLAGS_nbest;            // how many distinct spellings to return
extern int32 FLAGS_beam;
extern double FLAGS_thresh;
extern double FLAGS_pmass;           // probability-mass bound of the result list
extern bool FLAGS_write_fsts;        // write the word acceptor and the lattice to files
extern bool FLAGS_reverse;
extern bool FLAGS_print_scores;
extern bool FLAGS_accumulate;
extern bool FLAGS_nlog_probs;

}  // namespace sulip

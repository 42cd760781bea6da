#include "decoder/DecoderOptions.h"

namespace sulip {

namespace {

constexpr const char* kOptionSource = "SulipPhoneticAI";

// Registers one option; OpenFst's DEFINE_* macros would name the source file
// instead of the decoder, so the registration is spelt out here.
template <typename T>
struct DecoderOption {
  DecoderOption(const char* name, T* storage, const char* typeName, const T& defaultValue) {
    FlagRegister<T>::GetRegister()->SetDescription(
        name, FlagDescription<T>(storage, "", typeName, kOptionSource, defaultValue));
  }
};

}  // namespace

// Each storage is defined right before its registration, so registration runs
// in this order and a string holds its default before it is registered.
std::string FLAGS_model = "";
const DecoderOption<std::string> modelOption("model", &FLAGS_model, "string", "");
std::string FLAGS_word = "";
const DecoderOption<std::string> wordOption("word", &FLAGS_word, "string", "");
std::string FLAGS_wordlist = "";
const DecoderOption<std::string> wordlistOption("wordlist", &FLAGS_wordlist, "string", "");
std::string FLAGS_gsep = "";
const DecoderOption<std::string> gsepOption("gsep", &FLAGS_gsep, "string", "");
std::string FLAGS_skip = "_";
const DecoderOption<std::string> skipOption("skip", &FLAGS_skip, "string", "_");
int32 FLAGS_nbest = 10;
const DecoderOption<int32> nbestOption("nbest", &FLAGS_nbest, "int32", 10);
int32 FLAGS_beam = 10;
const DecoderOption<int32> beamOption("beam", &FLAGS_beam, "int32", 10);
double FLAGS_thresh = 10.0;
const DecoderOption<double> threshOption("thresh", &FLAGS_thresh, "double", 10.0);
double FLAGS_pmass = 10.0;
const DecoderOption<double> pmassOption("pmass", &FLAGS_pmass, "double", 10.0);
bool FLAGS_write_fsts = false;
const DecoderOption<bool> writeFstsOption("write_fsts", &FLAGS_write_fsts, "bool", false);
bool FLAGS_reverse = false;
const DecoderOption<bool> reverseOption("reverse", &FLAGS_reverse, "bool", false);
bool FLAGS_print_scores = false;
const DecoderOption<bool> printScoresOption("print_scores", &FLAGS_print_scores, "bool", false);
bool FLAGS_accumulate = false;
const DecoderOption<bool> accumulateOption("accumulate", &FLAGS_accumulate, "bool", false);
bool FLAGS_nlog_probs = true;
const DecoderOption<bool> nlogProbsOption("nlog_probs", &FLAGS_nlog_probs, "bool", true);

}  // namespace sulip

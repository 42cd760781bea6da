// The encoding converter on long texts, and the load of an encoding file with
// a very long character class. The converter runs on the thread that serves
// the keyboard hook, and a typing encoding loads inside the hook on Ctrl+2/3,
// so both must take time in proportion to their input.
// Prints a table; run by hand on a Release build:
//   build/release/bench/bench_encoding_converter [data-root]
// The data root defaults to $SULIP_DEFAULT_DATA_ROOT; its shipped encodings
// are copied into a scratch folder.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include <unistd.h>

#include "layouts/EncodingProcessor.h"
#include "platform/simulated/SimulatedDesktop.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace sulip;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Bangla running text with everything the reordering moves: pre-base and
// split vowel signs, rephs, conjuncts, nukta letters and diacritics.
std::u16string banglaText(std::size_t length) {
  const std::u16string words[] = {
      u"\u0986\u09AE\u09BF",                          // ami
      u"\u09AC\u09BE\u0982\u09B2\u09BE",              // bangla
      u"\u0995\u09C7\u09AE\u09A8",                    // kemon
      u"\u0995\u09B0\u09CD\u09AE",                    // karma (reph)
      u"\u09AE\u09C2\u09B0\u09CD\u09A4\u09BF",        // murti (reph + i)
      u"\u09B8\u09CD\u09A4\u09CD\u09B0\u09C0",        // stri (conjunct)
      u"\u09AC\u09CB\u09A8",                          // bon (o sign)
      u"\u0995\u09CC\u09B6\u09B2",                    // kaushal (au sign)
      u"\u09AA\u09A1\u09BC\u09BE",                    // pora (nukta)
      u"\u09A6\u09C7\u09B6\u09C7\u09B0",              // desher
      u"\u09B8\u09CD\u09AC\u09BE\u09A7\u09C0\u09A8",  // swadhin
      u"\u099A\u09BE\u0981\u09A6",                    // chand
      u"\u0964",                                      // danda
  };
  std::mt19937 random(7);
  std::u16string text;
  while (text.size() < length) {
    text += words[random() % std::size(words)];
    text += random() % 12 == 0 ? u'\n' : u' ';
  }
  text.resize(length);
  return text;
}

void convert(EncodingProcessor& processor, const EncodingGlobals& globals, std::size_t length) {
  const std::u16string text = banglaText(length);
  auto start = Clock::now();
  processor.selectConverterEncoding(globals, u"Sulip");
  const std::u16string legacy = processor.convertText(globals, text);
  const double toLegacy = secondsSince(start);
  start = Clock::now();
  processor.selectConverterEncoding(globals, u"Sulip to Unicode");
  const std::u16string back = processor.convertText(globals, legacy);
  const double toUnicode = secondsSince(start);
  std::printf("convert %8zu characters   to legacy %9.1f ms   back to Unicode %9.1f ms\n", length,
              toLegacy * 1000, toUnicode * 1000);
}

// An encoding file whose "cons" class holds `count` items.
void loadLongClass(EncodingProcessor& processor, const EncodingGlobals& globals, const fs::path& folder,
                   std::size_t count) {
  std::mt19937 random(11);
  std::string items;
  for (std::size_t i = 0; i < count; ++i) {
    if (i) items += ',';
    for (int j = 0; j < 4; ++j) items += static_cast<char>('a' + random() % 26);
  }
  const fs::path path = folder / "Long.enc";
  std::ofstream(path, std::ios::binary) << R"({"data": [{"name": "Long", "developer": "bench", "encoding": "Long"}],)"
                                        << R"( "chars": [{"cons": ")" << items << R"("}], "cMap": [{"a": "b"}]})";
  const auto start = Clock::now();
  const bool loaded = processor.readConverterEncoding(globals, path.u16string(), false);
  std::printf("load a class of %7zu items (%.1f MB)   %9.1f ms%s\n", count, items.size() / 1e6,
              secondsSince(start) * 1000, loaded ? "" : "   (failed)");
  fs::remove(path);
}

}  // namespace

int main(int argc, char** argv) {
  const char* root = argc > 1 ? argv[1] : std::getenv("SULIP_DEFAULT_DATA_ROOT");
  if (root == nullptr || *root == '\0') {
    std::cerr << "usage: bench_encoding_converter <data-root> (or set SULIP_DEFAULT_DATA_ROOT)\n";
    return 2;
  }
  platform::SimulatedDesktop desktop;
  const fs::path base = fs::temp_directory_path() / ("sulip-bench-encodings-" + std::to_string(::getpid()));
  const fs::path folder = base / "Encodings";
  fs::create_directories(folder);
  for (const char* name : {"Sulip.enc", "Sulip-to-Unicode.enc"}) {
    fs::copy_file(fs::path(root) / "Encodings" / name, folder / name);
  }

  ConverterEncodingModel currentConverterEncoding;
  TypingEncodingModel currentTypingEncoding;
  std::u16string typingEncodingName = u"Unicode";
  std::u16string converterEncodingName = u"Unicode";
  bool scriptClassesActive = true;
  const std::u16string dataRoot = base.u16string();
  const EncodingGlobals globals{dataRoot,           currentConverterEncoding, currentTypingEncoding,
                                typingEncodingName, converterEncodingName,    scriptClassesActive};
  EncodingProcessor processor;
  processor.listConverterEncodings(globals);

  std::printf("targets: time in proportion to the input (1 MB about ten times 100 KB)\n");
  for (std::size_t length : {10000, 100000, 1000000}) convert(processor, globals, length);
  for (std::size_t count : {100000, 400000}) loadLongClass(processor, globals, folder, count);

  fs::remove_all(base);
  return 0;
}

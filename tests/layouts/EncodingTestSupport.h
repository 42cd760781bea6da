/*
 * Gives each encoding test its own randomly named temporary data root, with an Encodings folder
 * that is removed when the test object is destroyed. The fixture owns the current encoding models,
 * the two names and the script-class flag, and `globals` refers to them, so the processor reads
 * and changes them in place. Helpers write text, copy fixtures or build a minimal JSON head into
 * that folder.
 */
#pragma once
// A data root of its own and the program-wide state the encoding processor
// works on, for the encoding tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "layouts/EncodingProcessor.h"
#include "platform/simulated/SimulatedDesktop.h"

namespace sulip {

class EncodingTest : public ::testing::Test {
 protected:
  // Member initializers have run by now, so base_ already names this test's root.
  EncodingTest() { std::filesystem::create_directories(encodingsFolder()); }
  ~EncodingTest() override {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(base_, ignored);
  }

  static std::filesystem::path fixture(std::string_view name) {
    return std::filesystem::path(SULIP_TEST_FIXTURES) / "encodings" / name;
  }

  std::filesystem::path encodingsFolder() const { return base_ / "Sulip" / "Encodings"; }

  // Writes `utf8` as <data root>/Encodings/<name>; returns its path as the
  // processor stores it.
  std::u16string write(const std::string& name, std::string_view utf8) {
    const std::filesystem::path path = encodingsFolder() / name;
    std::ofstream(path, std::ios::binary) << utf8;
    return path.u16string();
  }

  // Copies a fixture into the encodings folder.
  std::u16string install(std::string_view fixtureName, const std::string& as = {}) {
    const std::filesystem::path target = encodingsFolder() / (as.empty() ? std::string(fixtureName) : as);
    // Overwriting lets a test install a fixture over a file it already placed.
    std::filesystem::copy_file(fixture(fixtureName), target, std::filesystem::copy_options::overwrite_existing);
    return target.u16string();
  }

  // A head-only encoding file.
  static std::string head(std::string_view name, std::string_view encoding, std::string_view rest = {}) {
    // Name and encoding go in raw, so callers pass them quoted: head("\"A\"", "\"Sulip\"") gives
    // {"data": [{"name": "A", "developer": "tests", "encoding": "Sulip"}]}.
    std::string text = R"({"data": [{"name": )";
    text += name;
    text += R"(, "developer": "tests", "encoding": )";
    text += encoding;
    text += "}]";
    if (!rest.empty()) {
      text += ", ";
      text += rest;
    }
    text += "}";
    return text;
  }

  platform::SimulatedDesktop desktop;

 private:
  static std::filesystem::path makeBase() {
    std::random_device random;
    // Two random numbers joined make clashes between concurrent runs unlikely.
    return std::filesystem::temp_directory_path() /
           ("sulip-encodings-" + std::to_string(random()) + std::to_string(random()));
  }
  std::filesystem::path base_ = makeBase();

 protected:
  // base_ is declared earlier, so it is set before this initializer reads it; globals likewise
  // follows everything it binds.
  std::u16string dataRoot = (base_ / "Sulip").u16string();
  ConverterEncodingModel currentConverterEncoding;
  TypingEncodingModel currentTypingEncoding;
  std::u16string typingEncodingName = u"Unicode";
  std::u16string converterEncodingName = u"Unicode";
  bool scriptClassesActive = true;
  EncodingGlobals globals{dataRoot,           currentConverterEncoding, currentTypingEncoding,
                          typingEncodingName, converterEncodingName,    scriptClassesActive};
  EncodingProcessor processor;
};

}  // namespace sulip

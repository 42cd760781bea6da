#pragma once
// A live session over the default data root's real dictionary and model: a
// copy of them, so that the words learnt in a test never reach the shared
// root. The root is built by scripts/build-default-data.sh and named by the
// environment variable SULIP_DEFAULT_DATA_ROOT; without it the tests are
// skipped.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "LiveSessionFixture.h"
#include "PhoneticTestSupport.h"
#include "decoder/LanguageModel.h"
#include "dictionaries/PrebuiltDictionary.h"

namespace sulip::test {

class DefaultDataSession : public LiveSession {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    const char* root = std::getenv("SULIP_DEFAULT_DATA_ROOT");
    if (root == nullptr || *root == '\0') GTEST_SKIP() << "SULIP_DEFAULT_DATA_ROOT is not set";
    const fs::path prebuilt = fs::path("Dictionaries") / "Prebuilt";
    fs::create_directories(dataRoot() / prebuilt);
    for (const char* file : {"sulip_bn-BD.bin", "sulip_LM.bin"}) {
      fs::copy_file(fs::path(root) / prebuilt / file, dataRoot() / prebuilt / file);
    }
    std::ostringstream errors;
    ASSERT_EQ(loadPrebuiltDictionary(dataRoot(), g().dictionaryTrie, g().suggestionTrie, errors),
              PrebuiltDictionaryLoad::Loaded)
        << errors.str();
    loadLanguageModel(languageModelPath(dataRoot()), *parseModelKey(kDefaultModelKey), phoneticDecoder);
    ASSERT_NE(phoneticDecoder.outputSymbols, nullptr) << "the default model did not load";
  }
};

}  // namespace sulip::test

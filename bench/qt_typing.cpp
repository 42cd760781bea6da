// The typing window drawn with Qt, typed into with real Qt key events
// (QKeyEvents posted to the window and delivered by Qt's event loop, run as
// the program runs it), the phonetic layout on, suggestions shown, the
// default data loaded:
//  - key to screen: from posting a key's press until the screen shows the
//    key, i.e. the typing window or the suggestion window is painted, for
//    every key of a benchmark sentence, typed at a person's pace;
//  - cost per key as the text grows: the time to handle and paint one key
//    with 0, 25,000, 50,000 and 100,000 characters already in the window
//    (lines of Bangla text, as typed), which must stay flat.
// Prints each figure beside its target; run by hand on a Release build:
//   build/bench/bench_qt_typing [data-root]
// The data root defaults to $SULIP_DEFAULT_DATA_ROOT and is copied. Qt's
// offscreen platform is used unless QT_QPA_PLATFORM names another.

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/DefaultData.h"
#include "core/GlobalObjects.h"
#include "core/Keyboardhook.h"
#include "core/base/TextConversions.h"
#include "decoder/LanguageModel.h"
#include "decoder/PhoneticDecoder.h"
#include "dictionaries/PrebuiltDictionary.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"
#include "toolkit/qt/FormPeer.h"
#include "toolkit/qt/QtEventLoop.h"
#include "toolkit/qt/QtInterface.h"
#include "toolkit/qt/TypingWindow.h"
#include "ui/TwndSuggest.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kTargetKeyToScreenMillis = 16;
constexpr const char* kSentence = "ami tomake bhalobashi ko sho kotha bolo ";
// A person's pace: about five keys a second.
constexpr std::chrono::milliseconds kBetweenKeys{200};

// Notes the time of every paint of the windows it watches.
class PaintWatch : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) lastPaint = Clock::now();
    return false;
  }
  Clock::time_point lastPaint{};
};

double millisSince(Clock::time_point start, Clock::time_point end) {
  return std::chrono::duration<double, std::milli>(end - start).count();
}

Qt::Key qtKeyOf(char c) {
  if (c == ' ') return Qt::Key_Space;
  return static_cast<Qt::Key>(Qt::Key_A + (c - 'a'));
}

void postKey(QWidget& window, char c) {
  const QString text = QString(QChar(c));
  QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, qtKeyOf(c), Qt::NoModifier, text));
  QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyRelease, qtKeyOf(c), Qt::NoModifier, text));
}

struct Figures {
  double p50 = 0, p99 = 0, max = 0;
};

Figures figuresOf(std::vector<double> millis) {
  std::sort(millis.begin(), millis.end());
  const auto at = [&](double p) {
    return millis[std::min(millis.size() - 1, static_cast<std::size_t>(p * static_cast<double>(millis.size() - 1) + 0.5))];
  };
  return {at(0.5), at(0.99), millis.back()};
}

}  // namespace

int main(int argc, char** argv) {
  const char* rootArgument = argc > 1 ? argv[1] : std::getenv("SULIP_DEFAULT_DATA_ROOT");
  if (rootArgument == nullptr || *rootArgument == '\0') {
    std::cerr << "usage: bench_qt_typing <data-root> (or set SULIP_DEFAULT_DATA_ROOT)\n";
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int qtArgc = 1;
  char name[] = "bench_qt_typing";
  char* qtArgv[] = {name, nullptr};
  QApplication qt(qtArgc, qtArgv);

  sulip::platform::SimulatedDesktop desktop;
  const fs::path dataRoot = sulip::bench::copyDefaultData(desktop, rootArgument);
  sulip::toolkit::Application application;
  std::optional<sulip::GlobalObjects> globals(std::in_place);
  if (sulip::loadPrebuiltDictionary(dataRoot, globals->dictionaryTrie, globals->suggestionTrie, std::cerr) !=
      sulip::PrebuiltDictionaryLoad::Loaded)
    return 1;
  sulip::loadLanguageModel(sulip::languageModelPath(dataRoot), *sulip::parseModelKey(sulip::kDefaultModelKey),
                           sulip::phoneticDecoder);
  fs::create_directories(dataRoot / "Dictionaries" / "User");

  std::vector<double> keyToScreen;
  std::vector<std::pair<std::size_t, double>> perKey;  // characters already there, millis
  {
    sulip::toolkit::qt::QtInterface interface(qt);
    sulip::toolkit::qt::QtEventLoop loop(application);
    std::optional<sulip::TwndSuggest> suggestions(std::in_place);
    sulip::_wndSuggest = &*suggestions;
    globals->typingState = 1;
    sulip::installKeyboardHook();
    sulip::toolkit::qt::TypingWindow typing(desktop.keyboard(), desktop.application());
    typing.resize(720, 360);
    typing.show();
    PaintWatch watch;
    typing.viewport()->installEventFilter(&watch);
    loop.pump();
    sulip::toolkit::qt::FormPeer* suggestionPeer = interface.peerOf(*suggestions);

    // Runs the program's loop until the screen was painted after `start`,
    // or `limit` has passed; a key never painted is counted and ends there.
    int unpainted = 0;
    const auto runUntilPainted = [&](Clock::time_point start, std::chrono::milliseconds limit) {
      const Clock::time_point end = start + limit;
      // The loop sleeps until something happens; at the limit this does. A
      // timer may end the sleep a little early, so it is set again for what
      // is left on every turn.
      QTimer deadline;
      deadline.setSingleShot(true);
      deadline.setTimerType(Qt::PreciseTimer);
      for (Clock::time_point now = Clock::now(); watch.lastPaint < start && now < end; now = Clock::now()) {
        deadline.start(std::chrono::ceil<std::chrono::milliseconds>(end - now));
        if (suggestionPeer == nullptr && (suggestionPeer = interface.peerOf(*suggestions)) != nullptr) {
          suggestionPeer->installEventFilter(&watch);
          for (QWidget* child : suggestionPeer->findChildren<QWidget*>()) child->installEventFilter(&watch);
        }
        application.handleMessage();
      }
      if (watch.lastPaint < start) ++unpainted;
      return watch.lastPaint >= start ? millisSince(start, watch.lastPaint) : millisSince(start, Clock::now());
    };
    const auto runFor = [&](std::chrono::milliseconds span) {
      const auto until = Clock::now() + span;
      while (Clock::now() < until) {
        application.wake();
        application.handleMessage();
      }
    };

    for (int round = 0; round < 3; ++round) {
      for (const char c : std::string(kSentence)) {
        runFor(kBetweenKeys);
        const Clock::time_point start = Clock::now();
        postKey(typing, c);
        keyToScreen.push_back(runUntilPainted(start, std::chrono::milliseconds(2000)));
        if (std::getenv("SULIP_BENCH_TRACE")) std::fprintf(stderr, "key %c %.2f ms\n", c, keyToScreen.back());
      }
    }
    const std::size_t sentenceKeys = std::string(kSentence).size();

    // Lines of Bangla as the engine typed them, repeated to the size wanted.
    const std::u16string line = desktop.application().text() + u"\r";
    for (const std::size_t size : {std::size_t{0}, std::size_t{25000}, std::size_t{50000}, std::size_t{100000}}) {
      std::u16string text;
      while (text.size() < size) text += line;
      text.resize(size);
      desktop.application().setText(text);
      runFor(std::chrono::milliseconds(300));
      std::vector<double> costs;
      for (const char c : std::string(kSentence)) {
        const Clock::time_point start = Clock::now();
        postKey(typing, c);
        costs.push_back(runUntilPainted(start, std::chrono::milliseconds(2000)));
        if (std::getenv("SULIP_BENCH_TRACE")) std::fprintf(stderr, "size %zu key %c %.2f ms\n", size, c, costs.back());
        runFor(std::chrono::milliseconds(20));
      }
      std::sort(costs.begin(), costs.end());
      perKey.emplace_back(size, costs[costs.size() / 2]);
    }

    std::printf("typing window on Qt's %s platform, %zu keys of \"%s\" typed 3 times, %lld ms apart\n",
                qPrintable(QGuiApplication::platformName()), sentenceKeys, kSentence,
                static_cast<long long>(kBetweenKeys.count()));
    const Figures f = figuresOf(keyToScreen);
    std::printf("key to screen: p50 %.2f ms  p99 %.2f ms  max %.2f ms   (target: p99 <= %.0f ms for every key)\n", f.p50,
                f.p99, f.max, kTargetKeyToScreenMillis);
    std::printf("slowest keys:");
    std::vector<std::pair<double, char>> slowest;
    for (std::size_t i = 0; i < keyToScreen.size(); ++i) slowest.emplace_back(keyToScreen[i], kSentence[i % sentenceKeys]);
    std::sort(slowest.rbegin(), slowest.rend());
    for (std::size_t i = 0; i < 5 && i < slowest.size(); ++i) std::printf("  '%c' %.1f ms", slowest[i].second, slowest[i].first);
    std::printf("\n");
    std::printf("cost per key (median, key handled and painted) by characters already in the window "
                "(target: flat):\n");
    for (const auto& [size, millis] : perKey) std::printf("  %7zu characters: %6.2f ms\n", size, millis);
    std::printf("keys never painted (each counted at its limit above): %d   (target: 0)\n", unpainted);

    application.shutdownThreads(sulip::toolkit::Application::kShutdownWait);
    sulip::_wndSuggest = nullptr;
  }
  return 0;
}

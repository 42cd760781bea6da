// Renders every window the Qt side draws, with sample Bangla content, in
// every style, into PNG files: <folder>/<window>-<style>.png. ./test.sh runs
// it after the tests so that each run leaves the current pictures in the
// build folder. Runs on Qt's offscreen platform unless told otherwise.
//
//   screenshots <output folder>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/GlobalObjects.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Form.h"
#include "toolkit/Menu.h"
#include "toolkit/StringGrid.h"
#include "toolkit/StyleManager.h"
#include "toolkit/qt/FormPeer.h"
#include "toolkit/qt/Glyphs.h"
#include "toolkit/qt/MenuPeer.h"
#include "toolkit/qt/QtInterface.h"
#include "toolkit/qt/Styles.h"
#include "toolkit/qt/TypingWindow.h"
#include "ui/SettingsWindow.h"
#include "ui/SulipDirectHWND.h"
#include "ui/TwndSuggest.h"
#include "Scenes.h"

namespace {

using namespace sulip;
using namespace sulip::toolkit;

// Turns a style name into the file-name part. Each space becomes '-', ASCII capitals are lowered,
// and every other code unit is cast to char as it is, so "Dark Blue" gives "dark-blue".
std::string fileName(std::u16string_view style) {
  std::string name;
  for (char16_t c : style) name += c == u' ' ? '-' : static_cast<char>(c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c);
  return name;
}

// Writes each grab as a PNG under one folder and keeps the tally that main prints and the failure
// flag behind its exit status. A failed write does not stop the run.
class Shooter {
 public:
  // mkpath makes the folder and any missing parents, and succeeds if the folder already exists.
  explicit Shooter(QString folder) : folder_(std::move(folder)) { QDir().mkpath(folder_); }

  // The name joins window and style with '-', as in bar-english-dark-blue.png. written_ counts
  // attempts, so failed writes are counted too.
  void save(const QPixmap& picture, const QString& window, std::u16string_view style) {
    const QString path = QStringLiteral("%1/%2-%3.png").arg(folder_, window, QString::fromStdString(fileName(style)));
    if (!picture.save(path)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      failed_ = true;
    }
    ++written_;
  }
  // For pictures taken once rather than once per style, named as given. A failed write here sets
  // failed_ without printing a message.
  void save(const QPixmap& picture, const QString& name) {
    const QString path = QStringLiteral("%1/%2.png").arg(folder_, name);
    if (!picture.save(path)) failed_ = true;
    ++written_;
  }
  bool failed() const { return failed_; }
  int written() const { return written_; }

 private:
  QString folder_;
  bool failed_ = false;
  int written_ = 0;
};

// A window with one control of every kind.
class Gallery : public Form {
 public:
  // All bounds are fixed pixels inside the 460 by 330 form. The title panel's label and close
  // button sit in its 30-pixel strip.
  Gallery() : Form("gallery", u"TGallery") {
    setBounds({50, 50, 460, 330});
    auto& title = add<Panel>("title");
    title.setBounds({0, 0, 460, 30});
    auto& heading = title.add<Label>("heading");
    heading.setCaption(u"\u09B8\u09C1\u09B2\u09BF\u09AA \u2014 \u09AC\u09BE\u0982\u09B2\u09BE \u09B2\u09BF\u0996\u09C1\u09A8");
    heading.setBounds({10, 4, 300, 22});
    auto& close = title.add<Button>("close");
    close.setGlyph(Glyph::close);
    close.setBounds({430, 3, 24, 24});

    // The bar's buttons: drag, layout, switch (Bangla colours), settings, info.
    std::int32_t x = 10;
    // x is captured by reference and advances by the width plus a 4-pixel gap after each button,
    // so the row lays itself out: drag at 10, layout at 46, switch at 200, settings at 244, info
    // at 280 and pin at 316.
    const auto barButton = [&](const char* name, std::int32_t width, std::int32_t image, std::u16string caption) -> Button& {
      auto& b = add<Button>(name);
      b.setBounds({x, 40, width, 32});
      b.setImageIndex(image);
      b.setCaption(std::move(caption));
      x += width + 4;
      return b;
    };
    barButton("drag", 32, 0, u"");
    barButton("layout", 150, 1, u"Sulip Phonetic");
    Button& sw = barButton("switch", 40, -1, u"\u0985");
    // Each state uses one colour for both face and frame, growing lighter from normal to hot to
    // pressed.
    ColorOptions bangla;
    bangla.normalColor = bangla.frameNormalColor = Color::rgb(117, 191, 100);
    bangla.hotColor = bangla.frameHotColor = Color::rgb(127, 207, 108);
    bangla.pressedColor = bangla.framePressedColor = Color::rgb(136, 222, 117);
    sw.setColorOptions(bangla);
    barButton("settings", 32, 3, u"");
    barButton("info", 32, 4, u"");
    barButton("pin", 32, -1, u"").setGlyph(Glyph::lock);

    auto& check = add<CheckBox>("check");
    check.setCaption(u"\u0995\u09BF\u0982\u09AC\u09BE \u2014 start with the system");
    check.setChecked(true);
    check.setBounds({10, 84, 260, 24});
    auto& beginner = add<RadioButton>("beginner");
    beginner.setCaption(u"Beginner");
    beginner.setBounds({280, 84, 90, 24});
    auto& pro = add<RadioButton>("pro");
    pro.setCaption(u"Pro");
    pro.setBounds({370, 84, 80, 24});
    pro.setChecked(true);

    auto& combo = add<ComboBox>("combo");
    combo.setStyle(ComboBox::Style::dropDownList);
    combo.setItems({u"\u09AC\u09BE\u0982\u09B2\u09BE (Unicode)", u"Bijoy"});
    combo.setItemIndex(0);
    combo.setBounds({10, 116, 200, 28});
    auto& spin = add<SpinEdit>("spin");
    spin.setRange(1, 12);
    spin.setValue(7);
    spin.setBounds({220, 116, 70, 28});
    auto& track = add<TrackBar>("track");
    track.setRange(0, 255);
    track.setPosition(180);
    track.setBounds({300, 116, 150, 28});

    auto& memo = add<Memo>("memo");
    memo.setLines({u"\u0986\u09AE\u09BF \u09AC\u09BE\u0982\u09B2\u09BE\u09DF \u0997\u09BE\u09A8 \u0997\u09BE\u0987",
                   u"\u0995\u09CD\u09B7\u09AE\u09BE \u0995\u09BF\u0982\u09AC\u09BE \u09B8\u09CD\u09AC\u09AA\u09CD\u09A8"});
    memo.setBounds({10, 154, 240, 90});
    auto& grid = add<StringGrid>("grid");
    grid.setBounds({260, 154, 190, 120});
    grid.setDefaultColWidth(190);
    grid.setRowCount(4);
    // Rows 0 to 3 take sampleWords()[3] to [6], the last four of its seven words, so the index
    // stays inside the list.
    for (std::int32_t i = 0; i < 4; ++i) grid.setCell(0, i, screenshots::sampleWords()[static_cast<std::size_t>(i) + 3]);
    grid.setRow(1);
    auto& note = add<Label>("note");
    note.setCaption(u"\u09B8\u09CD\u09AC\u09AA\u09CD\u09A8 \u0995\u09CD\u09B7\u09AE\u09BE \u09AC\u09BE\u0982\u09B2\u09BE");
    note.setBounds({10, 254, 240, 24});
    auto& ok = add<Button>("ok");
    ok.setCaption(u"OK");
    ok.setBounds({10, 288, 100, 30});
  }
};

// The floating bar as the start-up shows it (English), then with Bangla on.
void shootBar(qt::QtInterface& ui, Shooter& shooter, std::u16string_view style) {
  // typingState is saved here and put back at the end, so whatever the two language switches leave
  // in it does not carry into later shots of this style or the next.
  GlobalObjects& g = sulip::globals();
  const std::int32_t typingState = g.typingState;
  g.settings.lastKeyboardLayout = u"Sulip Phonetic";
  g.settings.appTheme = std::u16string(style);
  TSulipDirectHWND bar;
  bar.redrawTopbarSw();
  bar.switchLanguage(false);
  bar.show();
  // processEvents lets Qt handle the pending show and repaint before the grab. A bar with no peer
  // gets no picture.
  QApplication::processEvents();
  if (qt::FormPeer* peer = ui.peerOf(bar)) shooter.save(peer->grab(), QStringLiteral("bar-english"), style);
  bar.switchLanguage(true);
  QApplication::processEvents();
  if (qt::FormPeer* peer = ui.peerOf(bar)) shooter.save(peer->grab(), QStringLiteral("bar-bangla"), style);
  g.typingState = typingState;
}

}  // namespace

int main(int argc, char** argv) {
  // The final argument 0 keeps any QT_QPA_PLATFORM the caller already set; otherwise Qt runs
  // offscreen and needs no display.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qtApp(argc, argv);
  // Without an argument the pictures go to screenshots, relative to the working folder.
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
  Shooter shooter(folder);

  platform::SimulatedDesktop desktop;
  // ProgramData points at a folder inside the simulated registry's folder, so whatever is kept
  // there stays within the simulated desktop.
  desktop.environment().set(u"ProgramData", (desktop.registry().folder() / "ProgramData").u16string());
  Application application;
  // Held in an optional so it is built here, after the desktop and the Application, and destroyed
  // before both.
  std::optional<GlobalObjects> globals;
  globals.emplace();
  globals->typingState = 1;
  {
    // This scope ends the Qt interface before application.shutdownThreads runs.
    qt::QtInterface ui(qtApp);

    PopupMenu menu("layoutList");
    screenshots::buildSampleMenu(menu);
    // The menu is attached once, shown once per style and detached after the last style.
    qt::MenuPeer& menuPeer = ui.attach(menu);

    for (const std::u16string& style : qt::styleNames()) {
      // Every window below is built anew inside this loop, after the style is set.
      styleManager().trySetStyle(style, false);

      // The classic and modern suggestion windows differ in the rebootSuggestionUI setting and in
      // the shadow, which only the classic one keeps.
      for (const bool modern : {false, true}) {
        globals->settings.rebootSuggestionUI = modern;
        TwndSuggest window;
        // _wndSuggest points at this window only while the window lives. It is cleared before the
        // window is destroyed at the end of the iteration.
        _wndSuggest = &window;
        window.setSuggestionBarShadow(!modern);
        screenshots::fillSuggestions(window, 100, 100);
        QApplication::processEvents();
        if (qt::FormPeer* peer = ui.peerOf(window)) {
          shooter.save(peer->grab(), modern ? QStringLiteral("suggest-modern") : QStringLiteral("suggest-classic"), style);
        }
        _wndSuggest = nullptr;
      }

      shootBar(ui, shooter, style);

      Gallery gallery;
      gallery.show();
      QApplication::processEvents();
      if (qt::FormPeer* peer = ui.peerOf(gallery)) shooter.save(peer->grab(), QStringLiteral("controls"), style);

      // The simulated application gets the sample sentence before the typing window is built on
      // it.
      desktop.application().setText(std::u16string(screenshots::kSampleSentence));
      qt::TypingWindow typing(desktop.keyboard(), desktop.application());
      typing.resize(480, 120);
      typing.show();
      QApplication::processEvents();
      shooter.save(typing.grab(), QStringLiteral("typing"), style);

      // The settings window, page by page.
      globals->settings.appTheme = style;
      openSettingsWindow();
      // Each page button is clicked in turn. The picture is named by the page viewer's own index
      // after the click, not by the loop's position.
      for (Button* page : {_wndSettings->btnGen, _wndSettings->btnKB, _wndSettings->btnSulipPhonetic,
                           _wndSettings->btnSugg, _wndSettings->btnUI}) {
        page->click();
        QApplication::processEvents();
        if (qt::FormPeer* peer = ui.peerOf(*_wndSettings)) {
          shooter.save(peer->grab(), QStringLiteral("settings-page%1").arg(_wndSettings->scPageViewer1->pageIndex()),
                       style);
        }
      }
      // The window is closed at the end of every style, so each iteration opens it anew.
      _wndSettings->close();

      // The QMenu is known only once shown; if none is shown, that style gets no menu picture.
      // Closing it keeps it from lingering into the next style.
      menu.popup(10, 10);
      QApplication::processEvents();
      if (QMenu* shown = menuPeer.shownMenu()) {
        shooter.save(shown->grab(), QStringLiteral("menu"), style);
        shown->close();
      }
    }
    ui.detach(menu);

    // The glyphs and tray icons, once, on a light and a dark strip.
    QPixmap sheet(10 * 40, 80);
    // The sheet holds ten 40-pixel cells in two rows. The top row stays white and the bottom row
    // is filled dark, and every icon is drawn in both rows at 32 by 32 with a 4-pixel margin.
    sheet.fill(Qt::white);
    {
      QPainter p(&sheet);
      p.fillRect(0, 40, sheet.width(), 40, QColor(0x1F, 0x22, 0x27));
      for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < qt::kBarImageCount; ++i) p.drawPixmap(4 + i * 40, 4 + row * 40, qt::barImage(i).pixmap(32, 32));
        // Tray icons 0 and 1 take cells 8 and 9, after the bar images.
        p.drawPixmap(4 + 8 * 40, 4 + row * 40, qt::trayImage(0).pixmap(32, 32));
        p.drawPixmap(4 + 9 * 40, 4 + row * 40, qt::trayImage(1).pixmap(32, 32));
      }
    }
    shooter.save(sheet, QStringLiteral("glyphs"));
  }
  // Worker threads are shut down after the Qt objects are gone and before the tally is printed.
  application.shutdownThreads(Application::kShutdownWait);
  std::printf("%d screenshots in %s\n", shooter.written(), qPrintable(folder));
  // Exits with 1 if any write failed, even though the others were written.
  return shooter.failed() ? 1 : 0;
}

// One smoke test per peer: the widget shows what its model holds and a
// person's action reaches the model. Qt's offscreen platform.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QActionGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <functional>
#include <thread>
#include <tuple>

#include "QtTestSupport.h"
#include "platform/Services.h"
#include "platform/Windows.h"
#include "platform/simulated/SimulatedDesktop.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Form.h"
#include "toolkit/Screen.h"
#include "toolkit/StringGrid.h"
#include "toolkit/StyleManager.h"
#include "toolkit/TextMetrics.h"
#include "toolkit/Timer.h"
#include "toolkit/qt/ControlPeers.h"
#include "toolkit/qt/Conversions.h"
#include "toolkit/qt/FormPeer.h"
#include "toolkit/qt/Glyphs.h"
#include "toolkit/qt/MenuPeer.h"
#include "toolkit/qt/QtEventLoop.h"
#include "toolkit/qt/QtInterface.h"
#include "toolkit/qt/QtMessageBoxes.h"
#include "toolkit/qt/TypingWindow.h"
#include "toolkit/qt/Styles.h"
#include "toolkit/qt/TrayPeer.h"

namespace sulip::test {
namespace {

using namespace toolkit;
namespace ws_ex = platform::ws_ex;

class Peers : public ::testing::Test {
 protected:
  Peers() : ui(qtApplication()), loop(application) {}

  // A shown form with one control of type T filling part of it.
  template <class T>
  T& shownControl(Form& form, Bounds bounds = {10, 10, 160, 28}) {
    T& control = form.add<T>("control");
    control.setBounds(bounds);
    form.setBounds({100, 100, 300, 200});
    form.show();
    return control;
  }
  template <class W>
  W* widgetOf(Form& form) {
    qt::FormPeer* peer = ui.peerOf(form);
    return peer == nullptr ? nullptr : peer->findChild<W*>(QStringLiteral("control"));
  }

  platform::SimulatedDesktop desktop;
  Application application;
  qt::QtInterface ui;
  qt::QtEventLoop loop;
};

// Shows the typing window and gives it the keys; true once it has them.
bool typingWindowWithTheKeys(qt::TypingWindow& typing) {
  typing.show();
  typing.activateWindow();
  return QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == typing.windowHandle(); });
}

// Whether the box has the keys, or has them within a second.
bool holdsTheKeys(const QMessageBox& box) {
  return QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == box.windowHandle(); }, 1000);
}

TEST_F(Peers, TheCaretStaysSteadySoThatNothingRepaintsWhileIdle) {
  EXPECT_EQ(QApplication::cursorFlashTime(), 0);
}

TEST_F(Peers, AFormIsDrawnFromItsFirstShowingWithTheFlagsItsStylesMean) {
  Form form("bar", u"TBar", ws_ex::kTopmost | ws_ex::kToolWindow | ws_ex::kNoActivate);
  form.setBounds({40, 0, 320, 36});
  form.setCaption(u"Sulip");
  form.setAlphaBlend(true);
  form.setAlphaBlendValue(128);
  EXPECT_EQ(ui.peerOf(form), nullptr);
  form.show();
  qt::FormPeer* peer = ui.peerOf(form);
  ASSERT_NE(peer, nullptr);
  EXPECT_TRUE(peer->isVisible());
  const Qt::WindowFlags flags = peer->windowFlags();
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(flags & Qt::WindowDoesNotAcceptFocus);
  EXPECT_TRUE(flags & Qt::FramelessWindowHint);
  EXPECT_TRUE(peer->testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_EQ(peer->geometry(), QRect(40, 0, 320, 36));
  EXPECT_EQ(peer->windowTitle(), QStringLiteral("Sulip"));
  EXPECT_NEAR(peer->windowOpacity(), 128 / 255.0, 0.01);

  form.setAlphaBlendValue(0);
  EXPECT_NEAR(peer->windowOpacity(), 0.0, 0.01);
  form.setAlphaBlend(false);
  EXPECT_NEAR(peer->windowOpacity(), 1.0, 0.01);
  form.hide();
  EXPECT_FALSE(peer->isVisible());

  // Styles changed on a shown window: the flags follow and it stays shown.
  form.show();
  form.removeExStyle(ws_ex::kTopmost);
  EXPECT_FALSE(peer->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(peer->isVisible());

  // Closing from the desktop asks the form, which hides.
  peer->close();
  EXPECT_FALSE(form.visible());
  EXPECT_FALSE(peer->isVisible());
}

TEST_F(Peers, AFormHasTheDesktopsDropShadowOnlyWithItsShadow) {
  Form form("suggestions", u"TSuggestions", ws_ex::kTopmost | ws_ex::kToolWindow | ws_ex::kNoActivate);
  form.setBounds({40, 40, 200, 100});
  for (const bool shadow : {true, false, true}) {
    form.setShadow(shadow);
    form.show();
    qt::FormPeer* peer = ui.peerOf(form);
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(!(peer->windowFlags() & Qt::NoDropShadowWindowHint), shadow);
    EXPECT_TRUE(peer->isVisible());
  }
}

TEST_F(Peers, FilesDroppedOnAFormReachItOnlyWhileItAcceptsThem) {
  Form form("bar");
  std::vector<std::filesystem::path> dropped;
  form.onDropFiles = [&](const std::vector<std::filesystem::path>& files) { dropped = files; };
  form.show();
  qt::FormPeer* peer = ui.peerOf(form);
  ASSERT_NE(peer, nullptr);
  EXPECT_FALSE(peer->acceptDrops());
  form.setAcceptFiles(true);
  EXPECT_TRUE(peer->acceptDrops());
  QMimeData data;
  // Only local files are handed on.
  data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/My Layout.json")),
                QUrl(QStringLiteral("https://example.org/x.json"))});
  peer->dropFiles(data);
  EXPECT_EQ(dropped, (std::vector<std::filesystem::path>{"/tmp/My Layout.json"}));
}

TEST_F(Peers, AnOrdinaryFormIsAnActivatableWindow) {
  Form form("settings");
  form.show();
  qt::FormPeer* peer = ui.peerOf(form);
  ASSERT_NE(peer, nullptr);
  EXPECT_EQ(peer->windowFlags() & Qt::WindowType_Mask, Qt::Window);
  EXPECT_FALSE(peer->windowFlags() & Qt::WindowDoesNotAcceptFocus);
  EXPECT_FALSE(peer->testAttribute(Qt::WA_ShowWithoutActivating));
}

TEST_F(Peers, AShowingFromAWorkerIsDrawnOnTheGuiThread) {
  Form form("suggest", u"TwndSuggest", ws_ex::kNoActivate);
  form.show();
  form.hide();
  qt::FormPeer* peer = ui.peerOf(form);
  ASSERT_NE(peer, nullptr);
  std::thread([&] { form.show(); }).join();
  loop.pump();
  EXPECT_TRUE(peer->isVisible());
}

TEST_F(Peers, AButtonShowsItsCaptionAndColoursAndForwardsAClick) {
  Form form;
  Button& button = shownControl<Button>(form);
  button.setCaption(u"\u09AC\u09BE\u0982\u09B2\u09BE");  // বাংলা
  ColorOptions options;
  options.normalColor = options.frameNormalColor = Color::rgb(117, 191, 100);
  options.hotColor = options.frameHotColor = Color::rgb(127, 207, 108);
  options.pressedColor = options.framePressedColor = Color::rgb(136, 222, 117);
  button.setColorOptions(options);
  int clicks = 0;
  button.onClick = [&] { ++clicks; };

  auto* widget = widgetOf<QAbstractButton>(form);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->text(), QString::fromUtf16(u"\u09AC\u09BE\u0982\u09B2\u09BE"));
  EXPECT_EQ(widget->geometry(), QRect(10, 10, 160, 28));
  const QPalette& palette = widget->palette();
  EXPECT_EQ(qt::buttonPaint(options, qt::ButtonState::normal, palette).fill, QColor(117, 191, 100));
  EXPECT_EQ(qt::buttonPaint(options, qt::ButtonState::hot, palette).frame, QColor(127, 207, 108));
  EXPECT_EQ(qt::buttonPaint(options, qt::ButtonState::pressed, palette).fill, QColor(136, 222, 117));
  // Drawn in the normal colour beside its centred caption.
  const QImage image = widget->grab().toImage();
  EXPECT_EQ(QColor(image.pixel(6, image.height() / 2)), QColor(117, 191, 100));

  QTest::mouseClick(widget, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  button.setEnabled(false);
  QTest::mouseClick(widget, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Peers, AButtonHeldDownIsDrawnPressedUntilLetUp) {
  Form form;
  Button& button = shownControl<Button>(form);
  button.setCaption(u"\u0986\u09AE");  // আম
  auto* widget = widgetOf<QAbstractButton>(form);
  ASSERT_NE(widget, nullptr);
  const auto face = [&] {
    const QImage image = widget->grab().toImage();
    return QColor(image.pixel(6, image.height() / 2));
  };
  struct Case {
    bool down;
    QPalette::ColorRole fill;
  };
  for (const Case c : {Case{true, QPalette::Highlight}, Case{false, QPalette::Button}}) {
    button.setDown(c.down);
    EXPECT_EQ(face(), widget->palette().color(c.fill)) << c.down;
  }
}

TEST_F(Peers, AnImageIndexOrAGlyphIsDrawnOnTheButton) {
  Form form;
  Button& button = shownControl<Button>(form, {0, 0, 32, 32});
  auto* widget = widgetOf<QAbstractButton>(form);
  ASSERT_NE(widget, nullptr);
  const QImage plain = widget->grab().toImage();
  button.setImageIndex(3);
  const QImage settings = widget->grab().toImage();
  button.setImageIndex(6);
  const QImage darkSettings = widget->grab().toImage();
  EXPECT_NE(plain, settings);
  EXPECT_NE(settings, darkSettings);
  button.setImageIndex(-1);
  button.setGlyph(Glyph::lock);
  const QImage lock = widget->grab().toImage();
  button.setGlyph(Glyph::unlock);
  EXPECT_NE(lock, widget->grab().toImage());
}

TEST_F(Peers, ALabelFollowsItsCaption) {
  Form form;
  Label& label = shownControl<Label>(form);
  label.setCaption(u"\u0986\u09AE\u09BF");
  auto* widget = widgetOf<QLabel>(form);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->text(), QString::fromUtf16(u"\u0986\u09AE\u09BF"));
  // A change of the model's font reaches the widget.
  label.font().setStyle({.bold = true});
  label.font().setSize(14);
  EXPECT_TRUE(widget->font().bold());
  EXPECT_EQ(widget->font().pointSize(), 14);
  EXPECT_TRUE(widget->font().families().contains(QStringLiteral("Lohit Bengali")));
  label.setVisible(false);
  EXPECT_FALSE(widget->isVisible());
}

TEST_F(Peers, AnImageShowsItsEntryOfTheImageList) {
  Form form;
  Image& image = shownControl<Image>(form, {0, 0, 32, 32});
  auto* widget = widgetOf<QLabel>(form);
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(widget->pixmap().isNull() || widget->pixmap().toImage().isNull() ||
              qAlpha(widget->pixmap().toImage().pixel(16, 16)) == 0);
  image.setImageIndex(4);
  EXPECT_EQ(widget->pixmap().toImage(), qt::barImage(4).pixmap(32, 32).toImage());
}

TEST_F(Peers, ACheckBoxShowsItsMarkAndAClickTogglesTheModel) {
  Form form;
  CheckBox& box = shownControl<CheckBox>(form);
  box.setCaption(u"Start with the system");
  box.setChecked(true);
  int clicks = 0;
  box.onClick = [&] { ++clicks; };
  auto* widget = widgetOf<QCheckBox>(form);
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(widget->isChecked());
  QTest::mouseClick(widget, Qt::LeftButton);
  EXPECT_FALSE(box.checked());
  EXPECT_FALSE(widget->isChecked());
  EXPECT_EQ(clicks, 1);
}

TEST_F(Peers, RadioButtonsExcludeEachOtherThroughTheirModels) {
  Form form;
  form.setBounds({0, 0, 200, 100});
  RadioButton& first = form.add<RadioButton>("first");
  RadioButton& second = form.add<RadioButton>("second");
  first.setBounds({0, 0, 100, 24});
  second.setBounds({0, 30, 100, 24});
  first.setCaption(u"Beginner");
  second.setCaption(u"Professional");
  first.setChecked(true);
  form.show();
  auto* firstWidget = ui.peerOf(form)->findChild<QRadioButton*>(QStringLiteral("first"));
  auto* secondWidget = ui.peerOf(form)->findChild<QRadioButton*>(QStringLiteral("second"));
  ASSERT_NE(firstWidget, nullptr);
  ASSERT_NE(secondWidget, nullptr);
  EXPECT_TRUE(firstWidget->isChecked());
  QTest::mouseClick(secondWidget, Qt::LeftButton);
  EXPECT_TRUE(second.checked());
  EXPECT_FALSE(first.checked());
  EXPECT_TRUE(secondWidget->isChecked());
  EXPECT_FALSE(firstWidget->isChecked());
}

TEST_F(Peers, AComboBoxShowsItsItemsAndTheUsersChoiceReachesTheModel) {
  Form form;
  ComboBox& combo = shownControl<ComboBox>(form);
  combo.setStyle(ComboBox::Style::dropDownList);
  combo.setItems({u"Sulip Phonetic", u"Sulip Easy", u"Probhat"});
  combo.setItemIndex(2);
  int changes = 0;
  combo.onChange = [&] { ++changes; };
  auto* widget = widgetOf<QComboBox>(form);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->count(), 3);
  EXPECT_EQ(widget->currentText(), QStringLiteral("Probhat"));
  EXPECT_FALSE(widget->isEditable());
  widget->setCurrentIndex(1);
  Q_EMIT widget->activated(1);
  EXPECT_EQ(combo.itemIndex(), 1);
  EXPECT_EQ(changes, 1);
}

TEST_F(Peers, SpinAndSliderShowTheirValuesAndRangesAndPassChangesOn) {
  Form form;
  SpinEdit& spin = form.add<SpinEdit>("spin");
  TrackBar& track = form.add<TrackBar>("track");
  spin.setRange(1, 20);
  spin.setValue(5);
  track.setRange(0, 255);
  track.setPosition(200);
  form.show();
  auto* spinWidget = ui.peerOf(form)->findChild<QSpinBox*>(QStringLiteral("spin"));
  auto* slider = ui.peerOf(form)->findChild<QSlider*>(QStringLiteral("track"));
  ASSERT_NE(spinWidget, nullptr);
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(spinWidget->value(), 5);
  EXPECT_EQ(spinWidget->maximum(), 20);
  EXPECT_EQ(slider->value(), 200);
  EXPECT_EQ(slider->maximum(), 255);
  spinWidget->stepUp();
  slider->setValue(100);
  EXPECT_EQ(spin.value(), 6);
  EXPECT_EQ(track.position(), 100);
  // Equal bounds mean none.
  spin.setRange(0, 0);
  spin.setValue(-500);
  EXPECT_EQ(spinWidget->value(), -500);
}

TEST_F(Peers, AFullyTransparentFormIsNotShown) {
  // Without a compositing window manager the opacity is ignored, so an
  // invisible window would be drawn opaque.
  Form form("suggest", u"TSuggest", ws_ex::kNoActivate);
  form.setBounds({10, 10, 140, 200});
  form.setAlphaBlend(true);
  form.setAlphaBlendValue(0);
  form.show();
  qt::FormPeer* peer = ui.peerOf(form);
  ASSERT_NE(peer, nullptr);
  EXPECT_FALSE(peer->isVisible());
  form.setAlphaBlendValue(255);
  EXPECT_TRUE(peer->isVisible());
  form.setAlphaBlendValue(0);
  EXPECT_FALSE(peer->isVisible());
  form.setAlphaBlend(false);
  EXPECT_TRUE(peer->isVisible()) << "the value counts only while alpha blending is on";
}

TEST_F(Peers, AFormMovesWithTheHeldMouseIntoItsModelUntilReleased) {
  Form form("bar", u"TBar", ws_ex::kToolWindow);
  form.setBounds({100, 50, 320, 36});
  form.show();
  qt::FormPeer* peer = ui.peerOf(form);
  ASSERT_NE(peer, nullptr);
  int released = 0;
  const QPoint anchor = QCursor::pos();
  peer->moveWhileHeld([&released] { ++released; });
  const auto send = [peer, anchor](QEvent::Type type, QPoint offset, Qt::MouseButtons buttons) {
    const QPoint global = anchor + offset;
    QMouseEvent event(type, QPointF(peer->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(peer, &event);
  };
  send(QEvent::MouseMove, {30, 20}, Qt::LeftButton);
  EXPECT_EQ(form.bounds().left, 130);
  EXPECT_EQ(form.bounds().top, 70);
  EXPECT_EQ(peer->pos(), QPoint(130, 70));
  send(QEvent::MouseMove, {-200, -80}, Qt::LeftButton);
  EXPECT_EQ(form.bounds().left, -100) << "the model, not the peer, keeps the form on the screen";
  EXPECT_EQ(released, 0);
  send(QEvent::MouseButtonRelease, {-200, -80}, Qt::NoButton);
  EXPECT_EQ(released, 1);
  send(QEvent::MouseMove, {0, 0}, Qt::LeftButton);
  EXPECT_EQ(form.bounds().left, -100) << "no move after the release";
  EXPECT_EQ(released, 1);
}

TEST_F(Peers, AMemoShowsItsLinesAndTypingReachesTheModel) {
  Form form;
  Memo& memo = shownControl<Memo>(form, {0, 0, 200, 100});
  memo.setLines({u"\u0995\u09CD\u09B7\u09AE\u09BE", u"second"});
  auto* widget = widgetOf<QPlainTextEdit>(form);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->toPlainText(), QString::fromUtf16(u"\u0995\u09CD\u09B7\u09AE\u09BE\nsecond"));
  widget->moveCursor(QTextCursor::End);
  QTest::keyClicks(widget, "!");
  EXPECT_EQ(memo.lines().back(), u"second!");
  memo.setReadOnly(true);
  EXPECT_TRUE(widget->isReadOnly());
}

TEST_F(Peers, AMemoScrollsWhereTheModelAsksAndTellsItWhereThePersonScrolled) {
  Form form;
  Memo& memo = shownControl<Memo>(form, {0, 0, 200, 100});
  memo.setReadOnly(true);
  std::vector<std::u16string> lines;
  for (int i = 0; i < 200; ++i) lines.push_back(u"line " + QString::number(i).toStdU16String());
  memo.setLines(lines);
  auto* widget = widgetOf<QPlainTextEdit>(form);
  ASSERT_NE(widget, nullptr);
  QApplication::processEvents();
  const auto firstShown = [widget] { return widget->cursorForPosition(QPoint(2, 2)).blockNumber(); };

  memo.scrollTo(50);
  EXPECT_EQ(firstShown(), 50);
  widget->verticalScrollBar()->setValue(widget->verticalScrollBar()->maximum());  // the person scrolls down
  EXPECT_GT(memo.topLine(), 50);
  memo.scrollToTop();
  EXPECT_EQ(widget->verticalScrollBar()->value(), 0);
  EXPECT_EQ(firstShown(), 0);
  EXPECT_EQ(memo.topLine(), 0);
}

TEST_F(Peers, APasteFromAnEmptyClipboardChangesNoTextControl) {
  // What the clipboard of an X desktop that nobody has copied to holds:
  // data of no format at all.
  struct EmptyClipboard {
    EmptyClipboard() { QGuiApplication::clipboard()->setMimeData(new QMimeData); }
    ~EmptyClipboard() { QGuiApplication::clipboard()->clear(); }
  } clipboard;
  Form form;
  Memo& memo = form.add<Memo>("memo");
  memo.setBounds({0, 0, 200, 60});
  memo.setLines({u"typed"});
  ComboBox& combo = form.add<ComboBox>("combo");
  combo.setBounds({0, 70, 200, 24});
  combo.setText(u"typed");
  SpinEdit& spin = form.add<SpinEdit>("spin");
  spin.setBounds({0, 100, 80, 24});
  spin.setValue(7);
  form.setBounds({100, 100, 300, 200});
  form.show();
  const auto contents = [&] { return std::tuple(memo.text(), combo.text(), spin.value()); };
  const auto before = contents();
  for (const char* name : {"memo", "combo", "spin"}) {
    SCOPED_TRACE(name);
    auto* widget = ui.peerOf(form)->findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(widget, nullptr);
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_Insert, Qt::ShiftModifier);
  }
  EXPECT_EQ(contents(), before);
}

TEST_F(Peers, APageViewerShowsItsActivePageOnly) {
  Form form;
  PageViewer& viewer = shownControl<PageViewer>(form, {0, 0, 200, 100});
  Page& general = viewer.addPage("general", 1);
  Page& typing = viewer.addPage("typing", 2);
  general.setBounds({0, 0, 200, 100});
  typing.setBounds({0, 0, 200, 100});
  ASSERT_TRUE(viewer.showPageByTag(2));
  QWidget* generalWidget = ui.peerOf(form)->findChild<QWidget*>(QStringLiteral("general"));
  QWidget* typingWidget = ui.peerOf(form)->findChild<QWidget*>(QStringLiteral("typing"));
  ASSERT_NE(generalWidget, nullptr);
  ASSERT_NE(typingWidget, nullptr);
  EXPECT_FALSE(generalWidget->isVisible());
  EXPECT_TRUE(typingWidget->isVisible());
  viewer.setPageIndex(0);
  EXPECT_TRUE(generalWidget->isVisible());
  EXPECT_FALSE(typingWidget->isVisible());
}

TEST_F(Peers, AStringGridDrawsItsRowsAndAClickPicksTheRowUnderThePointer) {
  Form form;
  StringGrid& grid = shownControl<StringGrid>(form, {0, 0, 200, 120});
  grid.setDefaultRowHeight(24);
  grid.setDefaultColWidth(200);
  grid.setRowCount(3);
  grid.setCell(0, 0, u"\u0986\u09AE\u09BF");
  grid.setCell(0, 1, u"ami");
  grid.setCell(0, 2, u"\u0986\u09AE\u09C0");
  grid.setRow(0);
  std::vector<std::int32_t> downs;
  grid.onMouseDown = [&](MouseButton, unsigned, std::int32_t, std::int32_t y) { downs.push_back(y); };
  bool swallow = true;
  grid.onMouseWheelDown = [&](unsigned, Point, bool& handled) { handled = swallow; };
  auto* widget = ui.peerOf(form)->findChild<QWidget*>(QStringLiteral("control"));
  ASSERT_NE(widget, nullptr);

  // The selected row is drawn in the highlight, the others on the base.
  const QImage image = widget->grab().toImage();
  EXPECT_EQ(QColor(image.pixel(195, 12)), widget->palette().color(QPalette::Highlight));
  EXPECT_EQ(QColor(image.pixel(195, 36)), widget->palette().color(QPalette::Base));

  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(50, 24 * 2 + 5));
  EXPECT_EQ(grid.row(), 2);
  EXPECT_EQ(downs, (std::vector<std::int32_t>{53}));

  // A wheel turn a handler marks handled does not scroll.
  grid.setRowCount(12);
  QWheelEvent down(QPointF(10, 10), widget->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &down);
  EXPECT_EQ(grid.topRow(), 0);
}

TEST_F(Peers, APopupMenuShowsItsItemsAsTheyStandAndAChoiceClicksTheItem) {
  PopupMenu menu("layoutList");
  MenuItem& open = menu.items().addNew<MenuItem>(u"&Settings");
  open.setShortCut(textToShortCut(u"Ctrl+Alt+P"));
  menu.items().addNew<MenuItem>(u"-");
  MenuItem& phonetic = menu.items().addNew<MenuItem>(u"Sulip Phonetic");
  MenuItem& easy = menu.items().addNew<MenuItem>(u"Sulip Easy");
  phonetic.setRadioItem(true);
  easy.setRadioItem(true);
  easy.setChecked(true);
  MenuItem& off = menu.items().addNew<MenuItem>(u"Unavailable");
  off.setEnabled(false);
  MenuItem& hidden = menu.items().addNew<MenuItem>(u"Hidden");
  hidden.setVisible(false);
  MenuItem& encoding = menu.items().addNew<MenuItem>(u"Typing Encoding");
  encoding.addNew<MenuItem>(u"Unicode");
  int clicked = 0;
  phonetic.onClick = [&] { ++clicked; };
  bool poppedUp = false;
  menu.onPopup = [&] { poppedUp = true; };

  qt::MenuPeer& peer = ui.attach(menu);
  EXPECT_EQ(&ui.attach(menu), &peer);
  menu.popup(50, 60);
  EXPECT_TRUE(poppedUp);
  QMenu* shown = peer.shownMenu();
  ASSERT_NE(shown, nullptr);
  const QList<QAction*> actions = shown->actions();
  ASSERT_EQ(actions.size(), 6);
  EXPECT_EQ(actions[0]->text(), QStringLiteral("&Settings\tCtrl+Alt+P"));
  EXPECT_TRUE(actions[1]->isSeparator());
  EXPECT_TRUE(actions[2]->isCheckable());
  EXPECT_FALSE(actions[2]->isChecked());
  EXPECT_TRUE(actions[3]->isChecked());
  ASSERT_NE(actions[2]->actionGroup(), nullptr);
  EXPECT_EQ(actions[2]->actionGroup(), actions[3]->actionGroup());
  EXPECT_FALSE(actions[4]->isEnabled());
  ASSERT_NE(actions[5]->menu(), nullptr);
  EXPECT_EQ(actions[5]->menu()->actions().size(), 1);

  actions[2]->trigger();
  EXPECT_EQ(clicked, 1);
  ui.detach(menu);
  EXPECT_EQ(ui.peerOf(menu), nullptr);
}

// The menu stands for the model until Qt's menu hides; one popped up over
// it takes its place and stands on.
TEST_F(Peers, APopupMenuStandsUntilQtsMenuHides) {
  PopupMenu menu("menuSettings");
  menu.items().addNew<MenuItem>(u"Sulip Settings");
  int closes = 0;
  menu.onClose = [&] { ++closes; };
  qt::MenuPeer& peer = ui.attach(menu);
  menu.popup(50, 60);
  menu.popup(50, 60);
  QMenu* shown = peer.shownMenu();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(menu.standing());
  EXPECT_EQ(closes, 0);
  shown->hide();
  EXPECT_FALSE(menu.standing());
  EXPECT_EQ(closes, 1);
  ui.detach(menu);
}

TEST_F(Peers, WithoutATrayTheIconIsTheModelAlone) {
  TrayIcon icon("sulipTray");
  icon.setVisible(true);
  icon.setIconIndex(1);
  int clicks = 0;
  icon.onClick = [&] { ++clicks; };
  qt::TrayPeer& peer = ui.attach(icon);
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    ASSERT_NE(peer.systemIcon(), nullptr);
    EXPECT_TRUE(peer.systemIcon()->isVisible());
    Q_EMIT peer.systemIcon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(clicks, 1);
  } else {
    EXPECT_EQ(peer.systemIcon(), nullptr);
    icon.click();
    EXPECT_EQ(clicks, 1);
  }
  ui.detach(icon);
}

// A tray host started after the program: the icon goes into its tray as
// soon as the desktop has one, whether the icon changes meanwhile or not.
TEST_F(Peers, ATrayThatAppearsLaterShowsTheIcon) {
  struct Case {
    const char* what;
    std::function<void(qt::TrayPeer&, TrayIcon&)> then;
  };
  const Case cases[] = {
      {"the tray appears", [](qt::TrayPeer& peer, TrayIcon&) { peer.trayAreaChanged(); }},
      {"the icon changes", [](qt::TrayPeer&, TrayIcon& icon) { icon.setIconIndex(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool tray = false;
    const auto previous = installTrayAreaCheck([&tray] { return tray; });
    TrayIcon icon("sulipTray");
    icon.setVisible(true);
    qt::TrayPeer& peer = ui.attach(icon);
    EXPECT_EQ(peer.systemIcon(), nullptr);
    tray = true;
    c.then(peer, icon);
    ASSERT_NE(peer.systemIcon(), nullptr);
    EXPECT_TRUE(peer.systemIcon()->isVisible());
    icon.setVisible(false);
    EXPECT_FALSE(peer.systemIcon()->isVisible());
    ui.detach(icon);
    installTrayAreaCheck(previous);
  }
}

TEST_F(Peers, TheInterfaceTellsWhetherTheDesktopHasATray) {
  // The offscreen platform has none.
  EXPECT_EQ(trayAreaAvailable(), QSystemTrayIcon::isSystemTrayAvailable());
}

TEST_F(Peers, TimersFireInTheLoopSharedWithQt) {
  Timer timer("stateTracker", 30, true);
  int ticks = 0;
  timer.onTimer = [&] {
    ++ticks;
    application.terminate();
  };
  // The clock moves inside a Qt event, which the toolkit's wait handles.
  QTimer::singleShot(0, [&] { desktop.clock().advance(40); });
  loop.run();
  EXPECT_EQ(ticks, 1);
}

TEST_F(Peers, AClickOnAModalFormsButtonEndsItsModalShowing) {
  Form dialog("dialog");
  dialog.setBounds({200, 200, 200, 100});
  Button& ok = dialog.add<Button>("ok");
  ok.setBounds({10, 10, 80, 28});
  ok.setCaption(u"OK");
  ok.setModalResult(mr::kOk);
  int result = mr::kNone;
  QTimer::singleShot(0, [&] {
    QWidget* button = ui.peerOf(dialog)->findChild<QWidget*>(QStringLiteral("ok"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(ui.peerOf(dialog)->windowModality(), Qt::ApplicationModal);
    QTest::mouseClick(button, Qt::LeftButton);
  });
  application.post([&] {
    result = dialog.showModal();
    application.terminate();
  });
  loop.run();
  EXPECT_EQ(result, mr::kOk);
  EXPECT_FALSE(ui.peerOf(dialog)->isVisible());
}

// The box answers with the button chosen while the application's loop
// goes on. While it stands the program is modal to it: a click on a
// button of the program's reaches nothing, and a window the program shows
// meanwhile goes below the box. The typing window stands for another
// program, and a report from the background must leave it its keys: the
// box is not modal in Qt's sense, which would block that window too.
TEST_F(Peers, AMessageBoxAnswersWithTheButtonChosenWhileTheLoopGoesOn) {
  QtBoxesInstalled installed;
  qt::QtMessageBoxes& boxes = installed.boxes;
  Form form;
  Button& button = shownControl<Button>(form);
  int clicks = 0;
  button.onClick = [&] { ++clicks; };
  qt::TypingWindow typing(desktop.keyboard(), desktop.application());
  typing.show();
  QApplication::processEvents();

  bool ranMeanwhile = false;
  application.post([&] { ranMeanwhile = true; });
  QString shownText;
  // The box's raisings, in order with the showing of a window after it.
  std::vector<std::string> stacking;
  struct RaiseNoting final : QObject {
    explicit RaiseNoting(std::vector<std::string>& noted) : noted(noted) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::ZOrderChange) noted.push_back("box raised");
      return false;
    }
    std::vector<std::string>& noted;
  };
  RaiseNoting raiseNoting(stacking);
  Form later("later");
  later.setBounds({150, 150, 200, 100});
  QTimer::singleShot(0, [&] {
    QTest::mouseClick(widgetOf<QWidget>(form), Qt::LeftButton);
    // Through the window system, as a key pressed by a person arrives:
    // where Qt blocks a window, such a key is dropped.
    QTest::keyClick(typing.windowHandle(), Qt::Key_A);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = dynamic_cast<QMessageBox*>(widget);
      if (box == nullptr || !box->isVisible()) continue;
      shownText = box->text();
      box->installEventFilter(&raiseNoting);
      stacking.push_back("window shown");
      later.show();
      QTest::qWait(20);
      box->button(QMessageBox::No)->click();
    }
  });
  const int answer =
      boxes.show(u"\u0986\u09AC\u09BE\u09B0 \u099A\u09BE\u09B2\u09C1 \u0995\u09B0\u09AC\u09C7\u09A8?",
                 u"Sulip", platform::mb::kYesNo | platform::mb::kIconQuestion, {.background = true});
  EXPECT_EQ(answer, platform::mb::kAnswerNo);
  EXPECT_TRUE(ranMeanwhile);
  EXPECT_EQ(shownText, QString::fromUtf16(u"\u0986\u09AC\u09BE\u09B0 \u099A\u09BE\u09B2\u09C1 \u0995\u09B0\u09AC\u09C7\u09A8?"));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(desktop.application().text(), u"a");
  ASSERT_FALSE(stacking.empty());
  EXPECT_EQ(stacking.back(), "box raised");
  // Answered, the box is in the way no more.
  QTest::mouseClick(widgetOf<QWidget>(form), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

// The report of a save at exit is posted as an exit item asks the program
// to end: the end is taken while the report stands, which stands on until
// it is answered (it went at once, unread), and the loop ends after.
TEST_F(Peers, AReportMadeAsTheProgramEndsStandsUntilAnswered) {
  QtBoxesInstalled installed;
  const QString text = QStringLiteral("The words you chose could not be saved as Sulip ended.");
  bool stoodOnceTheEndWasTaken = false;
  int answer = 0;
  application.post([&] {
    application.post([&] {
      answer = installed.boxes.show(text.toStdU16String(), u"Sulip", platform::mb::kOk | platform::mb::kIconWarning,
                                    {.background = true});
    });
    application.terminate();
  });
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QMessageBox* box = standingBox(text);
    if (box == nullptr || !application.terminated()) return;
    poll.stop();
    QTest::qWait(100);
    stoodOnceTheEndWasTaken = standingBox(text) == box;
    if (stoodOnceTheEndWasTaken) box->button(QMessageBox::Ok)->click();
  });
  poll.start(10);
  loop.run();
  EXPECT_TRUE(stoodOnceTheEndWasTaken);
  EXPECT_EQ(answer, platform::mb::kAnswerOk);
  EXPECT_TRUE(application.terminated());
}

// A box the user asked for comes up with the keys, so that Return or
// Escape answers it; a report from the background leaves them in the
// window the user types in.
// Run on an X display by qt_boxes_under_x_test.sh.
TEST_F(Peers, AMessageBoxTakesTheKeysUnlessItIsABackgroundReport) {
  if (QGuiApplication::platformName() == u"offscreen") {
    GTEST_SKIP() << "the offscreen platform gives every window shown the keys";
  }
  QtBoxesInstalled installed;
  qt::TypingWindow typing(desktop.keyboard(), desktop.application());
  for (const bool background : {false, true}) {
    SCOPED_TRACE(background ? "a background report" : "a box the user asked for");
    ASSERT_TRUE(typingWindowWithTheKeys(typing));
    QWindow* focusedWhileStanding = nullptr;
    QTimer::singleShot(0, [&] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = dynamic_cast<QMessageBox*>(widget);
        if (box == nullptr || !box->isVisible()) continue;
        // Long enough for the window system to move the keys.
        std::ignore = QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == box->windowHandle(); }, 1000);
        focusedWhileStanding = QGuiApplication::focusWindow();
        box->button(QMessageBox::Ok)->click();
      }
    });
    installed.boxes.show(u"Please restart Sulip.", u"Sulip", platform::mb::kOk, {.background = background});
    ASSERT_NE(focusedWhileStanding, nullptr);
    EXPECT_EQ(focusedWhileStanding == typing.windowHandle(), background);
  }
}

// A box shown while another stands (a report posted meanwhile runs in the
// first box's loop) comes on top, where a click at its button answers it.
// No box raises the other in return, so the raisings stop and the program
// goes idle while both stand. The box answered leaves the other on top,
// with the keys the answered one held, so that Return answers it; once
// both are answered the program's windows take input again. On an X
// display (qt_boxes_under_x_test.sh) a click at a point goes to the window
// the server has on top there.
TEST_F(Peers, AMessageBoxShownWhileAnotherStandsGoesOnTopAndNothingRaisesWithoutEnd) {
  QtBoxesInstalled installed;
  qt::QtMessageBoxes& boxes = installed.boxes;
  Form form;
  Button& button = shownControl<Button>(form);
  int clicks = 0;
  button.onClick = [&] { ++clicks; };
  QApplication::processEvents();

  struct RaiseCounting final : QObject {
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::ZOrderChange) ++raisings;
      return false;
    }
    int raisings = 0;
  };
  // The box's OK button where it is drawn: whether it is the widget on top
  // there, and a click at it, on the window the platform finds there.
  const auto onTopAtOk = [](QMessageBox& box) {
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    return QApplication::widgetAt(ok->mapToGlobal(ok->rect().center())) == ok && ok->isEnabled();
  };
  const auto clickAtOk = [](QMessageBox& box) {
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    const QPoint at = ok->mapToGlobal(ok->rect().center());
    if (QWindow* window = QGuiApplication::topLevelAt(at)) {
      QTest::mouseClick(window, Qt::LeftButton, {}, window->mapFromGlobal(at));
    }
  };
  const QString firstText = QStringLiteral("Please restart Sulip.");
  const QString reportText = QStringLiteral("Please, try again later.");
  int raisingsWhileBoth = -1;
  bool reportOnTop = false, reportAnsweredByClick = false;
  bool firstOnTopAfter = false, firstHoldsTheKeysAfter = false, firstAnsweredByReturn = false;
  int reportAnswer = 0;
  QTimer::singleShot(0, [&] {
    application.post([&] {
      QTimer::singleShot(0, [&] {
        QMessageBox* first = standingBox(firstText);
        QMessageBox* report = standingBox(reportText);
        if (first != nullptr && report != nullptr) {
          RaiseCounting counting;
          first->installEventFilter(&counting);
          report->installEventFilter(&counting);
          for (int round = 0; round < 100; ++round) QCoreApplication::processEvents();
          raisingsWhileBoth = counting.raisings;
          first->removeEventFilter(&counting);
          report->removeEventFilter(&counting);
          reportOnTop = onTopAtOk(*report);
          // The click gives it the keys, as the window system does.
          report->activateWindow();
          std::ignore = holdsTheKeys(*report);
          clickAtOk(*report);
          reportAnsweredByClick = standingBox(reportText) == nullptr;
        }
        answerIfStanding(reportText);
      });
      reportAnswer = boxes.show(reportText.toStdU16String(), u"Sulip",
                                platform::mb::kOk | platform::mb::kIconInformation, {.background = true});
      // Back in the first box's loop, which still stands.
      if (QMessageBox* first = standingBox(firstText)) {
        firstHoldsTheKeysAfter = holdsTheKeys(*first);
        firstOnTopAfter = onTopAtOk(*first);
        if (QWindow* focused = QGuiApplication::focusWindow()) QTest::keyClick(focused, Qt::Key_Return);
        firstAnsweredByReturn = standingBox(firstText) == nullptr;
      }
      answerIfStanding(firstText);
    });
  });
  const int answer =
      boxes.show(firstText.toStdU16String(), u"Sulip", platform::mb::kOk | platform::mb::kIconInformation);
  EXPECT_EQ(reportAnswer, platform::mb::kAnswerOk);
  EXPECT_EQ(answer, platform::mb::kAnswerOk);
  // One raising of each box at most, for the report's coming up.
  EXPECT_GE(raisingsWhileBoth, 0);
  EXPECT_LE(raisingsWhileBoth, 2);
  EXPECT_TRUE(reportOnTop);
  EXPECT_TRUE(reportAnsweredByClick);
  EXPECT_TRUE(firstOnTopAfter);
  EXPECT_TRUE(firstHoldsTheKeysAfter);
  EXPECT_TRUE(firstAnsweredByReturn);
  // Both answered: the program's windows take input again.
  QTest::mouseClick(widgetOf<QWidget>(form), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

// A report the user clicked has the keys; answered, it gives them back to
// the window typed in: with no window manager to hand them over, they went
// to no window and the words typed next were lost. Over a box the user
// asked for that still stands, they go back to the window typed in all the
// same, not to that box, where the next Space would answer it unread.
// Run on an X display by qt_boxes_under_x_test.sh.
TEST_F(Peers, AMessageBoxGivesTheKeysItTookBackWhenAnswered) {
  if (QGuiApplication::platformName() == u"offscreen") {
    GTEST_SKIP() << "the offscreen platform gives every window shown the keys";
  }
  QtBoxesInstalled installed;
  qt::TypingWindow typing(desktop.keyboard(), desktop.application());
  const QString reportText = QStringLiteral("The words you chose could not be saved.");
  const QString askedText = QStringLiteral("Please restart Sulip.");
  for (const bool overAnAskedBox : {false, true}) {
    SCOPED_TRACE(overAnAskedBox ? "over a box the user asked for" : "alone");
    bool clicked = false, typingWindowKeepsTheKeys = false;
    // The report, clicked as the user does, which gives it the keys, and
    // answered; then where the keys are, a while after.
    const auto reportClickedAndAnswered = [&] {
      ASSERT_TRUE(typingWindowWithTheKeys(typing));
      QTimer::singleShot(0, [&] {
        QMessageBox* report = standingBox(reportText);
        if (report == nullptr) return;
        report->activateWindow();
        clicked = holdsTheKeys(*report);
        report->button(QMessageBox::Ok)->click();
      });
      installed.boxes.show(reportText.toStdU16String(), u"Sulip", platform::mb::kOk, {.background = true});
      typingWindowKeepsTheKeys =
          QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == typing.windowHandle(); }, 2000);
      // Long enough for a box still standing to have taken them.
      QTest::qWait(300);
      typingWindowKeepsTheKeys = typingWindowKeepsTheKeys && QGuiApplication::focusWindow() == typing.windowHandle();
    };
    if (overAnAskedBox) {
      QTimer::singleShot(0, [&] {
        reportClickedAndAnswered();
        answerIfStanding(askedText);
      });
      installed.boxes.show(askedText.toStdU16String(), u"Sulip", platform::mb::kOk);
    } else {
      reportClickedAndAnswered();
    }
    EXPECT_TRUE(clicked) << "the click gave the report no keys";
    EXPECT_TRUE(typingWindowKeepsTheKeys)
        << "the keys went to " << (QGuiApplication::focusWindow() != nullptr ? "another window" : "no window");
  }
}

// A report made while a window of the program has the keys (the encoding
// converter typed in, a save failing, a damaged layout chosen by its
// shortcut) takes them: the user is in the program. Return or Escape
// answers it, and the keys go back to that window, to the field typed in:
// a report that declined them left the window under it taking no input,
// and the keys typed then went nowhere. The kind is the toolkit's choice,
// through the function every box of the program goes through. Run on an X
// display by qt_boxes_under_x_test.sh.
TEST_F(Peers, AMessageBoxReportedWhileAWindowOfTheProgramHasTheKeysTakesThemAndGivesThemBack) {
  if (QGuiApplication::platformName() == u"offscreen") {
    GTEST_SKIP() << "the offscreen platform gives every window shown the keys";
  }
  QtBoxesInstalled installed;
  qt::TypingWindow typing(desktop.keyboard(), desktop.application());
  ASSERT_TRUE(typingWindowWithTheKeys(typing));
  Form converter("Converter", u"TwndEncodingConverter");
  Memo& source = shownControl<Memo>(converter, {10, 10, 200, 100});
  QWidget* field = widgetOf<QWidget>(converter);
  ASSERT_NE(field, nullptr);
  field->window()->activateWindow();
  field->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return screen().activeForm() == &converter; }));
  // Keys typed as the window system sends them: to the window with the keys.
  const auto typeKeys = [](const char* keys) {
    for (const char* key = keys; *key != '\0'; ++key) {
      if (QWindow* focused = QGuiApplication::focusWindow()) QTest::keyClick(focused, *key);
    }
  };
  typeKeys("ami");
  ASSERT_EQ(source.lines(), std::vector<std::u16string>{u"ami"});

  const QString text = QStringLiteral("The words you chose could not be saved.");
  const struct Case {
    const char* name;
    Qt::Key key;
    const char* typedAfter;
  } cases[] = {{"Return", Qt::Key_Return, "g"}, {"Escape", Qt::Key_Escape, "hi"}};
  std::u16string typed = u"ami";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool tookTheKeys = false, answered = false;
    QTimer::singleShot(0, [&] {
      QMessageBox* report = standingBox(text);
      if (report == nullptr) return;
      tookTheKeys = holdsTheKeys(*report);
      if (QWindow* focused = QGuiApplication::focusWindow()) QTest::keyClick(focused, c.key);
      answered = standingBox(text) == nullptr;
      answerIfStanding(text);
    });
    // A save posted after a word, failing: a report of the program's own
    // work.
    application.post([&] { showMessageBox(text.toStdU16String(), u"Sulip", platform::mb::kIconWarning); });
    application.processMessages();
    EXPECT_TRUE(QTest::qWaitFor([] { return !messageBoxStands(); }));
    EXPECT_TRUE(tookTheKeys) << "the report left the keys with the window under it";
    EXPECT_TRUE(answered);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }, 2000))
        << "the keys did not go back to the field typed in";
    typeKeys(c.typedAfter);
    typed += QString::fromLatin1(c.typedAfter).toStdU16String();
    EXPECT_EQ(source.lines(), std::vector<std::u16string>{typed});
  }
}

// The splash, shown modally while the program starts, leaves the keys
// with the window typed in: Qt gave them to a window modal to the
// application.
// Run on an X display by qt_boxes_under_x_test.sh.
TEST_F(Peers, AModalFormBesideTheWindowTypedInLeavesItTheKeys) {
  if (QGuiApplication::platformName() == u"offscreen") {
    GTEST_SKIP() << "the offscreen platform gives every window shown the keys";
  }
  qt::TypingWindow typing(desktop.keyboard(), desktop.application());
  ASSERT_TRUE(typingWindowWithTheKeys(typing));
  Form splash("splash", u"TstarterGUI", ws_ex::kToolWindow);
  splash.setTakesNoKeys(true);
  splash.setBounds({300, 300, 200, 100});
  QWindow* focusedWhileShown = nullptr;
  QTimer::singleShot(0, [&] {
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.peerOf(splash) != nullptr && ui.peerOf(splash)->isVisible(); }));
    // Long enough for the window system to move the keys.
    std::ignore = QTest::qWaitFor([&] { return QGuiApplication::focusWindow() != typing.windowHandle(); }, 1000);
    focusedWhileShown = QGuiApplication::focusWindow();
    splash.close();
  });
  application.post([&] {
    splash.showModal();
    application.terminate();
  });
  loop.run();
  EXPECT_EQ(focusedWhileShown, typing.windowHandle());
}

TEST_F(Peers, TheStyleManagerListsTheTenStylesAndAChosenOneIsApplied) {
  const std::vector<std::u16string> names = styleManager().styleNames();
  ASSERT_EQ(names.size(), 11u);
  EXPECT_EQ(names[0], u"Windows");
  EXPECT_EQ(std::vector<std::u16string>(names.begin() + 1, names.end()), qt::styleNames());
  ASSERT_TRUE(styleManager().trySetStyle(u"Sulip Oravel Dark", false));
  EXPECT_EQ(qtApplication().palette().color(QPalette::Window), qt::styleColors(u"Sulip Oravel Dark").window);
  ASSERT_TRUE(styleManager().trySetStyle(u"Windows", false));
  EXPECT_TRUE(qtApplication().styleSheet().isEmpty());
}

TEST_F(Peers, TextIsMeasuredInTheFontItIsDrawnWith) {
  Font font;
  const std::u16string word = u"\u09B8\u09CD\u09AC\u09AA\u09CD\u09A8";  // স্বপ্ন
  const int expected = QFontMetrics(qt::toQFont(font)).horizontalAdvance(QString::fromStdU16String(word));
  EXPECT_GT(expected, 0);
  EXPECT_EQ(textWidth(font, word), expected);
}

}  // namespace
}  // namespace sulip::test

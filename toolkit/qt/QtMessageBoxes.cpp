#include "toolkit/qt/QtMessageBoxes.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "toolkit/Application.h"
#include "toolkit/qt/Conversions.h"

namespace sulip::toolkit::qt {

namespace {

constexpr unsigned kButtonsMask = 0x0F;
constexpr unsigned kIconMask = 0xF0;

// While it lives, the box stands above the program's other windows: one
// that comes up meanwhile (the suggestion list at the caret, the bar kept
// on top) goes below it, so that nothing the program opens covers it.
class BoxOnTop final : public QObject {
 public:
  explicit BoxOnTop(QWidget& box) : box_(box) { QCoreApplication::instance()->installEventFilter(this); }
  ~BoxOnTop() override { QCoreApplication::instance()->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool cameUp = event->type() == QEvent::Show || event->type() == QEvent::ZOrderChange;
    if (cameUp && watched != &box_ && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() &&
        !raisePending_) {
      // After the window has put itself on top.
      raisePending_ = true;
      QTimer::singleShot(0, this, [this] {
        raisePending_ = false;
        if (box_.isVisible()) box_.raise();
      });
    }
    return false;
  }

 private:
  QWidget& box_;
  bool raisePending_ = false;
};

// Shows the box. One the user asked for takes the keys, so that Return or
// Escape answers it: with no window manager to hand them over, a window
// shown gets none. A report from the background leaves them where the
// user types.
void showBox(QMessageBox& box, const platform::MessageBoxes::Placement& placement) {
  box.show();
  if (!placement.background) box.activateWindow();
}

}  // namespace

int QtMessageBoxes::present(std::u16string_view text, std::u16string_view caption, unsigned flags,
                         const Placement& placement) {
  namespace mb = platform::mb;
  QMessageBox box;
  // Qt blocks no window for the box: the program's own windows take no
  // input while it stands by the toolkit's rule (messageBoxStands), and
  // the typing window, which stands for another program, keeps its keys,
  // as an application of its own would under a report from the
  // background.
  box.setWindowModality(Qt::NonModal);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  const BoxOnTop onTop(box);
  // A report from the background leaves the keys where the user types.
  if (placement.background) box.setAttribute(Qt::WA_ShowWithoutActivating);
  box.setWindowTitle(toQString(caption));
  box.setText(toQString(text));
  switch (flags & kIconMask) {
    case mb::kIconError: box.setIcon(QMessageBox::Critical); break;
    case mb::kIconQuestion: box.setIcon(QMessageBox::Question); break;
    case mb::kIconWarning: box.setIcon(QMessageBox::Warning); break;
    case mb::kIconInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  QMessageBox::StandardButton escape = QMessageBox::Ok;
  switch (flags & kButtonsMask) {
    case mb::kOkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      escape = QMessageBox::Cancel;
      break;
    case mb::kYesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      escape = QMessageBox::Cancel;
      break;
    case mb::kYesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      escape = QMessageBox::No;
      break;
    default:
      box.setStandardButtons(QMessageBox::Ok);
      break;
  }
  box.setEscapeButton(escape);

  // Where the keys are while the box stands, until it takes them.
  QPointer<QWindow> typedIn = QGuiApplication::focusWindow();
  const QMetaObject::Connection following =
      QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [&typedIn, &box](QWindow* focused) {
        if (focused != nullptr && focused != box.windowHandle()) typedIn = focused;
      });
  // Answered with a click, which gave it the keys, the box gives them back
  // where they were, before it goes: with no window manager to hand them
  // over, the window system would give them to no window as the box went,
  // and a later request to have them back, dated by the click, comes too
  // late for it.
  QObject::connect(&box, &QMessageBox::buttonClicked, &box, [&typedIn] {
    if (typedIn != nullptr && typedIn->isVisible()) typedIn->requestActivate();
  });
  int result = 0;
  if (Application::exists() && Application::current().guiThread() == std::this_thread::get_id() &&
      Application::current().eventLoopHost() != nullptr) {
    // A nested loop of the application, whose waits handle Qt's events.
    Application& app = Application::current();
    bool done = false;
    QObject::connect(&box, &QMessageBox::finished, &box, [&](int) { done = true; });
    showBox(box, placement);
    while (!done && !app.terminated()) app.handleMessage();
    if (!done) box.close();
    result = box.standardButton(box.clickedButton());
  } else {
    // Not exec(), which would make the box modal to the whole application.
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    showBox(box, placement);
    loop.exec();
    result = box.standardButton(box.clickedButton());
  }
  QObject::disconnect(following);
  switch (result) {
    case QMessageBox::Ok: return mb::kAnswerOk;
    case QMessageBox::Yes: return mb::kAnswerYes;
    case QMessageBox::No: return mb::kAnswerNo;
    case QMessageBox::Cancel: return mb::kAnswerCancel;
    default: return (flags & kButtonsMask) == mb::kOk ? mb::kAnswerOk : mb::kAnswerCancel;
  }
}

}  // namespace sulip::toolkit::qt

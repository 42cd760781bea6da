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

#include <algorithm>
#include <vector>

#include "toolkit/Application.h"
#include "toolkit/qt/Conversions.h"
#include "toolkit/qt/FormPeer.h"

namespace sulip::toolkit::qt {

namespace {

// The boxes standing now, the newest last, and what their standing means
// for the program's other windows: one that comes up meanwhile (the
// suggestion list at the caret, the bar kept on top) goes below them, and
// none takes input. One filter serves them all: a box raised is no reason
// to raise another, or two boxes would raise each other without end.
class StandingBoxes final : public QObject {
 public:
  static void add(QMessageBox& box) {
    if (current == nullptr) current = new StandingBoxes;
    current->boxes_.push_back(&box);
  }

  static void remove(QMessageBox& box) {
    std::vector<QMessageBox*>& boxes = current->boxes_;
    boxes.erase(std::find(boxes.begin(), boxes.end(), &box));
    if (boxes.empty()) {
      delete current;
      current = nullptr;
    }
  }

  // The keys an answered box held, when no window is left to give them
  // back to, go to the newest box left standing, so that Return or Escape
  // answers it in turn.
  static void giveKeysToNewestBut(const QMessageBox& answered) {
    if (current != nullptr) current->giveKeysToNewest(&answered);
  }

  // Whether the window is one of the boxes standing now.
  static bool isBox(const QWindow* window) {
    return current != nullptr && std::any_of(current->boxes_.begin(), current->boxes_.end(),
                                             [window](const QMessageBox* box) { return box->windowHandle() == window; });
  }

  // Raises the boxes in the order they came, so that the newest ends on
  // top: once the window that came up has put itself on top, and once for
  // all the windows that came up meanwhile.
  static void raiseSoon() {
    if (current->raisePending_) return;
    current->raisePending_ = true;
    QTimer::singleShot(0, current, [boxes = current] {
      boxes->raisePending_ = false;
      for (QMessageBox* box : boxes->boxes_) {
        if (box->isVisible()) box->raise();
      }
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (std::find(boxes_.begin(), boxes_.end(), widget->window()) != boxes_.end()) return false;
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::ZOrderChange:
        // Another window came up or to the top: it goes below the boxes.
        if (widget->isWindow()) raiseSoon();
        return false;
      case QEvent::WindowActivate:
        // The window system gave a window of the program the keys (a click
        // on it, with no window manager): they go to the newest box, as a
        // click on a window a box blocks brings the box forward.
        if (ofTheProgram(*widget)) giveKeysToNewest(nullptr);
        return false;
      default:
        return takenInput(event->type()) && ofTheProgram(*widget);
    }
  }

 private:
  StandingBoxes() { QCoreApplication::instance()->installEventFilter(this); }
  ~StandingBoxes() override { QCoreApplication::instance()->removeEventFilter(this); }

  // A window of the program's forms, or a control on one. The typing
  // window stands for another program and keeps taking its input.
  static bool ofTheProgram(const QWidget& widget) { return dynamic_cast<const FormPeer*>(widget.window()) != nullptr; }

  // What a person does to a window: while a box stands, none of it reaches
  // the program's windows. Qt's widgets would show a change on their own
  // (a list's new choice, a field's new number) that the program does not
  // take, or take what the program's rule refuses while a box stands.
  static bool takenInput(QEvent::Type type) {
    switch (type) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      // Text an input method commits is typing too, whether it comes from
      // keys or from a window of the input method's own.
      case QEvent::InputMethod:
      case QEvent::Shortcut:
      case QEvent::ContextMenu:
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
        return true;
      default:
        return false;
    }
  }

  void giveKeysToNewest(const QMessageBox* except) {
    for (auto box = boxes_.rbegin(); box != boxes_.rend(); ++box) {
      if (*box == except || !(*box)->isVisible()) continue;
      // Once Qt has finished with the window that had them.
      QMetaObject::invokeMethod(*box, [shown = *box] { shown->activateWindow(); }, Qt::QueuedConnection);
      return;
    }
  }

  // The one set while any box stands; null otherwise.
  static StandingBoxes* current;
  std::vector<QMessageBox*> boxes_;
  bool raisePending_ = false;
};

StandingBoxes* StandingBoxes::current = nullptr;

// Stands `box` among the program's boxes while it lives.
class StandingBox {
 public:
  explicit StandingBox(QMessageBox& box) : box_(box) { StandingBoxes::add(box); }
  ~StandingBox() { StandingBoxes::remove(box_); }
  StandingBox(const StandingBox&) = delete;
  StandingBox& operator=(const StandingBox&) = delete;

 private:
  QMessageBox& box_;
};

// Shows the box. One the user asked for takes the keys, so that Return or
// Escape answers it: with no window manager to hand them over, a window
// shown gets none. A report from the background leaves them where the
// user types.
void showBox(QMessageBox& box, const platform::MessageBoxes::Placement& placement) {
  box.show();
  if (!placement.background) box.activateWindow();
  // The newest box on top, whatever the window system did with it.
  StandingBoxes::raiseSoon();
}

}  // namespace

int QtMessageBoxes::present(std::u16string_view text, std::u16string_view caption, unsigned flags,
                         const Placement& placement) {
  namespace mb = platform::mb;
  QMessageBox box;
  // Not modal in Qt's sense, which would block every window: the
  // program's own take no input while it stands (StandingBox), and the
  // typing window, which stands for another program, keeps its keys, as
  // an application of its own would under a report from the background.
  box.setWindowModality(Qt::NonModal);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  const StandingBox standing(box);
  // A report from the background leaves the keys where the user types.
  if (placement.background) box.setAttribute(Qt::WA_ShowWithoutActivating);
  box.setWindowTitle(toQString(caption));
  box.setText(toQString(text));
  switch (flags & mb::kIconMask) {
    case mb::kIconError: box.setIcon(QMessageBox::Critical); break;
    case mb::kIconQuestion: box.setIcon(QMessageBox::Question); break;
    case mb::kIconWarning: box.setIcon(QMessageBox::Warning); break;
    case mb::kIconInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  QMessageBox::StandardButton escape = QMessageBox::Ok;
  switch (flags & mb::kButtonsMask) {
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

  // Where the keys were as the box came up (a window, or an older box
  // that held them), then the last window other than a box that took them
  // while it stands: a newer box hands them back in its turn.
  QPointer<QWindow> typedIn = QGuiApplication::focusWindow();
  const QMetaObject::Connection following =
      QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [&typedIn](QWindow* focused) {
        if (focused != nullptr && !StandingBoxes::isBox(focused)) typedIn = focused;
      });
  // Answered with a click, which gave it the keys, the box gives them back
  // where they were, before it goes: with no window manager to hand them
  // over, the window system would give them to no window as the box went,
  // and a later request to have them back, dated by the click, comes too
  // late for it.
  QObject::connect(&box, &QMessageBox::buttonClicked, &box, [&typedIn, &box] {
    if (typedIn != nullptr && typedIn->isVisible()) {
      typedIn->requestActivate();
    } else {
      StandingBoxes::giveKeysToNewestBut(box);
    }
  });
  int result = 0;
  if (Application::exists() && Application::current().guiThread() == std::this_thread::get_id() &&
      Application::current().eventLoopHost() != nullptr) {
    // A nested loop of the application, whose waits handle Qt's events.
    Application& app = Application::current();
    bool done = false;
    QObject::connect(&box, &QMessageBox::finished, &box, [&](int) { done = true; });
    showBox(box, placement);
    // Answered also once the program is ending, as a Windows box is: the
    // report of a save at exit, made as an exit item ends the program,
    // stood for no time when the end taken meanwhile closed it.
    while (!done) app.handleMessage();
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
    default: return (flags & mb::kButtonsMask) == mb::kOk ? mb::kAnswerOk : mb::kAnswerCancel;
  }
}

}  // namespace sulip::toolkit::qt

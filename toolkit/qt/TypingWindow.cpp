#include "toolkit/qt/TypingWindow.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QThread>

#include "platform/Services.h"
#include "platform/Windows.h"
#include "platform/simulated/SimulatedApplication.h"
#include "platform/simulated/SimulatedKeyboard.h"
#include "toolkit/qt/KeyMap.h"
#include "toolkit/qt/Styles.h"

namespace sulip::toolkit::qt {

namespace {

// The edit box keeps Windows line ends; the area shows one line break for
// each, so both count the same UTF-16 units up to the caret.
QString shownText(std::u16string_view text) {
  QString shown = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
  shown.replace(QChar(u'\r'), QChar(u'\n'));
  return shown;
}

}  // namespace

TypingWindow::TypingWindow(platform::SimulatedKeyboard& keyboard, platform::SimulatedApplication& application,
                           QWidget* parent)
    : QPlainTextEdit(parent), keyboard_(keyboard), application_(application) {
  setWindowTitle(QString::fromStdU16String(application.title()));
  setFont(interfaceFont(16));
  setTabChangesFocus(false);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setFocusPolicy(Qt::StrongFocus);
  // Text changes only through keys: no drops, pastes or undo of its own.
  setAcceptDrops(false);
  setContextMenuPolicy(Qt::NoContextMenu);
  setUndoRedoEnabled(false);
  resize(640, 360);
  application_.setChangeListener([this](const platform::SimulatedApplication::Change& change) {
    if (QThread::currentThread() == thread()) {
      follow(change);
    } else {
      // The text belongs to the GUI thread; a change made elsewhere is
      // shown whole, once the GUI thread gets to it.
      QMetaObject::invokeMethod(this, [this] { synchronize(); }, Qt::QueuedConnection);
    }
  });
  synchronize();
}

TypingWindow::~TypingWindow() { application_.setChangeListener(nullptr); }

void TypingWindow::synchronize() {
  setPlainText(shownText(application_.text()));
  showCaret();
  reportGeometry();
}

void TypingWindow::follow(const platform::SimulatedApplication::Change& change) {
  const std::u16string& text = application_.text();
  const std::size_t shown = static_cast<std::size_t>(document()->characterCount()) - 1;  // without the last block's end
  if (change.position + change.inserted > text.size() || text.size() + change.removed != shown + change.inserted) {
    synchronize();  // the area has not kept up: start afresh
    return;
  }
  if (change.removed != 0 || change.inserted != 0) {
    QTextCursor edit(document());
    edit.setPosition(static_cast<int>(change.position));
    edit.setPosition(static_cast<int>(change.position + change.removed), QTextCursor::KeepAnchor);
    edit.insertText(shownText(std::u16string_view(text).substr(change.position, change.inserted)));
  }
  showCaret();
  reportGeometry();
}

void TypingWindow::showCaret() {
  QTextCursor cursor = textCursor();
  const int caret = static_cast<int>(
      std::min<std::size_t>(application_.caret(), static_cast<std::size_t>(document()->characterCount() - 1)));
  if (cursor.position() != caret || cursor.hasSelection()) {
    cursor.setPosition(caret);
    setTextCursor(cursor);
  }
  // Text inserted at the caret carries the area's cursor along without
  // scrolling, so the view is brought to the caret on every change, as an
  // edit box keeps the caret in sight while a person types.
  ensureCursorVisible();
}

void TypingWindow::reportGeometry() {
  const QRect frame = frameGeometry();
  const QPoint origin = isWindow() ? frame.topLeft() : mapToGlobal(QPoint(0, 0));
  application_.setWindowRect({origin.x(), origin.y(), origin.x() + frame.width(), origin.y() + frame.height()});
  // The caret as an offset from that corner: the caret services add the
  // two, so a title bar or border drawn around the client area counts.
  const QPoint client = mapToGlobal(QPoint(0, 0)) - origin;
  const QRect caret = cursorRect().translated(viewport()->mapTo(this, QPoint(0, 0)) + client);
  application_.setCaretRect(platform::Rect{caret.left(), caret.top(), caret.left() + std::max(1, caret.width()),
                                           caret.bottom() + 1});
}

bool TypingWindow::event(QEvent* event) {
  // Every key belongs to the simulated keyboard; no shortcut may take one.
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  const bool handled = QPlainTextEdit::event(event);
  if (event->type() == QEvent::WindowActivate) {
    // A person who clicks into the window brings the application to the
    // front of the desktop, where the caret services look for the caret.
    platform::services().windows->setForegroundWindow(application_.handle());
    reportGeometry();
  } else if (event->type() == QEvent::Show) {
    reportGeometry();
  }
  return handled;
}

void TypingWindow::keyPressEvent(QKeyEvent* event) {
  // A key typed here is typed into the application, which is therefore the
  // desktop's front window, where the caret services look for the caret:
  // a window of the program shown meanwhile (the bar at start-up) may have
  // taken the front without Qt taking the focus from this window, so no
  // activation would tell.
  platform::Windows& windows = *platform::services().windows;
  if (windows.foregroundWindow() != application_.handle()) windows.setForegroundWindow(application_.handle());
  if (const std::uint32_t vk = virtualKeyOf(*event)) keyboard_.press(vk);
  event->accept();
  showKeyTaken();
}

void TypingWindow::showKeyTaken() {
  // A text box shows every key at once by drawing its caret afresh and
  // starting its blinking over. The key handling above is not the text
  // box's own, and many keys change no text (the second letter of a
  // phonetic syllable, a key the hook swallows), so the caret would
  // otherwise only show the key whenever its blinking came round, up to
  // half a second later. The focus notice is how the text box restarts
  // the blinking.
  if (!hasFocus()) return;
  QFocusEvent restart(QEvent::FocusIn, Qt::OtherFocusReason);
  QPlainTextEdit::focusInEvent(&restart);
}

void TypingWindow::keyReleaseEvent(QKeyEvent* event) {
  // Windows repeats the key-down alone while a key is held.
  if (!event->isAutoRepeat()) {
    if (const std::uint32_t vk = virtualKeyOf(*event)) keyboard_.release(vk);
  }
  event->accept();
}

void TypingWindow::inputMethodEvent(QInputMethodEvent* event) {
  // A desktop input method must not type past the simulated keyboard.
  event->accept();
}

void TypingWindow::mouseReleaseEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseReleaseEvent(event);
  // A click moves the application's caret, as it would in an edit box; a
  // drag's selection is not the application's and goes.
  application_.setCaret(static_cast<std::size_t>(textCursor().position()));
}

void TypingWindow::insertFromMimeData(const QMimeData*) {
  // The text changes only through keys; a middle-button paste of the X
  // selection would also crash the distribution's Qt while the selection
  // is empty.
}

void TypingWindow::moveEvent(QMoveEvent* event) {
  QPlainTextEdit::moveEvent(event);
  reportGeometry();
}

void TypingWindow::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  reportGeometry();
}

}  // namespace sulip::toolkit::qt

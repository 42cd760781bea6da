#include "toolkit/qt/FormPeer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QWindow>

#include "platform/Windows.h"
#include "toolkit/qt/Conversions.h"
#include "toolkit/qt/PeerLink.h"

namespace sulip::toolkit::qt {

FormPeer::FormPeer(Form& form) : QWidget(nullptr), form_(form) {
  setWindowFlags(windowFlagsFor(form));
  if (form.hasExStyle(platform::ws_ex::kNoActivate)) setFocusPolicy(Qt::NoFocus);
  // Hints show while the window is not the active one, as the bar, which
  // never takes the focus, never is.
  setAttribute(Qt::WA_AlwaysShowToolTips);
  link_ = new PeerLink(form, *this, [this] { sync(); }, PeerLink::Options{.forwardMouse = false});
  sync();
}

Qt::WindowFlags FormPeer::windowFlagsFor(const Form& form) {
  const std::uint32_t exStyle = form.exStyle();
  Qt::WindowFlags flags = Qt::FramelessWindowHint;
  // The system's drop shadow only where the form has one, as far as the
  // desktop lets a window choose.
  if (!form.shadow()) flags |= Qt::NoDropShadowWindowHint;
  flags |= (exStyle & platform::ws_ex::kToolWindow) != 0 ? Qt::Tool : Qt::Window;
  if ((exStyle & platform::ws_ex::kTopmost) != 0) flags |= Qt::WindowStaysOnTopHint;
  if ((exStyle & platform::ws_ex::kNoActivate) != 0) flags |= Qt::WindowDoesNotAcceptFocus;
  return flags;
}

Qt::WindowFlags FormPeer::wantedFlags() const {
  Qt::WindowFlags flags = windowFlagsFor(form_);
  if (handBack_) flags |= Qt::WindowDoesNotAcceptFocus;
  return flags;
}

void FormPeer::keepFocusAway(std::function<void()> handBack) {
  handBack_ = std::move(handBack);
  sync();
}

void FormPeer::sync() {
  syncControlBasics(*this, form_);
  setWindowTitle(toQString(form_.caption()));
  const Bounds& b = form_.bounds();
  if (geometry() != QRect(b.left, b.top, b.width, b.height)) setGeometry(b.left, b.top, b.width, b.height);
  setWindowOpacity(form_.alphaBlend() ? form_.alphaBlendValue() / 255.0 : 1.0);
  setAcceptDrops(form_.acceptFiles());
  // A modal form that leaves the keys where the user types (the splash)
  // blocks no window: Qt would hand it the keys of the window it blocks.
  setWindowModality(form_.modal() && !form_.showsWithoutActivating() ? Qt::ApplicationModal : Qt::NonModal);

  const Qt::WindowFlags flags = wantedFlags();
  const bool noActivate = (flags & Qt::WindowDoesNotAcceptFocus) != 0;
  // Shown, a form beside the window typed in (the splash, the bar) leaves
  // it the keys, as one that is never activated does.
  setAttribute(Qt::WA_ShowWithoutActivating, noActivate || form_.showsWithoutActivating());
  if (windowFlags() != flags) {
    if (isVisible() && windowHandle() != nullptr && (windowFlags() ^ flags) == Qt::WindowDoesNotAcceptFocus) {
      // Whether a shown window takes the focus changes in place. Setting
      // the widget's flags would hide and show it again, and the pointer
      // resting on it would leave and enter anew: a control that sets this
      // style when the pointer enters (the bar's switch) would loop.
      overrideWindowFlags(flags);
      windowHandle()->setFlags(flags);
    } else {
      setWindowFlags(flags);  // hides a shown window; the visibility below shows it again
    }
  }
  // A fully transparent form is not shown at all: without a compositing
  // window manager the opacity is ignored and it would be drawn opaque.
  const bool shown = form_.visible() && !(form_.alphaBlend() && form_.alphaBlendValue() == 0);
  if (shown != isVisible()) setVisible(shown);

  // A last SetWindowPos call to the top of a band raises the window,
  // without activating it; raising again is harmless.
  const auto& calls = form_.windowPosCalls();
  if (!calls.empty() && isVisible()) {
    const Form::WindowPosCall& last = calls.back();
    if ((last.flags & platform::swp::kNoZOrder) == 0 &&
        (last.insertAfter == platform::swp::kTop || last.insertAfter == platform::swp::kTopmost)) {
      raise();
    }
  }
  update();
}

void FormPeer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QColor background = toQColor(form_.color(), palette());
  if (!background.isValid() || form_.color() == colors::kBtnFace) background = palette().color(QPalette::Window);
  p.fillRect(rect(), background);
  // A one-pixel frame in the style's border colour, as the styled frame
  // draws it.
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FormPeer::closeEvent(QCloseEvent* event) {
  // The form decides: it hides (or refuses); the peer follows its state.
  // Spontaneous: the user closed it, by its frame or the window manager.
  event->ignore();
  if (event->spontaneous()) {
    form_.closeFromUser();
  } else {
    form_.close();
  }
}

void FormPeer::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) {
    if (isActiveWindow()) {
      // Given back once Qt has finished making this window the active one.
      if (handBack_) QMetaObject::invokeMethod(this, handBack_, Qt::QueuedConnection);
      form_.activated();
    } else {
      form_.deactivated();
    }
  }
}

void FormPeer::moveWhileHeld(std::function<void()> released) {
  if (moving_) endMove();
  moving_ = true;
  moveAnchor_ = QCursor::pos();
  moveStart_ = QPoint(form_.bounds().left, form_.bounds().top);
  moveReleased_ = std::move(released);
  // The pressed control holds the mouse, so the move is watched
  // application-wide.
  qApp->installEventFilter(this);
}

bool FormPeer::eventFilter(QObject* watched, QEvent* event) {
  if (!moving_) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::MouseMove) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if ((mouse->buttons() & Qt::LeftButton) == 0) {
      endMove();  // the release went elsewhere
      return false;
    }
    const QPoint place = moveStart_ + (mouse->globalPosition().toPoint() - moveAnchor_);
    const Bounds& b = form_.bounds();
    if (place.x() != b.left || place.y() != b.top) form_.setBounds({place.x(), place.y(), b.width, b.height});
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    endMove();
  }
  return false;
}

void FormPeer::endMove() {
  qApp->removeEventFilter(this);
  moving_ = false;
  const std::function<void()> released = std::move(moveReleased_);
  moveReleased_ = nullptr;
  if (released) released();
}

void FormPeer::dragEnterEvent(QDragEnterEvent* event) {
  if (form_.acceptFiles() && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void FormPeer::dropEvent(QDropEvent* event) {
  dropFiles(*event->mimeData());
  event->acceptProposedAction();
}

void FormPeer::dropFiles(const QMimeData& data) {
  std::vector<std::filesystem::path> files;
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile()) files.emplace_back(url.toLocalFile().toStdU16String());
  }
  if (!files.empty()) form_.dropFiles(files);
}

}  // namespace sulip::toolkit::qt

#include "toolkit/qt/FormPeer.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

#include "platform/Windows.h"
#include "toolkit/qt/Conversions.h"
#include "toolkit/qt/PeerLink.h"

namespace sulip::toolkit::qt {

FormPeer::FormPeer(Form& form) : QWidget(nullptr), form_(form) {
  setWindowFlags(windowFlagsFor(form.exStyle()));
  const bool noActivate = form.hasExStyle(platform::ws_ex::kNoActivate);
  setAttribute(Qt::WA_ShowWithoutActivating, noActivate);
  if (noActivate) setFocusPolicy(Qt::NoFocus);
  link_ = new PeerLink(form, *this, [this] { sync(); }, PeerLink::Options{.forwardMouse = false});
  windowPosCallsSeen_ = form.windowPosCalls().size();
  sync();
}

Qt::WindowFlags FormPeer::windowFlagsFor(std::uint32_t exStyle) {
  Qt::WindowFlags flags = Qt::FramelessWindowHint;
  flags |= (exStyle & platform::ws_ex::kToolWindow) != 0 ? Qt::Tool : Qt::Window;
  if ((exStyle & platform::ws_ex::kTopmost) != 0) flags |= Qt::WindowStaysOnTopHint;
  if ((exStyle & platform::ws_ex::kNoActivate) != 0) flags |= Qt::WindowDoesNotAcceptFocus;
  return flags;
}

void FormPeer::sync() {
  syncControlBasics(*this, form_);
  setWindowTitle(toQString(form_.caption()));
  const Bounds& b = form_.bounds();
  if (geometry() != QRect(b.left, b.top, b.width, b.height)) setGeometry(b.left, b.top, b.width, b.height);
  setWindowOpacity(form_.alphaBlend() ? form_.alphaBlendValue() / 255.0 : 1.0);
  setAcceptDrops(form_.acceptFiles());
  setWindowModality(form_.modal() ? Qt::ApplicationModal : Qt::NonModal);

  const Qt::WindowFlags flags = windowFlagsFor(form_.exStyle());
  const bool noActivate = form_.hasExStyle(platform::ws_ex::kNoActivate);
  if (windowFlags() != flags) {
    setAttribute(Qt::WA_ShowWithoutActivating, noActivate);
    setWindowFlags(flags);  // hides a shown window; the visibility below shows it again
  }
  if (form_.visible() != isVisible()) setVisible(form_.visible());

  // SetWindowPos calls to the top of a band raise the window, without
  // activating it.
  const auto& calls = form_.windowPosCalls();
  for (std::size_t i = windowPosCallsSeen_; i < calls.size(); ++i) {
    const auto insertAfter = calls[i].insertAfter;
    if ((calls[i].flags & platform::swp::kNoZOrder) == 0 &&
        (insertAfter == platform::swp::kTop || insertAfter == platform::swp::kTopmost) && isVisible()) {
      raise();
    }
  }
  windowPosCallsSeen_ = calls.size();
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
  event->ignore();
  form_.close();
}

void FormPeer::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) {
    if (isActiveWindow()) {
      form_.activated();
    } else {
      form_.deactivated();
    }
  }
}

void FormPeer::dragEnterEvent(QDragEnterEvent* event) {
  if (form_.acceptFiles() && event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void FormPeer::dropEvent(QDropEvent* event) {
  std::vector<std::filesystem::path> files;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) files.emplace_back(url.toLocalFile().toStdU16String());
  }
  if (!files.empty()) form_.dropFiles(files);
  event->acceptProposedAction();
}

}  // namespace sulip::toolkit::qt

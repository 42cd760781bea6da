/*
 * Ties a widget to its toolkit model. The link stores itself in a widget property so that linkOf
 * and modelOf can find it from any widget, watches the widget's events, and subscribes to the
 * model's change and child-added signals, which the destructor drops again. A model change runs
 * the sync callback, queued onto the widget's thread when the change is raised on another thread.
 * The event filter turns Qt mouse events into model calls. syncControlBasics copies bounds,
 * enabled state, hint, font, text colour and visibility from a model onto a widget.
 */
#include "toolkit/qt/PeerLink.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QThread>
#include <QWheelEvent>

#include "toolkit/qt/ControlPeers.h"
#include "toolkit/qt/Conversions.h"

namespace sulip::toolkit::qt {

namespace {

// The property name under which the link stores itself and linkOf reads it back.
constexpr const char* kLinkProperty = "sulipPeerLink";

}  // namespace

MouseButton toButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::RightButton: return MouseButton::right;
    case Qt::MiddleButton: return MouseButton::middle;
    // Any other button, including the extra side buttons, is reported as the left one.
    default: return MouseButton::left;
  }
}

// Modifiers and held buttons become one bitmask: Ctrl with the left button held gives kCtrl |
// kLeft.
unsigned shiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  unsigned state = 0;
  if (modifiers & Qt::ShiftModifier) state |= shift::kShift;
  if (modifiers & Qt::AltModifier) state |= shift::kAlt;
  if (modifiers & Qt::ControlModifier) state |= shift::kCtrl;
  if (buttons & Qt::LeftButton) state |= shift::kLeft;
  if (buttons & Qt::RightButton) state |= shift::kRight;
  if (buttons & Qt::MiddleButton) state |= shift::kMiddle;
  return state;
}

PeerLink::PeerLink(Control& model, QWidget& widget, std::function<void()> sync, Options options)
    : QObject(&widget), model_(model), widget_(widget), sync_(std::move(sync)), options_(options) {
  widget.setObjectName(QString::fromStdString(model.name()));
  // The link is stored as a QObject* so that linkOf can cast it back; a property that holds
  // anything else gives null there.
  widget.setProperty(kLinkProperty, QVariant::fromValue(static_cast<QObject*>(this)));
  widget.installEventFilter(this);
  changedConnection_ = model.changed.connect([this] { changed(); });
  // Children that exist now get peers at once. Later ones come through childAdded and are shown
  // explicitly, because Qt does not show a child added to a widget that is already visible.
  if (options_.buildChildren) {
    for (Control* child : model.children()) createControlPeer(*child, &widget);
    childConnection_ = model.childAdded.connect([this](Control& child) {
      QWidget* peer = createControlPeer(child, &widget_);
      if (peer != nullptr && child.showing()) peer->show();
    });
  }
}

PeerLink::~PeerLink() {
  model_.changed.disconnect(changedConnection_);
  // childConnection_ stays 0 when buildChildren was off, so there is only something to drop
  // otherwise.
  if (childConnection_ != 0) model_.childAdded.disconnect(childConnection_);
}

void PeerLink::sync() {
  // With an empty callback, model changes redraw nothing.
  if (sync_) sync_();
}

void PeerLink::changed() {
  // A worker may change a model (the placement worker shows the suggestion
  // window); the widget is redrawn on its own thread.
  if (QThread::currentThread() == widget_.thread()) {
    sync();
  } else {
    // With the link as the context object, Qt drops the queued call if the link is destroyed
    // before it runs.
    QMetaObject::invokeMethod(this, [this] { sync(); }, Qt::QueuedConnection);
  }
}

bool PeerLink::eventFilter(QObject* watched, QEvent* event) {
  // Events of other watched objects pass through untouched.
  if (watched != &widget_) return false;
  switch (event->type()) {
    case QEvent::Enter:
      model_.mouseEnter();
      break;
    case QEvent::Leave:
      model_.mouseLeave();
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
      if (!options_.forwardMouse) break;
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint at = mouse->position().toPoint();
      // On a release, buttons() no longer includes the button let go, while on a press it does.
      const unsigned state = shiftStateOf(mouse->modifiers(), mouse->buttons());
      if (event->type() == QEvent::MouseButtonPress) {
        model_.mouseDown(toButton(mouse->button()), state, at.x(), at.y());
      } else {
        model_.mouseUp(toButton(mouse->button()), state, at.x(), at.y());
        // A click needs a left-button release inside the widget's rectangle, so dragging off
        // before letting go gives no click.
        if (mouse->button() == Qt::LeftButton && widget_.rect().contains(at)) model_.click();
      }
      break;
    }
    case QEvent::Wheel: {
      const auto* wheel = static_cast<QWheelEvent*>(event);
      // angleDelta counts eighths of a degree, 120 for a usual wheel notch. The model's answer
      // decides whether the event is swallowed.
      const QPoint at = wheel->position().toPoint();
      // Handled by the model: the widget must not scroll.
      return model_.mouseWheel(wheel->angleDelta().y(), shiftStateOf(wheel->modifiers(), wheel->buttons()),
                               Point{at.x(), at.y()});
    }
    default:
      break;
  }
  // False lets the event go on to the widget itself.
  return false;
}

Control* modelOf(const QWidget* widget) {
  PeerLink* link = linkOf(widget);
  return link != nullptr ? &link->model() : nullptr;
}

PeerLink* linkOf(const QWidget* widget) {
  if (widget == nullptr) return nullptr;
  // A widget without the property gives a null QObject*, and dynamic_cast turns anything that is
  // not a PeerLink into null too.
  return dynamic_cast<PeerLink*>(widget->property(kLinkProperty).value<QObject*>());
}

void syncControlBasics(QWidget& widget, const Control& model) {
  // Top-level windows are skipped for both geometry and visibility.
  if (!widget.isWindow()) widget.setGeometry(toQRect(model.bounds()));
  widget.setEnabled(model.enabled());
  widget.setToolTip(toQString(model.hint()));
  const QFont font = toQFont(model.font());
  // The font is compared before it is set, so an unchanged font does not trigger a font change on
  // the widget.
  if (widget.font() != font) widget.setFont(font);
  // A font colour of its own overrides the style's text colour.
  const Color textColor = model.font().color();
  // Only a concrete colour overrides the style; the system, none and default colours leave the
  // style's text colour in charge.
  if (!textColor.isSystem() && !textColor.isNone() && !textColor.isDefault()) {
    QPalette palette = widget.palette();
    const QColor color = toQColor(textColor, palette);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
      palette.setColor(role, color);
    }
    widget.setPalette(palette);
    // Style sheets take precedence over palettes for the standard widgets.
    widget.setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
  } else if (!widget.styleSheet().isEmpty() && widget.styleSheet().startsWith(QStringLiteral("color:"))) {
    widget.setStyleSheet({});
  }
  if (!widget.isWindow()) widget.setVisible(model.visible());
}

}  // namespace sulip::toolkit::qt

#pragma once
// What ties a peer widget to its model: it redraws the widget from the
// model whenever the model reports a change (on the GUI thread, even when
// the change was made on a worker), builds peers for children added later,
// and forwards the pointer's arrival, departure, presses and wheel turns
// into the model. It holds no state of its own beyond the tie.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "toolkit/Control.h"

namespace sulip::toolkit::qt {

class PeerLink : public QObject {
 public:
  struct Options {
    // Presses, releases and a left click go to the model (controls that
    // handle their own clicks, such as buttons, turn this off).
    bool forwardMouse = true;
    // Build peers for the model's children below this widget.
    bool buildChildren = true;
  };

  // Becomes a child of `widget`, so it goes with it.
  PeerLink(Control& model, QWidget& widget, std::function<void()> sync, Options options);
  PeerLink(Control& model, QWidget& widget, std::function<void()> sync)
      : PeerLink(model, widget, std::move(sync), Options{}) {}
  ~PeerLink() override;

  Control& model() const { return model_; }
  // Redraws the widget from the model now.
  void sync();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void changed();

  Control& model_;
  QWidget& widget_;
  std::function<void()> sync_;
  Options options_;
  Signal<>::Connection changedConnection_ = 0;
  Signal<Control&>::Connection childConnection_ = 0;
};

// The model behind a peer widget; null for any other widget.
Control* modelOf(const QWidget* widget);
PeerLink* linkOf(const QWidget* widget);

// The toolkit's mouse button and shift state of a Qt event.
MouseButton toButton(Qt::MouseButton button);
unsigned shiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

// The common part of every control's drawing: place, visibility, enabled
// state, hint and font.
void syncControlBasics(QWidget& widget, const Control& model);

}  // namespace sulip::toolkit::qt

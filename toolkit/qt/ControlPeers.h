#pragma once
// The Qt peers of the toolkit's controls, one widget class per kind:
// Button, Label, CheckBox, RadioButton, ComboBox, SpinEdit, TrackBar, Memo,
// Image, PageViewer and its Pages, StringGrid, and Panel (also for any
// kind without a peer of its own, so its children still show). Each
// mirrors its model and forwards what a person does into it.

#include <QColor>
#include <QPalette>

#include "toolkit/Control.h"
#include "toolkit/Controls.h"

class QWidget;

namespace sulip::toolkit::qt {

// Builds the peer of `control` and, below it, of its children, as a child
// widget of `parent`.
QWidget* createControlPeer(Control& control, QWidget* parent);

// The colours a button peer paints for its state, from its ColorOptions
// (a system colour or the default taking the style's button colours).
struct ButtonPaint {
  QColor fill;
  QColor frame;
};
enum class ButtonState { normal, hot, pressed };
ButtonPaint buttonPaint(const ColorOptions& options, ButtonState state, const QPalette& palette);

}  // namespace sulip::toolkit::qt

/*
 * Builds the Qt widget that shows each toolkit control and keeps it in step with its model.
 * createControlPeer picks a peer class by the control's dynamic type. Each peer creates a PeerLink
 * with its sync callback and calls sync once when constructed; sync copies the model's state into
 * the widget. User input goes the other way, through Qt signals or event overrides, into the
 * model's methods. Peers whose Qt signals also fire when sync sets values guard those signals with
 * a syncing flag, so the model never takes its own value back as a user change.
 */
#include "toolkit/qt/ControlPeers.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTextBlock>
#include <QWheelEvent>

#include <climits>

#include "toolkit/StringGrid.h"
#include "toolkit/qt/Conversions.h"
#include "toolkit/qt/Glyphs.h"
#include "toolkit/qt/PeerLink.h"

namespace sulip::toolkit::qt {

namespace {

using Options = PeerLink::Options;

// Sets a value on a widget without taking it for the user's change.
class Syncing {
 public:
  // The flag's previous value is saved and later restored, not simply cleared, so a nested guard
  // leaves the outer one in force.
  explicit Syncing(bool& flag) : flag_(flag), previous_(flag) { flag_ = true; }
  ~Syncing() { flag_ = previous_; }

 private:
  bool& flag_;
  bool previous_;
};

// A background colour of the model's own, or the style's window colour.
QColor backgroundOf(const Control& model, const QPalette& palette) {
  // kBtnFace stands for the style's own colour, so the palette's window colour is used without
  // converting anything.
  if (model.color() == colors::kBtnFace) return palette.color(QPalette::Window);
  const QColor color = toQColor(model.color(), palette);
  // A colour that does not convert to a valid QColor also falls back to the window colour.
  return color.isValid() ? color : palette.color(QPalette::Window);
}

// Qt's text areas of the distribution's Qt crash pasting data of no format
// at all, which is what the clipboard of an X desktop nobody has copied to
// hands out: such a paste pastes nothing.
bool holdsSomething(const QMimeData* source) { return source != nullptr && !source->formats().isEmpty(); }

std::optional<qt::Glyph> glyphOf(toolkit::Glyph glyph) {
  // None, or any value not listed, gives no glyph. paintEvent then tries the button's bar image
  // instead.
  switch (glyph) {
    case toolkit::Glyph::close: return qt::Glyph::close;
    case toolkit::Glyph::lock: return qt::Glyph::lock;
    case toolkit::Glyph::unlock: return qt::Glyph::unlock;
    case toolkit::Glyph::arrowUp: return qt::Glyph::up;
    case toolkit::Glyph::arrowDown: return qt::Glyph::down;
    case toolkit::Glyph::minimize: return qt::Glyph::minimise;
    case toolkit::Glyph::menu: return qt::Glyph::settings;
    case toolkit::Glyph::none: break;
  }
  return std::nullopt;
}

// --- Panel (and every kind without a peer of its own). ---

class PanelPeer : public QWidget {
 public:
  PanelPeer(Control& model, QWidget* parent) : QWidget(parent), model_(model) {
    link_ = new PeerLink(model, *this, [this] { sync(); });
    // This first sync runs after the link exists, so the widget starts out with the model's state.
    sync();
  }

 protected:
  // What a derived peer adds to the drawing from the model.
  virtual void afterSync() {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto* panel = dynamic_cast<const Panel*>(&model_);
    // Only a Panel model has a frame radius. Any other control that falls back to this peer is
    // drawn as a plain rectangle.
    const int radius = panel != nullptr ? panel->frameRadius() : 0;
    p.setPen(Qt::NoPen);
    p.setBrush(backgroundOf(model_, palette()));
    if (radius > 0) {
      p.drawRoundedRect(QRectF(rect()), radius, radius);
    } else {
      p.drawRect(rect());
    }
    // A caption panel shows its caption at its left.
    if (!model_.caption().empty()) {
      p.setPen(palette().color(QPalette::WindowText));
      p.setFont(font());
      // The caption is inset 8 pixels on each side and drawn as a single line.
      p.drawText(rect().adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                 toQString(model_.caption()));
    }
  }

 private:
  void sync() {
    syncControlBasics(*this, model_);
    // afterSync is virtual, but during the base constructor's sync the derived override is not yet
    // in place. That is why PagePeer calls syncPage again in its own constructor.
    afterSync();
    update();
  }

  Control& model_;
  PeerLink* link_;
};

// --- Page of a PageViewer: shown while it is the viewer's active page. ---

class PagePeer : public PanelPeer {
 public:
  // This is the call that applies the page rule at construction, since the base constructor's sync
  // reached only the empty afterSync.
  PagePeer(Page& model, QWidget* parent) : PanelPeer(model, parent), page_(model) { syncPage(); }
  void syncPage() {
    const auto* viewer = dynamic_cast<const PageViewer*>(page_.parent());
    // A page outside a PageViewer counts as active. Inside one, a page shows only while it is the
    // viewer's active page and its own visible flag is set.
    const bool active = viewer == nullptr || viewer->activePage() == &page_;
    setVisible(page_.visible() && active);
  }

 private:
  void afterSync() override { syncPage(); }

  Page& page_;
};

// --- Button: styled and glyph buttons alike. ---

class ButtonPeer : public QAbstractButton {
 public:
  ButtonPeer(Button& model, QWidget* parent) : QAbstractButton(parent), model_(model) {
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);  // the program's windows never take the typing focus
    // With mouse forwarding off, this peer reports presses and releases to the model itself, in
    // the overrides below.
    link_ = new PeerLink(model, *this, [this] { sync(); }, Options{.forwardMouse = false});
    // Qt emits clicked from its release handling, only when the press and release both fall on the
    // button.
    QObject::connect(this, &QAbstractButton::clicked, this, [this] { model_.click(); });
    sync();
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // Qt's handling runs first, so the button is already down when the model's mouseDown runs.
    QAbstractButton::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    model_.mouseDown(toButton(event->button()), shiftStateOf(event->modifiers(), event->buttons()), at.x(), at.y());
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    // Qt's release handling may emit clicked, so the model's click runs before its mouseUp.
    QAbstractButton::mouseReleaseEvent(event);
    model_.mouseUp(toButton(event->button()), shiftStateOf(event->modifiers(), event->buttons()), at.x(), at.y());
  }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The button is drawn pressed while Qt holds it down or the model reports it down.
    const bool drawnPressed = isDown() || model_.down();
    // Pressed takes precedence over hot, and hot takes precedence over normal.
    const ButtonState state = drawnPressed ? ButtonState::pressed : underMouse() ? ButtonState::hot : ButtonState::normal;
    const ButtonPaint paint = buttonPaint(model_.colorOptions(), state, palette());
    const bool glyphOnly = model_.glyph() != toolkit::Glyph::none && model_.caption().empty();
    // A glyph button is flat until the pointer is over it.
    if (!glyphOnly || state != ButtonState::normal) {
      p.setPen(QPen(paint.frame, 1));
      p.setBrush(paint.fill);
      p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
    // On the accent colour of a pressed face, the text takes its contrast.
    const bool onAccent = drawnPressed && model_.colorOptions().pressedColor == colors::kBtnFace;
    const QColor ink = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       onAccent ? QPalette::HighlightedText : QPalette::ButtonText);
    QRect content = rect().adjusted(model_.margins().left, model_.margins().top, -model_.margins().right,
                                    -model_.margins().bottom);
    // The icon side is the content height, capped at 24, less 4, and at least 8. A content height
    // of 30 gives 20, and one of 10 gives 8.
    const int iconSize = std::max(8, std::min(content.height(), 24) - 4);
    QPixmap icon;
    if (const std::optional<qt::Glyph> glyph = glyphOf(model_.glyph())) {
      icon = drawGlyph(*glyph, ink, iconSize);
    } else if (model_.imageIndex() >= 0) {
      icon = barImage(model_.imageIndex()).pixmap(iconSize, iconSize);
    }
    const QString text = toQString(model_.caption());
    if (!icon.isNull() && text.isEmpty()) {
      // An icon with no text is centred in the content area, nudged one pixel right and down.
      p.drawPixmap(QRect(content.center().x() - iconSize / 2 + 1, content.center().y() - iconSize / 2 + 1, iconSize,
                         iconSize),
                   icon);
      return;
    }
    if (!icon.isNull()) {
      p.drawPixmap(QRect(content.left() + 4, content.center().y() - iconSize / 2 + 1, iconSize, iconSize), icon);
      // The text area starts 2 pixels past the icon, which itself sits 4 pixels in from the left.
      content.setLeft(content.left() + iconSize + 6);
    }
    p.setPen(ink);
    p.setFont(font());
    p.drawText(content, Qt::AlignCenter | Qt::TextSingleLine, text);
  }

 private:
  void sync() {
    syncControlBasics(*this, model_);
    setText(toQString(model_.caption()));
    update();
  }

  Button& model_;
  PeerLink* link_;
};

// --- Label. ---

class LabelPeer : public QLabel {
 public:
  LabelPeer(Label& model, QWidget* parent) : QLabel(parent), model_(model) {
    // Plain text, so a caption that happens to contain markup characters shows exactly as typed.
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TranslucentBackground);
    link_ = new PeerLink(model, *this, [this] { sync(); });
    sync();
  }

 private:
  void sync() {
    syncControlBasics(*this, model_);
    setText(toQString(model_.caption()));
    setWordWrap(model_.wordWrap());
    // Labels are always vertically centred; only the horizontal alignment follows the model.
    Qt::Alignment alignment = Qt::AlignVCenter;
    switch (model_.alignment()) {
      case Label::Alignment::left: alignment |= Qt::AlignLeft; break;
      case Label::Alignment::center: alignment |= Qt::AlignHCenter; break;
      case Label::Alignment::right: alignment |= Qt::AlignRight; break;
    }
    setAlignment(alignment);
  }

  Label& model_;
  PeerLink* link_;
};

// --- Check box and radio button: a click goes to the model, which decides
// the new state; the peer only shows it. ---

template <class Base, class Model>
class CheckPeer : public Base {
 public:
  CheckPeer(Model& model, QWidget* parent) : Base(parent), model_(model) {
    this->setAutoExclusive(false);  // the model's group decides
    this->setFocusPolicy(Qt::NoFocus);
    link_ = new PeerLink(model, *this, [this] { sync(); }, Options{.forwardMouse = false});
    sync();
  }

 protected:
  // Qt calls this on a click instead of toggling the box itself. The model decides the new state,
  // and sync then shows it, so a model that refuses the change leaves the box as it was.
  void nextCheckState() override {
    model_.click();
    sync();
  }

 private:
  void sync() {
    syncControlBasics(*this, model_);
    this->setText(toQString(model_.caption()));
    this->setChecked(model_.checked());
  }

  Model& model_;
  PeerLink* link_;
};

// --- Combo box. ---

class ComboPeer : public QComboBox {
 public:
  ComboPeer(ComboBox& model, QWidget* parent) : QComboBox(parent), model_(model) {
    link_ = new PeerLink(model, *this, [this] { sync(); }, Options{.forwardMouse = false});
    QObject::connect(this, &QComboBox::activated, this, [this](int index) {
      // The syncing guard keeps the model from hearing back a value that sync itself set.
      if (!syncing_) model_.selectFromUser(index);
    });
    sync();
  }

 private:
  void sync() {
    Syncing guard(syncing_);
    syncControlBasics(*this, model_);
    const bool editable = model_.style() == ComboBox::Style::dropDown;
    // The line edit is set up only when the style changes. setEditable(false) discards Qt's line
    // edit, so each time the box turns editable again the textEdited connection is made on the new
    // edit.
    if (isEditable() != editable) {
      setEditable(editable);
      if (editable) {
        QObject::connect(lineEdit(), &QLineEdit::textEdited, this,
                         [this](const QString& text) { if (!syncing_) model_.typeFromUser(toU16(text)); });
      }
    }
    QStringList items;
    for (const std::u16string& item : model_.items()) items << toQString(item);
    QStringList shown;
    for (int i = 0; i < count(); ++i) shown << itemText(i);
    // The items are rebuilt only when their texts differ, so an unchanged list keeps Qt's pop-up
    // and current item.
    if (shown != items) {
      clear();
      addItems(items);
    }
    setCurrentIndex(model_.itemIndex());
    // The edit text is replaced only when it differs, so setting text the user has just typed does
    // not disturb the edit.
    if (editable && currentText() != toQString(model_.text())) setEditText(toQString(model_.text()));
  }

  ComboBox& model_;
  PeerLink* link_;
  bool syncing_ = false;
};

// --- Spin edit. ---

class SpinPeer : public QSpinBox {
 public:
  SpinPeer(SpinEdit& model, QWidget* parent) : QSpinBox(parent), model_(model) {
    link_ = new PeerLink(model, *this, [this] { sync(); }, Options{.forwardMouse = false});
    QObject::connect(this, &QSpinBox::valueChanged, this, [this](int value) {
      // valueChanged also fires when sync calls setValue; the guard keeps that change out of the
      // model.
      if (!syncing_) model_.setValue(value);
    });
    sync();
  }

 private:
  void sync() {
    Syncing guard(syncing_);
    syncControlBasics(*this, model_);
    // Equal bounds mean no bounds.
    if (model_.minValue() == model_.maxValue()) {
      // For example, a minimum and maximum of 0 and 0 give the full int range.
      setRange(INT_MIN, INT_MAX);
    } else {
      setRange(model_.minValue(), model_.maxValue());
    }
    setSingleStep(model_.increment());
    // The value is set after the range, so it is clamped to the new bounds rather than the old
    // ones.
    setValue(model_.value());
  }

  SpinEdit& model_;
  PeerLink* link_;
  bool syncing_ = false;
};

// --- Track bar. ---

class TrackPeer : public QSlider {
 public:
  TrackPeer(TrackBar& model, QWidget* parent) : QSlider(Qt::Horizontal, parent), model_(model) {
    setTickPosition(QSlider::TicksBelow);
    setFocusPolicy(Qt::NoFocus);
    link_ = new PeerLink(model, *this, [this] { sync(); }, Options{.forwardMouse = false});
    QObject::connect(this, &QSlider::valueChanged, this, [this](int value) {
      if (!syncing_) model_.setPosition(value);
    });
    sync();
  }

 private:
  void sync() {
    Syncing guard(syncing_);
    syncControlBasics(*this, model_);
    // The range is set before the position for the same reason: the position is clamped to the
    // current range.
    setRange(model_.min(), model_.max());
    setTickInterval(model_.frequency());
    setValue(model_.position());
  }

  TrackBar& model_;
  PeerLink* link_;
  bool syncing_ = false;
};

// --- Memo. ---

class MemoPeer : public QPlainTextEdit {
 public:
  MemoPeer(Memo& model, QWidget* parent) : QPlainTextEdit(parent), model_(model) {
    link_ = new PeerLink(model, *this, [this] { sync(); }, Options{.forwardMouse = false});
    QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
      // Each edit sends the widget's whole plain text to the model.
      if (!syncing_) model_.typeFromUser(toU16(toPlainText()));
    });
    QObject::connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
      // The model's scroll position is the index of the first visible block, which is a model
      // line, not a scroll bar step.
      if (!syncing_) model_.scrollFromUser(firstVisibleBlock().blockNumber());
    });
    sync();
  }

 protected:
  // Every paste (keys, menu, middle button, drop) comes through here.
  void insertFromMimeData(const QMimeData* source) override {
    // Data with no format at all is dropped here, before Qt's own paste sees it.
    if (holdsSomething(source)) QPlainTextEdit::insertFromMimeData(source);
  }

 private:
  void sync() {
    Syncing guard(syncing_);
    syncControlBasics(*this, model_);
    QStringList lines;
    for (const std::u16string& line : model_.lines()) lines << toQString(line);
    const QString text = lines.join(QChar(u'\n'));
    // The text is replaced only when it differs, because setPlainText resets the cursor and the
    // undo history.
    if (toPlainText() != text) setPlainText(text);
    setReadOnly(model_.readOnly());
    setLineWrapMode(model_.wordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // Scrolling comes last, after the wrap mode is set, because the line counts it reads depend on
    // wrapping.
    scrollToTopLine();
  }

  // The scroll bar counts shown lines, so a wrapped line before the model's
  // top line counts as many times as it is drawn.
  void scrollToTopLine() {
    // If the model's top line is already the first visible block, the scroll bar is left alone.
    if (firstVisibleBlock().blockNumber() == model_.topLine()) return;
    int value = 0;
    for (QTextBlock block = document()->begin(); block.isValid() && block.blockNumber() < model_.topLine();
         block = block.next()) {
      value += std::max(1, block.lineCount());
    }
    verticalScrollBar()->setValue(value);
  }

  Memo& model_;
  PeerLink* link_;
  bool syncing_ = false;
};

// --- Image. ---

class ImagePeer : public QLabel {
 public:
  ImagePeer(Image& model, QWidget* parent) : QLabel(parent), model_(model) {
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TranslucentBackground);
    link_ = new PeerLink(model, *this, [this] { sync(); });
    sync();
  }

 private:
  void sync() {
    syncControlBasics(*this, model_);
    // The image is square, sized to the smaller of the model's width and height and at least 1. A
    // 48 by 32 control gives a side of 32.
    const int side = std::max(1, std::min(model_.width(), model_.height()));
    // The splash's pictures are the program's badge, as on the tray.
    const bool splash = model_.list() == Image::List::splash && model_.imageIndex() >= 0;
    // Any other list, or a negative index on the splash list, takes its picture from the bar
    // images by the model's index.
    setPixmap((splash ? trayImage(0) : barImage(model_.imageIndex())).pixmap(side, side));
  }

  Image& model_;
  PeerLink* link_;
};

// --- Page viewer: its pages are its children; it shows the active one. ---

class PageViewerPeer : public QWidget {
 public:
  PageViewerPeer(PageViewer& model, QWidget* parent) : QWidget(parent), model_(model) {
    link_ = new PeerLink(model, *this, [this] { sync(); });
    sync();
  }

 private:
  void sync() {
    syncControlBasics(*this, model_);
    // Only PagePeer children are re-synced, so a change of active page shows one page and hides
    // the others.
    for (QObject* child : children()) {
      if (auto* page = dynamic_cast<PagePeer*>(child)) page->syncPage();
    }
  }

  PageViewer& model_;
  PeerLink* link_;
};

// --- String grid: drawn from the model's own cell rectangles, so that
// what is seen is where the model's hit test finds it. ---

class GridPeer : public QWidget {
 public:
  GridPeer(StringGrid& model, QWidget* parent) : QWidget(parent), model_(model) {
    setFocusPolicy(Qt::NoFocus);
    link_ = new PeerLink(model, *this, [this] { sync(); }, Options{.forwardMouse = false});
    sync();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QPalette& pal = palette();
    QColor background = toQColor(model_.color(), pal);
    // The default face colour, or one that fails to convert, gives the style's base colour, the
    // one used for lists.
    if (!background.isValid() || model_.color() == colors::kBtnFace) background = pal.color(QPalette::Base);
    p.fillRect(rect(), background);
    p.setFont(font());
    for (std::int32_t row = 0; row < model_.rowCount(); ++row) {
      for (std::int32_t col = 0; col < model_.colCount(); ++col) {
        Rect cell = model_.cellRect(col, row);
        // Cells for which the model gives an empty rectangle are not drawn.
        if (cell.empty()) continue;
        // The last column reaches the grid's right edge.
        if (col == model_.colCount() - 1) cell.right = std::max(cell.right, width());
        paintCell(p, QRect(cell.left, cell.top, cell.width(), cell.height()), col, row);
      }
    }
  }

  void mousePressEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    // The grid moves its selection to the row under the pointer before its
    // mouse-down event runs, as the class library's grid does.
    if (event->button() == Qt::LeftButton) {
      const std::int32_t row = model_.rowAt(at.y());
      // A negative row from rowAt means no row lies under the pointer, and the selection stays as
      // it was.
      if (row >= 0) model_.selectRow(row);
    }
    model_.mouseDown(toButton(event->button()), shiftStateOf(event->modifiers(), event->buttons()), at.x(), at.y());
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    model_.mouseUp(toButton(event->button()), shiftStateOf(event->modifiers(), event->buttons()), at.x(), at.y());
    // Click fires only when the left button is released inside the grid, after mouseUp.
    if (event->button() == Qt::LeftButton && rect().contains(at)) model_.click();
  }
  void wheelEvent(QWheelEvent* event) override {
    // The model's filter already offered the wheel to the handlers; an
    // unhandled turn scrolls one row.
    model_.setTopRow(model_.topRow() + (event->angleDelta().y() > 0 ? -1 : 1));
    event->accept();
  }

 private:
  void paintCell(QPainter& p, const QRect& box, std::int32_t col, std::int32_t row) {
    const QPalette& pal = palette();
    // Fixed rows are the first fixedRows rows; they are drawn as headers and never as the current
    // row.
    const bool fixed = row < model_.fixedRows();
    const bool current = !fixed && row == model_.row();
    QColor ink = pal.color(QPalette::Text);
    if (fixed) {
      p.fillRect(box, pal.color(QPalette::Button));
      ink = pal.color(QPalette::ButtonText);
    } else if (current) {
      const QColor highlight = pal.color(QPalette::Highlight);
      ink = pal.color(QPalette::HighlightedText);
      switch (model_.selectionStyle()) {
        case StringGrid::SelectionStyle::standard:
        // The standard and color styles both get a flat highlight fill.
        case StringGrid::SelectionStyle::color:
          p.fillRect(box, highlight);
          break;
        case StringGrid::SelectionStyle::styled: {
          // The style's own selection: a rounded bar with a soft gradient.
          QLinearGradient gradient(box.topLeft(), box.bottomLeft());
          // The top of the gradient is 12 percent lighter than the highlight, fading to the plain
          // highlight at the bottom.
          gradient.setColorAt(0, highlight.lighter(112));
          gradient.setColorAt(1, highlight);
          p.setPen(Qt::NoPen);
          p.setBrush(gradient);
          p.drawRoundedRect(QRectF(box).adjusted(1, 1, -1, -1), 4, 4);
          break;
        }
      }
    }
    p.setPen(ink);
    // Cell text is inset 8 pixels on the left and 4 on the right, vertically centred on a single
    // line.
    p.drawText(box.adjusted(8, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               toQString(model_.cell(col, row)));
  }

  void sync() {
    syncControlBasics(*this, model_);
    update();
  }

  StringGrid& model_;
  PeerLink* link_;
};

}  // namespace

// Each option left at kBtnFace, or one that fails to convert, takes the style's default for that
// state. The defaults are the palette's button face and its Mid colour for the frame.
ButtonPaint buttonPaint(const ColorOptions& options, ButtonState state, const QPalette& palette) {
  const QColor face = palette.color(QPalette::Button);
  // A window colour with a lightness below 128 counts as a dark style. Hot then lightens the face
  // (lighter(125)); on a light style it darkens it slightly (darker(108)).
  const bool darkStyle = palette.color(QPalette::Window).lightness() < 128;
  const QColor hotFace = darkStyle ? face.lighter(125) : face.darker(108);
  const QColor pressedFace = palette.color(QPalette::Highlight);
  const QColor border = palette.color(QPalette::Mid);
  const auto pick = [&](Color color, const QColor& fallback) {
    if (color == colors::kBtnFace) return fallback;
    const QColor resolved = toQColor(color, palette);
    return resolved.isValid() ? resolved : fallback;
  };
  switch (state) {
    case ButtonState::hot:
      return {pick(options.hotColor, hotFace), pick(options.frameHotColor, border)};
    case ButtonState::pressed:
      // The default pressed frame is the highlight colour too, so it merges into a default pressed
      // fill.
      return {pick(options.pressedColor, pressedFace), pick(options.framePressedColor, pressedFace)};
    case ButtonState::normal:
      break;
  }
  return {pick(options.normalColor, face), pick(options.frameNormalColor, border)};
}

// The casts are tried in this order and the first match wins. A control of none of these types
// gets a PanelPeer, which draws its background and caption.
QWidget* createControlPeer(Control& control, QWidget* parent) {
  if (auto* button = dynamic_cast<Button*>(&control)) return new ButtonPeer(*button, parent);
  if (auto* label = dynamic_cast<Label*>(&control)) return new LabelPeer(*label, parent);
  if (auto* box = dynamic_cast<CheckBox*>(&control)) return new CheckPeer<QCheckBox, CheckBox>(*box, parent);
  if (auto* radio = dynamic_cast<RadioButton*>(&control)) {
    return new CheckPeer<QRadioButton, RadioButton>(*radio, parent);
  }
  if (auto* combo = dynamic_cast<ComboBox*>(&control)) return new ComboPeer(*combo, parent);
  if (auto* spin = dynamic_cast<SpinEdit*>(&control)) return new SpinPeer(*spin, parent);
  if (auto* track = dynamic_cast<TrackBar*>(&control)) return new TrackPeer(*track, parent);
  if (auto* memo = dynamic_cast<Memo*>(&control)) return new MemoPeer(*memo, parent);
  if (auto* image = dynamic_cast<Image*>(&control)) return new ImagePeer(*image, parent);
  if (auto* viewer = dynamic_cast<PageViewer*>(&control)) return new PageViewerPeer(*viewer, parent);
  if (auto* page = dynamic_cast<Page*>(&control)) return new PagePeer(*page, parent);
  if (auto* grid = dynamic_cast<StringGrid*>(&control)) return new GridPeer(*grid, parent);
  return new PanelPeer(control, parent);
}

}  // namespace sulip::toolkit::qt

#pragma once
// The Qt peer of a form: a frameless top-level widget (every window of the
// program draws its own caption panel) whose window flags follow the
// form's extended styles — tool window, stays on top, never activated —
// set before the first show, since Qt re-creates a shown window whose
// flags change (all but the focus hint, which a shown window takes in
// place). It shows the form's place, visibility, opacity and
// caption, raises itself for the form's z-order calls, and forwards
// closing, activation and dropped files into the form.

#include <QWidget>

#include <QPoint>

#include <cstddef>
#include <functional>

class QMimeData;

#include "toolkit/Form.h"

namespace sulip::toolkit::qt {

class PeerLink;

class FormPeer : public QWidget {
 public:
  explicit FormPeer(Form& form);

  Form& model() const { return form_; }

  // Hands the local files of a drop to the form (the drop event's work).
  void dropFiles(const QMimeData& data);

  // The window flags a form's extended styles and shadow mean.
  static Qt::WindowFlags windowFlagsFor(const Form& form);

  // Moves the form with the mouse while its left button stays held (the
  // press has started the move); each position goes into the form's model,
  // and `released` runs when the button is let go.
  void moveWhileHeld(std::function<void()> released);

  // Never takes the keyboard from the window being typed into, whatever
  // the form's styles say: the window never asks for the focus, and where
  // the platform hands it the focus all the same (a click without a window
  // manager), `handBack` runs to give it back.
  void keepFocusAway(std::function<void()> handBack);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void sync();
  Qt::WindowFlags wantedFlags() const;

  void endMove();

  Form& form_;
  PeerLink* link_;
  // While a move runs: where the mouse and the form stood when it began.
  bool moving_ = false;
  QPoint moveAnchor_;
  QPoint moveStart_;
  std::function<void()> moveReleased_;
  std::function<void()> handBack_;
};

}  // namespace sulip::toolkit::qt

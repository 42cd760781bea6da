#pragma once
// The Qt peer of a form: a frameless top-level widget (every window of the
// program draws its own caption panel) whose window flags follow the
// form's extended styles — tool window, stays on top, never activated —
// set before the first show, since Qt re-creates a shown window whose
// flags change. It shows the form's place, visibility, opacity and
// caption, raises itself for the form's z-order calls, and forwards
// closing, activation and dropped files into the form.

#include <QWidget>

#include <cstddef>

#include "toolkit/Form.h"

namespace sulip::toolkit::qt {

class PeerLink;

class FormPeer : public QWidget {
 public:
  explicit FormPeer(Form& form);

  Form& model() const { return form_; }

  // The window flags a form's extended styles mean.
  static Qt::WindowFlags windowFlagsFor(std::uint32_t exStyle);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void sync();

  Form& form_;
  PeerLink* link_;
  std::size_t windowPosCallsSeen_ = 0;
};

}  // namespace sulip::toolkit::qt

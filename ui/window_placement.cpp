#include "ui/window_placement.h"

#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

namespace tolvaret::ui {
namespace {

// Centres its window when it is shown, and again whenever the native window is
// exposed or moved while the frame's size is not known yet or has changed since the
// window was last centred: a window manager tells the frame late, and Qt may guess
// it wrongly before. A move with the frame as it was is the user's own. It leaves
// the window alone some seconds after showing it.
class Centring : public QObject {
 public:
  explicit Centring(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Show && !shown_) {
      shown_ = true;
      // The native window exists from now on; the window manager frames it after this.
      window_.windowHandle()->installEventFilter(this);
      QTimer::singleShot(kWatchMilliseconds, this, &QObject::deleteLater);
      Centre();
    } else if ((watched == &window_ && event->type() == QEvent::Move) ||
               (watched == window_.windowHandle() && event->type() == QEvent::Expose)) {
      Centre();
    }
    return false;
  }

 private:
  static constexpr int kWatchMilliseconds = 10000;

  void Centre() {
    // A frame is known once it is a little larger than the window.
    const QSize frame = window_.frameGeometry().size();
    const QSize border = frame - window_.size();
    const bool framed = border.width() >= 0 && border.height() > 0 && border.width() < window_.width() / 4 &&
                        border.height() < window_.height() / 4;
    if (framed && frame == centredFrame_) return;
    const QPoint place = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, framed ? frame : window_.size(),
                                             window_.screen()->availableGeometry()).topLeft();
    // The place of a window is that of its frame.
    if (window_.pos() != place) window_.move(place);
    if (framed) centredFrame_ = frame;
  }

  QWidget& window_;
  bool shown_ = false;
  QSize centredFrame_;  // the frame the window was last centred with
};

}  // namespace

void CentreWhenShown(QWidget& window) { new Centring(window); }

}  // namespace tolvaret::ui

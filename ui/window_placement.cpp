#include "ui/window_placement.h"

#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QWindow>

namespace tolvaret::ui {
namespace {

// Centres its window when it is shown, and again whenever the native window is
// exposed or moved, until the window manager has told the frame's size and the
// framed window stands centred; then it leaves the window to the user.
class Centring : public QObject {
 public:
  explicit Centring(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Show) {
      // The native window exists from now on; the window manager frames it after this.
      window_.windowHandle()->installEventFilter(this);
      Centre();
    } else if ((watched == &window_ && event->type() == QEvent::Move) ||
               (watched == window_.windowHandle() && event->type() == QEvent::Expose)) {
      Centre();
    }
    return false;
  }

 private:
  // A window manager that keeps moving the window back wins after this many tries.
  static constexpr int kTries = 20;

  void Centre() {
    // A frame is known once it is a little larger than the window (Qt may guess it
    // wildly before the window manager has framed the window); until then the
    // window itself is centred.
    QSize frame = window_.frameGeometry().size();
    const QSize border = frame - window_.size();
    const bool framed = border.width() >= 0 && border.height() > 0 && border.width() < window_.width() / 4 &&
                        border.height() < window_.height() / 4;
    if (!framed) frame = window_.size();
    const QPoint place = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frame,
                                             window_.screen()->availableGeometry()).topLeft();
    // The place of a window is that of its frame.
    if (window_.pos() != place && ++tries_ <= kTries) {
      window_.move(place);
    } else if (framed || tries_ > kTries) {
      deleteLater();
    }
  }

  QWidget& window_;
  int tries_ = 0;
};

}  // namespace

void CentreWhenShown(QWidget& window) { new Centring(window); }

}  // namespace tolvaret::ui

#include "ui/window_placement.h"

#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QWindow>

namespace tolvaret::ui {
namespace {

// Centres its window when it is shown, and again at each exposure of its native
// window until the frame's size is known and the window has been centred with it;
// then it leaves the window to the user.
class Centring : public QObject {
 public:
  explicit Centring(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Show) {
      // The native window exists from now on; the window manager frames it after this.
      window_.windowHandle()->installEventFilter(this);
      Centre();
    } else if (watched == window_.windowHandle() && event->type() == QEvent::Expose) {
      Centre();
    }
    return false;
  }

 private:
  void Centre() {
    const QSize frame = window_.frameGeometry().size();
    const QPoint place = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frame,
                                             window_.screen()->availableGeometry()).topLeft();
    // The place of a window is that of its frame.
    if (window_.pos() != place) window_.move(place);
    if (frame != window_.size()) deleteLater();
  }

  QWidget& window_;
};

}  // namespace

void CentreWhenShown(QWidget& window) { new Centring(window); }

}  // namespace tolvaret::ui

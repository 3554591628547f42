#include "ui/window_placement.h"

#include <QEvent>
#include <QScreen>
#include <QStyle>

namespace tolvaret::ui {
namespace {

// Centres its window at every show and move until the frame's size is known and
// the window has been centred with it; then it leaves the window to the user.
class Centring : public QObject {
 public:
  explicit Centring(QWidget& window) : QObject(&window), window_(window) { window.installEventFilter(this); }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Show && event->type() != QEvent::Move) return false;
    const QSize frame = window_.frameGeometry().size();
    const QPoint place = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frame,
                                             window_.screen()->availableGeometry()).topLeft();
    // The place of a window is that of its frame.
    if (window_.pos() != place) window_.move(place);
    if (frame != window_.size()) deleteLater();
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

void CentreWhenShown(QWidget& window) { new Centring(window); }

}  // namespace tolvaret::ui

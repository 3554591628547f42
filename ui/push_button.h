// A push button that Enter presses as Space does while it has the focus, as on
// Windows, without being the window's default button.
#ifndef TOLVARET_UI_PUSH_BUTTON_H_
#define TOLVARET_UI_PUSH_BUTTON_H_

#include <QPushButton>

namespace tolvaret::ui {

class PushButton : public QPushButton {
  Q_OBJECT

 public:
  PushButton(const QString& caption, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tolvaret::ui

#endif  // TOLVARET_UI_PUSH_BUTTON_H_

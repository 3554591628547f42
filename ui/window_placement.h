// Where the main window appears: centred on the screen with its frame, as Windows
// places a window, although the window manager tells the frame's size only after
// the window is shown.
#ifndef TOLVARET_UI_WINDOW_PLACEMENT_H_
#define TOLVARET_UI_WINDOW_PLACEMENT_H_

#include <QWidget>

namespace tolvaret::ui {

// Centres `window` on its screen's working area when it is first shown, frame
// included where the window manager tells its size, and again as soon as it does.
void CentreWhenShown(QWidget& window);

}  // namespace tolvaret::ui

#endif  // TOLVARET_UI_WINDOW_PLACEMENT_H_

// The fonts and colours of the window's design, with the nearest faces this
// system has standing in for the Windows ones.
#ifndef TOLVARET_UI_APPEARANCE_H_
#define TOLVARET_UI_APPEARANCE_H_

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

namespace tolvaret::ui {

// Red 128, green 0, blue 0.
inline const QColor kMaroon{128, 0, 0};

// Red 0, green 128, blue 0.
inline const QColor kGreen{0, 128, 0};

// Font weight of a design font.
enum class Weight { kRegular, kBold };

// "MS Sans Serif", or the nearest sans-serif face, `pixels` high.
QFont SansSerifFont(int pixels, Weight weight = Weight::kRegular);

// "Courier New", or the nearest monospaced face, `pixels` high.
QFont MonospacedFont(int pixels, Weight weight = Weight::kRegular);

// Gives `widget` the font `font` in colour `colour`, drawn in palette role `role`
// (the text of text boxes, the caption of buttons).
void SetFont(QWidget& widget, const QFont& font, QPalette::ColorRole role, const QColor& colour);

}  // namespace tolvaret::ui

#endif  // TOLVARET_UI_APPEARANCE_H_

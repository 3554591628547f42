// The fonts, colours, measures and drawing of the window's design, with the nearest
// faces this system has standing in for the Windows ones.
#ifndef TOLVARET_UI_APPEARANCE_H_
#define TOLVARET_UI_APPEARANCE_H_

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QRect>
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

// The design's measures, made at 96 pixels per inch, on this system's screen: font
// heights scale with the pixels per inch, places and sizes with the height the
// window font's text takes there against its height at 96 pixels per inch.
class DesignScale {
 public:
  // The scale of the primary screen.
  DesignScale();

  // A place or size of the design.
  int Pixels(int design) const;
  QRect Place(const QRect& design) const;

  // A font height of the design.
  int FontPixels(int design) const;

 private:
  double fontRatio_;
  double sizeRatio_;
};

// The window font: "MS Sans Serif", 11 pixels at 96 pixels per inch.
inline constexpr int kWindowFontPixels = 11;

// Draws a ring one pixel wide just inside `place`: its top and left in `topLeft`,
// its bottom and right in `bottomRight`. Filled rather than stroked, so that it
// stays whole at every scale.
void DrawEdge(QPainter& painter, const QRect& place, const QColor& topLeft, const QColor& bottomRight);

// The sunken edge of a Windows text box, two pixels wide, just inside `place`.
void DrawSunkenEdge(QPainter& painter, const QRect& place, const QPalette& colours);

// The etched frame of a Windows group box, two pixels wide, just inside `place`.
void DrawEtchedFrame(QPainter& painter, const QRect& place, const QPalette& colours);

// Draws the controls as Windows does where Qt's own style differs: a menu item's
// check mark only while it is on.
class WindowsLook : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
};

}  // namespace tolvaret::ui

#endif  // TOLVARET_UI_APPEARANCE_H_

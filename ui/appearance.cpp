/*
 * Turns the measures of a design drawn at 96 dots per inch into fonts, places and edges on the
 * present screen. DesignScale keeps two ratios: fonts grow with the screen's dots per inch, while
 * places and sizes grow with the height the window font really gets, so that controls keep pace
 * with their text. Edges are drawn from one-pixel rings in palette colours, and WindowsLook
 * changes how unchecked menu items are painted. The application object must exist before a
 * DesignScale is made, since the screen and font metrics are asked for there.
 */
#include "ui/appearance.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QStyleOptionMenuItem>
#include <cmath>

namespace tolvaret::ui {
namespace {

// The first of `families` this system has, else its default face of the `nearest` kind.
QFont DesignFont(const QStringList& families, QFont::StyleHint nearest, int pixels, Weight weight) {
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(nearest);
  font.setPixelSize(pixels);
  font.setBold(weight == Weight::kBold);
  return font;
}

constexpr double kDesignPixelsPerInch = 96.0;

// Halves go away from zero: 2.5 becomes 3, where a plain cast would cut it to 2.
int Rounded(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

QFont SansSerifFont(int pixels, Weight weight) {
  // Liberation Sans has Arial's metrics, close to the Windows face's.
  return DesignFont({"MS Sans Serif", "Liberation Sans"}, QFont::SansSerif, pixels, weight);
}

QFont MonospacedFont(int pixels, Weight weight) {
  return DesignFont({"Courier New", "Liberation Mono"}, QFont::Monospace, pixels, weight);
}

void SetFont(QWidget& widget, const QFont& font, QPalette::ColorRole role, const QColor& colour) {
  widget.setFont(font);
  // Starts from the widget's present palette, so its other roles keep their colours.
  QPalette palette = widget.palette();
  // A disabled control keeps the style's greyed text.
  palette.setColor(QPalette::Active, role, colour);
  // Without this the colour would change whenever the window loses the focus.
  palette.setColor(QPalette::Inactive, role, colour);
  widget.setPalette(palette);
}

DesignScale::DesignScale() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // At 120 dots per inch this is 1.25; with no screen it is 1.
  fontRatio_ = (screen != nullptr ? screen->logicalDotsPerInch() : kDesignPixelsPerInch) / kDesignPixelsPerInch;
  const int designHeight = QFontMetrics(SansSerifFont(kWindowFontPixels)).height();
  // FontPixels reads fontRatio_, so that must be set before this line.
  const int height = QFontMetrics(SansSerifFont(FontPixels(kWindowFontPixels))).height();
  // The cast keeps the fraction: heights of 19 and 15 give about 1.27, where whole numbers would
  // give 1. Pixels(100) is then 127.
  sizeRatio_ = static_cast<double>(height) / designHeight;
}

int DesignScale::Pixels(int design) const { return Rounded(design * sizeRatio_); }

// Each number is rounded on its own, so places that touch in the design can come out a pixel
// apart.
QRect DesignScale::Place(const QRect& design) const {
  return {Pixels(design.x()), Pixels(design.y()), Pixels(design.width()), Pixels(design.height())};
}

int DesignScale::FontPixels(int design) const { return Rounded(design * fontRatio_); }

// The top and left lines stop one pixel short, which leaves the top right and bottom left corners
// to the second colour. In a place 10 wide, the top line covers columns 0 to 8 and the right line
// column 9.
void DrawEdge(QPainter& painter, const QRect& place, const QColor& topLeft, const QColor& bottomRight) {
  const int x = place.x();
  const int y = place.y();
  const int w = place.width();
  const int h = place.height();
  painter.fillRect(x, y, w - 1, 1, topLeft);
  painter.fillRect(x, y, 1, h - 1, topLeft);
  painter.fillRect(x, y + h - 1, w, 1, bottomRight);
  painter.fillRect(x + w - 1, y, 1, h, bottomRight);
}

// Windows draws these edges alike whether the control is enabled or not.
void DrawSunkenEdge(QPainter& painter, const QRect& place, const QPalette& colours) {
  auto colour = [&](QPalette::ColorRole role) { return colours.color(QPalette::Active, role); };
  DrawEdge(painter, place, colour(QPalette::Dark), colour(QPalette::Light));
  DrawEdge(painter, place.adjusted(1, 1, -1, -1), colour(QPalette::Shadow), colour(QPalette::Midlight));
}

void DrawEtchedFrame(QPainter& painter, const QRect& place, const QPalette& colours) {
  const QColor dark = colours.color(QPalette::Active, QPalette::Dark);
  const QColor light = colours.color(QPalette::Active, QPalette::Light);
  DrawEdge(painter, place, dark, light);
  // The same two colours, swapped one pixel further in, make the frame look like a groove.
  DrawEdge(painter, place.adjusted(1, 1, -1, -1), light, dark);
}

void WindowsLook::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
  // Null when the option is of another kind, so it is tested before use.
  const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (element == CE_MenuItem && item != nullptr && item->checkType != QStyleOptionMenuItem::NotCheckable &&
      !item->checked) {
    // The caller's option is const, so a copy is changed, and only for the painting: the item
    // itself stays checkable.
    QStyleOptionMenuItem unmarked = *item;
    unmarked.checkType = QStyleOptionMenuItem::NotCheckable;
    QProxyStyle::drawControl(element, &unmarked, painter, widget);
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

}  // namespace tolvaret::ui

#include "ui/appearance.h"

#include <QStringList>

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
  QPalette palette = widget.palette();
  // A disabled control keeps the style's greyed text.
  palette.setColor(QPalette::Active, role, colour);
  palette.setColor(QPalette::Inactive, role, colour);
  widget.setPalette(palette);
}

}  // namespace tolvaret::ui

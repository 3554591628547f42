// What assistive technology learns of the window beyond what Qt's widgets tell it:
// a checkable menu item that says it is one, a line that is a separator, and short
// spoken announcements of what has just happened.
#ifndef TOLVARET_UI_ACCESSIBILITY_H_
#define TOLVARET_UI_ACCESSIBILITY_H_

#include <QFrame>
#include <QObject>
#include <QString>
#include <cstddef>
#include <string_view>

#include "ui/text_box.h"

namespace tolvaret::ui {

// Makes Qt describe every checkable item of a menu as a check box with its mark, and
// every EtchedLine as a separator. Safe to call more than once.
void InstallAccessibleInterfaces();

// A thin etched line across the window, which a screen reader takes for a separator
// rather than for an empty frame.
class EtchedLine : public QFrame {
  Q_OBJECT

 public:
  explicit EtchedLine(QWidget* parent);
};

// Has a screen reader say `text` once it has finished what it is saying, as coming
// from `source`. Does nothing while no assistive technology is listening.
void AnnouncePolitely(QObject* source, const QString& text);

// The words of a text: its runs of characters other than spaces, tabs and line ends.
std::size_t WordCount(std::string_view text);

// Announces that `translation` (the translation box) holds a new translation, and
// how many words it has.
void AnnounceTranslation(TextBox& translation);

}  // namespace tolvaret::ui

#endif  // TOLVARET_UI_ACCESSIBILITY_H_

#include "ui/text_box.h"

#include <QTextDocument>

#include "ui/windows1252_text.h"

namespace tolvaret::ui {

std::string TextOf(const QPlainTextEdit& box) {
  // The raw text keeps every character as typed (toPlainText would turn a
  // no-break space into a space); lines end in paragraph separators, and
  // Shift+Enter puts a line separator.
  QString text = box.document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
  return Windows1252FromQString(text);
}

void SetText(QPlainTextEdit& box, std::string_view text) {
  box.setPlainText(QStringFromWindows1252(text));
}

}  // namespace tolvaret::ui

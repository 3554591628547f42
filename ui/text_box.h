// The window's multi-line text box, and its text as the engine reads and writes it:
// one Windows-1252 string whose lines are joined by CR LF.
#ifndef TOLVARET_UI_TEXT_BOX_H_
#define TOLVARET_UI_TEXT_BOX_H_

#include <QMimeData>
#include <QPlainTextEdit>
#include <QString>
#include <string>
#include <string_view>

namespace tolvaret::ui {

// A wrapping multi-line text box that stays quick and small with a text of many
// megabytes. Qt lays out a whole block again at every edit and caret blink, and
// spends a block and an undo step on every line, so the text is held in blocks of
// up to 64 wrapped lines: short lines share a block, parted by line separators, and
// a long line goes on in further blocks marked as continuing it. The text reads,
// copies, moves and erases as if every line were a block of its own. Its frame is
// the sunken edge of a Windows text box.
class TextBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  TextBox(const QString& text, QWidget* parent);

  // The whole text, lines joined by `lineBreak`.
  QString Text(QStringView lineBreak) const;

  // Replaces the whole text; CR LF, CR and LF each start a new line.
  void SetText(QStringView text);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  QMimeData* createMimeDataFromSelection() const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // Inserts `text` at `cursor`, in place of its selection.
  void Insert(QTextCursor& cursor, QStringView text) const;

  // How many characters a wrapped line holds, or 0 before the box has a width.
  int CharactersPerLine() const;
};

// The whole text of `box`, lines joined by CR LF.
std::string TextOf(const TextBox& box);

// Replaces the whole text of `box`; CR LF, CR and LF each start a new line.
void SetText(TextBox& box, std::string_view text);

}  // namespace tolvaret::ui

#endif  // TOLVARET_UI_TEXT_BOX_H_

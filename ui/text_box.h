// The window's multi-line text box, and its text as the engine reads and writes it:
// one Windows-1252 string whose lines are joined by CR LF.
#ifndef TOLVARET_UI_TEXT_BOX_H_
#define TOLVARET_UI_TEXT_BOX_H_

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPoint>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "ui/line_wrap.h"

namespace tolvaret::ui {

// A wrapping multi-line text box that stays quick and small with a text of many
// megabytes. It holds its text in blocks of a few thousand characters (see
// text_blocks.h) and keeps them so through every edit; what reads the text as
// lines, and the keys and clicks that move by words and lines, see the lines
// alone. Its frame is the sunken edge of a Windows text box.
class TextBox : public QPlainTextEdit {
  Q_OBJECT
  Q_PROPERTY(QString plainText READ toPlainText WRITE setPlainText NOTIFY textChanged USER true)
  Q_PROPERTY(int blockCount READ blockCount)

 public:
  TextBox(const QString& text, QWidget* parent);

  // The whole text, lines joined by `lineBreak`.
  QString Text(QStringView lineBreak) const;

  // Replaces the whole text; CR LF, CR and LF each start a new line.
  void SetText(QStringView text);
  void SetText(std::string_view windows1252);

  // The whole text as Qt's own box gives it: lines joined by LF, no-break spaces as spaces.
  QString toPlainText() const;

  // Replaces the whole text, as SetText does.
  void setPlainText(const QString& text);

  // The number of lines, which Qt's own box holds a block each.
  int blockCount() const;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  QMimeData* createMimeDataFromSelection() const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // What decides where the box's lines wrap.
  struct WrapSettings {
    QFont font;
    QTextOption::WrapMode mode;
    QTextOption::Flags flags;
    qreal width;
    bool operator==(const WrapSettings& other) const = default;
  };

  // The settings now, or nothing before the box has a width.
  std::optional<WrapSettings> CurrentWrapSettings() const;

  // How the box's lines wrap now, or nothing before it has a width.
  const LineWrap* Wrap();

  // Replaces the whole text with `text` (Unicode or Windows-1252).
  template <typename Source>
  void Replace(Source text);

  // Mends the blocks after a change that the box did not make itself.
  void RepairChange();

  // Holds the text in blocks anew for a new width or font, keeping the caret and
  // the selection; the undo steps, made for the old blocks, are let go.
  void Rewrap();

  // Where a move by a word or to a line's end, from `position`, goes.
  int NextWord(int position) const;
  int PreviousWord(int position) const;
  int LineStart(int position) const;
  int LineEnd(int position) const;

  // What a key does to the text, for joining the undo steps of keys.
  enum class Edit { kNone, kTyping, kErasingBack, kErasing };
  static Edit EditOf(const QKeyEvent& event);

  // Moves the caret, selects or deletes as `event` asks by words or to a line's
  // end, as in one block a line; false for any other key.
  bool MoveByLines(QKeyEvent* event);

  // Takes the caret off the end of a block that a separator standing for nothing
  // follows, where the text has no place of its own; `back` after a move backwards.
  void LeaveNothingSeparator(bool back);

  std::optional<LineWrap> wrap_;
  std::optional<WrapSettings> wrapSettings_;  // what wrap_ was made for
  bool changing_ = false;                     // the box is changing its text itself
  bool edited_ = false;                       // an edit, not an undo or a redo, added an undo step
  Edit lastEdit_ = Edit::kNone;  // what the last key did, where it left the caret, and the steps after it
  int lastEditEnd_ = -1;
  int lastEditSteps_ = -1;
  int changeFrom_ = -1;  // the part that other changes put new text in, -1 for none
  int changeTo_ = -1;
  QElapsedTimer doubleClick_;  // since the last double click
  QPoint doubleClickPlace_;
};

// The whole text of `box`, lines joined by CR LF.
std::string TextOf(const TextBox& box);

// Replaces the whole text of `box`; CR LF, CR and LF each start a new line.
void SetText(TextBox& box, std::string_view text);

}  // namespace tolvaret::ui

#endif  // TOLVARET_UI_TEXT_BOX_H_

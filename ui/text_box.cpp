#include "ui/text_box.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "ui/appearance.h"
#include "ui/windows1252_text.h"

namespace tolvaret::ui {
namespace {

// Marks a block that continues the line of the block before it.
constexpr int kContinuesLine = QTextFormat::UserProperty;

// Wrapped lines a block holds before the line goes on in a block of its own: few
// enough that laying out one block again takes no time.
constexpr int kLinesPerBlock = 64;

bool ContinuesLine(const QTextBlock& block) {
  return block.isValid() && block.blockFormat().boolProperty(kContinuesLine);
}

QTextBlockFormat ContinuationFormat() {
  QTextBlockFormat format;
  format.setProperty(kContinuesLine, true);
  return format;
}

// Calls `run` with each run of text from position `start` to `end` in order, and
// `lineBreak` between two lines.
template <typename Run, typename LineBreak>
void ForEachRun(const QTextDocument& document, int start, int end, Run run, LineBreak lineBreak) {
  for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() <= end;
       block = block.next()) {
    if (block.position() > start && !ContinuesLine(block)) lineBreak();
    const int from = std::max(start, block.position()) - block.position();
    const int to = std::min(end, block.position() + block.length() - 1) - block.position();
    const QString text = block.text();
    // Lines that share a block are parted by line separators.
    const QStringView part = QStringView(text).sliced(from, to - from);
    bool first = true;
    for (const QStringView line : part.tokenize(QChar(QChar::LineSeparator))) {
      if (!std::exchange(first, false)) lineBreak();
      run(line);
    }
  }
}

// The text from position `start` to `end`, lines joined by `lineBreak`.
QString TextBetween(const QTextDocument& document, int start, int end, QStringView lineBreak) {
  QString text;
  ForEachRun(document, start, end, [&](QStringView run) { text += run; }, [&] { text += lineBreak; });
  return text;
}

// Calls `lineStart` with the place of every line after the first that `line` wraps
// into, `charactersPerLine` wide, where Qt's wrapping breaks it.
template <typename LineStart>
void ForEachWrap(QStringView line, int charactersPerLine, LineStart lineStart) {
  if (line.size() <= charactersPerLine) return;
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, line);
  qsizetype start = 0;
  qsizetype lastFit = 0;  // the last break on the current line, 0 for none yet
  auto wrapAt = [&](qsizetype at) {
    lineStart(at);
    start = at;
  };
  for (qsizetype at = breaks.toNextBoundary(); at > 0; at = breaks.toNextBoundary()) {
    // Spaces at the end of a wrapped line take no room.
    qsizetype visible = at;
    while (visible > start && line[visible - 1].isSpace()) --visible;
    while (visible - start > charactersPerLine) {
      if (lastFit > start) {
        wrapAt(lastFit);
      } else {
        // A word longer than the line, cut between two characters.
        const qsizetype cut = start + charactersPerLine;
        wrapAt(line[cut - 1].isHighSurrogate() && cut - 1 > start ? cut - 1 : cut);
      }
    }
    lastFit = at;
  }
}

}  // namespace

TextBox::TextBox(const QString& text, QWidget* parent) : QPlainTextEdit(text, parent) {
  // The shape keeps the edge's two pixels free; the edge itself is drawn below.
  setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
}

bool TextBox::event(QEvent* event) {
  // The box's own paint event draws only its frame (the text is the viewport's).
  if (event->type() != QEvent::Paint) return QPlainTextEdit::event(event);
  QPainter painter(this);
  DrawSunkenEdge(painter, rect(), palette());
  return true;
}

QString TextBox::Text(QStringView lineBreak) const {
  return TextBetween(*document(), 0, document()->characterCount() - 1, lineBreak);
}

void TextBox::SetText(QStringView text) {
  setPlainText(QString());
  QTextCursor cursor(document());
  document()->setUndoRedoEnabled(false);
  Insert(cursor, text);
  document()->setUndoRedoEnabled(true);
  moveCursor(QTextCursor::Start);
}

void TextBox::Insert(QTextCursor& cursor, QStringView text) const {
  // Before the box has a width, blocks of about 4 KB.
  const int charactersPerLine = CharactersPerLine() > 0 ? CharactersPerLine() : 64;
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  QString block;  // the text that goes into the current block
  int wrappedLines = 0;
  // A new block takes the format of the block it is split from, so each says what it is.
  auto startBlock = [&](const QTextBlockFormat& format) {
    cursor.insertText(block);
    cursor.insertBlock(format);
    block.clear();
    wrappedLines = 0;
  };
  for (qsizetype start = 0;;) {
    qsizetype end = start;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
    const QStringView line = text.sliced(start, end - start);
    qsizetype piece = 0;
    ++wrappedLines;
    ForEachWrap(line, charactersPerLine, [&](qsizetype wrap) {
      if (++wrappedLines <= kLinesPerBlock) return;
      block += line.sliced(piece, wrap - piece);
      piece = wrap;
      startBlock(ContinuationFormat());
      wrappedLines = 1;
    });
    block += line.sliced(piece);
    if (end == text.size()) break;
    // Short lines share a block, parted by line separators.
    if (wrappedLines < kLinesPerBlock) {
      block += QChar(QChar::LineSeparator);
    } else {
      startBlock(QTextBlockFormat());
    }
    start = end + (text.sliced(end).startsWith(u"\r\n") ? 2 : 1);
  }
  cursor.insertText(block);
  cursor.endEditBlock();
}

int TextBox::CharactersPerLine() const {
  const qreal width = viewport()->width() - 2 * document()->documentMargin();
  if (width <= 0) return 0;
  // Qt's own arithmetic: as many characters as its wrapping puts on one line.
  constexpr int kProbe = 1000;
  QTextLayout probe(QString(kProbe, 'x'), document()->defaultFont());
  probe.setTextOption(document()->defaultTextOption());
  probe.beginLayout();
  QTextLine line = probe.createLine();
  line.setLineWidth(width);
  probe.endLayout();
  return line.textLength() < kProbe ? line.textLength() : 0;
}

void TextBox::keyPressEvent(QKeyEvent* event) {
  QTextCursor cursor = textCursor();
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                     modifiers == Qt::NoModifier;
  const bool backspace = event->key() == Qt::Key_Backspace && (modifiers & ~Qt::ShiftModifier) == 0;
  if (enter) {
    // A new line of its own, even where Enter splits a block that continues a line.
    cursor.insertBlock(QTextBlockFormat());
  } else if (backspace && !cursor.hasSelection() && cursor.atBlockStart() &&
             ContinuesLine(cursor.block())) {
    cursor.movePosition(QTextCursor::PreviousCharacter);
    cursor.deletePreviousChar();
  } else if (event == QKeySequence::Delete && !cursor.hasSelection() && cursor.atBlockEnd() &&
             ContinuesLine(cursor.block().next())) {
    cursor.movePosition(QTextCursor::NextCharacter);
    cursor.deleteChar();
  } else {
    QPlainTextEdit::keyPressEvent(event);
    // The end of a block and the start of the one that continues its line are one
    // place in the text: a step by a character goes on past it.
    cursor = textCursor();
    if (!cursor.atBlockEnd() || !ContinuesLine(cursor.block().next())) return;
    if (event == QKeySequence::MoveToNextChar) {
      cursor.movePosition(QTextCursor::NextCharacter);
    } else if (event == QKeySequence::SelectNextChar) {
      cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    } else if (event == QKeySequence::MoveToPreviousChar) {
      cursor.movePosition(QTextCursor::PreviousCharacter);
    } else if (event == QKeySequence::SelectPreviousChar) {
      cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    } else {
      return;
    }
  }
  setTextCursor(cursor);
  ensureCursorVisible();
}

QMimeData* TextBox::createMimeDataFromSelection() const {
  const QTextCursor cursor = textCursor();
  auto* data = new QMimeData;
  data->setText(TextBetween(*document(), cursor.selectionStart(), cursor.selectionEnd(), u"\n"));
  return data;
}

void TextBox::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText()) return;
  QTextCursor cursor = textCursor();
  Insert(cursor, source->text());
  setTextCursor(cursor);
  ensureCursorVisible();
}

std::string TextOf(const TextBox& box) {
  std::string bytes;
  const QTextDocument& document = *box.document();
  ForEachRun(document, 0, document.characterCount() - 1,
             [&](QStringView run) { AppendWindows1252(run, bytes); }, [&] { bytes += "\r\n"; });
  return bytes;
}

void SetText(TextBox& box, std::string_view text) { box.SetText(QStringFromWindows1252(text)); }

}  // namespace tolvaret::ui

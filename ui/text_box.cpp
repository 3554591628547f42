#include "ui/text_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <utility>

#include "ui/appearance.h"
#include "ui/text_blocks.h"
#include "ui/windows1252_text.h"

namespace tolvaret::ui {
namespace {

// How far a move by a word first looks either way; further when a word or a run of
// spaces is longer.
constexpr int kWordReach = 256;

// The keys that move by words or to a line's ends, and what each does there.
enum class Step { kNextWord, kPreviousWord, kLineStart, kLineEnd };
enum class Action { kMove, kSelect, kDelete };
struct LineKey {
  QKeySequence::StandardKey key;
  Step step;
  Action action;
};
constexpr LineKey kLineKeys[] = {
    {QKeySequence::MoveToNextWord, Step::kNextWord, Action::kMove},
    {QKeySequence::MoveToPreviousWord, Step::kPreviousWord, Action::kMove},
    {QKeySequence::SelectNextWord, Step::kNextWord, Action::kSelect},
    {QKeySequence::SelectPreviousWord, Step::kPreviousWord, Action::kSelect},
    {QKeySequence::DeleteEndOfWord, Step::kNextWord, Action::kDelete},
    {QKeySequence::DeleteStartOfWord, Step::kPreviousWord, Action::kDelete},
    {QKeySequence::MoveToStartOfBlock, Step::kLineStart, Action::kMove},
    {QKeySequence::MoveToEndOfBlock, Step::kLineEnd, Action::kMove},
    {QKeySequence::SelectStartOfBlock, Step::kLineStart, Action::kSelect},
    {QKeySequence::SelectEndOfBlock, Step::kLineEnd, Action::kSelect},
    {QKeySequence::DeleteEndOfLine, Step::kLineEnd, Action::kDelete},
};

// Whether `position` ends a block that a separator standing for nothing follows:
// the same place of the text as the next block's start.
bool EndsBeforeNothing(const QTextDocument& document, int position) {
  const QTextBlock block = document.findBlock(position);
  return position == block.position() + block.length() - 1 &&
         SeparatorBefore(block.next()) == Separator::kNothing;
}

// Whether erasing from `position`, backwards or forwards, takes a line break.
bool ErasesLineBreak(const QTextDocument& document, int position, bool back) {
  const int at = back ? position - 1 : position;
  if (at < 0 || at >= document.characterCount() - 1) return false;
  const QChar erased = document.characterAt(at);
  if (erased == QChar::LineSeparator) return true;
  return erased == QChar::ParagraphSeparator && SeparatorBefore(document.findBlock(at + 1)) == Separator::kLineBreak;
}

// Backspace, which Qt's own box takes with Shift too.
bool IsBackspace(const QKeyEvent& event) {
  return event.key() == Qt::Key_Backspace && (event.modifiers() & ~Qt::ShiftModifier) == 0;
}

// A text of megabytes lives in buffers of megabytes that grow and are freed whole.
// Once such a buffer is freed, glibc serves the next from its heap, where the
// growing leaves holes the process keeps; a buffer of its own mapping grows in
// place and gives its memory back when it is freed.
void MapBigBuffersOnTheirOwn() {
#ifdef __GLIBC__
  static const bool mapped = mallopt(M_MMAP_THRESHOLD, 4 << 20) == 1;
  Q_UNUSED(mapped);
#endif
}

}  // namespace

TextBox::TextBox(const QString& text, QWidget* parent) : QPlainTextEdit(text, parent) {
  MapBigBuffersOnTheirOwn();
  // The shape keeps the edge's two pixels free; the edge itself is drawn below.
  setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  // An edit that the box did not make itself, typing among them, is mended once it
  // is whole. An undo or a redo gives back a text that was mended.
  connect(document(), &QTextDocument::undoCommandAdded, this, [this] { edited_ = true; });
  connect(document(), &QTextDocument::contentsChange, this, [this](int from, int, int added) {
    if (changing_ || !document()->isUndoRedoEnabled()) return;
    changeFrom_ = changeFrom_ < 0 ? from : std::min(changeFrom_, from);
    changeTo_ = std::max(changeTo_, from + added);
  });
  connect(document(), &QTextDocument::contentsChanged, this, &TextBox::RepairChange);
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

void TextBox::SetText(QStringView text) { Replace(text); }

void TextBox::SetText(std::string_view windows1252) { Replace(windows1252); }

QString TextBox::toPlainText() const { return Text(u"\n").replace(QChar::Nbsp, u' '); }

void TextBox::setPlainText(const QString& text) { SetText(QStringView(text)); }

int TextBox::blockCount() const { return LineCount(*document()); }

template <typename Source>
void TextBox::Replace(Source text) {
  changing_ = true;
  // Emptied first, so that the old text and the new are not held at once.
  QPlainTextEdit::setPlainText(QString());
  document()->setUndoRedoEnabled(false);
  QTextCursor cursor(document());
  InsertText(cursor, text, [this] { return Wrap(); });
  document()->setUndoRedoEnabled(true);
  changing_ = false;
  moveCursor(QTextCursor::Start);
}

std::optional<TextBox::WrapSettings> TextBox::CurrentWrapSettings() const {
  // The width Qt's plain text layout gives a block's rows: the box lays its text
  // out as wide as its viewport.
  if (viewport()->width() <= 0) return std::nullopt;
  const QTextOption option = document()->defaultTextOption();
  const QFont font = document()->defaultFont();
  qreal width = viewport()->width() - 2 * document()->documentMargin();
  if (option.flags() & QTextOption::AddSpaceForLineAndParagraphSeparators) {
    width -= QFontMetrics(font).horizontalAdvance(QChar(0x21B5));
  }
  return WrapSettings{font, option.wrapMode(), option.flags(), width};
}

const LineWrap* TextBox::Wrap() {
  const std::optional<WrapSettings> settings = CurrentWrapSettings();
  if (!settings) return nullptr;
  if (settings != wrapSettings_) {
    wrap_.emplace(settings->font, document()->defaultTextOption(), settings->width);
    wrapSettings_ = settings;
  }
  return &*wrap_;
}

void TextBox::RepairChange() {
  if (changing_ || changeFrom_ < 0) return;
  if (!std::exchange(edited_, false)) {
    changeFrom_ = changeTo_ = -1;
    return;
  }
  const int from = std::exchange(changeFrom_, -1);
  const int to = std::min(std::exchange(changeTo_, -1), document()->characterCount() - 1);
  changing_ = true;
  RepairBlocks(*document(), from, to, [this] { return Wrap(); });
  changing_ = false;
}

void TextBox::Rewrap() {
  if (changing_) return;
  const std::optional<WrapSettings> settings = CurrentWrapSettings();
  if (!settings || settings == wrapSettings_) return;
  // Only a text with a line longer than a block depends on where lines wrap.
  bool wraps = false;
  for (QTextBlock block = document()->begin(); !wraps && block.isValid(); block = block.next()) {
    wraps = ContinuesLine(block) || block.length() - 1 > kBlockCharacters;
  }
  if (!wraps) return;
  const QTextCursor caret = textCursor();
  const int scrolled = verticalScrollBar()->value();
  SetText(QStringView(Text(u"\n")));
  QTextCursor restored(document());
  restored.setPosition(caret.anchor());
  restored.setPosition(caret.position(), QTextCursor::KeepAnchor);
  setTextCursor(restored);
  verticalScrollBar()->setValue(scrolled);
}

void TextBox::showEvent(QShowEvent* event) {
  QPlainTextEdit::showEvent(event);
  // Finding how lines wrap is made ready while the window waits, not when the
  // first long line comes.
  QTimer::singleShot(0, this, [this] { Wrap(); });
}

void TextBox::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  Rewrap();
}

void TextBox::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) Rewrap();
}

int TextBox::NextWord(int position) const {
  for (int reach = kWordReach;; reach *= 2) {
    const LinePart part = LineAround(*document(), position, reach);
    const auto offset = static_cast<int>(position - part.start);
    // From a line's end to the next line's start, as from a block to the next.
    if (offset == part.text.size() && part.lineEnd) {
      return std::min(position + 1, document()->characterCount() - 1);
    }
    const int next = QTextLayout(part.text).nextCursorPosition(offset, QTextLayout::SkipWords);
    if (next < part.text.size() || part.lineEnd) return part.start + next;
  }
}

int TextBox::PreviousWord(int position) const {
  for (int reach = kWordReach;; reach *= 2) {
    const LinePart part = LineAround(*document(), position, reach);
    const auto offset = static_cast<int>(position - part.start);
    if (offset == 0 && part.lineStart) return std::max(position - 1, 0);
    const int previous = QTextLayout(part.text).previousCursorPosition(offset, QTextLayout::SkipWords);
    if (previous > 0 || part.lineStart) return part.start + previous;
  }
}

int TextBox::LineStart(int position) const {
  for (int reach = kWordReach;; reach *= 2) {
    const LinePart part = LineAround(*document(), position, reach);
    if (part.lineStart) return part.start;
  }
}

int TextBox::LineEnd(int position) const {
  for (int reach = kWordReach;; reach *= 2) {
    const LinePart part = LineAround(*document(), position, reach);
    if (part.lineEnd) return part.start + static_cast<int>(part.text.size());
  }
}

bool TextBox::MoveByLines(QKeyEvent* event) {
  const auto key = std::find_if(std::begin(kLineKeys), std::end(kLineKeys),
                                [&](const LineKey& lineKey) { return event == lineKey.key; });
  if (key == std::end(kLineKeys) || (key->action == Action::kDelete && isReadOnly())) return false;
  QTextCursor cursor = textCursor();
  // As in Qt's own box, deleting a word takes a selection instead, and deleting to
  // a line's end takes the selection on to it.
  if (key->action != Action::kDelete || !cursor.hasSelection() || key->step == Step::kLineEnd) {
    const int position = cursor.position();
    const int to = key->step == Step::kNextWord       ? NextWord(position)
                   : key->step == Step::kPreviousWord ? PreviousWord(position)
                   : key->step == Step::kLineStart    ? LineStart(position)
                                                      : LineEnd(position);
    cursor.setPosition(to, key->action == Action::kMove ? QTextCursor::MoveAnchor : QTextCursor::KeepAnchor);
  }
  const bool back = cursor.position() < textCursor().position();
  if (key->action == Action::kDelete) cursor.removeSelectedText();
  setTextCursor(cursor);
  LeaveNothingSeparator(back);
  ensureCursorVisible();
  return true;
}

void TextBox::LeaveNothingSeparator(bool back) {
  QTextCursor cursor = textCursor();
  const int position = cursor.position();
  if (!EndsBeforeNothing(*document(), position)) return;
  // The same place is the next block's start; a step back goes on to the character before.
  cursor.setPosition(back ? position - 1 : position + 1,
                     cursor.hasSelection() ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
  setTextCursor(cursor);
}

TextBox::Edit TextBox::EditOf(const QKeyEvent& event) {
  if (IsBackspace(event)) return Edit::kErasingBack;
  if (event.matches(QKeySequence::Delete)) return Edit::kErasing;
  // What Qt's own box takes as typing: text that can be shown, not with Ctrl alone.
  const QString text = event.text();
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  if (text.isEmpty() || modifiers == Qt::ControlModifier) return Edit::kNone;
  const QChar first = text.front();
  const bool shown = first.isPrint() || first.category() == QChar::Other_Format ||
                     first.category() == QChar::Other_PrivateUse ||
                     (first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
  return shown ? Edit::kTyping : Edit::kNone;
}

void TextBox::keyPressEvent(QKeyEvent* event) {
  const Edit edit = EditOf(*event);
  if (edit == Edit::kNone || isReadOnly() || overwriteMode()) {
    if (!MoveByLines(event)) {
      QPlainTextEdit::keyPressEvent(event);
      LeaveNothingSeparator(event == QKeySequence::MoveToPreviousChar ||
                            event == QKeySequence::SelectPreviousChar);
    }
    return;
  }
  // Qt's own box records what these keys do outside any edit block, where the
  // mending of the blocks could not join it: the box does the edit itself, in an
  // edit block that the mending joins. Typing or erasing on from where the last key
  // left off joins the last one, as Qt's own box joins such keys into one undo step.
  // The step starts at the caret, where undoing it puts the caret back.
  QTextCursor cursor = textCursor();
  // Erasing a line break is a step of its own, and ends the run.
  const bool lineBreak = !cursor.hasSelection() && edit != Edit::kTyping &&
                         ErasesLineBreak(*document(), cursor.position(), edit == Edit::kErasingBack);
  if (edit == lastEdit_ && !lineBreak && !cursor.hasSelection() && cursor.position() == lastEditEnd_ &&
      document()->availableUndoSteps() == lastEditSteps_) {
    cursor.joinPreviousEditBlock();
  } else {
    cursor.beginEditBlock();
  }
  if (edit == Edit::kTyping) {
    cursor.insertText(event->text(), QTextCharFormat());
  } else if (edit == Edit::kErasing) {
    cursor.deleteChar();
  } else if (!cursor.hasSelection() && cursor.atBlockStart() &&
             SeparatorBefore(cursor.block()) == Separator::kNothing) {
    // The character before is that of the block before, the separator being none.
    cursor.setPosition(cursor.position() - 1);
    cursor.deletePreviousChar();
    cursor.setPosition(cursor.position() + 1);
  } else {
    cursor.deletePreviousChar();
  }
  cursor.endEditBlock();
  setTextCursor(cursor);
  ensureCursorVisible();
  lastEdit_ = lineBreak ? Edit::kNone : edit;
  lastEditEnd_ = textCursor().position();
  lastEditSteps_ = document()->availableUndoSteps();
}

void TextBox::mouseMoveEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseMoveEvent(event);
  LeaveNothingSeparator(false);
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseDoubleClickEvent(event);
  doubleClick_.start();
  doubleClickPlace_ = event->position().toPoint();
}

void TextBox::mousePressEvent(QMouseEvent* event) {
  const bool third =
      event->button() == Qt::LeftButton && doubleClick_.isValid() &&
      doubleClick_.elapsed() < QApplication::doubleClickInterval() &&
      (event->position().toPoint() - doubleClickPlace_).manhattanLength() < QApplication::startDragDistance();
  QPlainTextEdit::mousePressEvent(event);
  LeaveNothingSeparator(false);
  // A third click selects the block in Qt's own box, that is the line with its line
  // break: here the line, whatever blocks hold it.
  QTextCursor cursor = textCursor();
  const QTextBlock block = document()->findBlock(cursor.anchor());
  const bool blockSelected =
      cursor.anchor() == block.position() &&
      cursor.position() == std::min(block.position() + block.length(), document()->characterCount() - 1);
  if (!third || !blockSelected) return;
  doubleClick_.invalidate();
  const int clicked = cursorForPosition(event->position().toPoint()).position();
  const int end = LineEnd(clicked);
  cursor.setPosition(LineStart(clicked));
  cursor.setPosition(std::min(end + 1, document()->characterCount() - 1), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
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
  InsertText(cursor, QStringView(source->text()), [this] { return Wrap(); });
  setTextCursor(cursor);
  ensureCursorVisible();
}

std::string TextOf(const TextBox& box) {
  std::string bytes;
  const QTextDocument& document = *box.document();
  // A line break, one character, becomes two bytes; room never touched costs nothing.
  bytes.reserve(2 * static_cast<std::size_t>(document.characterCount()));
  ForEachRun(
      document, 0, document.characterCount() - 1, [&](QStringView run) { AppendWindows1252(run, bytes); },
      [&] { bytes += "\r\n"; });
  return bytes;
}

void SetText(TextBox& box, std::string_view text) { box.SetText(text); }

}  // namespace tolvaret::ui

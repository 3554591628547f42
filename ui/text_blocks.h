// How a text box holds its text in Qt's blocks, so that a text of megabytes stays
// quick to edit: Qt lays a whole block out again at every change to it, and spends
// time and memory on every block. Each line is a block, but that the lines of a
// text of more than kLinesOfTheirOwn lines share blocks, parted by Qt's line
// separator, up to kBlockCharacters. A line longer than that goes on in further
// blocks, each starting where one of the line's rows starts with a letter after a
// space, the block separator standing for that space. Every place of the document
// is thus a place of the text, and the text reads, moves and wraps as in one block
// a line. Only a run of thousands of characters with no space to stand for (one
// long word) goes on in a block that starts where one of its rows does, after a
// separator that stands for nothing.
#ifndef TOLVARET_UI_TEXT_BLOCKS_H_
#define TOLVARET_UI_TEXT_BLOCKS_H_

#include <QString>
#include <QStringView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>

#include "ui/line_wrap.h"

namespace tolvaret::ui {

// How many characters a block holds before it is split: few enough that laying a
// block out takes no time.
inline constexpr int kBlockCharacters = 4096;

// How many lines a text inserted at once may have and still give each line a block.
inline constexpr int kLinesOfTheirOwn = 1000;

// What the separator before a block stands for.
enum class Separator {
  kLineBreak,  // the end of a line, the first block's "separator" too
  kSpace,      // a space of a line that goes on in the block
  kNothing,    // nothing: a line goes on in the block within a word
};

// What the separator before `block` stands for.
Separator SeparatorBefore(const QTextBlock& block);

// Whether the line of the block before `block` goes on in it.
inline bool ContinuesLine(const QTextBlock& block) { return SeparatorBefore(block) != Separator::kLineBreak; }

// Calls `run` with each run of the text from position `start` to `end` in order, and
// `lineBreak` between two lines.
template <typename Run, typename LineBreak>
void ForEachRun(const QTextDocument& document, int start, int end, Run run, LineBreak lineBreak) {
  for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() <= end;
       block = block.next()) {
    if (block.position() > start) {
      const Separator separator = SeparatorBefore(block);
      if (separator == Separator::kSpace) run(u" ");
      if (separator == Separator::kLineBreak) lineBreak();
    }
    const int from = std::max(start, block.position()) - block.position();
    const int to = std::min(end, block.position() + block.length() - 1) - block.position();
    const QString text = block.text();
    bool first = true;
    for (const QStringView line :
         QStringView(text).sliced(from, to - from).tokenize(QChar(QChar::LineSeparator))) {
      if (!std::exchange(first, false)) lineBreak();
      run(line);
    }
  }
}

// The text from position `start` to `end`, `lineBreak` between two lines.
inline QString TextBetween(const QTextDocument& document, int start, int end, QStringView lineBreak) {
  QString text;
  text.reserve(end - start);
  ForEachRun(
      document, start, end, [&](QStringView run) { text += run; }, [&] { text += lineBreak; });
  return text;
}

// Gives how the lines wrap, made when a line first needs it; nothing before the box
// has a width.
using WrapSource = std::function<const LineWrap*()>;

// Inserts `text` at `cursor` in place of its selection, as one edit: CR LF, CR, LF
// and Qt's line and paragraph separators each start a new line. Without a wrap
// (before the box has a width) a long line stays in one block.
void InsertText(QTextCursor& cursor, QStringView text, const WrapSource& wrap);

// The same for Windows-1252 text.
void InsertText(QTextCursor& cursor, std::string_view text, const WrapSource& wrap);

// Makes the blocks follow their rules again after a change put new text at
// positions `from` to `to`: joins a block to the one before where it no longer
// starts a row of their line (with a letter after a space, where the separator
// stands for a space), and splits the blocks that have grown too long.
// The edits join the last undo step; the positions of the text stay as they are
// but where a separator that stands for nothing comes or goes.
void RepairBlocks(QTextDocument& document, int from, int to, const WrapSource& wrap);

// The part of a line around a position: up to `reach` characters on either side.
struct LinePart {
  QString text;
  int start;       // the position of its first character
  bool lineStart;  // it begins where the line does, or after a separator that stands for nothing
  bool lineEnd;    // it ends where the line does, or before such a separator
};

// The part of the line that holds `position`, `reach` characters each way at most;
// a separator that stands for nothing bounds it as a line's ends do.
LinePart LineAround(const QTextDocument& document, int position, int reach);

// The number of lines of the text.
int LineCount(const QTextDocument& document);

}  // namespace tolvaret::ui

#endif  // TOLVARET_UI_TEXT_BLOCKS_H_

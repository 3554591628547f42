#include "ui/text_blocks.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <array>
#include <type_traits>
#include <vector>

#include "tolvaret/encoding.h"
#include "ui/windows1252_text.h"

namespace tolvaret::ui {
namespace {

// What a block separator stands for, when it does not end a line.
constexpr int kStandsFor = QTextFormat::UserProperty;

// How long the blocks of a long line are made: room to type before one is split.
constexpr qsizetype kSplitCharacters = kBlockCharacters * 3 / 4;

QTextCharFormat SeparatorFormat(Separator separator) {
  QTextCharFormat format;
  if (separator != Separator::kLineBreak) format.setProperty(kStandsFor, static_cast<int>(separator));
  return format;
}

// The two kinds of text the box takes in: Unicode and Windows-1252.
bool IsLetter(QChar c) { return c.isLetter(); }
bool IsLetter(char c) {
  return QChar(static_cast<char16_t>(CodePointFromWindows1252(static_cast<unsigned char>(c)))).isLetter();
}
QStringView Slice(QStringView text, qsizetype from, qsizetype length) { return text.sliced(from, length); }
std::string_view Slice(std::string_view text, qsizetype from, qsizetype length) {
  return text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(length));
}
qsizetype SizeOf(QStringView text) { return text.size(); }
qsizetype SizeOf(std::string_view text) { return static_cast<qsizetype>(text.size()); }
void Append(QString& to, QStringView text) { to += text; }
void Append(QString& to, std::string_view text) { AppendFromWindows1252(text, to); }

// Finds the line breaks of a text in order, looking each kind of break up only
// once it has been passed, so that a text of many lines or of one long line is
// read in a sweep or two.
template <typename Text>
class LineBreakFinder {
 public:
  explicit LineBreakFinder(Text text) : text_(text) { next_.fill(-1); }

  // The first line break at or after `from`, or the end of the text.
  qsizetype Next(qsizetype from) {
    qsizetype first = SizeOf(text_);
    for (std::size_t kind = 0; kind < kKinds.size(); ++kind) {
      if (next_[kind] >= 0 && next_[kind] < from) next_[kind] = -1;
      if (next_[kind] < 0) next_[kind] = Find(kKinds[kind], from);
      first = std::min(first, next_[kind]);
    }
    return first;
  }

 private:
  static constexpr auto kKinds = [] {
    if constexpr (std::is_same_v<Text, QStringView>) {
      return std::array<char16_t, 4>{u'\r', u'\n', QChar::LineSeparator, QChar::ParagraphSeparator};
    } else {
      return std::array<char, 2>{'\r', '\n'};
    }
  }();

  qsizetype Find(auto kind, qsizetype from) const {
    qsizetype at;
    if constexpr (std::is_same_v<Text, QStringView>) {
      at = text_.indexOf(QChar(kind), from);
    } else {
      const std::size_t found = text_.find(kind, static_cast<std::size_t>(from));
      at = found == std::string_view::npos ? -1 : static_cast<qsizetype>(found);
    }
    return at < 0 ? SizeOf(text_) : at;
  }

  Text text_;
  std::array<qsizetype, kKinds.size()> next_;  // each kind's next place, -1 when not looked up
};

// Whether a block of `line` may start at `at`: a letter after a space.
template <typename Text>
bool IsSeamPlace(Text line, qsizetype at) {
  return line[at - 1] == ' ' && IsLetter(line[at]);
}

// Calls `seam` with the places where the blocks of `line` after the first start,
// and what their separators stand for: row starts with a letter after a space, each
// about kSplitCharacters after the last; where a block would grow longer than
// kBlockCharacters without one, the last row start before.
template <typename Text, typename Seam>
void ForEachSeam(Text line, bool whole, const LineWrap& wrap, Seam seam) {
  qsizetype block = 0;    // where the last block starts
  qsizetype best = 0;     // the last place within reach of it for the next, 0 for none
  qsizetype lastRow = 0;  // the last row start
  wrap.ForEachRowStart(line, whole, [&](qsizetype start) {
    if (start - block > kSplitCharacters && best > block) {
      seam(best, Separator::kSpace);
      block = best;
    }
    if (start - block > kBlockCharacters && lastRow > block) {
      seam(lastRow, Separator::kNothing);
      block = lastRow;
    }
    if (IsSeamPlace(line, start)) {
      if (start - block > kSplitCharacters) {
        seam(start, Separator::kSpace);
        block = start;
      } else {
        best = start;
      }
    }
    lastRow = start;
    return true;
  });
}

template <typename Text>
void Insert(QTextCursor& cursor, Text text, const WrapSource& wrapSource) {
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  QString block;  // what goes into the current block next
  qsizetype held = cursor.block().length() - 1;
  // The text is plain: after a separator the cursor would take the separator's format.
  const QTextCharFormat plain;
  auto endBlock = [&](const QTextCharFormat& separator) {
    cursor.insertText(block, plain);
    cursor.insertBlock(QTextBlockFormat(), separator);
    block.clear();
    held = 0;
  };
  const qsizetype size = SizeOf(text);
  qsizetype lines = 1;
  LineBreakFinder<Text> counter(text);
  for (qsizetype at = counter.Next(0); at < size && lines <= kLinesOfTheirOwn; at = counter.Next(at + 1)) ++lines;
  // What lines may share a block up to.
  const qsizetype shared = lines > kLinesOfTheirOwn ? kBlockCharacters : 0;
  LineBreakFinder<Text> breaks(text);
  for (qsizetype start = 0;;) {
    const qsizetype end = breaks.Next(start);
    const Text line = Slice(text, start, end - start);
    if (start > 0) {
      if (held + 1 + SizeOf(line) <= shared) {
        block += QChar(QChar::LineSeparator);
        ++held;
      } else {
        endBlock(SeparatorFormat(Separator::kLineBreak));
      }
    }
    qsizetype piece = 0;
    const LineWrap* wrap = SizeOf(line) > kBlockCharacters ? wrapSource() : nullptr;
    if (wrap) {
      ForEachSeam(line, true, *wrap, [&](qsizetype seam, Separator separator) {
        // A separator that stands for a space takes the space's place.
        Append(block, Slice(line, piece, seam - (separator == Separator::kSpace ? 1 : 0) - piece));
        endBlock(SeparatorFormat(separator));
        piece = seam;
      });
    }
    Append(block, Slice(line, piece, SizeOf(line) - piece));
    held += SizeOf(line) - piece;
    if (end == size) break;
    start = end + (text[end] == '\r' && end + 1 < size && text[end + 1] == '\n' ? 2 : 1);
  }
  cursor.insertText(block, plain);
  cursor.endEditBlock();
}

// Edits the blocks of a document, joining the last undo step at the first edit.
class BlockEditor {
 public:
  explicit BlockEditor(QTextDocument& document) : cursor_(&document) {}
  ~BlockEditor() {
    if (editing_) cursor_.endEditBlock();
  }

  // Ends the block before `position`, the next starting there with a separator that
  // stands for `separator`. One standing for a space or a line break takes the
  // place of the space or line separator before `position`; one standing for
  // nothing is a place more.
  void Split(int position, Separator separator) {
    Begin();
    cursor_.setPosition(position);
    cursor_.insertBlock(QTextBlockFormat(), SeparatorFormat(separator));
    if (separator == Separator::kNothing) return;
    cursor_.setPosition(position - 1);
    cursor_.deleteChar();
  }

  // Joins the block after the separator at `position` to the one before: a space
  // takes the place of one that stood for a space; one that stood for nothing
  // leaves a place less.
  void Join(int position, Separator stood) {
    Begin();
    if (stood == Separator::kSpace) {
      cursor_.setPosition(position + 1);
      cursor_.insertText(QStringLiteral(" "), QTextCharFormat());
    }
    cursor_.setPosition(position);
    cursor_.deleteChar();
  }

 private:
  void Begin() {
    if (!std::exchange(editing_, true)) cursor_.joinPreviousEditBlock();
  }

  QTextCursor cursor_;
  bool editing_ = false;
};

// A separator that a line goes on after.
struct Seam {
  int position;      // of the separator
  Separator stands;  // for a space or for nothing
};

// Checks the separators of the line that `block` goes on, from the block before it:
// those where no row of the line starts (with a letter after a space, for one that
// stands for a space) are added to `loose`. Returns the position up to which the
// line was checked: where its rows meet a separator past `to` again, the rest is as
// it was.
int CheckLine(const QTextBlock& block, int to, const LineWrap& wrap, std::vector<Seam>& loose) {
  // The line's part in the block before starts where a row does: where the line
  // starts, or after a separator.
  const QTextBlock previous = block.previous();
  const QString previousText = previous.text();
  const qsizetype lineStart = previousText.lastIndexOf(QChar(QChar::LineSeparator)) + 1;
  const int start = previous.position() + static_cast<int>(lineStart);
  for (int reach = kBlockCharacters;; reach *= 2) {
    QString line = previousText.sliced(lineStart);
    std::vector<std::pair<qsizetype, Seam>>
        seams;         // where in `line` a block's text starts, and its separator
    int nothings = 0;  // separators that stand for nothing so far
    bool whole = false;
    for (QTextBlock next = block;; next = next.next()) {
      const Separator stands = SeparatorBefore(next);
      if (stands == Separator::kLineBreak) {
        whole = true;
        break;
      }
      const Seam seam{start + static_cast<int>(line.size()) + nothings, stands};
      if (stands == Separator::kSpace) line += u' ';
      if (stands == Separator::kNothing) ++nothings;
      seams.emplace_back(line.size(), seam);
      const QString text = next.text();
      const qsizetype lineEnd = text.indexOf(QChar(QChar::LineSeparator));
      line += lineEnd < 0 ? QStringView(text) : QStringView(text).first(lineEnd);
      if (lineEnd >= 0) {
        whole = true;
        break;
      }
      if (start + line.size() > to + reach) break;
    }
    std::vector<Seam> found;
    std::size_t next = 0;  // the next separator to check
    bool met = false;
    wrap.ForEachRowStart(QStringView(line), whole, [&](qsizetype row) {
      for (; next < seams.size() && seams[next].first < row; ++next) found.push_back(seams[next].second);
      if (next == seams.size() || seams[next].first != row) return true;
      const Seam seam = seams[next++].second;
      if (seam.stands == Separator::kSpace && !line[row].isLetter()) {
        found.push_back(seam);
      } else if (seam.position >= to) {
        met = true;
        return false;
      }
      return true;
    });
    if (met || whole) {
      if (!met) {
        for (; next < seams.size(); ++next) found.push_back(seams[next].second);
      }
      loose.insert(loose.end(), found.begin(), found.end());
      return start + static_cast<int>(line.size()) + nothings;
    }
  }
}

// The separators around the change from `from` to `to` where no row of their line
// starts as their blocks' rules ask.
std::vector<Seam> LooseSeparators(const QTextDocument& document, int from, int to, const LineWrap& wrap) {
  std::vector<Seam> loose;
  int checked = -1;  // the position up to which lines were checked
  const QTextBlock after = document.findBlock(to).next();
  for (QTextBlock block = document.findBlock(from); block.isValid(); block = block.next()) {
    if (ContinuesLine(block) && block.position() > checked) checked = CheckLine(block, to, wrap, loose);
    if (block == after) break;
  }
  return loose;
}

// Splits `block`, longer than kBlockCharacters: lines that share it go each in a
// block of its own, and a long line goes on in further blocks where its rows start.
// Returns how many places the separators that stand for nothing added.
int SplitBlock(const QTextBlock& block, const LineWrap& wrap, BlockEditor& editor) {
  const QString text = block.text();
  const int position = block.position();
  std::vector<std::pair<int, Separator>> seams;
  for (qsizetype at = text.indexOf(QChar(QChar::LineSeparator)); at >= 0;
       at = text.indexOf(QChar(QChar::LineSeparator), at + 1)) {
    seams.emplace_back(position + static_cast<int>(at) + 1, Separator::kLineBreak);
  }
  if (seams.empty()) {
    ForEachSeam(QStringView(text), !ContinuesLine(block.next()), wrap,
                [&](qsizetype seam, Separator separator) {
                  seams.emplace_back(position + static_cast<int>(seam), separator);
                });
  }
  // From the last, so that the places of the others stay as they are.
  int added = 0;
  for (auto seam = seams.rbegin(); seam != seams.rend(); ++seam) {
    editor.Split(seam->first, seam->second);
    added += seam->second == Separator::kNothing ? 1 : 0;
  }
  return added;
}

}  // namespace

Separator SeparatorBefore(const QTextBlock& block) {
  if (!block.isValid() || block.position() == 0) return Separator::kLineBreak;
  return static_cast<Separator>(block.charFormat().intProperty(kStandsFor));
}

void InsertText(QTextCursor& cursor, QStringView text, const WrapSource& wrap) { Insert(cursor, text, wrap); }

void InsertText(QTextCursor& cursor, std::string_view text, const WrapSource& wrap) {
  Insert(cursor, text, wrap);
}

void RepairBlocks(QTextDocument& document, int from, int to, const WrapSource& wrapSource) {
  // Most changes touch no line longer than a block and need no wrap.
  bool wraps = false;
  const QTextBlock after = document.findBlock(to).next();
  for (QTextBlock block = document.findBlock(from); !wraps && block.isValid(); block = block.next()) {
    wraps = ContinuesLine(block) || block.length() - 1 > kBlockCharacters;
    if (block == after) break;
  }
  const LineWrap* wrap = wraps ? wrapSource() : nullptr;
  if (!wrap) return;
  BlockEditor editor(document);
  // From the last, so that the places of the others stay as they are.
  const std::vector<Seam> loose = LooseSeparators(document, from, to, *wrap);
  for (auto seam = loose.rbegin(); seam != loose.rend(); ++seam) {
    editor.Join(seam->position, seam->stands);
    if (seam->stands == Separator::kNothing && seam->position < to) --to;
  }
  // Splitting makes new blocks after a block; they are short, or cannot be split.
  for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
       block = block.next()) {
    if (block.length() - 1 > kBlockCharacters) to += SplitBlock(block, *wrap, editor);
  }
}

LinePart LineAround(const QTextDocument& document, int position, int reach) {
  LinePart part{QString(), position, false, false};
  // Backwards to the line's start, or as far as `reach`.
  QString before;
  QTextBlock block = document.findBlock(position);
  for (qsizetype end = position - block.position();;) {
    const QString text = block.text().first(end);
    const qsizetype lineBreak = text.lastIndexOf(QChar(QChar::LineSeparator));
    const qsizetype from = std::max(lineBreak + 1, end - (reach - before.size()));
    before.prepend(QStringView(text).sliced(from));
    part.lineStart = lineBreak >= 0 && from == lineBreak + 1;
    if (part.lineStart || before.size() >= reach) break;
    if (SeparatorBefore(block) != Separator::kSpace) {
      part.lineStart = true;
      break;
    }
    before.prepend(u' ');
    block = block.previous();
    end = block.length() - 1;
  }
  part.start = position - static_cast<int>(before.size());
  // Forwards likewise.
  QString after;
  block = document.findBlock(position);
  for (qsizetype from = position - block.position();;) {
    const QString text = block.text().sliced(from);
    const qsizetype lineBreak = text.indexOf(QChar(QChar::LineSeparator));
    const qsizetype end = std::min(lineBreak < 0 ? text.size() : lineBreak, reach - after.size());
    after += QStringView(text).first(end);
    part.lineEnd = end == (lineBreak < 0 ? text.size() : lineBreak) && lineBreak >= 0;
    if (part.lineEnd || after.size() >= reach) break;
    if (SeparatorBefore(block.next()) != Separator::kSpace) {
      part.lineEnd = true;
      break;
    }
    after += u' ';
    block = block.next();
    from = 0;
  }
  part.text = before + after;
  return part;
}

int LineCount(const QTextDocument& document) {
  int lines = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (SeparatorBefore(block) == Separator::kLineBreak) ++lines;
    lines += static_cast<int>(block.text().count(QChar(QChar::LineSeparator)));
  }
  return lines;
}

}  // namespace tolvaret::ui

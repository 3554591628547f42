// Where Qt's plain text layout wraps a line of a text box, found without laying
// the line out where it can be: a line of Windows-1252's printable characters, in a
// font that gives them all one width, is cut by counting characters between the
// places where Qt may end a row; any other line is laid out by Qt a piece at a time.
#ifndef TOLVARET_UI_LINE_WRAP_H_
#define TOLVARET_UI_LINE_WRAP_H_

#include <QFont>
#include <QStringView>
#include <QTextOption>
#include <array>
#include <functional>
#include <string_view>

namespace tolvaret::ui {

// Takes the places where the rows of a line start, the first row's aside, in
// order; returns false to hear no more.
using RowStartSink = std::function<bool(qsizetype position)>;

// The rows of the lines of a text box in `font`, wrapped as `option` says, each
// `width` pixels wide.
class LineWrap {
 public:
  LineWrap(const QFont& font, const QTextOption& option, qreal width);

  // Calls `sink` with the row starts of `line`. `line` begins where a line begins,
  // or where a row of it starts with a letter after a space. When `whole` is false
  // more of the line follows, and only the row starts that it cannot move are given.
  void ForEachRowStart(QStringView line, bool whole, const RowStartSink& sink) const;

  // The same for a line of Windows-1252 bytes.
  void ForEachRowStart(std::string_view line, bool whole, const RowStartSink& sink) const;

  // Whether rows are found by counting: the font gives Windows-1252's printable
  // characters one width and the rows wrap at word boundaries or anywhere.
  bool Counts() const { return rowLength_['x'] > 0; }

 private:
  template <typename Line>
  void RowStarts(const Line& line, bool whole, const RowStartSink& sink) const;

  template <typename Line>
  void CountedRowStarts(const Line& line, bool whole, const RowStartSink& sink) const;

  template <typename Line>
  void LaidOutRowStarts(const Line& line, bool whole, const RowStartSink& sink) const;

  // Where a row that starts at `start` with a word too long for it ends.
  template <typename Line>
  qsizetype CutRow(const Line& line, qsizetype start) const;

  QFont font_;
  QTextOption option_;
  qreal width_;
  // For each Windows-1252 character, how many characters a row holds that ends in
  // it (a glyph may reach past its advance); all 0 when rows are not counted.
  std::array<qsizetype, 256> rowLength_{};
  qsizetype widestRow_ = 0;    // how many characters a row holds, no glyph reaching past its end
  qsizetype shortestRow_ = 0;  // how many it holds whatever glyph ends it
};

}  // namespace tolvaret::ui

#endif  // TOLVARET_UI_LINE_WRAP_H_

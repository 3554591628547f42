#include "ui/line_wrap.h"

#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <vector>

#include "tolvaret/encoding.h"
#include "ui/windows1252_text.h"

namespace tolvaret::ui {
namespace {

using Code = unsigned char;

constexpr Code kSpace = ' ';

// How many characters of a line Qt lays out at a time, when it lays the line out.
constexpr qsizetype kLaidOutPiece = 16384;

bool IsAsciiLetter(Code code) { return (code | 0x20) >= 'a' && (code | 0x20) <= 'z'; }

bool IsDigit(Code code) { return code >= '0' && code <= '9'; }

// Windows-1252's characters that Qt draws as they are: not the controls, the five
// bytes the code page leaves undefined, nor the soft hyphen, drawn only at a row's end.
constexpr std::array<bool, 256> kPrintable = [] {
  std::array<bool, 256> printable{};
  for (int code = 0x20; code < 0x100; ++code) printable[code] = true;
  for (const int code : {0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D, 0xAD}) printable[code] = false;
  return printable;
}();

bool IsPrintable(Code code) { return kPrintable[code]; }

QChar CharOf(Code code) { return QChar(static_cast<char16_t>(CodePointFromWindows1252(code))); }

// A line of Windows-1252 bytes.
class BytesLine {
 public:
  explicit BytesLine(std::string_view bytes) : bytes_(bytes) {}
  qsizetype size() const { return static_cast<qsizetype>(bytes_.size()); }
  Code CodeAt(qsizetype at) const { return static_cast<Code>(bytes_[static_cast<std::size_t>(at)]); }
  QString Text(qsizetype from, qsizetype to) const {
    return QStringFromWindows1252(
        bytes_.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
  }
  bool AllPrintable() const {
    // Comparisons, not a table, so that the compiler compares many bytes at once.
    unsigned unprintable = 0;
    for (const char byte : bytes_) {
      const auto code = static_cast<Code>(byte);
      unprintable |= static_cast<unsigned>(code < 0x20) | (code == 0x7F) | (code == 0x81) | (code == 0x8D) |
                     (code == 0x8F) | (code == 0x90) | (code == 0x9D) | (code == 0xAD);
    }
    return unprintable == 0;
  }

 private:
  std::string_view bytes_;
};

// A line of Unicode text; a character Windows-1252 cannot hold has an unprintable code.
class Utf16Line {
 public:
  explicit Utf16Line(QStringView text) : text_(text) {}
  qsizetype size() const { return text_.size(); }
  Code CodeAt(qsizetype at) const {
    const char16_t unit = text_[at].unicode();
    return unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF) ? static_cast<Code>(unit)
                                                         : static_cast<Code>(Windows1252FromCodePoint(unit));
  }
  QString Text(qsizetype from, qsizetype to) const { return text_.sliced(from, to - from).toString(); }
  bool AllPrintable() const {
    // Latin-1's printable characters, compared many at once; the others one by one.
    unsigned other = 0;
    for (const QChar c : text_) {
      const char16_t unit = c.unicode();
      other |= static_cast<unsigned>(unit < 0x20) | (unit >= 0x7F && unit < 0xA0) | (unit == 0xAD) | (unit > 0xFF);
    }
    if (other == 0) return true;
    for (qsizetype at = 0; at < size(); ++at) {
      if (!IsPrintable(CodeAt(at))) return false;
    }
    return true;
  }

 private:
  QStringView text_;
};

// Whether Qt lets a line break between two printable Windows-1252 characters side
// by side, digits and the space aside. Between these Qt's rules look at the pair
// alone, so they are asked of Qt's boundary finder once for every pair, each after
// an ASCII letter, where the rules start afresh.
class PairBreaks {
 public:
  static const PairBreaks& Get() {
    static const PairBreaks breaks;
    return breaks;
  }

  bool Between(Code before, Code after) const { return breaks_[before][after]; }

 private:
  PairBreaks();

  static bool Asked(Code code) { return IsPrintable(code) && !IsDigit(code) && code != kSpace; }

  std::array<std::array<bool, 256>, 256> breaks_{};
};

PairBreaks::PairBreaks() {
  QString probes;
  struct Probe {
    Code before;
    Code after;
    qsizetype place;  // of `after` in the probes
  };
  std::vector<Probe> pairs;
  for (int before = 0; before < 256; ++before) {
    if (!Asked(before)) continue;
    for (int after = 0; after < 256; ++after) {
      if (!Asked(after)) continue;
      probes += u'a';
      probes += CharOf(before);
      pairs.push_back({static_cast<Code>(before), static_cast<Code>(after), probes.size()});
      probes += CharOf(after);
    }
  }
  QTextBoundaryFinder finder(QTextBoundaryFinder::Line, probes);
  for (const Probe& pair : pairs) {
    finder.setPosition(pair.place);
    breaks_[pair.before][pair.after] = finder.isAtBoundary();
  }
}

// Calls `onBreak(at, visible)` with the places `at` after the start of `line`, in
// order, where Qt's layout may end a row, and where the characters before it end
// but for spaces; and with the end of a `whole` line. Stops when `onBreak` returns
// false. Qt ends a row after any run of spaces, and else at the line break
// opportunities of Unicode's rules. From one ASCII letter to the next these are
// the rules of pairs, unless a digit stands between (a number's rules look ahead)
// or the stretch begins the line: such a stretch is asked again of Qt's boundary
// finder. A place after spaces is one whatever the rules, so it is given at once
// unless a place the rules found waits before it.
template <typename Line, typename OnBreak>
void ForEachBreak(const Line& line, bool whole, OnBreak onBreak) {
  const PairBreaks& pairs = PairBreaks::Get();
  const qsizetype size = line.size();
  if (size == 0) return;
  struct Place {
    qsizetype at;
    qsizetype visible;
  };
  std::vector<Place> waiting;  // places since the last ASCII letter, not yet given
  qsizetype letter = 0;        // the last ASCII letter, or the line start
  qsizetype given = 0;         // the last place given
  // The end of the last character that is no space.
  qsizetype visible = line.CodeAt(0) == kSpace ? 0 : 1;
  bool asked = !IsAsciiLetter(line.CodeAt(0));
  auto give = [&](const Place& place) {
    given = place.at;
    return onBreak(place.at, place.visible);
  };
  // Gives the places waiting up to `to`, the next letter or the end.
  auto settle = [&](qsizetype to) {
    if (asked) {
      const qsizetype last = std::min(to, size - 1);
      QTextBoundaryFinder finder(QTextBoundaryFinder::Line, line.Text(letter, last + 1));
      waiting.clear();
      qsizetype end = line.CodeAt(letter) == kSpace ? letter : letter + 1;
      for (qsizetype at = letter + 1; at <= last; ++at) {
        if (line.CodeAt(at) == kSpace) continue;
        finder.setPosition(at - letter);
        const bool breaks = line.CodeAt(at - 1) == kSpace || finder.isAtBoundary();
        if (at > given && breaks) waiting.push_back({at, end});
        end = at + 1;
      }
    }
    for (const Place& place : waiting) {
      if (!give(place)) return false;
    }
    waiting.clear();
    return true;
  };
  Code before = line.CodeAt(0);
  for (qsizetype at = 1; at < size; before = line.CodeAt(at), ++at) {
    const Code code = line.CodeAt(at);
    if (code == kSpace) continue;
    if (before == kSpace) {
      if (waiting.empty() && !asked) {
        if (!give({at, visible})) return;
      } else {
        waiting.push_back({at, visible});
      }
    } else if (pairs.Between(before, code)) {
      waiting.push_back({at, at});
    }
    visible = at + 1;
    if (IsAsciiLetter(code)) {
      if (!waiting.empty() || asked) {
        if (!settle(at)) return;
      }
      letter = at;
      asked = false;
    } else if (IsDigit(code)) {
      asked = true;
    }
  }
  if (whole && settle(size)) onBreak(size, visible);
}

// Qt's layout of `text` in rows `width` pixels wide.
std::vector<qsizetype> LaidOutRows(const QString& text, const QFont& font, const QTextOption& option,
                                   qreal width) {
  QTextLayout layout(text, font);
  layout.setTextOption(option);
  std::vector<qsizetype> starts;
  layout.beginLayout();
  for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
    row.setLeadingIncluded(true);
    row.setLineWidth(width);
    starts.push_back(row.textStart());
  }
  layout.endLayout();
  return starts;
}

// Every pair of printable Windows-1252 characters side by side, each pair once: in
// order, each character alone and then before each later one, and the first again
// at the end (a de Bruijn sequence of order 2).
QString EveryPair() {
  std::vector<QChar> printable;
  for (int code = 0; code < 256; ++code) {
    if (IsPrintable(code)) printable.push_back(CharOf(code));
  }
  QString pairs;
  for (std::size_t first = 0; first < printable.size(); ++first) {
    pairs += printable[first];
    for (std::size_t second = first + 1; second < printable.size(); ++second) {
      pairs += printable[first];
      pairs += printable[second];
    }
  }
  return pairs + printable.front();
}

// Whether `font` gives every printable Windows-1252 character one width beside any
// other: a row of every pair is as wide as that many of one character.
bool GivesOneWidth(const QFont& font) {
  static QHash<QString, bool> known;
  if (const auto found = known.constFind(font.key()); found != known.constEnd()) return *found;
  QTextOption unwrapped;
  unwrapped.setWrapMode(QTextOption::NoWrap);
  auto width = [&](const QString& text) {
    QTextLayout layout(text, font);
    layout.setTextOption(unwrapped);
    layout.beginLayout();
    const QTextLine row = layout.createLine();
    layout.endLayout();
    return row.cursorToX(static_cast<int>(text.size()));
  };
  const QString pairs = EveryPair();
  const bool one = width(pairs) == static_cast<qreal>(pairs.size()) * width(QStringLiteral("x"));
  known.insert(font.key(), one);
  return one;
}

}  // namespace

LineWrap::LineWrap(const QFont& font, const QTextOption& option, qreal width)
    : font_(font), option_(option), width_(width) {
  const bool wrapsAtWords = option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
  if (!wrapsAtWords || width <= 0 || !GivesOneWidth(font)) return;
  // A row of one character, cut anywhere, holds as many as fit with the last one's glyph.
  QTextOption anywhere = option;
  anywhere.setWrapMode(QTextOption::WrapAnywhere);
  const auto longerThanARow = static_cast<qsizetype>(width / QFontMetricsF(font).horizontalAdvance(u'x')) + 2;
  for (int code = 0; code < 256; ++code) {
    if (!IsPrintable(code) || code == kSpace) continue;
    const std::vector<qsizetype> rows =
        LaidOutRows(QString(longerThanARow, CharOf(code)), font, anywhere, width);
    if (rows.size() < 2) {
      rowLength_.fill(0);
      return;
    }
    rowLength_[code] = rows[1];
  }
  PairBreaks::Get();
  widestRow_ = *std::max_element(rowLength_.begin(), rowLength_.end());
  shortestRow_ = widestRow_;
  for (int code = 0; code < 256; ++code) {
    if (IsPrintable(code) && code != kSpace) shortestRow_ = std::min(shortestRow_, rowLength_[code]);
  }
}

void LineWrap::ForEachRowStart(QStringView line, bool whole, const RowStartSink& sink) const {
  RowStarts(Utf16Line(line), whole, sink);
}

void LineWrap::ForEachRowStart(std::string_view line, bool whole, const RowStartSink& sink) const {
  RowStarts(BytesLine(line), whole, sink);
}

template <typename Line>
void LineWrap::RowStarts(const Line& line, bool whole, const RowStartSink& sink) const {
  if (Counts() && line.AllPrintable()) {
    CountedRowStarts(line, whole, sink);
  } else {
    LaidOutRowStarts(line, whole, sink);
  }
}

template <typename Line>
void LineWrap::CountedRowStarts(const Line& line, bool whole, const RowStartSink& sink) const {
  qsizetype start = 0;    // where the row being filled starts
  qsizetype lastFit = 0;  // the last place on it where it may end, 0 for none yet
  // Spaces that start a line and take more room than a row make a row of their own.
  qsizetype spaces = 0;
  while (spaces < line.size() && line.CodeAt(spaces) == kSpace) ++spaces;
  if (spaces > widestRow_ && spaces < line.size()) {
    start = spaces;
    if (!sink(start)) return;
  }
  ForEachBreak(line, whole, [&](qsizetype at, qsizetype visible) {
    // Spaces at the end of a row take no room; every glyph fits in a row this short.
    if (visible - start < shortestRow_) {
      if (visible > start) lastFit = at;
      return true;
    }
    while (visible > start && visible - start > rowLength_[line.CodeAt(visible - 1)]) {
      // Qt takes a row's first word whole and then measures the row up to the
      // glyph before the next word: a space after it hides its last glyph's reach.
      if (lastFit <= start && visible < at && visible - start <= widestRow_) break;
      start = lastFit > start ? lastFit : CutRow(line, start);
      if (!sink(start)) return false;
    }
    // A row holds more than the spaces a line starts with.
    if (visible > start) lastFit = at;
    return true;
  });
}

template <typename Line>
qsizetype LineWrap::CutRow(const Line& line, qsizetype start) const {
  // Qt adds a character at a time while the row, its last glyph included, fits,
  // the first one after the spaces a line may start with whatever its width;
  // spaces that come before the character that does not fit stay on the row.
  qsizetype end = start;
  while (end < line.size() && line.CodeAt(end) == kSpace) ++end;
  ++end;
  while (end < line.size()) {
    const Code code = line.CodeAt(end);
    if (code != kSpace && end - start + 1 > rowLength_[code]) break;
    ++end;
  }
  return end;
}

template <typename Line>
void LineWrap::LaidOutRowStarts(const Line& line, bool whole, const RowStartSink& sink) const {
  qsizetype given = 0;  // the last row start given
  for (qsizetype from = 0;;) {
    const qsizetype to = std::min(line.size(), from + kLaidOutPiece);
    const bool last = to == line.size();
    const QString text = line.Text(from, to);
    const std::vector<qsizetype> starts = LaidOutRows(text, font_, option_, width_);
    // The rows of a piece's end may still change with the text after it.
    const std::size_t settled =
        last && whole ? starts.size() : starts.size() - std::min<std::size_t>(starts.size(), 2);
    qsizetype next = from;  // where the next piece starts: a row start with a letter after a space
    for (std::size_t row = 1; row < settled; ++row) {
      const qsizetype start = from + starts[row];
      if (start <= given) continue;
      if (!sink(start)) return;
      given = start;
      if (text[starts[row] - 1] == u' ' && text[starts[row]].isLetter()) next = start;
    }
    if (last) return;
    from = next > from ? next : given > from ? given : to;
  }
}

}  // namespace tolvaret::ui

// Where the text boxes' lines wrap, found by counting or by laying out pieces,
// against Qt's layout of each whole line.
#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTest>
#include <QTextLayout>
#include <random>
#include <string>
#include <vector>

#include "tolvaret/encoding.h"
#include "ui/appearance.h"
#include "ui/line_wrap.h"
#include "ui/windows1252_text.h"

using tolvaret::ui::LineWrap;
using namespace Qt::Literals::StringLiterals;

namespace {

using RowStarts = std::vector<qsizetype>;

QTextOption BoxOption() {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  return option;
}

// Qt's own rows for the whole line, as a text box lays out a line.
RowStarts ReferenceRows(const QString& line, const QFont& font, qreal width) {
  QTextLayout layout(line, font);
  layout.setTextOption(BoxOption());
  RowStarts starts;
  layout.beginLayout();
  for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
    row.setLeadingIncluded(true);
    row.setLineWidth(width);
    if (row.textStart() > 0) starts.push_back(row.textStart());
  }
  layout.endLayout();
  return starts;
}

template <typename Line>
RowStarts RowsOf(const LineWrap& wrap, const Line& line, bool whole = true) {
  RowStarts starts;
  wrap.ForEachRowStart(line, whole, [&](qsizetype start) {
    starts.push_back(start);
    return true;
  });
  return starts;
}

// A line of `pieces` pieces of `kinds` in random order.
template <typename Text>
Text RandomLine(std::mt19937& random, int pieces, const std::vector<Text>& kinds) {
  Text line;
  for (int piece = 0; piece < pieces; ++piece) line += kinds[random() % kinds.size()];
  return line;
}

// Windows-1252 pieces Qt's layout treats each its own way: words, numbers with their
// signs, punctuation before and after spaces, quotes, brackets, dashes, runs of
// spaces, no-break spaces, words longer than a row.
const std::vector<std::string> kPlainPieces = {
    "hrair", "Frith", " ", " ", " ", "  ", "ni-Frith", "silflay!", " !", " ?", ",", ". ", "u", "\"", "'",
    "(", ")", "[", "]", "{", "}", "-", "--", "/", ":", ";", "12", "3.5", "$", "\xA3", "\x80", "%", "100%",
    "-4", "+", "#", "&", "*", "<", ">", "=", "\xAB", "\xBB", "\xA1", "\xBF", "\x93", "\x94", "\x91", "\x92",
    "\x96", "\x97", "\x85", "\xA0", "\xE9t\xE9", "\xC6", "\xDF", "\xB0", "\xA7", "~", "|", "_", "@",
    std::string(70, 'w'), "embleer", "1 2 3", "5,000.25", "(7)", std::string(1, 'x').append(90, '.')};

// Pieces of other Unicode text: tabs, Cyrillic, a combining accent, Chinese, an
// emoji, a soft hyphen.
const std::vector<QString> kOtherPieces = {u"hrair"_s, u" "_s, u"\t"_s, u"\u0430\u0431\u0432"_s, u"e\u0301"_s,
                                           u"\u4E00\u4E01"_s, u"\U0001F600"_s, u"\u00AD"_s, u"Frith"_s,
                                           QString(70, u'w'), u"-"_s, u"12"_s};

// `length` printable Windows-1252 characters in random order, a third of them
// spaces and digits.
std::string RandomCharacters(std::mt19937& random, int length) {
  const std::string printable = [] {
    std::string all;
    for (int code = 0x20; code < 0x100; ++code) {
      const bool unprintable = code == 0x7F || code == 0x81 || code == 0x8D || code == 0x8F || code == 0x90 ||
                               code == 0x9D || code == 0xAD;
      if (!unprintable) all += static_cast<char>(code);
    }
    return all;
  }();
  const std::string spacesAndDigits = "   0123456789";
  std::string line;
  for (int at = 0; at < length; ++at) {
    const std::string& kinds = random() % 3 ? printable : spacesAndDigits;
    line += kinds[random() % kinds.size()];
  }
  return line;
}

QString Decoded(const std::string& bytes) { return tolvaret::ui::QStringFromWindows1252(bytes); }

}  // namespace

class WindowLineWrapTest : public QObject {
  Q_OBJECT

 private slots:
  // Lines of Windows-1252's printable characters, counted, in the boxes' face and
  // in one whose glyphs may reach past their advance, at the boxes' widths, others,
  // and widths just so many characters wide, where such a glyph cannot end a row.
  void countsAsQtLaysOut_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<qreal>("width");
    QFont reaching("Nimbus Mono PS");
    reaching.setBold(true);
    for (const int pixels : {13, 16, 26}) {
      reaching.setPixelSize(pixels);
      for (const QFont& font : {tolvaret::ui::MonospacedFont(pixels, tolvaret::ui::Weight::kBold), reaching}) {
        const qreal advance = QFontMetricsF(font).horizontalAdvance(u'x');
        for (const qreal width : {480.0, 487.0, 301.5, 60.0, 1200.0, 40 * advance, 40 * advance + 0.5}) {
          QTest::addRow("%s %d pixels, %g wide", qPrintable(QFontInfo(font).family()), pixels, width) << font << width;
        }
      }
    }
  }

  void countsAsQtLaysOut() {
    QFETCH(QFont, font);
    QFETCH(qreal, width);
    const LineWrap wrap(font, BoxOption(), width);
    QVERIFY(wrap.Counts());
    std::mt19937 random(static_cast<unsigned>(font.pixelSize() * 1000 + width));
    for (int line = 0; line < 400; ++line) {
      const QString text = Decoded(line % 2 ? RandomCharacters(random, 1 + static_cast<int>(random() % 300))
                                            : RandomLine(random, 1 + static_cast<int>(random() % 120), kPlainPieces));
      const RowStarts expected = ReferenceRows(text, font, width);
      QCOMPARE(RowsOf(wrap, QStringView(text)), expected);
      QCOMPARE(RowsOf(wrap, std::string_view(tolvaret::ui::Windows1252FromQString(text))), expected);
    }
  }

  // Other lines, and every line in a face whose characters differ in width, are
  // laid out by Qt a piece at a time, the pieces of a long line meeting where its
  // rows do.
  void laysOutOtherLinesInPieces_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<bool>("plain");  // only Windows-1252's printable characters
    const QFont monospaced = tolvaret::ui::MonospacedFont(16, tolvaret::ui::Weight::kBold);
    QFont proportional("DejaVu Sans");
    proportional.setPixelSize(16);
    QTest::newRow("other characters") << monospaced << false;
    QTest::newRow("a proportional face") << proportional << true;
  }

  void laysOutOtherLinesInPieces() {
    QFETCH(QFont, font);
    QFETCH(bool, plain);
    const LineWrap wrap(font, BoxOption(), 487.0);
    QCOMPARE(wrap.Counts(), !plain);
    std::mt19937 random(7);
    for (const int pieces : {50, 200, 9000}) {
      const QString text = (plain ? QString() : RandomLine(random, pieces, kOtherPieces)) +
                           Decoded(RandomLine(random, pieces, kPlainPieces));
      QCOMPARE(RowsOf(wrap, QStringView(text)), ReferenceRows(text, font, 487.0));
    }
  }

  // A line given in part: the row starts given are those of the whole line, and a
  // line taken up again where a row starts with a letter after a space goes on as
  // the whole line does.
  void partOfALine() {
    const QFont font = tolvaret::ui::MonospacedFont(13, tolvaret::ui::Weight::kBold);
    const LineWrap wrap(font, BoxOption(), 480.0);
    std::mt19937 random(11);
    for (int line = 0; line < 100; ++line) {
      const QString text = Decoded(RandomLine(random, 400, kPlainPieces));
      const RowStarts whole = ReferenceRows(text, font, 480.0);
      const qsizetype cut = static_cast<qsizetype>(random() % text.size());
      const RowStarts part = RowsOf(wrap, QStringView(text).first(cut), false);
      QVERIFY(part.size() <= whole.size());
      QVERIFY(std::equal(part.begin(), part.end(), whole.begin()));
      for (const qsizetype start : whole) {
        if (text[start - 1] != u' ' || !text[start].isLetter()) continue;
        RowStarts after = RowsOf(wrap, QStringView(text).sliced(start));
        for (qsizetype& row : after) row += start;
        QCOMPARE(after, RowStarts(std::upper_bound(whole.begin(), whole.end(), start), whole.end()));
      }
    }
  }
};

QTEST_MAIN(WindowLineWrapTest)
#include "window_line_wrap_test.moc"

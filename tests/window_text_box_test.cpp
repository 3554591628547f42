// The window's text boxes with long texts: a long line held in several blocks must
// wrap, read, copy, paste, move and erase exactly as one line does.
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <memory>
#include <string>

#include "frontend/program_info.h"
#include "ui/text_box.h"
#include "window_fixture.h"

using tolvaret::testing::ChooseDirection;
using tolvaret::testing::WindowUnderTest;
using tolvaret::ui::SetText;
using tolvaret::ui::TextBox;
using tolvaret::ui::TextOf;

namespace {

// Words of every kind Qt's wrapping treats apart: hyphens, punctuation, a word
// longer than a line, runs of spaces.
QString LongLine(int words) {
  const QStringList kinds = {"hrair", "ni-Frith,", "silflay!", "u", "embleer",
                             QString(150, 'w'), "  ", "\"Frith\"", "hlessi.", "tharn"};
  QString line;
  for (int word = 0; word < words; ++word) line += kinds[word % kinds.size()] + ' ';
  return line;
}

// The box's text as it is drawn: one entry per wrapped line.
QStringList DrawnLines(const QPlainTextEdit& box) {
  QStringList lines;
  for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
    box.document()->documentLayout()->blockBoundingRect(block);  // lays the block out
    const QTextLayout* layout = block.layout();
    for (int line = 0; line < layout->lineCount(); ++line) {
      const QTextLine drawn = layout->lineAt(line);
      QString text = block.text().mid(drawn.textStart(), drawn.textLength());
      if (text.endsWith(QChar::LineSeparator)) text.chop(1);
      lines << text;
    }
  }
  return lines;
}

// A plain box like `box`, holding `text` as Qt holds it: one block a line.
std::unique_ptr<QPlainTextEdit> ReferenceBox(const TextBox& box, const QString& text) {
  auto reference = std::make_unique<QPlainTextEdit>(text);
  reference->setFont(box.font());
  reference->setVerticalScrollBarPolicy(box.verticalScrollBarPolicy());
  reference->setWordWrapMode(box.wordWrapMode());
  reference->resize(box.size());
  reference->show();
  return reference;
}

void MoveTo(TextBox& box, int position) {
  QTextCursor cursor = box.textCursor();
  cursor.setPosition(position);
  box.setTextCursor(cursor);
}

// Gives `box` the focus and the one line `line`, and returns the position where its
// first block ends and the next continues the line.
int SetLongLine(TextBox& box, const QString& line) {
  box.SetText(line);
  box.setFocus();
  const QTextBlock second = box.document()->begin().next();
  return second.isValid() ? second.position() : -1;
}

}  // namespace

class WindowTextBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setApplicationName(tolvaret::kApplicationTitle); }

  void init() {
    window_ = std::make_unique<WindowUnderTest>("", "");
    ChooseDirection(window_->form, 0);
    window_->boxes = {};
  }

  void cleanup() { window_.reset(); }

  // Where a long line goes on in another block no line ends early.
  void wrapsAsOneLine_data() {
    QTest::addColumn<QString>("box");
    QTest::newRow("source box") << "MemoInput";
    QTest::newRow("translation box") << "MemoOutput";
  }

  void wrapsAsOneLine() {
    QFETCH(QString, box);
    auto* memo = window_->form.findChild<TextBox*>(box);
    const QString text = LongLine(3000) + "\nshort\n\n" + LongLine(900);
    memo->SetText(text);
    QVERIFY(memo->document()->blockCount() > 10);
    const auto reference = ReferenceBox(*memo, text);
    const QStringList drawn = DrawnLines(*memo);
    const QStringList expected = DrawnLines(*reference);
    for (qsizetype line = 0; line < std::min(drawn.size(), expected.size()); ++line) {
      QVERIFY2(drawn[line] == expected[line],
               qPrintable(QString("line %1: \"%2\", not \"%3\"").arg(line).arg(drawn[line], expected[line])));
    }
    QCOMPARE(drawn.size(), expected.size());
  }

  void readsBackAsSet_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("CR LF, CR and LF") << "a\r\nb\rc\nd" << "a\r\nb\r\nc\r\nd";
    QTest::newRow("empty lines and a break at the end") << "\n\na\r\n" << "\r\n\r\na\r\n";
    QTest::newRow("long line") << LongLine(5000) << LongLine(5000);
    QTest::newRow("many short lines") << QString("ab\n").repeated(10000) << QString("ab\r\n").repeated(10000);
    QTest::newRow("long lines with breaks") << LongLine(700) + "\n" + LongLine(700) << LongLine(700) + "\r\n" + LongLine(700);
    QTest::newRow("no-break space") << QString(20000, QChar(0xA0)) << QString(20000, QChar(0xA0));
  }

  void readsBackAsSet() {
    QFETCH(QString, text);
    QFETCH(QString, read);
    TextBox& box = *window_->form.MemoInput;
    box.SetText(text);
    QCOMPARE(box.Text(u"\r\n"), read);
    SetText(box, TextOf(box));
    QCOMPARE(box.Text(u"\r\n"), read);
  }

  // Keys at the place where a long line goes on in the next block.
  void keysWhereALineGoesOn_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("offset");  // where the caret starts, from the boundary
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("added");
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << Qt::KeyboardModifiers() << 0 << "before" << "";
    QTest::newRow("Delete") << int(Qt::Key_Delete) << Qt::KeyboardModifiers() << 0 << "after" << "";
    QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 0 << "" << "\r\n";
    QTest::newRow("Enter before it") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << -3 << "" << "\r\n";
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0 << "" << "\r\n";
    QTest::newRow("a letter") << int(Qt::Key_X) << Qt::KeyboardModifiers() << 0 << "" << "x";
  }

  void keysWhereALineGoesOn() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, offset);
    QFETCH(QString, removed);
    QFETCH(QString, added);
    TextBox& box = *window_->form.MemoInput;
    const QString line = LongLine(2000);
    const int boundary = SetLongLine(box, line);
    QVERIFY(boundary > 0);
    // Places in the line: the boundary's block separator is no character of it.
    const int at = boundary - 1 + offset;
    MoveTo(box, boundary + offset - (offset < 0 ? 1 : 0));
    QTest::keyClick(&box, static_cast<Qt::Key>(key), modifiers);
    QString expected = line;
    if (removed == "before") expected.remove(at - 1, 1);
    if (removed == "after") expected.remove(at, 1);
    expected.insert(removed == "before" ? at - 1 : at, added);
    QCOMPARE(box.Text(u"\r\n"), expected);
  }

  // One press of Right or Left goes over one character, the boundary being none.
  void caretStepsOverOneCharacter() {
    TextBox& box = *window_->form.MemoInput;
    const QString line = LongLine(2000);
    const int boundary = SetLongLine(box, line);
    MoveTo(box, boundary - 2);
    QTest::keyClick(&box, Qt::Key_Right);
    QTest::keyClick(&box, Qt::Key_Right);
    QCOMPARE(box.textCursor().position(), boundary + 1);
    QTest::keyClick(&box, Qt::Key_Left);
    QTest::keyClick(&box, Qt::Key_Left, Qt::ShiftModifier);
    box.copy();
    QCOMPARE(QApplication::clipboard()->text(), line.mid(boundary - 2, 1));
    QCOMPARE(box.textCursor().position(), boundary - 2);
  }

  // Copying over a boundary copies the line; pasting lines into a continued line
  // breaks it just there; undo puts it back.
  void copyPasteAndUndo() {
    TextBox& box = *window_->form.MemoInput;
    const QString line = LongLine(2000);
    const int boundary = SetLongLine(box, line);
    MoveTo(box, boundary - 10);
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(boundary + 10, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
    box.copy();
    QCOMPARE(QApplication::clipboard()->text(), line.mid(boundary - 10, 19));

    const int later = boundary + 100;  // inside the continuing block
    MoveTo(box, later);
    QApplication::clipboard()->setText("one\ntwo\r\n" + LongLine(400));
    box.paste();
    QString expected = line;
    expected.insert(later - 1, "one\r\ntwo\r\n" + LongLine(400));
    QCOMPARE(box.Text(u"\r\n"), expected);
    box.undo();
    QCOMPARE(box.Text(u"\r\n"), line);
  }

 private:
  std::unique_ptr<WindowUnderTest> window_;
};

QTEST_MAIN(WindowTextBoxTest)
#include "window_text_box_test.moc"

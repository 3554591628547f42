// The window's text boxes against Qt's own plain text box holding the same text,
// one block a line: whatever blocks a text box holds its text in, it wraps, reads,
// moves, edits, copies and pastes as the plain box does, and keeps its blocks small
// through every edit.
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "frontend/program_info.h"
#include "tolvaret/encoding.h"
#include "ui/text_blocks.h"
#include "ui/text_box.h"
#include "ui/windows1252_text.h"
#include "window_fixture.h"

using namespace Qt::Literals::StringLiterals;

using tolvaret::testing::ChooseDirection;
using tolvaret::testing::WindowUnderTest;
using tolvaret::ui::kBlockCharacters;
using tolvaret::ui::Separator;
using tolvaret::ui::SeparatorBefore;
using tolvaret::ui::SetText;
using tolvaret::ui::TextBox;
using tolvaret::ui::TextOf;

namespace {

// Words of every kind Qt's wrapping treats apart: hyphens, punctuation, a word
// longer than a row, runs of spaces, quotes.
QString LongLine(int words) {
  const QStringList kinds = {"hrair", "ni-Frith,", "silflay!", "u", "embleer",
                             QString(150, 'w'), "  ", "\"Frith\"", "hlessi.", "tharn"};
  QString line;
  for (int word = 0; word < words; ++word) line += kinds[word % kinds.size()] + ' ';
  return line;
}

// A word with no room for a space, longer than blocks are.
QString LongWord() {
  QString word;
  for (int letter = 0; letter <= 2 * kBlockCharacters; ++letter) word += QChar(u'a' + letter % 26);
  return word;
}

// The box's text as it is drawn: one entry per row, the space that a separator
// stands for at the end of its row.
QStringList DrawnRows(const QPlainTextEdit& box) {
  QStringList rows;
  for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
    box.document()->documentLayout()->blockBoundingRect(block);  // lays the block out
    const QTextLayout* layout = block.layout();
    for (int row = 0; row < layout->lineCount(); ++row) {
      const QTextLine drawn = layout->lineAt(row);
      QString text = block.text().mid(drawn.textStart(), drawn.textLength());
      if (text.endsWith(QChar::LineSeparator)) text.chop(1);
      if (row == layout->lineCount() - 1 && SeparatorBefore(block.next()) == Separator::kSpace) text += ' ';
      rows << text;
    }
  }
  return rows;
}

// Qt's own box like `box`, its viewport as large, holding `text` one block a line.
std::unique_ptr<QPlainTextEdit> PlainBox(const TextBox& box, const QString& text) {
  auto plain = std::make_unique<QPlainTextEdit>();
  plain->setFont(box.font());
  plain->setFrameStyle(box.frameStyle());
  plain->setVerticalScrollBarPolicy(box.verticalScrollBarPolicy());
  plain->setHorizontalScrollBarPolicy(box.horizontalScrollBarPolicy());
  plain->setWordWrapMode(box.wordWrapMode());
  plain->setTabChangesFocus(box.tabChangesFocus());
  plain->resize(box.size());
  plain->setPlainText(text);
  plain->show();
  if (!QTest::qWaitForWindowExposed(plain.get()) || plain->viewport()->size() != box.viewport()->size()) {
    qWarning() << "Qt's own box is" << plain->viewport()->size() << "inside, not" << box.viewport()->size();
    return nullptr;
  }
  return plain;
}

// Gives `box` the text `text`, and returns Qt's own box holding it too.
std::unique_ptr<QPlainTextEdit> SetTextInBoth(TextBox& box, const QString& text) {
  box.SetText(text);
  return PlainBox(box, text);
}

// Whether `box` draws its text row for row as Qt's own box draws it.
void CompareRows(const TextBox& box) {
  const auto plain = PlainBox(box, box.Text(u"\n"));
  QVERIFY(plain);
  const QStringList drawn = DrawnRows(box);
  const QStringList expected = DrawnRows(*plain);
  for (qsizetype row = 0; row < std::min(drawn.size(), expected.size()); ++row) {
    QVERIFY2(drawn[row] == expected[row],
             qPrintable(QString("row %1: \"%2\", not \"%3\"").arg(row).arg(drawn[row], expected[row])));
  }
  QCOMPARE(drawn.size(), expected.size());
}

// Whether every block of `box` is short.
void CompareBlocksShort(const TextBox& box) {
  for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
    QVERIFY2(block.length() - 1 <= kBlockCharacters,
             qPrintable(QString("block %1 of %2 characters").arg(block.blockNumber()).arg(block.length() - 1)));
  }
}

void MoveTo(QPlainTextEdit& box, int position) {
  QTextCursor cursor = box.textCursor();
  cursor.setPosition(position);
  box.setTextCursor(cursor);
}

// The place of the box that stands for `place` in the text, and back: a separator
// that stands for nothing is a place of the box alone.
int BoxPlace(const TextBox& box, int place) {
  for (QTextBlock block = box.document()->begin().next(); block.isValid() && block.position() <= place;
       block = block.next()) {
    if (SeparatorBefore(block) == Separator::kNothing) ++place;
  }
  return place;
}

int TextPlace(const TextBox& box, int place) {
  int text = place;
  for (QTextBlock block = box.document()->begin().next(); block.isValid() && block.position() <= place;
       block = block.next()) {
    if (SeparatorBefore(block) == Separator::kNothing) --text;
  }
  return text;
}

// The position of the separator that ends the first block that a line goes on from.
int FirstSeam(const TextBox& box, Separator kind) {
  for (QTextBlock block = box.document()->begin().next(); block.isValid(); block = block.next()) {
    if (SeparatorBefore(block) == kind) return block.position() - 1;
  }
  return -1;
}

}  // namespace

class WindowTextBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setApplicationName(tolvaret::kApplicationTitle); }

  void init() {
    window_ = std::make_unique<WindowUnderTest>("", "");
    ChooseDirection(window_->form, 0);
    window_->form.MemoInput->setFocus();
  }

  void cleanup() { window_.reset(); }

  void wrapsAsOneLine_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    for (const char* box : {"MemoInput", "MemoOutput"}) {
      QTest::addRow("%s, long lines", box) << box << LongLine(3000) + "\nshort\n\n" + LongLine(900);
      QTest::addRow("%s, a long word", box) << box << "hrair " + LongWord() + " tharn " + LongLine(400);
      QTest::addRow("%s, many lines", box)
          << box << QString("hrair ni-Frith\n").repeated(3000) + LongLine(2000);
    }
  }

  void wrapsAsOneLine() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    auto* memo = window_->form.findChild<TextBox*>(box);
    memo->SetText(text);
    // The text is held in blocks that are not its lines.
    QVERIFY(memo->document()->blockCount() != memo->blockCount());
    CompareRows(*memo);
    CompareBlocksShort(*memo);
  }

  // CR LF, CR and LF each start a line; every Windows-1252 byte comes back as it
  // went in; a character the code page cannot hold becomes the unmappable byte.
  void readsBackAsSet_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("read");
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte) {
      if (byte != '\r' && byte != '\n') bytes += static_cast<char>(byte);
    }
    QTest::newRow("empty") << "" << "";
    QTest::newRow("CR LF, CR and LF") << "a\r\nb\rc\nd" << "a\r\nb\r\nc\r\nd";
    QTest::newRow("empty lines and a break at the end") << "\n\na\r\n" << "\r\n\r\na\r\n";
    QTest::newRow("Qt's line and paragraph separators") << u"a\u2028b\u2029c"_s << "a\r\nb\r\nc";
    QTest::newRow("long line") << LongLine(5000) << LongLine(5000);
    QTest::newRow("long word") << LongWord() << LongWord();
    QTest::newRow("many short lines") << QString("ab\n").repeated(10000) << QString("ab\r\n").repeated(10000);
    QTest::newRow("long lines with breaks")
        << LongLine(700) + "\n" + LongLine(700) << LongLine(700) + "\r\n" + LongLine(700);
    QTest::newRow("no-break space") << QString(20000, QChar(0xA0)) << QString(20000, QChar(0xA0));
    QTest::newRow("every byte") << tolvaret::ui::QStringFromWindows1252(bytes)
                                << tolvaret::ui::QStringFromWindows1252(bytes);
    QTest::newRow("no byte for it") << u"\u0430 \U0001F600 \xD800"_s
                                    << QString(QChar(tolvaret::kUnmappableByte)) + " " +
                                           QChar(tolvaret::kUnmappableByte) + " " +
                                           QChar(tolvaret::kUnmappableByte);
  }

  void readsBackAsSet() {
    QFETCH(QString, text);
    QFETCH(QString, read);
    TextBox& box = *window_->form.MemoInput;
    box.SetText(text);
    SetText(box, TextOf(box));
    QCOMPARE(TextOf(box), tolvaret::ui::Windows1252FromQString(read));
  }

  // The box reads as Qt's own box with the same text: by its own reading always, by
  // the inherited one where its blocks allow. A text of up to a thousand lines has a
  // block a line; lines that share blocks read as lines in Qt's own reading too; a
  // line longer than a block goes on in further blocks, which Qt's reading sees;
  // and the separators within a word longer than a block are places of their own.
  void readsAsQtsOwnBox_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inheritedText");
    QTest::addColumn<bool>("inheritedBlocks");
    QTest::addColumn<bool>("placesAsText");
    QTest::newRow("ten lines") << QString("hrair\n").repeated(10) << true << true << true;
    QTest::newRow("a line of 2,400 characters") << QString("ni-Frith ").repeated(267) << true << true << true;
    QTest::newRow("lines that share blocks") << QString("hrair\u00A0u\n").repeated(5000) << true << false << true;
    QTest::newRow("long lines") << LongLine(3000) + "\nu\n" + LongLine(3000) << false << false << true;
    QTest::newRow("a long word") << "u\n" + LongWord() << false << false << false;
  }

  void readsAsQtsOwnBox() {
    QFETCH(QString, text);
    QFETCH(bool, inheritedText);
    QFETCH(bool, inheritedBlocks);
    QFETCH(bool, placesAsText);
    TextBox& box = *window_->form.MemoInput;
    const auto plain = SetTextInBoth(box, text);
    QVERIFY(plain);
    QCOMPARE(box.toPlainText(), plain->toPlainText());
    QCOMPARE(box.property("plainText").toString(), plain->toPlainText());
    QCOMPARE(box.blockCount(), plain->blockCount());
    QCOMPARE(box.property("blockCount").toInt(), plain->blockCount());
    const QPlainTextEdit& inherited = box;
    QCOMPARE(inherited.toPlainText() == plain->toPlainText(), inheritedText);
    QCOMPARE(inherited.blockCount() == plain->blockCount(), inheritedBlocks);
    QCOMPARE(box.document()->characterCount() == plain->document()->characterCount(), placesAsText);
  }

  // Typed lines are blocks of their own, as in Qt's own box.
  void typedLinesAreBlocks() {
    TextBox& box = *window_->form.MemoInput;
    for (int line = 0; line < 10; ++line) {
      QTest::keyClicks(&box, "hrair");
      QTest::keyClick(&box, Qt::Key_Return);
    }
    QCOMPARE(box.document()->blockCount(), 11);
    QCOMPARE(box.blockCount(), 11);
  }

  // Typing and deleting anywhere in long lines, the text stays as Qt's own box
  // would hold it, drawn as it draws it, in short blocks; undoing it all gives the
  // text back, and doing it again the edited one.
  void editsKeepTheBlocksShort_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seed");
    QTest::newRow("long lines") << LongLine(300) + "\nu\n" + LongLine(300) << 1;
    QTest::newRow("short lines sharing blocks") << QString("hrair tharn\n").repeated(1200) << 2;
    QTest::newRow("a long word") << "hrair " + LongWord() + " tharn" << 3;
  }

  void editsKeepTheBlocksShort() {
    QFETCH(QString, text);
    QFETCH(int, seed);
    TextBox& box = *window_->form.MemoInput;
    const auto plain = SetTextInBoth(box, text);
    QVERIFY(plain);
    std::mt19937 random(static_cast<unsigned>(seed));
    const std::vector<Qt::Key> keys = {Qt::Key_X,      Qt::Key_Space,  Qt::Key_Backspace,
                                       Qt::Key_Delete, Qt::Key_Return, Qt::Key_Exclam};
    for (int edit = 0; edit < 200; ++edit) {
      const int position =
          static_cast<int>(random() % static_cast<unsigned>(plain->document()->characterCount()));
      MoveTo(box, BoxPlace(box, position));
      MoveTo(*plain, position);
      if (edit == 0) {
        // First a burst of typing, which makes a block grow past its size; Qt's own
        // box, which lays the whole line out again at each key, takes it at once.
        const QString burst(kBlockCharacters / 3, u'x');
        QTest::keyClicks(&box, burst);
        plain->insertPlainText(burst);
      } else {
        const Qt::Key key = keys[random() % keys.size()];
        QTest::keyClick(&box, key);
        QTest::keyClick(plain.get(), key);
      }
      QCOMPARE(TextPlace(box, box.textCursor().position()), plain->textCursor().position());
    }
    const QString edited = plain->toPlainText();
    QCOMPARE(box.toPlainText(), edited);
    CompareRows(box);
    CompareBlocksShort(box);
    for (int undone = 0; box.document()->isUndoAvailable(); ++undone) {
      QVERIFY2(undone < 100000, "undoing gives more to undo");
      box.undo();
    }
    QCOMPARE(box.toPlainText(), text);
    CompareRows(box);
    while (box.document()->isRedoAvailable()) box.redo();
    QCOMPARE(box.toPlainText(), edited);
    CompareRows(box);
  }

  // Undo takes back what Qt's own box takes back at a time: a run of typing, a run
  // of erasing either way, a line break, whatever mending of blocks they called for.
  // (Qt's own box also parts a run of erasing where what it erases was not typed in
  // one go; no box that holds its text otherwise can part it just there.)
  void undoesAsQtsOwnBox_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("short lines") << "hrair u\nsilflay embleer";
    QTest::newRow("a long line") << LongLine(800);
  }

  void undoesAsQtsOwnBox() {
    QFETCH(QString, text);
    TextBox& box = *window_->form.MemoInput;
    const auto plain = SetTextInBoth(box, text);
    QVERIFY(plain);
    const int at = FirstSeam(box, Separator::kSpace) > 0 ? FirstSeam(box, Separator::kSpace) - 20 : 4;
    MoveTo(box, at);
    MoveTo(*plain, at);
    const std::vector<std::pair<Qt::Key, int>> keys = {
        {Qt::Key_X, 5},      {Qt::Key_Space, 2}, {Qt::Key_Backspace, 4}, {Qt::Key_Y, 3},
        {Qt::Key_Return, 1}, {Qt::Key_Z, 2},     {Qt::Key_Backspace, 6}, {Qt::Key_Delete, 3}};
    for (const auto& [key, times] : keys) {
      for (int time = 0; time < times; ++time) {
        QTest::keyClick(&box, key);
        QTest::keyClick(plain.get(), key);
      }
    }
    QCOMPARE(box.toPlainText(), plain->toPlainText());
    while (plain->document()->isUndoAvailable()) {
      QVERIFY(box.document()->isUndoAvailable());
      box.undo();
      plain->undo();
      QCOMPARE(box.toPlainText(), plain->toPlainText());
      QCOMPARE(box.textCursor().position(), plain->textCursor().position());
    }
    QVERIFY(!box.document()->isUndoAvailable());
    CompareRows(box);
  }

  // A paste of many lines into a long line, undone and done again.
  void pastesAndUndoes() {
    TextBox& box = *window_->form.MemoInput;
    const QString line = LongLine(2000);
    box.SetText(line);
    const int at = FirstSeam(box, Separator::kSpace) + 100;
    const QString pasted = "one\ntwo\r\n" + LongLine(400) + "\n" + QString("u\n").repeated(2000);
    MoveTo(box, at);
    QApplication::clipboard()->setText(pasted);
    box.paste();
    QString expected = line;
    expected.insert(at, QString(pasted).replace("\r\n", "\n"));
    QCOMPARE(box.toPlainText(), expected);
    CompareRows(box);
    CompareBlocksShort(box);
    box.undo();
    QCOMPARE(box.toPlainText(), line);
    CompareRows(box);
    box.redo();
    QCOMPARE(box.toPlainText(), expected);
  }

  // Copying across the blocks of a line copies the line's text.
  void copies_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("where a separator stands for a space") << static_cast<int>(Separator::kSpace);
    QTest::newRow("within a word") << static_cast<int>(Separator::kNothing);
  }

  void copies() {
    QFETCH(int, kind);
    TextBox& box = *window_->form.MemoInput;
    const QString text = LongLine(1500) + LongWord();
    box.SetText(text);
    const int seam = FirstSeam(box, static_cast<Separator>(kind));
    QVERIFY(seam > 0);
    // Positions past a separator that stands for nothing are one more than the text's.
    const int offset = static_cast<Separator>(kind) == Separator::kNothing ? 1 : 0;
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(seam - 10);
    cursor.setPosition(seam + 10 + offset, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
    box.copy();
    QCOMPARE(QApplication::clipboard()->text(), text.mid(seam - 10, 20));
  }

  // The keys that move the caret and select go where they go in Qt's own box.
  void movesAsInOneLine_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift(Qt::ShiftModifier);
    const Qt::KeyboardModifiers control(Qt::ControlModifier);
    QTest::newRow("Right") << int(Qt::Key_Right) << none;
    QTest::newRow("Left") << int(Qt::Key_Left) << none;
    QTest::newRow("Shift+Right") << int(Qt::Key_Right) << shift;
    QTest::newRow("Ctrl+Right") << int(Qt::Key_Right) << control;
    QTest::newRow("Ctrl+Left") << int(Qt::Key_Left) << control;
    QTest::newRow("Ctrl+Shift+Left") << int(Qt::Key_Left) << (control | shift);
    QTest::newRow("Down") << int(Qt::Key_Down) << none;
    QTest::newRow("Up") << int(Qt::Key_Up) << none;
    QTest::newRow("End") << int(Qt::Key_End) << none;
    QTest::newRow("Home") << int(Qt::Key_Home) << none;
    QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << control;
    QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << control;
  }

  void movesAsInOneLine() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    TextBox& box = *window_->form.MemoInput;
    const QString text = LongLine(800) + "\n\n" + QString("hrair u\n").repeated(1200) + LongLine(400);
    const auto plain = SetTextInBoth(box, text);
    QVERIFY(plain);
    std::mt19937 random(static_cast<unsigned>(key));
    for (int start = 0; start < 16; ++start) {
      // Near the places where a line goes on in another block, and anywhere.
      const int seam = FirstSeam(box, Separator::kSpace);
      const int position =
          start % 2 ? seam - 3 + start % 7
                    : static_cast<int>(random() % static_cast<unsigned>(plain->document()->characterCount()));
      MoveTo(box, position);
      MoveTo(*plain, position);
      for (int press = 0; press < 12; ++press) {
        QTest::keyClick(&box, static_cast<Qt::Key>(key), modifiers);
        QTest::keyClick(plain.get(), static_cast<Qt::Key>(key), modifiers);
        QCOMPARE(box.textCursor().position(), plain->textCursor().position());
        QCOMPARE(box.textCursor().anchor(), plain->textCursor().anchor());
      }
    }
    QCOMPARE(box.toPlainText(), plain->toPlainText());
  }

  // Page Down and Page Up move the caret a page of rows, keeping it in view. (Where
  // a page ends, Qt's scrolling goes by blocks, and may stop a row from where Qt's
  // own box stops.)
  void pagesDownAndUp() {
    TextBox& box = *window_->form.MemoInput;
    const QString text = LongLine(1500) + "\n" + QString("hrair u\n").repeated(1200);
    const auto plain = SetTextInBoth(box, text);
    QVERIFY(plain);
    std::vector<int> rowStarts;  // of the text, as Qt's own box draws it
    for (QTextBlock block = plain->document()->begin(); block.isValid(); block = block.next()) {
      plain->document()->documentLayout()->blockBoundingRect(block);
      for (int row = 0; row < block.layout()->lineCount(); ++row) {
        rowStarts.push_back(block.position() + block.layout()->lineAt(row).textStart());
      }
    }
    auto rowOf = [&](int position) {
      return static_cast<int>(std::upper_bound(rowStarts.begin(), rowStarts.end(), position) -
                              rowStarts.begin());
    };
    const int page = box.viewport()->height() / box.fontMetrics().lineSpacing();
    for (const auto& [key, way] : {std::pair{Qt::Key_PageDown, 1}, std::pair{Qt::Key_PageUp, -1}}) {
      for (int press = 0; press < 30; ++press) {
        const int before = rowOf(box.textCursor().position());
        QTest::keyClick(&box, key);
        const int rows = way * (rowOf(box.textCursor().position()) - before);
        QVERIFY2(rows >= page - 1 && rows <= page + 1,
                 qPrintable(QString("%1 rows, not %2").arg(rows).arg(page)));
        QVERIFY(box.viewport()->rect().contains(box.cursorRect()));
      }
    }
  }

  // Within a word longer than a block the caret steps over the text's characters
  // one a press, and Backspace takes one, where the word goes on in the next block.
  void stepsThroughALongWord() {
    TextBox& box = *window_->form.MemoInput;
    const QString text = LongWord();
    box.SetText(text);
    const int seam = FirstSeam(box, Separator::kNothing);
    QVERIFY(seam > 0);
    MoveTo(box, seam - 2);
    for (int press = 0; press < 4; ++press) QTest::keyClick(&box, Qt::Key_Right);
    QTest::keyClick(&box, Qt::Key_Left, Qt::ShiftModifier);
    box.copy();
    QCOMPARE(QApplication::clipboard()->text(), text.mid(seam + 1, 1));
    QTest::keyClick(&box, Qt::Key_Right);
    for (int press = 0; press < 3; ++press) QTest::keyClick(&box, Qt::Key_Backspace);
    QString expected = text;
    expected.remove(seam - 1, 3);
    QCOMPARE(box.toPlainText(), expected);
    CompareRows(box);
  }

  // A third click selects the line with its line break, whatever blocks hold it.
  void thirdClickSelectsTheLine() {
    TextBox& box = *window_->form.MemoInput;
    const QString first = LongLine(1000);
    box.SetText(first + "\n" + LongLine(50));
    const QPoint place = box.cursorRect(box.textCursor()).center();
    QTest::mouseDClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, place);
    QTest::mouseClick(box.viewport(), Qt::LeftButton, Qt::NoModifier, place);
    box.copy();
    QCOMPARE(QApplication::clipboard()->text(), first + "\n");
  }

  // A new font wraps the lines anew.
  void wrapsAgainInANewFont() {
    TextBox& box = *window_->form.MemoOutput;
    box.SetText(LongLine(3000));
    QFont font = box.font();
    font.setPixelSize(font.pixelSize() + 3);
    box.setFont(font);
    CompareRows(box);
    CompareBlocksShort(box);
  }

 private:
  std::unique_ptr<WindowUnderTest> window_;
};

QTEST_MAIN(WindowTextBoxTest)
#include "window_text_box_test.moc"

// The window under hostile input: control characters, text the code page cannot
// hold, word lists that are folders or turn unreadable.
// The window must stay correct and show the error box only for a file it cannot open.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tolvaret/word_list.h"
#include "frontend/program_info.h"
#include "ui/text_box.h"
#include "window_fixture.h"

using tolvaret::testing::ChooseDirection;
using tolvaret::testing::Line;
using tolvaret::testing::Paste;
using tolvaret::testing::PressTranslate;
using tolvaret::testing::WindowUnderTest;
using tolvaret::ui::TextOf;

namespace {

// The two lists differ in length as well as content, two lines against three, so a look at the
// list box tells which one is loaded.
const std::string kEnglishToLapine = Line("sun", "Frith") + Line("many", "hrair");
const std::string kLapineToEnglish =
    Line("frith", "sun") + Line("hrair", "many") + Line("hlessi", "wanderer");
}  // namespace

// Qt Test calls init before and cleanup after every test and every data row, so each row starts
// with a new window, new word list files and no recorded error boxes.
class WindowBadInputTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setApplicationName(tolvaret::kApplicationTitle); }

  // The first text becomes englap.tvr and the second lapeng.tvr; both are plain strings, so
  // swapping them would still compile.
  void init() { window_ = std::make_unique<WindowUnderTest>(kEnglishToLapine, kLapineToEnglish); }

  // Assigning in init builds the new window before the old one is destroyed, so without this reset
  // two windows would exist at once.
  void cleanup() { window_.reset(); }

  void strangeCharacters_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("normalised");
    QTest::addColumn<QString>("translation");
    // Built from a QChar because a string literal would end at the NUL.
    const QString nul(QChar(0));
    QTest::newRow("NUL inside a word") << "frith" + nul + "hrair" << "frith hrair " << "SUN MANY ";
    QTest::newRow("NUL first") << nul + "frith" << " frith " << ">< SUN ";
    // The first literal is split, as "\x01f" would take the f for a hex digit. ESC and DEL form
    // one run and give one space; the tab gives a space before the one always added, hence the
    // empty token at the end.
    QTest::newRow("C0 controls and DEL") << "\x01" "frith\x1b\x7fhrair\t" << " frith hrair  "
                                         << ">< SUN MANY >< ";
    QTest::newRow("form feed, vertical tab") << "frith\f\vhrair" << "frith hrair " << "SUN MANY ";
    QTest::newRow("C1 controls") << QString("frith") + QChar(0x85) + "hrair" + QChar(0x81)
                                 << "frith hrair  " << "SUN MANY >< ";
    QTest::newRow("CJK") << QString::fromUtf8("frith\xE6\x97\xA5\xE6\x9C\xAC" "hrair")
                         << "frith hrair " << "SUN MANY ";
    QTest::newRow("rabbit emoji, a surrogate pair")
        << QString::fromUtf8("frith\xF0\x9F\x90\x87hrair") << "frith hrair " << "SUN MANY ";
    QTest::newRow("lone high surrogate") << "frith" + QString(QChar(0xD800)) + "hrair"
                                         << "frith hrair " << "SUN MANY ";
    QTest::newRow("lone low surrogate") << QString(QChar(0xDC00)) + "frith" << " frith "
                                        << ">< SUN ";
    QTest::newRow("accented letter of the code page")
        << QString::fromUtf8("na\xC3\xAFve") << "na ve " << ">NA< >VE< ";
    // Since a question mark is kept, a character the code page lacks must not be turned into one
    // on conversion, or it would show up in the rows above.
    QTest::newRow("question mark stays itself") << "frith?" << "frith? " << "SUN? ";
    // Ordinary spaces would both be kept; these are rejected characters, so the pair becomes one
    // space.
    QTest::newRow("no-break spaces") << QString("frith") + QChar(0xA0) + QChar(0xA0) + "hrair"
                                     << "frith hrair " << "SUN MANY ";
  }

  void strangeCharacters() {
    QFETCH(QString, source);
    QFETCH(QString, normalised);
    QFETCH(QString, translation);
    TForm1& form = window_->form;
    ChooseDirection(form, 1);
    Paste(form, source);
    // toPlainText would turn no-break spaces into plain ones, so the raw text is what proves that
    // the source arrived in the box unchanged.
    QCOMPARE(form.MemoInput->document()->toRawText(), source);
    PressTranslate(form);
    // Translating also replaces the source in the input box with its normalised form.
    QCOMPARE(form.MemoInput->toPlainText(), normalised);
    QCOMPARE(form.MemoOutput->toPlainText(), translation);
    QVERIFY(window_->boxes.Boxes().empty());
  }

  // A word list that is no regular file is refused at once, as a missing one is:
  // a FIFO with no writer would otherwise keep the window waiting for ever.
  void wordListThatIsNoFile_data() {
    QTest::addColumn<bool>("fifo");
    QTest::newRow("folder") << false;
    QTest::newRow("FIFO") << true;
  }

  void wordListThatIsNoFile() {
    QFETCH(bool, fifo);
    TForm1& form = window_->form;
    // A list has to be loaded first, so that the test can tell whether it survives the failed
    // load.
    ChooseDirection(form, 0);
    const QString path = window_->folder.PathOf("lapeng.tvr");
    QVERIFY(QFile::remove(path));
    if (fifo) {
      // Opening a FIFO for reading normally blocks until a writer comes, so a plain open would
      // hang here instead of failing.
      QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
      QVERIFY(QDir().mkdir(path));
    }
    ChooseDirection(form, 1);
    QCOMPARE(window_->boxes.Boxes().size(), std::size_t{1});
    QCOMPARE(window_->boxes.Boxes().front().text, QString("Cannot open file lapeng.tvr."));
    // The failed load changes neither the list nor the state of the button, but the radio stays on
    // the new choice, so the choice and the loaded list now differ.
    QVERIFY(tolvaret::testing::HoldsLinesOf(form.ListBoxWordList, kEnglishToLapine));
    QCOMPARE(form.RadioGroupLanguage->ItemIndex(), 1);
    QVERIFY(form.ButtonTranslate->isEnabled());
  }

  void wordListTurnsUnreadable_data() {
    QTest::addColumn<bool>("byPermission");
    QTest::newRow("read permission taken away") << true;
    QTest::newRow("replaced by a folder") << false;
  }

  void wordListTurnsUnreadable() {
    QFETCH(bool, byPermission);
    // Only the permission row depends on the user; the folder row runs for root as well.
    if (byPermission && geteuid() == 0) QSKIP("root reads a file without read permission");
    TForm1& form = window_->form;
    // englap.tvr is loaded once while it is still readable, so the later error shows that each
    // change of direction reads its file anew.
    ChooseDirection(form, 0);
    ChooseDirection(form, 1);
    const QString englap = window_->folder.PathOf("englap.tvr");
    if (byPermission) {
      // This replaces all permissions, leaving the owner with write access alone.
      QVERIFY(QFile::setPermissions(englap, QFileDevice::WriteOwner));
    } else {
      QVERIFY(QFile::remove(englap));
      QVERIFY(QDir().mkdir(englap));
    }
    ChooseDirection(form, 0);
    QCOMPARE(window_->boxes.Boxes().size(), std::size_t{1});
    QCOMPARE(window_->boxes.Boxes().front().text, QString("Cannot open file englap.tvr."));
    QVERIFY(tolvaret::testing::HoldsLinesOf(form.ListBoxWordList, kLapineToEnglish));
    // The kept list goes on translating.
    QTest::keyClicks(form.MemoInput, "hrair");
    // The radio stands at 0, but "hrair" is a key of the kept list only; with the other list the
    // result would be ">HRAIR< ".
    PressTranslate(form);
    QCOMPARE(form.MemoOutput->toPlainText(), QString("MANY "));
  }

 private:
  std::unique_ptr<WindowUnderTest> window_;
};

// The test class is declared in a source file, so the moc output is included after it; without
// that its slots and meta-object would be undefined.
QTEST_MAIN(WindowBadInputTest)
#include "window_bad_input_test.moc"

// The main window driven the way a user drives it: clicks, keys and the menu, with
// word lists written to a temporary current directory.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "tolvaret/translation.h"
#include "tolvaret/version.h"
#include "ui/event_handling.h"
#include "frontend/program_info.h"
#include "ui/text_box.h"
#include "ui/windows1252_text.h"
#include "window_fixture.h"

using tolvaret::testing::ChooseDirection;
using tolvaret::testing::Line;
using tolvaret::testing::PressTranslate;
using tolvaret::testing::WindowUnderTest;
using tolvaret::ui::SetText;
using tolvaret::ui::TextOf;

namespace {

// Entries are looked up whatever their case and come out in capitals: "sun" gives FRITH although
// the list spells it "Frith". Words left out matter too: the tests need "you" and "be" to be
// unknown here, so that they come out as >YOU< and >BE<.
const std::string kEnglishToLapine =
    Line("sun", "Frith") + Line("many", "hrair") + Line("car", "hrududu");
// clearText counts these five entries, so adding one here means changing that number. "tu" and
// "ba" are there for the two-pass rows, where YOU BE has to become YOU ARE.
const std::string kLapineToEnglish = Line("frith", "sun") + Line("hrair", "many") +
                                     Line("tu", "you") + Line("ba", "be") + Line("hlessi", "wanderer");

// `direction` is the index of the radio button, 0 for English to Lapine and 1 for Lapine to
// English. Tests also cast it to TranslationDirection, so the three numberings have to agree.
std::string FileOf(int direction) { return direction == 0 ? kEnglishToLapine : kLapineToEnglish; }

// The bare name serves both to find the file in the temporary folder and to build the expected
// error text, "Cannot open file lapeng.tvr." for direction 1.
QString FileNameOf(int direction) { return direction == 0 ? "englap.tvr" : "lapeng.tvr"; }

// These four controls start disabled and become enabled together at the first choice of a
// direction, even when its file cannot be read.
bool IsReady(const TForm1& form) {
  return form.MemoInput->isEnabled() && form.MemoOutput->isEnabled() &&
         form.ButtonTranslate->isEnabled() && form.ButtonClearMemos->isEnabled();
}

// Types `text` into the source box and presses "Translate!".
void TypeAndTranslate(TForm1& form, const QString& text) {
  // The keys go in at the caret and nothing is cleared first, so a second call adds to what the
  // box holds. A direction has to be chosen beforehand, because a disabled box takes no keys.
  QTest::keyClicks(form.MemoInput, text);
  PressTranslate(form);
}

}  // namespace

// Qt Test runs each private slot as a test. A slot named like another with `_data` added fills a
// table, and the test then runs once for each row, fetching its values with QFETCH. Every run gets
// its own window, folder and record of message boxes through `window_`, so tests may remove files
// or leave boxes behind without touching one another.
class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once, before the first init(), when QTEST_MAIN has already made the application object,
  // so the name is set before any window exists.
  void initTestCase() { QApplication::setApplicationName(tolvaret::kApplicationTitle); }

  // Runs before each test and each data row. The tests rely on this fresh start: no direction
  // chosen, both lists in the folder, and no box recorded, so that a count of 1 means the box came
  // from the test itself.
  void init() { window_ = std::make_unique<WindowUnderTest>(kEnglishToLapine, kLapineToEnglish); }

  // Runs after a failed test as well, since QVERIFY and QCOMPARE merely return from the test
  // function. Without the reset, init() would build the next fixture while the old one was still
  // alive, as the assignment destroys the old object last.
  void cleanup() { window_.reset(); }

  // Uses a second window, made after both lists are gone, to show that opening the window reads no
  // file: a read at this point would have ended in an error box.
  void stateAtStart() {
    QFile::remove(window_->folder.PathOf("englap.tvr"));
    QFile::remove(window_->folder.PathOf("lapeng.tvr"));
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // An index of -1 means that no radio button is chosen. The two checks below confirm that the
    // buttons themselves show the same.
    QCOMPARE(form.RadioGroupLanguage->ItemIndex(), -1);
    QVERIFY(!form.RadioGroupLanguage->Button(0)->isChecked());
    QVERIFY(!form.RadioGroupLanguage->Button(1)->isChecked());
    QVERIFY(form.RadioGroupLanguage->isEnabled());
    QCOMPARE(form.ListBoxWordList.Count(), std::size_t{0});
    QCOMPARE(form.MemoInput->toPlainText(), QString());
    QCOMPARE(form.MemoOutput->toPlainText(), QString());
    QVERIFY(!form.MemoInput->isEnabled());
    QVERIFY(!form.MemoOutput->isEnabled());
    QVERIFY(!form.ButtonTranslate->isEnabled());
    QVERIFY(!form.ButtonClearMemos->isEnabled());
    QVERIFY(form.MenuOptionsTwoPass->isCheckable());
    QVERIFY(!form.MenuOptionsTwoPass->isChecked());
    QVERIFY(window_->boxes.Boxes().empty());

    // Nothing can be typed before a direction is chosen.
    QTest::keyClicks(form.MemoInput, "hello");
    QCOMPARE(form.MemoInput->toPlainText(), QString());
  }

  void windowFrame() {
    TForm1& form = window_->form;
    QCOMPARE(form.windowTitle(), QString("Tolvaret v") + tolvaret::kVersion);
    // The menu bar's height depends on the style and font, so it is measured, while the 536 by 364
    // area below it is fixed.
    QCOMPARE(form.centralWidget()->geometry(), QRect(0, form.MainMenu1->height(), 536, 364));
    QCOMPARE(form.size(), QSize(536, 364 + form.MainMenu1->height()));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    // Centred with its frame, once the window manager has told the frame's size. On
    // a loaded machine Qt may keep a wild guess at the frame (smaller than the window
    // itself); the window is then centred without it, and so it is measured.
    const QRect area = form.screen()->availableGeometry();
    // Returns the left gap minus the right gap, and the top gap minus the bottom one. With an area
    // from 0 to 999 and a frame from 100 to 895, the gaps are 100 and 104 and the result is -4.
    // That is twice the distance from the centre, so the limit of 2 below allows a shift of one
    // pixel.
    auto offCentre = [&] {
      const QRect guess = form.frameGeometry();
      const QRect frame = guess.contains(form.geometry()) ? guess : form.geometry();
      return QPoint((frame.left() - area.left()) - (area.right() - frame.right()),
                    (frame.top() - area.top()) - (area.bottom() - frame.bottom()));
    };
    // The condition is evaluated again and again while events are processed, for up to 20 seconds,
    // because the window manager reports the frame some time after the window is shown. The lambda
    // therefore reads the geometry afresh on each call.
    QTRY_VERIFY2_WITH_TIMEOUT(std::abs(offCentre().x()) <= 2 && std::abs(offCentre().y()) <= 2,
                              qPrintable(QString("%1,%2 off").arg(offCentre().x()).arg(offCentre().y())), 20000);
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    QVERIFY(!form.windowIcon().isNull());
    QVERIFY(form.windowIcon().availableSizes().contains(QSize(32, 32)));
  }

  // One row for each control, with its place inside its parent, the font it should get and the
  // colour of its text. `name` is the object name that controls() searches for, and `role` says
  // which palette entry holds the text colour, since buttons, text boxes and plain widgets use
  // different ones.
  void controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("monospaced");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::addColumn<QColor>("colour");
    const QColor maroon(128, 0, 0);
    const QColor green(0, 128, 0);
    // A default-made QColor is invalid, and controls() takes that as the sign to compare with the
    // window's own text colour.
    const QColor windowText;  // the system's, whatever it is
    QTest::newRow("Bevel1") << "Bevel1" << QRect(0, 0, 537, 2) << false << 11 << false
                            << QPalette::WindowText << windowText;
    QTest::newRow("RadioGroupLanguage") << "RadioGroupLanguage" << QRect(24, 16, 121, 73) << false
                                        << 11 << false << QPalette::WindowText << windowText;
    QTest::newRow("ButtonTranslate") << "ButtonTranslate" << QRect(176, 40, 169, 41) << false << 16
                                     << true << QPalette::ButtonText << green;
    QTest::newRow("ButtonClearMemos") << "ButtonClearMemos" << QRect(376, 40, 129, 41) << false
                                      << 16 << true << QPalette::ButtonText << windowText;
    QTest::newRow("MemoInput") << "MemoInput" << QRect(8, 120, 521, 81) << true << 13 << true
                               << QPalette::Text << maroon;
    QTest::newRow("MemoOutput") << "MemoOutput" << QRect(8, 232, 521, 121) << true << 16 << true
                                << QPalette::Text << green;
  }

  void controls() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(bool, monospaced);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(QPalette::ColorRole, role);
    QFETCH(QColor, colour);
    const auto* control = window_->form.findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->geometry(), place);
    // QFontInfo describes the font that was really found on the machine, whereas control->font()
    // alone would merely repeat what was asked for. A missing typeface therefore shows up here as
    // a wrong pitch or size.
    const QFontInfo font(control->font());
    QCOMPARE(font.fixedPitch(), monospaced);
    QCOMPARE(font.pixelSize(), pixels);
    QCOMPARE(font.bold(), bold);
    const QColor expected =
        colour.isValid() ? colour : window_->form.palette().color(QPalette::Active, QPalette::WindowText);
    // The Active group is named because no direction has been chosen: the text boxes and buttons
    // are disabled, and their current group would give the greyed colours instead.
    QCOMPARE(control->palette().color(QPalette::Active, role), expected);
  }

  void captions() {
    TForm1& form = window_->form;
    QCOMPARE(form.RadioGroupLanguage->title(), QString("Translation Direction"));
    QCOMPARE(form.RadioGroupLanguage->Button(0)->text(), QString("English to Lapine"));
    QCOMPARE(form.RadioGroupLanguage->Button(1)->text(), QString("Lapine to English"));
    QCOMPARE(form.ButtonTranslate->text(), QString("Translate!"));
    QCOMPARE(form.ButtonClearMemos->text(), QString("Clear Text"));
    QCOMPARE(form.LabelMemoInput->text(), QString("Source text"));
    QCOMPARE(form.LabelMemoInput->pos(), QPoint(24, 104));
    QCOMPARE(form.LabelMemoOutput->text(), QString("Translation"));
    QCOMPARE(form.LabelMemoOutput->pos(), QPoint(24, 216));
    // Each label names its box for a screen reader, with no access key of its own
    // (tests/window_accessibility_test.cpp).
    QCOMPARE(form.LabelMemoInput->buddy(), form.MemoInput);
    QCOMPARE(form.LabelMemoOutput->buddy(), form.MemoOutput);
    // A label exactly as large as its size hint neither cuts its text off nor covers more of the
    // window than it needs.
    for (const QLabel* label : {form.LabelMemoInput, form.LabelMemoOutput}) {
      QCOMPARE(label->size(), label->sizeHint());
    }
    // Every radio caption fits in the group, none is cut off.
    for (int item = 0; item < 2; ++item) {
      const QRadioButton* button = form.RadioGroupLanguage->Button(item);
      QVERIFY(form.RadioGroupLanguage->rect().contains(button->geometry()));
      QVERIFY2(button->width() >= button->sizeHint().width(),
               qPrintable(QString("%1 < %2").arg(button->width()).arg(button->sizeHint().width())));
    }
    QVERIFY(!form.ButtonTranslate->isDefault() && !form.ButtonTranslate->autoDefault());
    QVERIFY(!form.ButtonClearMemos->isDefault() && !form.ButtonClearMemos->autoDefault());
    // Tab has to leave the text boxes instead of typing a tab character; tabOrder() walks through
    // both of them.
    QVERIFY(form.MemoInput->tabChangesFocus() && form.MemoOutput->tabChangesFocus());
    // The translation box can be typed into, which typedTranslationIsDiscarded() makes use of.
    QVERIFY(!form.MemoOutput->isReadOnly());
  }

  void menu() {
    TForm1& form = window_->form;
    // The counts and whole action lists are compared, so an added, missing or reordered menu item
    // fails the test, not just a changed caption.
    QCOMPARE(form.MainMenu1->actions().size(), 3);
    QCOMPARE(form.MenuFile->title(), QString("&File"));
    QCOMPARE(form.MenuFile->actions(), QList<QAction*>{form.Exit1});
    QCOMPARE(form.Exit1->text(), QString("E&xit"));
    QCOMPARE(form.MenuOptions->title(), QString("&Options"));
    QCOMPARE(form.MenuOptions->actions(), QList<QAction*>{form.MenuOptionsTwoPass});
    QCOMPARE(form.MenuOptionsTwoPass->text(), QString("&Two-pass (slower)"));
    QCOMPARE(form.Help1->title(), QString("&Help"));
    QCOMPARE(form.Help1->actions(), QList<QAction*>{form.About1});
    QCOMPARE(form.About1->text(), QString("&About"));
    for (const QAction* item : {form.Exit1, form.MenuOptionsTwoPass, form.About1}) {
      // The items are reached by the letters marked with & alone; none has a shortcut that works
      // while its menu is closed.
      QVERIFY(item->shortcut().isEmpty());
      QVERIFY(item->isEnabled());
    }
  }

  // Alt+O, then T, before any direction is chosen; every press turns the mark over.
  void twoPassMarkByAccessKeys() {
    TForm1& form = window_->form;
    // Access keys reach the menu bar only in the active window, so the test waits for activation
    // before it sends Alt+O.
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    for (const bool expected : {true, false, true}) {
      QTest::keyClick(&form, Qt::Key_O, Qt::AltModifier);
      // The open menu is a popup window of its own and has to receive the T itself. It closes once
      // the item is chosen, so it is looked up again in each round.
      QWidget* popup = QApplication::activePopupWidget();
      QVERIFY(popup != nullptr);
      QTest::keyClick(popup, Qt::Key_T);
      QCOMPARE(form.MenuOptionsTwoPass->isChecked(), expected);
    }
    QVERIFY(window_->boxes.Boxes().empty());
  }

  void aboutBox() {
    window_->form.About1->trigger();
    // The count is checked first because front() on an empty record would be undefined; QCOMPARE
    // leaves the test when it fails.
    QCOMPARE(window_->boxes.Boxes().size(), std::size_t{1});
    const tolvaret::testing::ShownBox& box = window_->boxes.Boxes().front();
    QCOMPARE(box.caption, QString("About Tolvaret"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QStringList{"OK"});
    QVERIFY(!box.buttonPictures);
    const QStringList lines = box.text.split('\n');
    QCOMPARE(lines.size(), 6);
    QVERIFY(!box.text.contains('\r'));
    QVERIFY(lines[0].contains("the Tolvaret developers"));
    QVERIFY(lines[1].isEmpty());
    QVERIFY(lines[2].contains("example.org"));
    QVERIFY(lines[3].contains('@') && lines[3].endsWith("example.org"));
    QVERIFY(lines[4].isEmpty());
    QCOMPARE(lines[5], QString("Tolvaret v") + tolvaret::kVersion);
  }

  void endsTheProgram_data() {
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("Exit") << true;
    QTest::newRow("close box") << false;
  }

  void endsTheProgram() {
    QFETCH(bool, byMenu);
    // A zero timer fires only when an event loop runs, so the window is closed from inside the
    // exec() call further down. Closing it before exec() would not show that the close ends the
    // loop.
    QTimer::singleShot(0, &window_->form, [this, byMenu] {
      if (byMenu) {
        window_->form.Exit1->trigger();
      } else {
        // Closes the native window, which is the way a click on the close box takes, rather than
        // calling the widget's close().
        window_->form.windowHandle()->close();
      }
    });
    // Should the window stay open, the loop ends with another status.
    QTimer stuck;
    stuck.setSingleShot(true);
    connect(&stuck, &QTimer::timeout, [] { QApplication::exit(1); });
    // After ten seconds the loop is ended with status 1, so a window that refuses to close fails
    // the comparison with 0 instead of hanging the run. The timer is local and stops when the test
    // returns.
    stuck.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!window_->form.isVisible());
    QVERIFY(window_->boxes.Boxes().empty());
  }

  void eachDirectionLoadsItsFile_data() {
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");
    // Punctuation stays with its word and every word is followed by a space, the last one too:
    // "sun," becomes "FRITH," and the whole text ends in "HRUDUDU! ".
    QTest::newRow("English to Lapine") << 0 << "Many sun, car!" << "HRAIR FRITH, HRUDUDU! ";
    QTest::newRow("Lapine to English") << 1 << "Hrair frith hlessi" << "MANY SUN WANDERER ";
  }

  void eachDirectionLoadsItsFile() {
    QFETCH(int, direction);
    QFETCH(QString, source);
    QFETCH(QString, translation);
    TForm1& form = window_->form;
    ChooseDirection(form, direction);
    QCOMPARE(form.RadioGroupLanguage->ItemIndex(), direction);
    QVERIFY(IsReady(form));
    QVERIFY(tolvaret::testing::HoldsLinesOf(form.ListBoxWordList, FileOf(direction)));
    TypeAndTranslate(form, source);
    QCOMPARE(form.MemoOutput->toPlainText(), translation);
    // Translating also rewrites the source box, in small letters and with the same closing space:
    // "Many sun, car!" turns into "many sun, car! ".
    QCOMPARE(form.MemoInput->toPlainText(), source.toLower() + ' ');
    QVERIFY(window_->boxes.Boxes().empty());
  }

  void keyboardChoosesDirection() {
    TForm1& form = window_->form;
    form.RadioGroupLanguage->Button(0)->setFocus();
    QTest::keyClick(form.RadioGroupLanguage->Button(0), Qt::Key_Space);
    QCOMPARE(form.RadioGroupLanguage->ItemIndex(), 0);
    // The Down key moves the choice to the next button of the group. The translation at the end
    // shows that this loads the other list just as a click does, since "frith" is a source word
    // only in the Lapine list.
    QTest::keyClick(form.RadioGroupLanguage->Button(0), Qt::Key_Down);
    QCOMPARE(form.RadioGroupLanguage->ItemIndex(), 1);
    QVERIFY(form.RadioGroupLanguage->Button(1)->isChecked());
    TypeAndTranslate(form, "frith");
    QCOMPARE(form.MemoOutput->toPlainText(), QString("SUN "));
  }

  void choosingTheChosenDirectionDoesNothing() {
    TForm1& form = window_->form;
    ChooseDirection(form, 1);
    // With its file gone, a second load of this list would fail and show a box. The full list and
    // the empty record below thus prove that the file was not read again.
    QFile::remove(window_->folder.PathOf("lapeng.tvr"));
    ChooseDirection(form, 1);
    QCOMPARE(form.RadioGroupLanguage->ItemIndex(), 1);
    QVERIFY(form.RadioGroupLanguage->Button(1)->isChecked());
    QVERIFY(tolvaret::testing::HoldsLinesOf(form.ListBoxWordList, kLapineToEnglish));
    QVERIFY(window_->boxes.Boxes().empty());
  }

  void switchingBackReloadsAChangedFile() {
    TForm1& form = window_->form;
    ChooseDirection(form, 0);
    // The detour through the other direction is needed, since choosing the same one twice reads
    // nothing.
    ChooseDirection(form, 1);
    window_->folder.Write("englap.tvr", Line("sun", "Inle"));
    ChooseDirection(form, 0);
    TypeAndTranslate(form, "sun");
    QCOMPARE(form.MemoOutput->toPlainText(), QString("INLE "));
    // A count of 1 shows that the new file replaced the old three entries instead of being added
    // to them.
    QCOMPARE(form.ListBoxWordList.Count(), std::size_t{1});
  }

  void switchingKeepsTheTexts() {
    TForm1& form = window_->form;
    ChooseDirection(form, 0);
    TypeAndTranslate(form, "sun");
    ChooseDirection(form, 1);
    QCOMPARE(form.MemoInput->toPlainText(), QString("sun "));
    QCOMPARE(form.MemoOutput->toPlainText(), QString("FRITH "));
  }

  // Each file is missing once with no list loaded and once with the other list in place, because
  // the window has to keep whatever it held before.
  void missingFileShowsTheErrorBox_data() {
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("otherLoadedFirst");
    QTest::newRow("lapeng.tvr, first choice") << 1 << false;
    QTest::newRow("lapeng.tvr, after englap.tvr") << 1 << true;
    QTest::newRow("englap.tvr, first choice") << 0 << false;
    QTest::newRow("englap.tvr, after lapeng.tvr") << 0 << true;
  }

  void missingFileShowsTheErrorBox() {
    QFETCH(int, direction);
    QFETCH(bool, otherLoadedFirst);
    TForm1& form = window_->form;
    QFile::remove(window_->folder.PathOf(FileNameOf(direction)));
    // 1 - direction is the other direction: 0 gives 1 and 1 gives 0.
    if (otherLoadedFirst) ChooseDirection(form, 1 - direction);
    // The list expected after the failure: the other direction's if it was loaded, otherwise an
    // empty one.
    const std::string before = otherLoadedFirst ? FileOf(1 - direction) : "";

    ChooseDirection(form, direction);

    QCOMPARE(window_->boxes.Boxes().size(), std::size_t{1});
    const tolvaret::testing::ShownBox& box = window_->boxes.Boxes().front();
    QCOMPARE(box.text, "Cannot open file " + FileNameOf(direction) + ".");
    QCOMPARE(box.caption, QString("Tolvaret"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{"OK"});
    QVERIFY(IsReady(form));
    // The choice stays on the new direction although its file failed, so direction and list may
    // now belong to different languages.
    QCOMPARE(form.RadioGroupLanguage->ItemIndex(), direction);
    QVERIFY(form.RadioGroupLanguage->Button(direction)->isChecked());
    QVERIFY(tolvaret::testing::HoldsLinesOf(form.ListBoxWordList, before));

    // "Translate!" runs with the new direction over the list it kept.
    TypeAndTranslate(form, "frith sun");
    // The expected text comes from calling the translator directly with the kept list and the new
    // direction, so all four rows share one check and no outcome is written out by hand.
    const tolvaret::WordList kept(before);
    const auto expected = tolvaret::TranslateText(
        "frith sun", static_cast<tolvaret::TranslationDirection>(direction), kept, false);
    QCOMPARE(TextOf(*form.MemoOutput), expected.translation);
    // Still the one box from the failed load; translating with the kept list reports nothing more.
    QCOMPARE(window_->boxes.Boxes().size(), std::size_t{1});
  }

  void missingFileIsTriedAgain() {
    TForm1& form = window_->form;
    QFile::remove(window_->folder.PathOf("lapeng.tvr"));
    ChooseDirection(form, 1);
    // Leaving the failed direction is what allows a new attempt, as the failed choice still counts
    // as the chosen one.
    ChooseDirection(form, 0);
    window_->folder.Write("lapeng.tvr", kLapineToEnglish);
    ChooseDirection(form, 1);
    // The single box belongs to the first attempt; the second one, with the file back in place,
    // adds none.
    QCOMPARE(window_->boxes.Boxes().size(), std::size_t{1});
    TypeAndTranslate(form, "frith");
    QCOMPARE(form.MemoOutput->toPlainText(), QString("SUN "));
  }

  // The user's own words come after the list and win; their file, when it cannot
  // be read, is reported as the list's own would be, and the list stays.
  void ownWordsComeAfterTheList() {
    TForm1& form = window_->form;
    const QString own = QString(tolvaret::testing::WordListFolder::kDataHome) + "/tolvaret/englap.own.tvr";
    // "sun" is in both files and shows which one wins, "rabbit" is known only here, and "car" only
    // in the main list. OWN SUN HLESSI HRUDUDU therefore needs both files.
    window_->folder.Write(own, Line("sun", "own sun") + Line("rabbit", "hlessi"));
    ChooseDirection(form, 0);
    TypeAndTranslate(form, "sun rabbit car");
    QCOMPARE(form.MemoOutput->toPlainText(), QString("OWN SUN HLESSI HRUDUDU "));
    ChooseDirection(form, 1);
    QFile::remove(window_->folder.PathOf(own));
    // A directory with the file's name makes a path that exists but cannot be read as a file,
    // which gives the failure without depending on access rights.
    QVERIFY(QDir(window_->folder.PathOf("")).mkpath(own));
    ChooseDirection(form, 0);
    QCOMPARE(window_->boxes.Boxes().size(), std::size_t{1});
    QCOMPARE(window_->boxes.Boxes().front().text, "Cannot open file " + window_->folder.PathOf(own) + ".");
    // The load is dropped as a whole: englap.tvr itself was readable, yet the list from the
    // previous direction stays.
    QVERIFY(tolvaret::testing::HoldsLinesOf(form.ListBoxWordList, kLapineToEnglish));
  }

  void clearText() {
    TForm1& form = window_->form;
    ChooseDirection(form, 1);
    // Turned on so that the checks below can show that clearing empties the two boxes and leaves
    // the options, the direction and the list as they were.
    form.MenuOptionsTwoPass->trigger();
    TypeAndTranslate(form, "hrair");
    QTest::mouseClick(form.ButtonClearMemos, Qt::LeftButton);
    QCOMPARE(form.MemoInput->toPlainText(), QString());
    QCOMPARE(form.MemoOutput->toPlainText(), QString());
    QCOMPARE(form.RadioGroupLanguage->ItemIndex(), 1);
    QVERIFY(form.MenuOptionsTwoPass->isChecked());
    QCOMPARE(form.ListBoxWordList.Count(), std::size_t{5});
    QVERIFY(IsReady(form));
    // Then "Translate!" translates the empty text.
    PressTranslate(form);
    // An empty text still counts as one empty word, and with the space that follows each word the
    // source box ends up holding " ".
    QCOMPARE(form.MemoInput->toPlainText(), QString(" "));
    QCOMPARE(TextOf(*form.MemoOutput),
             tolvaret::TranslateText("", tolvaret::LapineToEnglish, form.ListBoxWordList, true)
                 .translation);
  }

  void typedTranslationIsDiscarded() {
    TForm1& form = window_->form;
    ChooseDirection(form, 0);
    // Typed into the translation box beforehand, to show that the next translation replaces its
    // contents and is not added to them.
    QTest::keyClicks(form.MemoOutput, "my own words");
    TypeAndTranslate(form, "car");
    QCOMPARE(form.MemoOutput->toPlainText(), QString("HRUDUDU "));
  }

  void translatingTwiceAddsOneEmptyToken() {
    TForm1& form = window_->form;
    ChooseDirection(form, 0);
    TypeAndTranslate(form, "sun");
    QCOMPARE(form.MemoInput->toPlainText(), QString("sun "));
    QCOMPARE(form.MemoOutput->toPlainText(), QString("FRITH "));
    PressTranslate(form);
    // The source is now "sun " with its closing space, which splits into "sun" and an empty word.
    // Each gets a space again, hence two at the end. The empty word is not in the list and is
    // marked like any unknown one, with nothing between the signs: "><".
    QCOMPARE(form.MemoInput->toPlainText(), QString("sun  "));
    QCOMPARE(form.MemoOutput->toPlainText(), QString("FRITH >< "));
  }

  void linesAreJoinedByCrLf() {
    TForm1& form = window_->form;
    ChooseDirection(form, 1);
    QTest::keyClicks(form.MemoInput, "frith");
    QTest::keyClick(form.MemoInput, Qt::Key_Return);
    QTest::keyClicks(form.MemoInput, "hrair");
    // Shift+Return puts a line separator inside the paragraph, while Return starts a new
    // paragraph. Both have to reach the translator as the same CR LF pair.
    QTest::keyClick(form.MemoInput, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(form.MemoInput, "tu");
    QCOMPARE(TextOf(*form.MemoInput), std::string("frith\r\nhrair\r\ntu"));
    PressTranslate(form);
    // Each CR LF pair parts two words just as one space would. Were CR and LF taken as two
    // separators, an empty word would stand between the lines.
    QCOMPARE(form.MemoInput->toPlainText(), QString("frith hrair tu "));
    QCOMPARE(form.MemoOutput->toPlainText(), QString("SUN MANY YOU "));
  }

  // Each text is translated with one pass and with two. The second pass turns YOU BE into YOU ARE
  // in English output, while Lapine output stays the same.
  void twoPass_data() {
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("twoPass");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");
    QTest::newRow("Lapine to English, one pass") << 1 << false << "Tu ba hlessi." << "YOU BE WANDERER. ";
    QTest::newRow("Lapine to English, two passes") << 1 << true << "Tu ba hlessi." << "YOU ARE WANDERER. ";
    QTest::newRow("English to Lapine, one pass") << 0 << false << "you be sun" << ">YOU< >BE< FRITH ";
    QTest::newRow("English to Lapine, two passes") << 0 << true << "you be sun" << ">YOU< >BE< FRITH ";
  }

  void twoPass() {
    QFETCH(int, direction);
    QFETCH(bool, twoPass);
    QFETCH(QString, source);
    QFETCH(QString, translation);
    TForm1& form = window_->form;
    ChooseDirection(form, direction);
    // The item starts unmarked and trigger() turns it over, so it is called just for the rows that
    // want two passes.
    if (twoPass) form.MenuOptionsTwoPass->trigger();
    QCOMPARE(form.MenuOptionsTwoPass->isChecked(), twoPass);
    TypeAndTranslate(form, source);
    const auto expected = tolvaret::TranslateText(
        source.toStdString(), static_cast<tolvaret::TranslationDirection>(direction),
        form.ListBoxWordList, twoPass);
    // This is the exact comparison, spaces included. The next one checks the wording written in
    // the row and ignores the spaces at both ends.
    QCOMPARE(TextOf(*form.MemoOutput), expected.translation);
    QCOMPARE(form.MemoOutput->toPlainText().trimmed(), translation.trimmed());
  }

  // A focused button is pressed by Enter as by Space, though neither is the default
  // button; Enter in a text box makes a new line.
  void keysPressAFocusedButton_data() {
    // The key is stored as a plain int and cast back to Qt::Key where it is sent.
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
  }

  void keysPressAFocusedButton() {
    QFETCH(int, key);
    TForm1& form = window_->form;
    ChooseDirection(form, 1);
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.MemoInput->setFocus();
    QTest::keyClicks(form.MemoInput, "hrair");
    // Enter goes to the text box first: the text read back with its line break shows that it made
    // a new line there.
    QTest::keyClick(form.MemoInput, Qt::Key_Return);
    QTest::keyClicks(form.MemoInput, "frith");
    QCOMPARE(TextOf(*form.MemoInput), std::string("hrair\r\nfrith"));
    form.ButtonTranslate->setFocus();
    // The Enter key of the number pad arrives with the keypad modifier, so it is sent that way
    // here.
    const Qt::KeyboardModifiers keypad = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(form.ButtonTranslate, static_cast<Qt::Key>(key), keypad);
    QCOMPARE(TextOf(*form.MemoOutput), std::string("MANY SUN "));
    form.ButtonClearMemos->setFocus();
    QTest::keyClick(form.ButtonClearMemos, static_cast<Qt::Key>(key), keypad);
    QCOMPARE(TextOf(*form.MemoInput), std::string());
    QCOMPARE(TextOf(*form.MemoOutput), std::string());
    // Checked again at the end, because holding the focus or being pressed must not have turned
    // either button into the default one.
    QVERIFY(!form.ButtonTranslate->isDefault() && !form.ButtonClearMemos->isDefault());
  }

  // Disabled text boxes are filled with the face colour, as Windows greys them.
  void disabledTextBoxesAreGrey() {
    TForm1& form = window_->form;
    // Reads the pixel in the middle of a picture of the box. The boxes are empty throughout this
    // test, so no letter can lie there and the pixel shows the fill colour.
    auto middle = [](QWidget* box) {
      const QImage picture = box->grab().toImage();
      return picture.pixelColor(picture.rect().center()).name();
    };
    const QString face = form.palette().color(QPalette::Window).name();
    // Asked from the Active group since the box is still disabled at this point; its current group
    // would give the disabled colour.
    const QString white = form.MemoInput->palette().color(QPalette::Active, QPalette::Base).name();
    QCOMPARE(middle(form.MemoInput), face);
    QCOMPARE(middle(form.MemoOutput), face);
    ChooseDirection(form, 0);
    QCOMPARE(middle(form.MemoInput), white);
    QCOMPARE(middle(form.MemoOutput), white);
  }

  // The two-pass item shows a mark while it is on and nothing while it is off, as a
  // Windows menu does.
  void checkMarkOnlyWhenOn() {
    TForm1& form = window_->form;
    // Opens the menu below its title, gives it 50 ms to be drawn, takes a picture of the one item
    // and closes the menu again, so that each picture starts from a newly opened menu.
    auto drawn = [&](QAction* item) {
      form.MenuOptions->popup(form.MainMenu1->mapToGlobal(form.MainMenu1->actionGeometry(form.MenuOptions->menuAction()).bottomLeft()));
      QTest::qWait(50);
      const QImage picture = form.MenuOptions->grab(form.MenuOptions->actionGeometry(item)).toImage();
      form.MenuOptions->hide();
      return picture;
    };
    // The item as one that cannot have a mark, for comparison.
    form.MenuOptionsTwoPass->setCheckable(false);
    const QImage unmarked = drawn(form.MenuOptionsTwoPass);
    form.MenuOptionsTwoPass->setCheckable(true);
    // Whole pictures are compared, so an empty check box or a shifted caption on the item that is
    // off would fail as well.
    QCOMPARE(drawn(form.MenuOptionsTwoPass), unmarked);
    form.MenuOptionsTwoPass->trigger();
    QVERIFY(drawn(form.MenuOptionsTwoPass) != unmarked);
  }

  // The Lapine second pass changes nothing, so it must not set the text again:
  // that would move the caret and the scroll position.
  void lapineRedraftLeavesTheTranslationBoxAlone() {
    TForm1& form = window_->form;
    ChooseDirection(form, 0);
    form.MenuOptionsTwoPass->trigger();
    // 400 words are far more than the box can show, which gives the scroll bar a range to work
    // with.
    TypeAndTranslate(form, QString("sun many ").repeated(200));
    QTextCursor caret = form.MemoOutput->textCursor();
    // Position 7 lies just after "FRITH H", away from the start, where setting the text again
    // would put the caret.
    caret.setPosition(7);
    form.MemoOutput->setTextCursor(caret);
    // Done after the caret is placed, since placing it may scroll the box to make it visible. Half
    // of the maximum is neither end, so a jump either way would be noticed.
    form.MemoOutput->verticalScrollBar()->setValue(form.MemoOutput->verticalScrollBar()->maximum() / 2);
    const int scrolled = form.MemoOutput->verticalScrollBar()->value();
    QVERIFY(scrolled > 0);
    const QString translation = form.MemoOutput->toPlainText();
    // Created after the translation is in place, so it counts only the changes made by the call
    // below.
    QSignalSpy changes(form.MemoOutput, &QPlainTextEdit::textChanged);
    form.RedraftLapineOutput();
    QCOMPARE(changes.count(), 0);
    QCOMPARE(form.MemoOutput->textCursor().position(), 7);
    QCOMPARE(form.MemoOutput->verticalScrollBar()->value(), scrolled);
    QCOMPARE(form.MemoOutput->toPlainText(), translation);
    // Makes sure that there was a real Lapine translation to leave alone; the checks above would
    // also pass on an empty box.
    QVERIFY(translation.startsWith("FRITH HRAIR FRITH"));
  }

  void tabOrder() {
    TForm1& form = window_->form;
    // Tab skips disabled controls, so the boxes and buttons have to be enabled before the whole
    // ring can be walked.
    ChooseDirection(form, 0);
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.MemoInput->setFocus();
    // The stops after the source box, ending with the source box itself to show that the ring
    // closes. The radio group is a single stop, on its checked button, which is button 0 here.
    const QList<QWidget*> expected = {form.MemoOutput, form.ButtonTranslate,
                                      form.RadioGroupLanguage->Button(0), form.ButtonClearMemos,
                                      form.MemoInput};
    for (QWidget* next : expected) {
      // The key goes to whichever control has the focus at that moment, because each Tab moves it
      // on.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
  }

  // A full stop is added when the message ends in a letter, and nothing when it ends in a full
  // stop or a comma. The last row shows that an accented letter, outside ASCII, counts as a letter
  // too.
  void errorEscapingAHandler_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter last") << "Disk on fire" << "Disk on fire.";
    QTest::newRow("full stop last") << "Done." << "Done.";
    QTest::newRow("comma last") << "Wait," << "Wait,";
    QTest::newRow("accented letter last") << QString::fromUtf8("Caf\xC3\xA9") << QString::fromUtf8("Caf\xC3\xA9.");
  }

  void errorEscapingAHandler() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // The handler given here does nothing but throw. RunHandler has to catch the exception and
    // show its text in an error box; the message is put into Windows-1252 first, and the é must
    // come back unharmed in the box.
    tolvaret::ui::RunHandler(
        &window_->form, [&](QObject*) { throw std::runtime_error(tolvaret::ui::Windows1252FromQString(message)); },
        tolvaret::ui::Doing("do it"));
    QCOMPARE(window_->boxes.Boxes().size(), std::size_t{1});
    QCOMPARE(window_->boxes.Boxes().front().text, shown);
    QCOMPARE(window_->boxes.Boxes().front().caption, QString("Tolvaret"));
    QCOMPARE(window_->boxes.Boxes().front().icon, QMessageBox::Critical);
  }

  // The program's own presenter runs the box modally and returns once it is closed.
  void realBoxIsModal() {
    window_.reset();  // back to the program's own presenter
    bool wasModal = false;
    // MessageBox() below does not return until the box is closed, so the box has to be examined
    // and closed from a timer that fires within its own event loop.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      wasModal = box->isModal() && box->windowModality() == Qt::ApplicationModal;
      box->button(QMessageBox::Ok)->click();
    });
    tolvaret::ui::MessageBox("Hello", "Caption");
    // Stays false if the timer never found the box, so this also proves that the lambda ran
    // through.
    QVERIFY(wasModal);
  }

 private:
  // Owns the window, its folder and the record of boxes. It is null between tests and after
  // realBoxIsModal() lets it go, where the further reset in cleanup() has no effect.
  std::unique_ptr<WindowUnderTest> window_;
};

// Supplies main() with a QApplication, as widgets need one. The moc file is included below because
// a class with Q_OBJECT declared in a source file needs its generated code in the same place.
QTEST_MAIN(WindowTest)
#include "window_test.moc"

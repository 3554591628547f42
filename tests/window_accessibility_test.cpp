// The window as assistive technology reads and drives it, through Qt's accessible
// interfaces: the names of the text boxes, the direction chosen by a radio's own
// action, the two-pass item as a check box, the line as a separator. What reaches a
// screen reader over AT-SPI is checked by tests/window_accessibility_test.py.
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QTest>

#include "ui/accessibility.h"
#include "frontend/program_info.h"
#include "window_fixture.h"

using tolvaret::testing::ChooseDirection;
using tolvaret::testing::Line;
using tolvaret::testing::WindowUnderTest;

namespace {

const std::string kEnglishToLapine = Line("sun", "Frith") + Line("many", "hrair");
const std::string kLapineToEnglish = Line("frith", "sun") + Line("hrair", "many");

QAccessibleInterface* Accessible(QObject* object) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
  if (accessible == nullptr) qFatal("no accessible interface for %s", qPrintable(object->objectName()));
  return accessible;
}

void DoAction(QObject* object, const QString& action) {
  QAccessibleActionInterface* actions = Accessible(object)->actionInterface();
  QVERIFY(actions != nullptr);
  QVERIFY2(actions->actionNames().contains(action), qPrintable(actions->actionNames().join(", ")));
  actions->doAction(action);
}

}  // namespace

class WindowAccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setApplicationName(tolvaret::kApplicationTitle); }

  void init() { window_ = std::make_unique<WindowUnderTest>(kEnglishToLapine, kLapineToEnglish); }

  void cleanup() { window_.reset(); }

  void textBoxesAreNamedByTheirLabels() {
    TForm1& form = window_->form;
    for (auto [memo, label] :
         {std::pair{form.MemoInput, form.LabelMemoInput}, std::pair{form.MemoOutput, form.LabelMemoOutput}}) {
      QAccessibleInterface* box = Accessible(memo);
      QCOMPARE(box->text(QAccessible::Name), label->text());
      const auto labels = box->relations(QAccessible::Label);
      QCOMPARE(labels.size(), 1);
      QCOMPARE(labels.front().first->object(), label);
    }
    QCOMPARE(Accessible(form.MemoInput)->text(QAccessible::Name), QString("Source text"));
    QCOMPARE(Accessible(form.MemoOutput)->text(QAccessible::Name), QString("Translation"));
  }

  // Tied to their boxes for a screen reader only: a click on a label or the Alt key
  // with one of its letters leaves the focus where it was.
  void labelsMoveNoFocus() {
    TForm1& form = window_->form;
    ChooseDirection(form, 0);
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.ButtonTranslate->setFocus();
    for (QLabel* label : {form.LabelMemoInput, form.LabelMemoOutput}) {
      QVERIFY(!label->text().contains('&'));
      QTest::mouseClick(label, Qt::LeftButton);
      for (const Qt::Key key : {Qt::Key_S, Qt::Key_T, Qt::Key_R})
        QTest::keyClick(label, key, Qt::AltModifier);
      QCOMPARE(QApplication::focusWidget(), form.ButtonTranslate);
    }
  }

  // The radio's action runs the direction's handler once the action has returned,
  // as a click does, and only when the choice changes.
  void radioActionChoosesTheDirection() {
    TForm1& form = window_->form;
    const QString toggle = QAccessibleActionInterface::toggleAction();
    DoAction(form.RadioGroupLanguage->Button(1), toggle);
    QTRY_COMPARE(form.RadioGroupLanguage->ItemIndex(), 1);
    QVERIFY(form.ButtonTranslate->isEnabled() && form.MemoInput->isEnabled());
    QCOMPARE(form.ListBoxWordList.Count(), std::size_t{2});

    // The chosen item again: no load, so no error box for a file gone since.
    QFile::remove(window_->folder.PathOf("lapeng.tvr"));
    DoAction(form.RadioGroupLanguage->Button(1), toggle);
    QTest::qWait(50);
    QVERIFY(window_->boxes.Boxes().empty());

    // A missing file is reported as after a click.
    DoAction(form.RadioGroupLanguage->Button(0), toggle);
    QTRY_COMPARE(form.RadioGroupLanguage->ItemIndex(), 0);
    DoAction(form.RadioGroupLanguage->Button(1), toggle);
    QTRY_COMPARE(window_->boxes.Boxes().size(), std::size_t{1});
    QCOMPARE(window_->boxes.Boxes().front().text, QString("Cannot open file lapeng.tvr."));
  }

  // Toggled through its action, the item runs its handler, which alone sets the
  // mark, exactly as a click does.
  void twoPassIsACheckBoxInItsMenu() {
    TForm1& form = window_->form;
    // Reached as a screen reader reaches it, through its menu.
    QAccessibleInterface* item = Accessible(form.MenuOptions)->child(0);
    QCOMPARE(item->object(), form.MenuOptionsTwoPass);
    QCOMPARE(item->role(), QAccessible::CheckBox);
    QCOMPARE(item->text(QAccessible::Name), QString("Two-pass (slower)"));
    QCOMPARE(item->parent()->object(), form.MenuOptions);
    QVERIFY(item->state().checkable);
    for (const bool expected : {true, false, true}) {
      DoAction(form.MenuOptionsTwoPass, QAccessibleActionInterface::toggleAction());
      QCOMPARE(form.MenuOptionsTwoPass->isChecked(), expected);
      QCOMPARE(bool(item->state().checked), expected);
    }
    // Exit and About are commands, as before.
    QCOMPARE(Accessible(form.MenuFile)->child(0)->role(), QAccessible::MenuItem);
    QCOMPARE(Accessible(form.Help1)->child(0)->role(), QAccessible::MenuItem);
  }

  void bevelIsASeparator() {
    TForm1& form = window_->form;
    QCOMPARE(Accessible(form.Bevel1)->role(), QAccessible::Separator);
    QCOMPARE(form.Bevel1->frameShape(), QFrame::HLine);
    QCOMPARE(form.Bevel1->frameShadow(), QFrame::Sunken);
    QVERIFY(form.Bevel1->isVisible());
  }

  void wordCount_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("words");
    QTest::newRow("nothing") << "" << 0;
    QTest::newRow("only spaces and line ends") << " \r\n\t " << 0;
    QTest::newRow("the empty word") << ">< " << 1;
    QTest::newRow("a translation") << "HRAIR FRITH, >AND< \"HRUDUDU\"! " << 4;
    QTest::newRow("across lines") << "FRITH\r\nHRAIR\nSUN\rMANY" << 4;
  }

  void wordCount() {
    QFETCH(QString, text);
    QFETCH(int, words);
    QCOMPARE(tolvaret::ui::WordCount(text.toStdString()), std::size_t(words));
  }

 private:
  std::unique_ptr<WindowUnderTest> window_;
};

QTEST_MAIN(WindowAccessibilityTest)
#include "window_accessibility_test.moc"

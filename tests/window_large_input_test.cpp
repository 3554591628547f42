// The window under very large input: a paste of megabytes and a word list of a
// million lines must translate whole, with no error box.
#include <QApplication>
#include <QTest>
#include <memory>
#include <string>

#include "frontend/program_info.h"
#include "ui/text_box.h"
#include "window_fixture.h"

using namespace tolvaret::testing;
using tolvaret::ui::TextOf;

class WindowLargeInputTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setApplicationName(tolvaret::kApplicationTitle); }

  // Gives each test its own window and folder, so a list rewritten by one test does not reach the
  // next.
  void init() {
    const std::string lapineToEnglish = Line("frith", "sun") + Line("hrair", "many") + Line("hlessi", "wanderer");
    window_ = std::make_unique<WindowUnderTest>(Line("sun", "Frith"), lapineToEnglish);
  }

  // Must come before the next init: otherwise the old window would be destroyed after the new one
  // was built, taking the current directory and the presenter away from it.
  void cleanup() { window_.reset(); }

  void pasteFiveMegabytes() {
    TForm1& form = window_->form;
    ChooseDirection(form, 1);
    const QString line = "Frith hrair, hlessi xyzzy!\n";
    // The line has 27 characters, so 5,242,880 / 27 gives 194,180 whole lines.
    const int lines = 5 * 1024 * 1024 / static_cast<int>(line.size());
    Paste(form, line.repeated(lines));
    QCOMPARE(TextOf(*form.MemoInput), QString("Frith hrair, hlessi xyzzy!\r\n").repeated(lines).toStdString());
    PressTranslate(form);
    // Translating rewrites the source too: lower case, with a space for each line break. The break
    // at the very end leaves an empty last word, which adds one more space here and ">< " to the
    // translation.
    QCOMPARE(TextOf(*form.MemoInput),
             QString("frith hrair, hlessi xyzzy! ").repeated(lines).toStdString() + " ");
    QCOMPARE(TextOf(*form.MemoOutput),
             QString("SUN MANY, WANDERER >XYZZY<! ").repeated(lines).toStdString() + ">< ");
    QVERIFY(window_->boxes.Boxes().empty());
  }

  void millionLineWordList() {
    std::string list = Line("frith", "star");
    // Runs from 1 to 999,998; the two "frith" lines make it a million.
    for (int i = 1; i < 1'000'000 - 1; ++i) {
      const std::string number = std::to_string(i);
      list += Line('w' + number, 'v' + number);
    }
    list += Line("frith", "sun");
    // Replaces the list init wrote, before the click below loads it.
    window_->folder.Write("lapeng.tvr", list);
    TForm1& form = window_->form;
    ChooseDirection(form, 1);
    QCOMPARE(form.ListBoxWordList.Count(), std::size_t{1'000'000});
    QTest::keyClicks(form.MemoInput, "frith w500000 zzz");
    PressTranslate(form);
    // "SUN", not "STAR": the last line of a repeated key wins, though both are counted.
    QCOMPARE(form.MemoOutput->toPlainText(), QString("SUN V500000 >ZZZ< "));
    QVERIFY(window_->boxes.Boxes().empty());
  }

 private:
  std::unique_ptr<WindowUnderTest> window_;
};

QTEST_MAIN(WindowLargeInputTest)
#include "window_large_input_test.moc"

/*
 * Builds, drives and tears down the application's window for the tests. The current directory and
 * the message box presenter are replaced before the form is built and put back after it is gone,
 * following the order of WindowUnderTest's members. The input helpers send events to the form's
 * own widgets, so its handlers run. A failed check leaves only the function it stands in, and the
 * caller goes on.
 */
#include "window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "tests/reference/reference.h"
#include "tolvaret/translation.h"
#include "tolvaret/word_list.h"

namespace tolvaret::testing {

WordListFolder::WordListFolder()
    : previous_(QDir::currentPath()),
      previousDataHome_(qgetenv("XDG_DATA_HOME")),
      hadDataHome_(qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
  QVERIFY(folder_.isValid());
  QVERIFY(QDir::setCurrent(folder_.path()));
  qputenv("XDG_DATA_HOME", PathOf(kDataHome).toLocal8Bit());
}

// Leaves the folder before `folder_`, destroyed after this body, removes it. The flag is needed
// because qgetenv gives an empty value both for an unset variable and for an empty one.
WordListFolder::~WordListFolder() {
  QDir::setCurrent(previous_);
  if (hadDataHome_) {
    qputenv("XDG_DATA_HOME", previousDataHome_);
  } else {
    qunsetenv("XDG_DATA_HOME");
  }
}

void WordListFolder::Write(const QString& name, std::string_view bytes) const {
  // A bare name has the path ".", which exists already; "a/b.tvr" makes "a".
  QVERIFY(QDir(folder_.path()).mkpath(QFileInfo(name).path()));
  QFile file(PathOf(name));
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
           static_cast<qint64>(bytes.size()));
}

QString WordListFolder::PathOf(const QString& name) const { return folder_.filePath(name); }

// The presenter holds `this`, so the recorder must stay where it was built. It copies what it
// needs, since the box is only lent to it.
MessageBoxRecorder::MessageBoxRecorder()
    : previous_(ui::SetMessageBoxPresenter([this](QMessageBox& box) {
        QStringList buttons;
        bool pictures = false;
        for (const QAbstractButton* button : box.buttons()) {
          buttons << button->text();
          pictures = pictures || !button->icon().isNull();
        }
        boxes_.push_back({box.windowTitle(), box.text(), box.icon(), buttons, pictures});
      })) {}

MessageBoxRecorder::~MessageBoxRecorder() { ui::SetMessageBoxPresenter(std::move(previous_)); }

WindowUnderTest::WindowUnderTest(std::string_view englishToLapine,
                                 std::string_view lapineToEnglish) {
  folder.Write("englap.tvr", englishToLapine);
  folder.Write("lapeng.tvr", lapineToEnglish);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
}

void ChooseDirection(TForm1& form, int index) {
  QTest::mouseClick(form.RadioGroupLanguage->Button(index), Qt::LeftButton);
}

void PressTranslate(TForm1& form) { QTest::mouseClick(form.ButtonTranslate, Qt::LeftButton); }

void Paste(TForm1& form, const QString& text) {
  QApplication::clipboard()->setText(text);
  form.MemoInput->setFocus();
  QTest::keyClick(form.MemoInput, Qt::Key_V, Qt::ControlModifier);
}

bool HoldsLinesOf(const WordList& list, std::string_view file) {
  const reference::Lines lines = reference::SplitLines(file);
  std::string probe;
  for (const std::string& line : lines) {
    const std::string key = reference::KeyOf(line);
    // The key "frith" adds "frith friths frithil ".
    probe += key + " " + key + "s " + key + "il ";
  }
  // The count tells apart lists that translate alike, such as one lacking an earlier line of a
  // repeated key.
  bool same = list.Count() == lines.size();
  for (const TranslationDirection direction : kTranslatingDirections) {
    same = same && TranslateText(probe, direction, list, false).translation ==
                       reference::TranslateText(probe, direction, lines, false).translation;
  }
  return same;
}

}  // namespace tolvaret::testing

// What the window tests share: a temporary current directory for word lists, a
// recorder that takes the place of message boxes, and the user's actions.
#ifndef TOLVARET_TESTS_WINDOW_FIXTURE_H_
#define TOLVARET_TESTS_WINDOW_FIXTURE_H_

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <string_view>
#include <vector>

#include "ui/message_box.h"
#include "tests/test_files.h"
#include "ui/tolvaret.h"

namespace tolvaret::testing {

// A fresh folder that is the current directory while the object lives, with the
// user's data folder (XDG_DATA_HOME) in it at kDataHome, so that no user's own
// words reach the tests.
class WordListFolder {
 public:
  WordListFolder();
  ~WordListFolder();

  // The user's data folder, below the folder.
  static constexpr const char* kDataHome = "data-home";

  // Writes `bytes` to the file `name` in the folder, making the folders it names.
  void Write(const QString& name, std::string_view bytes) const;

  // The full path of `name` in the folder.
  QString PathOf(const QString& name) const;

 private:
  QTemporaryDir folder_;
  QString previous_;
  QByteArray previousDataHome_;
  bool hadDataHome_;
};

// One word list file line: `key` in the key column, `value` in the value column.
inline constexpr auto Line = testing_support::WordListFileLine;

// A box as the application would have shown it.
struct ShownBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon;
  QStringList buttons;
  bool buttonPictures;  // whether any button shows a picture
};

// Takes the place of the message box presenter while it lives and records every box.
class MessageBoxRecorder {
 public:
  MessageBoxRecorder();
  ~MessageBoxRecorder();

  const std::vector<ShownBox>& Boxes() const { return boxes_; }

 private:
  std::vector<ShownBox> boxes_;
  ui::MessageBoxPresenter previous_;
};

// The main window, shown, over a fresh current directory holding the two word
// lists, with every message box recorded instead of shown.
struct WindowUnderTest {
  WindowUnderTest(std::string_view englishToLapine, std::string_view lapineToEnglish);

  WordListFolder folder;
  MessageBoxRecorder boxes;
  TForm1 form;
};

// Clicks item `index` of the direction group with the mouse.
void ChooseDirection(TForm1& form, int index);

// Presses "Translate!" with the mouse.
void PressTranslate(TForm1& form);

// Pastes `text` into the source box the way a user does, with Ctrl+V.
void Paste(TForm1& form, const QString& text);

// True when `list` holds the lines of the word list file `file`, as far as its
// size and the translation of every key of the file and of its plurals, in both
// directions, can tell: the literal engine with the file's lines gives the same.
bool HoldsLinesOf(const WordList& list, std::string_view file);

}  // namespace tolvaret::testing

#endif  // TOLVARET_TESTS_WINDOW_FIXTURE_H_

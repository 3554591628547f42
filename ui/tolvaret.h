// The main window: the direction choice, the source and translation boxes, the
// buttons and the menu, and the handlers that join them to the translation engine.
#ifndef TOLVARET_UI_TOLVARET_H_
#define TOLVARET_UI_TOLVARET_H_

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "tolvaret/word_list.h"
#include "ui/radio_group.h"
#include "ui/text_box.h"

// The main window. All of the program's state lives in its components: the
// direction is RadioGroupLanguage's item index, the word list ListBoxWordList, the
// two-pass option MenuOptionsTwoPass's check mark.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the window from its design and runs FormCreate; does not show it.
  TForm1();

  // The components, in the design's order. The word list stands in for a hidden
  // list box: the lines of the last word list loaded.
  tolvaret::WordList ListBoxWordList;
  tolvaret::ui::TextBox* MemoInput;
  tolvaret::ui::TextBox* MemoOutput;
  QPushButton* ButtonTranslate;
  tolvaret::ui::RadioGroup* RadioGroupLanguage;
  QLabel* LabelMemoInput;
  QLabel* LabelMemoOutput;
  QMenuBar* MainMenu1;
  QMenu* MenuFile;
  QAction* Exit1;
  QFrame* Bevel1;
  QPushButton* ButtonClearMemos;
  QMenu* MenuOptions;
  QAction* MenuOptionsTwoPass;
  QMenu* Help1;
  QAction* About1;

  // Empties the word list and both text boxes; no direction is chosen.
  void FormCreate(QObject* sender);

  // Translates the source box into the translation box; the source box is left
  // holding the text as the engine read it.
  void ButtonTranslateClick(QObject* sender);

  // Makes the window ready and loads the chosen direction's word list.
  void RadioGroupLanguageClick(QObject* sender);

  // Empties both text boxes.
  void ButtonClearMemosClick(QObject* sender);

  // Closes the window, which ends the program.
  void Exit1Click(QObject* sender);

  // Rewrites the stock phrases of the English translation in the translation box.
  void RedraftEnglishOutput();

  // The second pass over a Lapine translation, which leaves it as it is.
  void RedraftLapineOutput();

  // Turns the two-pass option on or off.
  void MenuOptionsTwoPassClick(QObject* sender);

  // Shows the About box.
  void About1Click(QObject* sender);
};

// The program's one main window, made by the program entry.
extern TForm1* Form1;

#endif  // TOLVARET_UI_TOLVARET_H_

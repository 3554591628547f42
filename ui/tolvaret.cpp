#include "ui/tolvaret.h"

#include <QString>
#include <QStringList>
#include <string>
#include <utility>

#include "frontend/program_info.h"
#include "tolvaret/direction.h"
#include "tolvaret/file_reading.h"
#include "tolvaret/redraft.h"
#include "tolvaret/translation.h"
#include "tolvaret/word_list_search.h"
#include "ui/message_box.h"
#include "ui/text_box.h"

using tolvaret::ui::SetText;
using tolvaret::ui::TextOf;

TForm1* Form1 = nullptr;

void TForm1::FormCreate(QObject*) {
  ListBoxWordList = tolvaret::WordList();
  MemoInput->clear();
  MemoOutput->clear();
  RadioGroupLanguage->SetItemIndex(tolvaret::NoDirection);
}

void TForm1::ButtonTranslateClick(QObject*) {
  MemoOutput->clear();
  const auto direction = static_cast<tolvaret::TranslationDirection>(RadioGroupLanguage->ItemIndex());
  // The second pass is the window's own step, run on the translation box below.
  tolvaret::Translation result =
      tolvaret::TranslateText(TextOf(*MemoInput), direction, ListBoxWordList, /*twoPass=*/false);
  // Each text is let go once shown: a big text is held no longer than it must be.
  SetText(*MemoInput, std::exchange(result.normalisedText, {}));
  SetText(*MemoOutput, std::exchange(result.translation, {}));
  if (!MenuOptionsTwoPass->isChecked()) return;
  if (direction == tolvaret::EnglishToLapine) RedraftLapineOutput();
  if (direction == tolvaret::LapineToEnglish) RedraftEnglishOutput();
}

void TForm1::RadioGroupLanguageClick(QObject*) {
  // Enabled before the load, so that a failed load still leaves the window ready.
  MemoInput->setEnabled(true);
  MemoOutput->setEnabled(true);
  ButtonTranslate->setEnabled(true);
  ButtonClearMemos->setEnabled(true);
  const auto direction = static_cast<tolvaret::TranslationDirection>(RadioGroupLanguage->ItemIndex());
  // The user's own words, when they have some, come after the list and win.
  if (const auto fileName = tolvaret::WordListFileFor(direction)) {
    tolvaret::LoadWordList(tolvaret::WithOwnWords(std::string(*fileName), direction), ListBoxWordList);
  }
}

void TForm1::ButtonClearMemosClick(QObject*) {
  MemoInput->clear();
  MemoOutput->clear();
}

void TForm1::Exit1Click(QObject*) { close(); }

void TForm1::RedraftEnglishOutput() {
  SetText(*MemoOutput, tolvaret::RedraftEnglishOutput(TextOf(*MemoOutput)));
}

// The Lapine redraft gives its text back unchanged, so the box keeps its text:
// setting it again would move the caret and the scroll position.
void TForm1::RedraftLapineOutput() {}

void TForm1::MenuOptionsTwoPassClick(QObject*) {
  MenuOptionsTwoPass->setChecked(!MenuOptionsTwoPass->isChecked());
}

void TForm1::About1Click(QObject*) {
  tolvaret::ui::MessageBox(QString::fromStdString(tolvaret::AboutText()), tolvaret::kAboutCaption);
}

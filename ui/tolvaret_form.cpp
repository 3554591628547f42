// The window's design: every component's place, size, caption, font, colour,
// state at start and tab order, the menu, and the binding of the events.
#include <QIcon>
#include <QLayout>
#include <QScreen>
#include <functional>
#include <utility>

#include "ui/appearance.h"
#include "ui/event_handling.h"
#include "ui/program_info.h"
#include "ui/tolvaret.h"

using namespace tolvaret::ui;

namespace {

constexpr int kClientWidth = 536;
constexpr int kClientHeight = 364;

// A text box holding its design-time text, which FormCreate empties.
TextBox* NewMemo(const QString& text, QWidget* client, const QRect& place, int fontPixels,
                        const QColor& colour) {
  auto* memo = new TextBox(text, client);
  memo->setGeometry(place);
  SetFont(*memo, MonospacedFont(fontPixels, Weight::kBold), QPalette::Text, colour);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  memo->setTabChangesFocus(true);
  memo->setEnabled(false);
  return memo;
}

QPushButton* NewButton(const QString& caption, QWidget* client, const QRect& place,
                       const QColor& colour) {
  auto* button = new QPushButton(caption, client);
  button->setGeometry(place);
  SetFont(*button, SansSerifFont(16, Weight::kBold), QPalette::ButtonText, colour);
  button->setAutoDefault(false);
  button->setEnabled(false);
  return button;
}

QLabel* NewLabel(const QString& caption, QWidget* client, const QPoint& place) {
  auto* label = new QLabel(caption, client);
  label->move(place);
  label->adjustSize();
  return label;
}

QIcon ProgramIcon() {
  QIcon icon(":/icons/tolvaret-32.png");
  icon.addFile(":/icons/tolvaret-256.png");
  return icon;
}

}  // namespace

TForm1::TForm1() {
  setWindowTitle(kProgramNameAndVersion);
  setWindowIcon(ProgramIcon());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  auto* client = new QWidget(this);
  client->setFixedSize(kClientWidth, kClientHeight);
  client->setFont(SansSerifFont(11));
  setCentralWidget(client);

  Bevel1 = new QFrame(client);
  Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  Bevel1->setGeometry(0, 0, 537, 2);
  RadioGroupLanguage =
      new RadioGroup("Translation Direction", {"English to Lapine", "Lapine to English"}, client);
  RadioGroupLanguage->setGeometry(24, 16, 121, 73);
  ButtonTranslate = NewButton("Translate!", client, {176, 40, 169, 41}, kGreen);
  ButtonClearMemos = NewButton("Clear Text", client, {376, 40, 129, 41},
                               palette().color(QPalette::WindowText));
  LabelMemoInput = NewLabel("Source text", client, {24, 104});
  MemoInput = NewMemo("MemoInput", client, {8, 120, 521, 81}, 13, kMaroon);
  LabelMemoOutput = NewLabel("Translation", client, {24, 216});
  MemoOutput = NewMemo("MemoOutput", client, {8, 232, 521, 121}, 16, kGreen);

  // Disabled controls drop out of the order.
  setTabOrder(MemoInput, MemoOutput);
  setTabOrder(MemoOutput, ButtonTranslate);
  setTabOrder(ButtonTranslate, RadioGroupLanguage->Button(0));
  setTabOrder(RadioGroupLanguage->Button(0), RadioGroupLanguage->Button(1));
  setTabOrder(RadioGroupLanguage->Button(1), ButtonClearMemos);

  MainMenu1 = menuBar();
  MenuFile = MainMenu1->addMenu("&File");
  Exit1 = MenuFile->addAction("E&xit");
  MenuOptions = MainMenu1->addMenu("&Options");
  MenuOptionsTwoPass = MenuOptions->addAction("&Two-pass (slower)");
  MenuOptionsTwoPass->setCheckable(true);
  Help1 = MainMenu1->addMenu("&Help");
  About1 = Help1->addAction("&About");

  OnClick(RadioGroupLanguage, std::bind_front(&TForm1::RadioGroupLanguageClick, this));
  OnClick(ButtonTranslate, std::bind_front(&TForm1::ButtonTranslateClick, this));
  OnClick(ButtonClearMemos, std::bind_front(&TForm1::ButtonClearMemosClick, this));
  OnClick(MenuOptionsTwoPass, std::bind_front(&TForm1::MenuOptionsTwoPassClick, this));
  OnClick(Exit1, std::bind_front(&TForm1::Exit1Click, this));
  OnClick(About1, std::bind_front(&TForm1::About1Click, this));

  // Each component answers to its design name.
  const std::pair<QObject*, const char*> names[] = {
      {MemoInput, "MemoInput"},
      {MemoOutput, "MemoOutput"},
      {ButtonTranslate, "ButtonTranslate"},
      {RadioGroupLanguage, "RadioGroupLanguage"},
      {LabelMemoInput, "LabelMemoInput"},
      {LabelMemoOutput, "LabelMemoOutput"},
      {MainMenu1, "MainMenu1"},
      {MenuFile, "MenuFile"},
      {Exit1, "Exit1"},
      {Bevel1, "Bevel1"},
      {ButtonClearMemos, "ButtonClearMemos"},
      {MenuOptions, "MenuOptions"},
      {MenuOptionsTwoPass, "MenuOptionsTwoPass"},
      {Help1, "Help1"},
      {About1, "About1"},
  };
  for (const auto& [component, name] : names) component->setObjectName(name);

  // Fixed size: the client area below the menu bar, nothing to resize. Centred
  // on the screen when first shown.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  move(screen()->availableGeometry().center() - rect().center());

  RunHandler(this, std::bind_front(&TForm1::FormCreate, this));
}

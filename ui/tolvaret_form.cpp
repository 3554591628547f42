// The window's design: every component's place, size, caption, font, colour,
// state at start and tab order, the menu, and the binding of the events.
#include <QIcon>
#include <QLayout>
#include <functional>
#include <string>
#include <utility>

#include "tolvaret/direction.h"
#include "ui/accessibility.h"
#include "ui/appearance.h"
#include "ui/event_handling.h"
#include "frontend/program_info.h"
#include "ui/push_button.h"
#include "ui/tolvaret.h"
#include "ui/window_placement.h"

using namespace tolvaret::ui;

namespace {

// Both are in the design's own units, as are the places given below; the constructor passes them
// through DesignScale before use. The text boxes run from 8 to 529 of the 536 across, and the
// lower one ends at 232 + 121 = 353 of the 364 down, so a change to either size must leave room
// for them.
constexpr int kClientWidth = 536;
constexpr int kClientHeight = 364;

// A text box holding its design-time text, which FormCreate empties, in the face
// colour while it is disabled.
TextBox* NewMemo(const QString& text, QWidget* client, const QRect& place, const QFont& font,
                 const QColor& colour) {
  auto* memo = new TextBox(text, client);
  memo->setGeometry(place);
  SetFont(*memo, font, QPalette::Text, colour);
  // Copied after SetFont, so that writing the palette back keeps what SetFont put in it. Only the
  // Disabled group is changed: the box gets its normal background back once
  // RadioGroupLanguageClick enables it.
  QPalette palette = memo->palette();
  palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Window));
  memo->setPalette(palette);
  // A bar that is always there keeps the text's width the same however long the text grows, so
  // lines do not wrap anew when it outgrows the box.
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  // Without this, Tab would type a tab character and the focus could not leave the box by that
  // key.
  memo->setTabChangesFocus(true);
  memo->setEnabled(false);
  return memo;
}

PushButton* NewButton(const QString& caption, QWidget* client, const QRect& place, const QFont& font,
                      const QColor& colour) {
  auto* button = new PushButton(caption, client);
  button->setGeometry(place);
  SetFont(*button, font, QPalette::ButtonText, colour);
  // Stays disabled until RadioGroupLanguageClick runs, so no translation can be asked for by a
  // click before a direction is chosen.
  button->setEnabled(false);
  return button;
}

QLabel* NewLabel(const QString& caption, QWidget* client, const QPoint& place) {
  auto* label = new QLabel(caption, client);
  label->move(place);
  // The size comes from the caption in the font held now, so the client's font must be set before
  // a label is made. Callers therefore give a place of zero width and height and pass only its
  // corner.
  label->adjustSize();
  return label;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48, 256}) icon.addFile(QString(":/icons/tolvaret-%1.png").arg(size));
  return icon;
}

}  // namespace

TForm1::TForm1() {
  InstallAccessibleInterfaces();
  setWindowTitle(tolvaret::kProgramNameAndVersion);
  setWindowIcon(ProgramIcon());
  // CustomizeWindowHint drops the default title bar controls, leaving those listed. There is no
  // maximise button, in keeping with the fixed size.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  const DesignScale scale;
  const QFont buttonFont = SansSerifFont(scale.FontPixels(16), Weight::kBold);
  auto* client = new QWidget(this);
  client->setFixedSize(scale.Pixels(kClientWidth), scale.Pixels(kClientHeight));
  client->setFont(SansSerifFont(scale.FontPixels(kWindowFontPixels)));
  setCentralWidget(client);

  Bevel1 = new EtchedLine(client);
  Bevel1->setGeometry(scale.Place({0, 0, 537, 2}));
  // The order of the captions sets the item index, which the handlers cast to
  // TranslationDirection, so it must agree with that enum's values.
  RadioGroupLanguage =
      new RadioGroup("Translation Direction", {"English to Lapine", "Lapine to English"}, client);
  RadioGroupLanguage->setGeometry(scale.Place({24, 16, 121, 73}));
  ButtonTranslate = NewButton("Translate!", client, scale.Place({176, 40, 169, 41}), buttonFont, kGreen);
  ButtonClearMemos = NewButton("Clear Text", client, scale.Place({376, 40, 129, 41}), buttonFont,
                               palette().color(QPalette::WindowText));
  LabelMemoInput = NewLabel("Source text", client, scale.Place({24, 104, 0, 0}).topLeft());
  MemoInput = NewMemo("MemoInput", client, scale.Place({8, 120, 521, 81}),
                      MonospacedFont(scale.FontPixels(13), Weight::kBold), kMaroon);
  LabelMemoOutput = NewLabel("Translation", client, scale.Place({24, 216, 0, 0}).topLeft());
  MemoOutput = NewMemo("MemoOutput", client, scale.Place({8, 232, 521, 121}),
                       MonospacedFont(scale.FontPixels(16), Weight::kBold), kGreen);

  // A screen reader names each text box after its label. The labels have no access
  // key, so tying them to their boxes changes nothing a sighted user sees or does.
  for (auto [label, memo] : {std::pair{LabelMemoInput, MemoInput}, std::pair{LabelMemoOutput, MemoOutput}}) {
    memo->setAccessibleName(label->text());
    label->setBuddy(memo);
  }

  // Disabled controls drop out of the order.
  setTabOrder(MemoInput, MemoOutput);
  // Each call puts its second widget straight after its first, so the calls run head to tail, each
  // starting from the widget the last one placed.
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
  // One style serves all three menus. setStyle does not take ownership, so the window is made its
  // parent and frees it.
  auto* look = new WindowsLook;
  look->setParent(this);
  for (QMenu* menu : {MenuFile, MenuOptions, Help1}) menu->setStyle(look);

  // The phrase is worked out when asked for, not here, because it names the file of the direction
  // chosen at that time; a direction without a file gives "load the word list".
  OnClick(RadioGroupLanguage, std::bind_front(&TForm1::RadioGroupLanguageClick, this), [this] {
    const auto direction = static_cast<tolvaret::TranslationDirection>(RadioGroupLanguage->ItemIndex());
    return "load " + std::string(tolvaret::WordListFileFor(direction).value_or("the word list"));
  });
  // The translation arrives in a box that has no focus, so a screen reader is told.
  OnClick(
      ButtonTranslate,
      [this](QObject* sender) {
        // Must come first: it fills the translation box, second pass included, before the box is
        // announced.
        ButtonTranslateClick(sender);
        AnnounceTranslation(*MemoOutput);
      },
      Doing("translate the text"));
  OnClick(ButtonClearMemos, std::bind_front(&TForm1::ButtonClearMemosClick, this), Doing("clear the text"));
  OnClick(MenuOptionsTwoPass, std::bind_front(&TForm1::MenuOptionsTwoPassClick, this),
          Doing("change the option"));
  OnClick(Exit1, std::bind_front(&TForm1::Exit1Click, this), Doing("close the window"));
  OnClick(About1, std::bind_front(&TForm1::About1Click, this), Doing("show the About box"));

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

  // Fixed size: the client area below the menu bar, nothing to resize.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  CentreWhenShown(*this);

  // Comes last because FormCreate uses the text boxes and the radio group, which must exist by
  // then. Form1 is still null while it runs, as main sets it only after this constructor returns.
  RunHandler(this, std::bind_front(&TForm1::FormCreate, this), Doing("open the window"));
}

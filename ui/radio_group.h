// A titled group of radio buttons in one column whose Click runs only when the
// user chooses an item that is not the chosen one. Drawn as on Windows: an etched
// frame with the caption on its top line.
#ifndef TOLVARET_UI_RADIO_GROUP_H_
#define TOLVARET_UI_RADIO_GROUP_H_

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>

namespace tolvaret::ui {

class RadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  // A group captioned `caption` with one button per item, none chosen.
  RadioGroup(const QString& caption, const QStringList& items, QWidget* parent);

  // The chosen item, or -1 for none.
  int ItemIndex() const { return itemIndex_; }

  // Chooses item `index`, or none for -1, without running Click.
  void SetItemIndex(int index);

  // The button of item `index`.
  QRadioButton* Button(int index) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 signals:
  // The user has chosen another item; ItemIndex() already holds it.
  void Click();

 private:
  // Runs Click when `index` is not the chosen item.
  void ButtonChosen(int index);

  QButtonGroup buttons_;
  int itemIndex_ = -1;
};

}  // namespace tolvaret::ui

#endif  // TOLVARET_UI_RADIO_GROUP_H_

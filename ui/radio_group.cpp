#include "ui/radio_group.h"

#include <QPainter>
#include <QVBoxLayout>

#include "ui/appearance.h"

namespace tolvaret::ui {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 0, 0, 2);
  column->setSpacing(0);
  for (qsizetype index = 0; index < items.size(); ++index) {
    auto* button = new QRadioButton(items[index], this);
    buttons_.addButton(button, static_cast<int>(index));
    column->addWidget(button);
  }
  connect(&buttons_, &QButtonGroup::idClicked, this, &RadioGroup::ButtonChosen);
  // A screen reader's action checks a button without a click. It is taken up once
  // the action has returned, so that an error box the handler shows does not hold
  // the reader up, and only if the button is still the checked one by then.
  connect(&buttons_, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
    if (!checked) return;
    const auto chosen = [this, index] {
      if (buttons_.button(index)->isChecked()) ButtonChosen(index);
    };
    QMetaObject::invokeMethod(this, chosen, Qt::QueuedConnection);
  });
}

void RadioGroup::SetItemIndex(int index) {
  itemIndex_ = index;
  if (QAbstractButton* button = buttons_.button(index)) {
    button->setChecked(true);
  } else if (QAbstractButton* checked = buttons_.checkedButton()) {
    // An exclusive group never lets its last checked button go.
    buttons_.setExclusive(false);
    checked->setChecked(false);
    buttons_.setExclusive(true);
  }
}

QRadioButton* RadioGroup::Button(int index) const {
  return static_cast<QRadioButton*>(buttons_.button(index));
}

void RadioGroup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics = fontMetrics();
  const int lineY = metrics.height() / 2;
  DrawEtchedFrame(painter, rect().adjusted(0, lineY, 0, 0), palette());
  // The caption stands on the line, a space's width in from the corner, on the face colour.
  const int indent = metrics.averageCharWidth();
  const QRect caption(indent, 0, metrics.horizontalAdvance(title()) + indent, metrics.height());
  painter.fillRect(caption, palette().window());
  painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, title());
}

void RadioGroup::ButtonChosen(int index) {
  if (index == itemIndex_) return;
  itemIndex_ = index;
  emit Click();
}

}  // namespace tolvaret::ui

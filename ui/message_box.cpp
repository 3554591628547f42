#include "ui/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <utility>

#include "frontend/messages.h"
#include "ui/accessibility.h"
#include "ui/windows1252_text.h"

namespace tolvaret::ui {
namespace {

void RunModally(QMessageBox& box) { box.exec(); }

MessageBoxPresenter& Presenter() {
  static MessageBoxPresenter presenter = &RunModally;
  return presenter;
}

void Show(QMessageBox::Icon icon, const QString& text, const QString& caption) {
  QMessageBox box(icon, caption, text, QMessageBox::Ok, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  // Windows boxes have no pictures on their buttons.
  for (QAbstractButton* button : box.buttons()) button->setIcon(QIcon());
  box.setWindowModality(Qt::ApplicationModal);
  // An error comes unasked, so a screen reader is told of it as well.
  if (icon == QMessageBox::Critical) AnnouncePolitely(&box, text);
  Presenter()(box);
}

}  // namespace

MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter) {
  return std::exchange(Presenter(), std::move(presenter));
}

void MessageBox(const QString& text, const QString& caption) {
  Show(QMessageBox::NoIcon, text, caption);
}

void ShowException(const std::exception& error) {
  Show(QMessageBox::Critical, QStringFromWindows1252(WithFullStop(error.what())),
       QApplication::applicationName());
}

}  // namespace tolvaret::ui

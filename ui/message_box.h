// The application's message boxes: the About box and the error box that shows an
// exception escaping an event handler. Both go through one presenter, which tests
// replace so that no box blocks them.
#ifndef TOLVARET_UI_MESSAGE_BOX_H_
#define TOLVARET_UI_MESSAGE_BOX_H_

#include <QMessageBox>
#include <QString>
#include <exception>
#include <functional>

namespace tolvaret::ui {

// Shows a fully prepared box and returns when the user has closed it.
using MessageBoxPresenter = std::function<void(QMessageBox& box)>;

// Makes `presenter` show every box from now on, and returns the one it replaces.
// The default runs the box modally to all of the application's windows.
MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter);

// A box with `text` and `caption`, a single "OK" button and no icon.
void MessageBox(const QString& text, const QString& caption);

// The error box for `error`: its message with a full stop added where needed, the
// application title as caption, the error icon and a single "OK" button.
void ShowException(const std::exception& error);

}  // namespace tolvaret::ui

#endif  // TOLVARET_UI_MESSAGE_BOX_H_

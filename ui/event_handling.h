// How the application runs event handlers: every handler is bound through these,
// so an exception that escapes one is shown in the error box and the program goes on.
#ifndef TOLVARET_UI_EVENT_HANDLING_H_
#define TOLVARET_UI_EVENT_HANDLING_H_

#include <QAbstractButton>
#include <QAction>
#include <QObject>
#include <functional>

#include "ui/radio_group.h"

namespace tolvaret::ui {

// An event handler: takes the object the event came from.
using EventHandler = std::function<void(QObject* sender)>;

// Runs `handler` for `sender`; an exception escaping it is shown by ShowException.
void RunHandler(QObject* sender, const EventHandler& handler);

// Runs `handler` whenever `button` is clicked.
void OnClick(QAbstractButton* button, EventHandler handler);

// Runs `handler` whenever `item` is chosen. A checkable item keeps its check mark
// as it was: setting it is the handler's business.
void OnClick(QAction* item, EventHandler handler);

// Runs `handler` whenever the user chooses another item of `group`.
void OnClick(RadioGroup* group, EventHandler handler);

}  // namespace tolvaret::ui

#endif  // TOLVARET_UI_EVENT_HANDLING_H_

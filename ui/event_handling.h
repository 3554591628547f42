// How the application runs event handlers: every handler is bound through these,
// so an exception that escapes one is shown in the error box and the program goes on.
#ifndef TOLVARET_UI_EVENT_HANDLING_H_
#define TOLVARET_UI_EVENT_HANDLING_H_

#include <QAbstractButton>
#include <QAction>
#include <QObject>
#include <functional>
#include <string>

#include "ui/radio_group.h"

namespace tolvaret::ui {

// An event handler: takes the object the event came from.
using EventHandler = std::function<void(QObject* sender)>;

// What a handler is doing, as the error box tells it when memory runs out: "Not
// enough memory to" followed by it ("load englap.tvr", "translate the text").
using Purpose = std::function<std::string()>;

// The Purpose that is always `task`.
Purpose Doing(std::string task);

// Runs `handler` for `sender`; an exception escaping it is shown by ShowException,
// running out of memory as "Not enough memory to PURPOSE".
void RunHandler(QObject* sender, const EventHandler& handler, const Purpose& purpose);

// Runs `handler` whenever `button` is clicked.
void OnClick(QAbstractButton* button, EventHandler handler, Purpose purpose);

// Runs `handler` whenever `item` is chosen. A checkable item keeps its check mark
// as it was: setting it is the handler's business.
void OnClick(QAction* item, EventHandler handler, Purpose purpose);

// Runs `handler` whenever the user chooses another item of `group`.
void OnClick(RadioGroup* group, EventHandler handler, Purpose purpose);

}  // namespace tolvaret::ui

#endif  // TOLVARET_UI_EVENT_HANDLING_H_

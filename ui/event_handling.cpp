#include "ui/event_handling.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <utility>

#include "frontend/messages.h"
#include "ui/message_box.h"

namespace tolvaret::ui {

Purpose Doing(std::string task) {
  return [task = std::move(task)] { return task; };
}

void RunHandler(QObject* sender, const EventHandler& handler, const Purpose& purpose) {
  // Qt cannot carry an exception through its event loop, so it stops here.
  try {
    handler(sender);
  } catch (const std::bad_alloc&) {
    // What the handler held is let go by now, so the box has room to show.
    ShowException(std::runtime_error(NotEnoughMemoryMessage(purpose())));
  } catch (const std::exception& error) {
    ShowException(error);
  }
}

void OnClick(QAbstractButton* button, EventHandler handler, Purpose purpose) {
  QObject::connect(button, &QAbstractButton::clicked, button,
                   [button, handler = std::move(handler), purpose = std::move(purpose)] {
                     RunHandler(button, handler, purpose);
                   });
}

void OnClick(QAction* item, EventHandler handler, Purpose purpose) {
  QObject::connect(item, &QAction::triggered, item,
                   [item, handler = std::move(handler), purpose = std::move(purpose)] {
                     // Qt has already toggled a checkable item's mark; put it back.
                     if (item->isCheckable()) item->setChecked(!item->isChecked());
                     RunHandler(item, handler, purpose);
                   });
}

void OnClick(RadioGroup* group, EventHandler handler, Purpose purpose) {
  QObject::connect(group, &RadioGroup::Click, group,
                   [group, handler = std::move(handler), purpose = std::move(purpose)] {
                     RunHandler(group, handler, purpose);
                   });
}

}  // namespace tolvaret::ui

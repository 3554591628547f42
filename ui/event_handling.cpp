#include "ui/event_handling.h"

#include <exception>
#include <utility>

#include "ui/message_box.h"

namespace tolvaret::ui {

void RunHandler(QObject* sender, const EventHandler& handler) {
  // Qt cannot carry an exception through its event loop, so it stops here.
  try {
    handler(sender);
  } catch (const std::exception& error) {
    ShowException(error);
  }
}

void OnClick(QAbstractButton* button, EventHandler handler) {
  QObject::connect(button, &QAbstractButton::clicked, button,
                   [button, handler = std::move(handler)] { RunHandler(button, handler); });
}

void OnClick(QAction* item, EventHandler handler) {
  QObject::connect(item, &QAction::triggered, item, [item, handler = std::move(handler)] {
    // Qt has already toggled a checkable item's mark; put it back.
    if (item->isCheckable()) item->setChecked(!item->isChecked());
    RunHandler(item, handler);
  });
}

void OnClick(RadioGroup* group, EventHandler handler) {
  QObject::connect(group, &RadioGroup::Click, group,
                   [group, handler = std::move(handler)] { RunHandler(group, handler); });
}

}  // namespace tolvaret::ui

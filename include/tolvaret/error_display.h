// How an error message is shown to the user, in the window and on the terminal alike.
#ifndef TOLVARET_ERROR_DISPLAY_H_
#define TOLVARET_ERROR_DISPLAY_H_

#include <string>
#include <string_view>

namespace tolvaret {

// `message` with a full stop added when its last character's code is above that of ".".
std::string WithFullStop(std::string_view message);

// The message for an allocation failure while the program was doing `task`
// ("translate the text"): "Not enough memory to TASK".
std::string NotEnoughMemoryMessage(std::string_view task);

}  // namespace tolvaret

#endif  // TOLVARET_ERROR_DISPLAY_H_

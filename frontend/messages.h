// The wording of the messages that the window, the command-line tool and the page
// show alike.
#ifndef TOLVARET_FRONTEND_MESSAGES_H_
#define TOLVARET_FRONTEND_MESSAGES_H_

#include <string>
#include <string_view>

#include "tolvaret/file_reading.h"

namespace tolvaret {

// `message` with a full stop added when its last character's code is above that of
// ".", as every error is shown.
std::string WithFullStop(std::string_view message);

// "Cannot open file NAME": a file that cannot be opened or read.
std::string CannotOpenFileMessage(std::string_view fileName);

// "Cannot open file NAME: REASON", the name as ShownName shows it and the system's
// reason when one is known: how the command-line tool and the Python module report
// a file that could not be opened or read.
std::string FileOpenErrorMessage(const FileOpenError& error);

// "Not enough memory to TASK": an allocation failure while the program was doing
// `task` ("translate the text").
std::string NotEnoughMemoryMessage(std::string_view task);

}  // namespace tolvaret

#endif  // TOLVARET_FRONTEND_MESSAGES_H_

/*
 * Builds the texts of messages as plain strings, FileOpenErrorMessage on top of
 * CannotOpenFileMessage.
 */
#include "frontend/messages.h"

#include "frontend/shown_text.h"

namespace tolvaret {

std::string WithFullStop(std::string_view message) {
  std::string shown(message);
  // Compared as unsigned, so a message ending in a UTF-8 character beyond ASCII gets its stop too,
  // while one ending in ")" (0x29) gets none.
  if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.') shown += '.';
  return shown;
}

std::string CannotOpenFileMessage(std::string_view fileName) { return "Cannot open file " + std::string(fileName); }

std::string FileOpenErrorMessage(const FileOpenError& error) {
  std::string message = CannotOpenFileMessage(ShownName(error.FileName()));
  if (error.Reason()) message += ": " + error.Reason().message();
  return message;
}

std::string NotEnoughMemoryMessage(std::string_view task) { return "Not enough memory to " + std::string(task); }

}  // namespace tolvaret

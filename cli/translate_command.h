// tolvaret-cli translate: translates a text file or standard input.
#ifndef TOLVARET_CLI_TRANSLATE_COMMAND_H_
#define TOLVARET_CLI_TRANSLATE_COMMAND_H_

#include "cli/command_line.h"

namespace tolvaret::cli {

// The usage lines of the command.
extern const char* const kTranslateUsage;

// Runs the command on the words after "translate"; returns the exit status.
// Throws UsageError, FileOpenError and std::runtime_error for the caller to report.
int RunTranslate(Arguments args);

}  // namespace tolvaret::cli

#endif  // TOLVARET_CLI_TRANSLATE_COMMAND_H_

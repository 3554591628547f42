// tolvaret-cli check: reports the lines of word list files that will not do what
// their author most likely meant.
#ifndef TOLVARET_CLI_CHECK_COMMAND_H_
#define TOLVARET_CLI_CHECK_COMMAND_H_

#include "cli/command_line.h"

namespace tolvaret::cli {

// The usage lines of the command.
extern const char* const kCheckUsage;

// Runs the command on the words after "check"; returns kSuccess when no file has a
// finding (notes do not count), kFailure when one has, kUsage when a file cannot be
// opened. Throws UsageError for the caller to report.
int RunCheck(Arguments args);

}  // namespace tolvaret::cli

#endif  // TOLVARET_CLI_CHECK_COMMAND_H_

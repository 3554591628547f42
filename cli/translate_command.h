// tolvaret-cli translate: translates a text file or standard input.
#ifndef TOLVARET_CLI_TRANSLATE_COMMAND_H_
#define TOLVARET_CLI_TRANSLATE_COMMAND_H_

#include "cli/command_line.h"

namespace tolvaret::cli {

// The command. It throws UsageError, FileOpenError, BrokenPipe, NotEnoughMemory
// and std::runtime_error for the caller to report.
extern const Command kTranslateCommand;

}  // namespace tolvaret::cli

#endif  // TOLVARET_CLI_TRANSLATE_COMMAND_H_

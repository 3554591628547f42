// tolvaret-cli check: reports the lines of word list files that will not do what
// their author most likely meant.
#ifndef TOLVARET_CLI_CHECK_COMMAND_H_
#define TOLVARET_CLI_CHECK_COMMAND_H_

#include "cli/command_line.h"

namespace tolvaret::cli {

// The command. Its status is kSuccess when no file has a finding (notes do not
// count), kFailure when one has, kUsage when a file cannot be read or the report
// cannot be written.
extern const Command kCheckCommand;

}  // namespace tolvaret::cli

#endif  // TOLVARET_CLI_CHECK_COMMAND_H_

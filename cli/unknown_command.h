// tolvaret-cli unknown: the words of texts that a word list does not translate,
// with their counts.
#ifndef TOLVARET_CLI_UNKNOWN_COMMAND_H_
#define TOLVARET_CLI_UNKNOWN_COMMAND_H_

#include "cli/command_line.h"

namespace tolvaret::cli {

// The command. Its status is kSuccess when no word is unknown, kFailure when some
// are, kUsage for a wrong command line or any failure.
extern const Command kUnknownCommand;

}  // namespace tolvaret::cli

#endif  // TOLVARET_CLI_UNKNOWN_COMMAND_H_

// tolvaret-cli make-word-list: writes a word list file in its fixed columns from a
// readable source, so that nobody has to count columns or type Windows-1252.
#ifndef TOLVARET_CLI_MAKE_WORD_LIST_COMMAND_H_
#define TOLVARET_CLI_MAKE_WORD_LIST_COMMAND_H_

#include "cli/command_line.h"

namespace tolvaret::cli {

// The command. Its status is kFailure for a source line that cannot become a
// word list line, a file that cannot be read or written, and, with --check, an
// output that is not what the source gives.
extern const Command kMakeWordListCommand;

}  // namespace tolvaret::cli

#endif  // TOLVARET_CLI_MAKE_WORD_LIST_COMMAND_H_

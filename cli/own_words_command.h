// tolvaret-cli add-word and word-lists: a word of the user's own added to their
// file, and the files that make each direction's word list.
#ifndef TOLVARET_CLI_OWN_WORDS_COMMAND_H_
#define TOLVARET_CLI_OWN_WORDS_COMMAND_H_

#include "cli/command_line.h"

namespace tolvaret::cli {

// add-word: appends a line to the user's own file of the direction, making its
// folder and the file when they are missing. Its status is kUsage for a key or
// value that a line cannot hold, kFailure when the file cannot be written.
extern const Command kAddWordCommand;

// word-lists: prints for each direction the files its word list is read from, in
// order. Its status is kFailure when the search finds no list for a direction.
extern const Command kWordListsCommand;

}  // namespace tolvaret::cli

#endif  // TOLVARET_CLI_OWN_WORDS_COMMAND_H_

// The word list a command works with: the one named on the command line, or the
// direction's file from the first folder of the word list search that holds it.
#ifndef TOLVARET_CLI_WORD_LIST_CHOICE_H_
#define TOLVARET_CLI_WORD_LIST_CHOICE_H_

#include <optional>
#include <string>

#include "tolvaret/direction.h"
#include "tolvaret/word_list.h"

namespace tolvaret::cli {

// Loads `given` exactly as named, or else the direction's file as the search finds
// it. Throws FileOpenError, std::runtime_error when the search finds none (naming
// every folder searched), and NotEnoughMemory.
WordList LoadChosenWordList(const std::optional<std::string>& given, TranslationDirection direction);

}  // namespace tolvaret::cli

#endif  // TOLVARET_CLI_WORD_LIST_CHOICE_H_

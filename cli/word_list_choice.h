// The word list a command works with: the one named on the command line, or the
// direction's file from the first folder of the word list search that holds it,
// with the user's own words after it.
#ifndef TOLVARET_CLI_WORD_LIST_CHOICE_H_
#define TOLVARET_CLI_WORD_LIST_CHOICE_H_

#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/text_encoding.h"
#include "tolvaret/direction.h"
#include "tolvaret/word_list.h"

namespace tolvaret::cli {

// The options that translate and unknown share: what is read, with which list.
struct TextOptions {
  std::optional<TranslationDirection> direction;
  std::optional<std::string> wordList;
  TextEncoding encoding = TextEncoding::kUtf8;
};

// Takes `arg` into `options` when it is --direction, --word-list or --encoding;
// returns false for any other. Throws UsageError for a wrong value.
bool TakeTextOption(const ParsedArgument& arg, TextOptions& options);

// The files of the direction's word list without --word-list: its file as the
// search finds it, then the user's own words when they have a file. Throws
// std::runtime_error when the search finds none, naming every folder searched.
std::vector<std::string> SearchedWordListFiles(TranslationDirection direction);

// Loads `given` alone, exactly as named, or else SearchedWordListFiles. Throws
// FileOpenError, std::runtime_error as SearchedWordListFiles does, and
// NotEnoughMemory.
WordList LoadChosenWordList(const std::optional<std::string>& given, TranslationDirection direction);

}  // namespace tolvaret::cli

#endif  // TOLVARET_CLI_WORD_LIST_CHOICE_H_

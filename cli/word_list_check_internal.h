// The parts of the word list checker that its two halves share: a line with a usable
// key, how a key is shown, and the search for lines that later lines make dead.
#ifndef TOLVARET_CLI_WORD_LIST_CHECK_INTERNAL_H_
#define TOLVARET_CLI_WORD_LIST_CHECK_INTERNAL_H_

#include <cstddef>
#include <string>
#include <vector>

#include "cli/word_list_check.h"
#include "tolvaret/direction.h"

namespace tolvaret::cli {

// A line whose key can equal a word, cut into its columns.
struct KeyedLine {
  std::size_t line;  // 1-based
  std::string key;
  std::string value;
};

// A key or value as the user should read it: UTF-8, in double quotes, control
// characters written as \t or \xNN.
std::string Shown(std::string_view text);

// Appends a finding for every line of `lines` (in file order) that repeats an
// earlier key, and, for a direction with affix rules, for every line whose affix
// form equals an earlier line's key. Looks up candidate stems, so it takes time in
// proportion to the number of lines.
void FindDeadLines(const std::vector<KeyedLine>& lines, TranslationDirection direction,
                   std::vector<Finding>& findings);

}  // namespace tolvaret::cli

#endif  // TOLVARET_CLI_WORD_LIST_CHECK_INTERNAL_H_

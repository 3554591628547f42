// The search for word list lines that later lines make useless: for each word
// they match a later line matches it too, and the last matching line wins.
#ifndef TOLVARET_CHECKER_DEAD_LINES_H_
#define TOLVARET_CHECKER_DEAD_LINES_H_

#include <cstddef>
#include <memory>
#include <string_view>

#include "tolvaret/direction.h"
#include "tolvaret/word_list_check.h"

namespace tolvaret::checker {

class KeyTable;

// Finds the lines that no word reaches. It keeps each key once, with the last
// line that holds it.
class DeadLineFinder {
 public:
  DeadLineFinder(TranslationDirection direction, const WordListChecker::Report& report);
  ~DeadLineFinder();

  // The next line, by its trimmed key column. When `checked` (a key that a word
  // can equal), a line before it with the same key is reported now, as nothing
  // reaches it any more, and it may be reported itself; otherwise (a line with a
  // finding of its own) it only takes the words it matches.
  void AddKeyedLine(std::size_t line, std::string_view key, bool checked);

  // Reports, in line order, the last lines of their keys whose every word a later
  // line takes.
  void Finish();

 private:
  TranslationDirection direction_;
  const WordListChecker::Report& report_;
  std::unique_ptr<KeyTable> keys_;  // the keys seen so far, with their last lines
};

}  // namespace tolvaret::checker

#endif  // TOLVARET_CHECKER_DEAD_LINES_H_

// The word list checker: finds the lines of a word list file that will not do what
// their author most likely meant (keys that never match, cut columns, dead lines,
// stray encodings and line ends).
#ifndef TOLVARET_CLI_WORD_LIST_CHECK_H_
#define TOLVARET_CLI_WORD_LIST_CHECK_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tolvaret/direction.h"

namespace tolvaret::cli {

// What is wrong with a line. Only kShortLapineKey is a note rather than a finding.
enum class FindingKind {
  kUnmatchableKey,    // a key that no word can ever equal
  kKeyOverflow,       // the key runs on past column 20
  kValueCut,          // text past column 40, which is ignored
  kEmptyValue,        // a key whose word is rendered as nothing
  kBlankKey,          // a blank key column: it captures empty tokens
  kDuplicateKey,      // the same key as an earlier line, which is then dead
  kAffixOverride,     // takes an earlier line's own word by an affix rule
  kByteOrderMark,     // a UTF-8 signature in front of the first key
  kUtf8Text,          // bytes that read as UTF-8, not Windows-1252
  kNulByte,           // a NUL byte: nothing after it is loaded
  kMixedLineEnd,      // a lone CR, or LF CR, among CR LF line ends
  kShortLapineKey,    // a Lapine key too short for the affix rules (a note)
};

// One finding, on a 1-based line of the file.
struct Finding {
  std::size_t line;
  FindingKind kind;
  std::string message;  // UTF-8, without the file name and line
};

// True for the kinds that are notes: they are shown but are no fault.
bool IsNote(FindingKind kind);

// Every finding in the word list file `bytes`, in line order. With a direction of
// EnglishToLapine or LapineToEnglish it also checks what that direction's affix
// rules do; with any other it makes only the checks that need no direction.
std::vector<Finding> CheckWordList(std::string_view bytes, TranslationDirection direction);

}  // namespace tolvaret::cli

#endif  // TOLVARET_CLI_WORD_LIST_CHECK_H_

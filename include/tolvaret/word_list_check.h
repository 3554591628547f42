// The word list checker: finds the lines of a word list file that will not do what
// their author most likely meant (keys that never match, cut columns, dead lines,
// stray encodings and line ends), in one pass over the file, in time and memory in
// proportion to its lines.
#ifndef TOLVARET_WORD_LIST_CHECK_H_
#define TOLVARET_WORD_LIST_CHECK_H_

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tolvaret/direction.h"
#include "tolvaret/export.h"

namespace tolvaret {

// What is wrong with a line. Only kShortLapineKey is a note rather than a finding.
enum class FindingKind {
  kUnmatchableKey,    // a key that no word can ever equal
  kKeyOverflow,       // the key runs on past column 20
  kValueCut,          // text past column 40, which is ignored
  kEmptyValue,        // a key whose word is rendered as nothing
  kBlankKey,          // a blank key column: it captures empty tokens
  kDuplicateKey,      // a later line has the same key, so this one is never used
  kAffixOverride,     // later lines take every word this one matches, by affix rules too
  kByteOrderMark,     // a UTF-8 signature in front of the first key
  kUtf8Text,          // bytes that read as UTF-8, not Windows-1252
  kNulByte,           // a NUL byte: nothing after it is loaded
  kMixedLineEnd,      // a lone CR, or LF CR, among CR LF line ends
  kControlInValue,    // a value holds a control character, which reaches the terminal of whoever translates
  kShortLapineKey,    // a Lapine key too short for the affix rules (a note)
};

// One finding, on a 1-based line of the file.
struct Finding {
  std::size_t line;
  FindingKind kind;
  std::string message;  // UTF-8, without the file name and line
};

// True for the kinds that are notes: they are shown but are no fault.
TOLVARET_EXPORT bool IsNote(FindingKind kind);

// Checks one word list file given in pieces, and hands on each finding as soon as
// it is found: most with their line, a line that later lines make useless when the
// line that does so is read, or at the end. With a direction of EnglishToLapine or
// LapineToEnglish it also checks what that direction's affix rules do; with any
// other it makes only the checks that need no direction.
class TOLVARET_EXPORT WordListChecker {
 public:
  using Report = std::function<void(const Finding&)>;

  WordListChecker(TranslationDirection direction, Report report);
  ~WordListChecker();

  // The next bytes of the file. Returns false once a NUL byte has ended the text:
  // nothing after it is read.
  bool Add(std::string_view bytes);

  // The end of the file: its last line, and the lines whose every word goes to a
  // later line.
  void Finish();

 private:
  class TOLVARET_HIDDEN Checker;
  std::unique_ptr<Checker> checker_;
};

// Every finding of the whole file `bytes`, in the order they are found.
TOLVARET_EXPORT std::vector<Finding> CheckWordList(std::string_view bytes, TranslationDirection direction);

}  // namespace tolvaret

#endif  // TOLVARET_WORD_LIST_CHECK_H_

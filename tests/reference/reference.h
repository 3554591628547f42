// The literal engine: every step of loading a word list, normalisation, the token
// loop, the look-up with its affix rules and the redraft written as plainly as it
// can be, sharing nothing with the shipped engine but the text operations and the
// named constants. It defines the results that the shipped engine must give byte
// for byte; tests, fuzzers and the benchmark compare the two.
#ifndef TOLVARET_TESTS_REFERENCE_REFERENCE_H_
#define TOLVARET_TESTS_REFERENCE_REFERENCE_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvaret/direction.h"
#include "tolvaret/translation.h"

namespace tolvaret::reference {

// A word list as it is loaded: the lines of its file in file order, each held unchanged.
using Lines = std::vector<std::string>;

// The lines of a word list file's contents: CR LF, CR and LF each end a line, the
// first NUL ends the text, a line end at the very end adds no empty line.
Lines SplitLines(std::string_view contents);

// The key of a line: its characters 1 to 20, trimmed.
std::string KeyOf(std::string_view line);

// The value of a line: its characters 21 to 40, trimmed.
std::string ValueOf(std::string_view line);

// A "#" for each character that fails the membership test, "##" cut back to "#",
// every "#" a space, one space appended, the whole lower-cased.
std::string NormaliseText(std::string_view source);

// One token as the loop takes it apart; each quote is empty or one double quote.
struct Token {
  std::string openingQuote;
  std::string word;
  std::string punctuation;
  std::string closingQuote;

  bool operator==(const Token&) const = default;
};

// The tokens of a normalised text, read a character at a time from position 1.
std::vector<Token> ReadTokens(std::string_view normalisedText);

// The affix rules, row by row in their order, for one line.
std::optional<std::string> ApplyAffixRules(TranslationDirection direction, std::string_view word,
                                           std::string_view key, std::string_view value);

// What the look-up of one word gives.
struct LookUpResult {
  bool found = false;     // some line matched, exactly or by an affix rule
  std::string rendering;  // the last matching line's rendering

  bool operator==(const LookUpResult&) const = default;
};

// Visits every line in order; the last line that matches decides.
LookUpResult LookUpWord(std::string_view word, TranslationDirection direction, const Lines& list);

// Tries every row at every position, rebuilding the text at each replacement.
std::string RedraftEnglishOutput(std::string_view translation);

// The whole pass, from the literal steps above.
Translation TranslateText(std::string_view source, TranslationDirection direction, const Lines& list,
                          bool twoPass);

}  // namespace tolvaret::reference

#endif  // TOLVARET_TESTS_REFERENCE_REFERENCE_H_

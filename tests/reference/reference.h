// The literal engine: every step of normalisation, the token loop, the look-up
// with its affix rules and the redraft written as plainly as it can be, sharing
// nothing with the shipped engine but the text operations, the word list and the
// named constants. It defines the results that the shipped engine must give byte
// for byte; tests, fuzzers and the benchmark compare the two.
#ifndef TOLVARET_TESTS_REFERENCE_REFERENCE_H_
#define TOLVARET_TESTS_REFERENCE_REFERENCE_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvaret/translation.h"

namespace tolvaret::reference {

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

// Visits every line in order; the last line that matches decides.
LookUpResult LookUpWord(std::string_view word, TranslationDirection direction,
                        const WordList& list);

// Tries every row at every position, rebuilding the text at each replacement.
std::string RedraftEnglishOutput(std::string_view translation);

// The whole pass, from the literal steps above.
Translation TranslateText(std::string_view source, TranslationDirection direction,
                          const WordList& list, bool twoPass);

}  // namespace tolvaret::reference

#endif  // TOLVARET_TESTS_REFERENCE_REFERENCE_H_

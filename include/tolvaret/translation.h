// The translation pass: normalise, cut into tokens, look every word up, upper-case,
// and redraft when asked.
#ifndef TOLVARET_TRANSLATION_H_
#define TOLVARET_TRANSLATION_H_

#include <string>
#include <string_view>

#include "tolvaret/direction.h"
#include "tolvaret/word_list.h"

namespace tolvaret {

// The characters that survive normalisation, in their stored order.
inline constexpr std::string_view AllowedCharacters =
    "ABCDE\xC9" "FGHIJKLMNOPQRSTUVWXYZabcde\xE9" "fghijklmnopqrstuvwxyz1234567890.,;:!?-'\" ~";

// Characters that go to a token's punctuation run instead of its word.
inline constexpr std::string_view PunctuationCharacters = "!?.,;:";

// True for the characters of PunctuationCharacters.
bool IsPunctuation(char c);

// The two results of one pass.
struct Translation {
  std::string normalisedText;  // the source text as the pass read it
  std::string translation;     // upper-cased, and redrafted when asked
};

// What the look-up of one word gives.
struct LookUpResult {
  bool found = false;     // some line matched, exactly or by an affix rule
  std::string rendering;  // the last matching line's rendering
};

// Every run of characters outside AllowedCharacters becomes one space, one space is
// appended, and the whole is lower-cased.
std::string NormaliseText(std::string_view source);

// NormaliseText on `text` itself, sparing a copy of a long text.
void NormaliseInPlace(std::string& text);

// The rendering of `word` by the last line of `list` that matches it exactly or by
// an affix rule of `direction`.
LookUpResult LookUpWord(std::string_view word, TranslationDirection direction,
                        const WordList& list);

// Translates `source` word by word; never fails.
Translation TranslateText(std::string_view source, TranslationDirection direction,
                          const WordList& list, bool twoPass);

// TranslateText for a source already normalised by NormaliseText (or
// NormaliseInPlace), which becomes the result's normalised text without a copy.
Translation TranslateNormalisedText(std::string normalisedText, TranslationDirection direction,
                                    const WordList& list, bool twoPass);

}  // namespace tolvaret

#endif  // TOLVARET_TRANSLATION_H_

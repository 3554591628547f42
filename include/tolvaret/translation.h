// The translation pass on a whole text: normalise, cut into tokens, look every
// word up, upper-case, and redraft when asked.
#ifndef TOLVARET_TRANSLATION_H_
#define TOLVARET_TRANSLATION_H_

#include <string>
#include <string_view>

#include "tolvaret/direction.h"
#include "tolvaret/export.h"
#include "tolvaret/word_list.h"

namespace tolvaret {

// The two results of one pass.
struct Translation {
  std::string normalisedText;  // the source text as the pass read it
  std::string translation;     // upper-cased, and redrafted when asked
};

// Translates `source`, Windows-1252 text, word by word with `list` (which must be
// ready for `direction`: std::invalid_argument otherwise); never fails otherwise.
// The results are Windows-1252 too. A TranslationStream fed the whole text gives
// the same.
TOLVARET_EXPORT Translation TranslateText(std::string_view source, TranslationDirection direction, const WordList& list,
                          bool twoPass);

}  // namespace tolvaret

#endif  // TOLVARET_TRANSLATION_H_

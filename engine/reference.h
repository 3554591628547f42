// The literal look-up and redraft: a full ordered scan of the word list for every
// word, and a rebuild of the text at every replacement. They define the results
// that any faster version must give byte for byte.
#ifndef TOLVARET_ENGINE_REFERENCE_H_
#define TOLVARET_ENGINE_REFERENCE_H_

#include <string>
#include <string_view>

#include "engine/translation.h"

namespace tolvaret::reference {

// Visits every line in order; the last line that matches decides.
LookUpResult LookUpWord(std::string_view word, TranslationDirection direction,
                        const WordList& list);

// Tries every row at every position, rebuilding the text at each replacement.
std::string RedraftEnglishOutput(std::string_view translation);

// The translation pass with the literal look-up and redraft.
Translation TranslateText(std::string_view source, TranslationDirection direction,
                          const WordList& list, bool twoPass);

}  // namespace tolvaret::reference

#endif  // TOLVARET_ENGINE_REFERENCE_H_

// The indexed look-up of one word: the same answer as the full ordered scan of the
// word list, from a handful of probes of the list's index.
#ifndef TOLVARET_ENGINE_LOOK_UP_H_
#define TOLVARET_ENGINE_LOOK_UP_H_

#include <string>
#include <string_view>

#include "tolvaret/direction.h"
#include "tolvaret/word_list.h"

namespace tolvaret::internal {

// Appends to `out` the rendering of `word` by the last line of `list` that matches
// it, exactly or by an affix rule of `direction`, and returns true; returns false
// and leaves `out` alone when no line matches.
bool AppendLookUp(std::string_view word, TranslationDirection direction, const WordList& list,
                  std::string& out);

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_LOOK_UP_H_

/*
 * Runs the shipped index look-up on one word and returns its decision in the literal engine's
 * result type.
 */
#include "tests/reference/shipped_look_up.h"

#include <string>

#include "engine/look_up.h"
#include "engine/rendering.h"
#include "engine/word_index.h"

namespace tolvaret::reference {

LookUpResult ShippedLookUp(std::string_view word, TranslationDirection direction, const WordList& list) {
  // The index reads a block past the word.
  const std::string roomy = std::string(word) + std::string(internal::kBlockText, '\0');
  // The view ends at the word, so the padding is readable but not part of what is hashed or
  // compared.
  const std::string_view text(roomy.data(), word.size());
  const WordList::Index& index = list.GetIndex();
  const auto decided = internal::Decide(text, WordList::Index::Hash(text), direction, index);
  // No decision becomes found = false with an empty rendering, as LookUpWord gives for a miss.
  if (!decided) return {};
  LookUpResult result{true, {}};
  internal::AppendRendering(*decided, index, result.rendering);
  return result;
}

}  // namespace tolvaret::reference

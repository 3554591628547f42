// The token loop shared by the shipped pass and the reference pass, which differ
// only in how a word is looked up and how English output is redrafted.
#ifndef TOLVARET_ENGINE_TRANSLATION_PASS_H_
#define TOLVARET_ENGINE_TRANSLATION_PASS_H_

#include <string>
#include <string_view>

#include "engine/translation.h"

namespace tolvaret::internal {

// Appends the rendering of a word to `out` and returns true when some line matches
// the word; returns false and leaves `out` alone otherwise.
using AppendLookUpFunction = bool (*)(std::string_view word, TranslationDirection direction,
                                      const WordList& list, std::string& out);
using RedraftFunction = std::string (*)(std::string_view);

// Normalises the `size` bytes at `bytes` in place, as NormaliseText does but
// without the final space, and returns the normalised length. `inRejectedRun` says
// whether the bytes before them ended in a run of characters that normalisation
// rejects; it is updated for the bytes after them, so a text can be normalised a
// piece at a time.
std::size_t NormalisePiece(char* bytes, std::size_t size, bool& inRejectedRun);

// The pass from its second stage on, over a text that NormaliseText produced, with
// the given look-up and English redraft.
Translation RunTranslationPass(std::string normalisedText, TranslationDirection direction,
                               const WordList& list, bool twoPass, AppendLookUpFunction lookUp,
                               RedraftFunction redraftEnglish);

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_TRANSLATION_PASS_H_

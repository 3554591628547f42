// The token loop shared by the shipped pass and the reference pass, which differ
// only in how a word is looked up and how English output is redrafted.
#ifndef TOLVARET_ENGINE_TRANSLATION_PASS_H_
#define TOLVARET_ENGINE_TRANSLATION_PASS_H_

#include <string>
#include <string_view>

#include "engine/translation.h"

namespace tolvaret::internal {

using LookUpFunction = LookUpResult (*)(std::string_view, TranslationDirection, const WordList&);
using RedraftFunction = std::string (*)(std::string_view);

// The whole pass, with the given look-up and English redraft.
Translation RunTranslationPass(std::string_view source, TranslationDirection direction,
                               const WordList& list, bool twoPass, LookUpFunction lookUp,
                               RedraftFunction redraftEnglish);

}  // namespace tolvaret::internal

#endif  // TOLVARET_ENGINE_TRANSLATION_PASS_H_

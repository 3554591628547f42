/*
 * Finds renderings and redrafts by plain exhaustive loops. TranslateText normalises the source and
 * hands the pass two callbacks: AppendLookUp, which adds to the output only when a line matched,
 * and RedraftEnglishOutput. No state is kept between calls.
 */
#include "engine/reference.h"

#include "engine/affix_rules.h"
#include "engine/redraft.h"
#include "engine/text.h"
#include "engine/translation_pass.h"

namespace tolvaret::reference {

LookUpResult LookUpWord(std::string_view word, TranslationDirection direction,
                        const WordList& list) {
  LookUpResult result;
  const std::size_t count = list.Count();
  for (std::size_t index = 0; index < count; ++index) {
    if (direction != EnglishToLapine && direction != LapineToEnglish) continue;
    const std::string key = KeyOf(list[index]);
    if (word == key) {
      result.found = true;
      result.rendering = ValueOf(list[index]);
    } else if (auto rendering = ApplyAffixRules(direction, word, key, ValueOf(list[index]))) {
      result.found = true;
      result.rendering = std::move(*rendering);
    }
  }
  return result;
}

std::string RedraftEnglishOutput(std::string_view translation) {
  std::string text = std::string(translation) + std::string(kRedraftTail, ' ');
  // Fixed before any replacement, so a rewrite that changes the length does not move the end of
  // the scan: three characters make 53 with the tail, and the last position stays 43.
  const auto lastPosition = static_cast<long long>(text.size()) - kRedraftMargin;
  for (long long position = 1; position <= lastPosition; ++position) {
    for (const RedraftRow& row : RedraftTable) {
      const auto length = static_cast<long long>(row.pattern.size());
      if (Copy(text, position, length) == row.pattern) {
        // The remaining rows are tried on the rewritten text at the same position, so row order
        // matters: YOU BE NO MUST HOP HIM/IT ALONE gets YOU ARE here, and the last row then
        // matches it.
        text = LeftStr(text, position - 1) + std::string(row.replacement) +
               Copy(text, position + length, static_cast<long long>(text.size()));
      }
    }
  }
  return text;
}

namespace {

bool AppendLookUp(std::string_view word, TranslationDirection direction, const WordList& list,
                  std::string& out) {
  const LookUpResult result = reference::LookUpWord(word, direction, list);
  if (result.found) out += result.rendering;
  return result.found;
}

}  // namespace

Translation TranslateText(std::string_view source, TranslationDirection direction,
                          const WordList& list, bool twoPass) {
  return internal::RunTranslationPass(NormaliseText(source), direction, list, twoPass,
                                      &AppendLookUp, &RedraftEnglishOutput);
}

}  // namespace tolvaret::reference

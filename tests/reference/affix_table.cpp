/*
 * Tries a direction's affix rules in table order by building each rule's affixed form of the key
 * and comparing it with the word, then builds the rendering from the first rule that fits.
 */
#include "tests/reference/affix_table.h"

namespace tolvaret::reference {

const internal::AffixRule* MatchAffixRow(TranslationDirection direction, std::string_view word,
                                         std::string_view key) {
  for (const internal::AffixRule& rule : internal::AffixRulesOf(direction)) {
    // The loop binds by reference, since the address of a loop copy would dangle.
    if (internal::AffixFormOf(rule, key) == word) return &rule;
  }
  return nullptr;
}

std::optional<std::string> ApplyAffixTable(TranslationDirection direction, std::string_view word,
                                           std::string_view key, std::string_view value) {
  const internal::AffixRule* rule = MatchAffixRow(direction, word, key);
  if (rule == nullptr) return std::nullopt;
  return std::string(rule->before) + std::string(internal::RenderedValue(*rule, value)) + std::string(rule->after);
}

}  // namespace tolvaret::reference

/*
 * Finds the line that decides a word: a word too long for any line is turned away first, then the
 * direction's map of forms answers where there is one, and otherwise probes made from the word
 * search the index by key.
 */
#include "engine/look_up.h"

#include "engine/affix_rules.h"
#include "engine/small_letters.h"
#include "engine/text.h"

namespace tolvaret::internal {

std::size_t LongestMatchingWord() {
  static const std::size_t longest = [] {
    std::size_t added = 0;
    for (const TranslationDirection direction : kTranslatingDirections) {
      for (const AffixRule& rule : AffixRulesOf(direction)) {
        // A doubled stem is one character longer than its key, so an ending of 3 then adds 4.
        added = std::max(added, rule.ending.size() + (rule.stem == StemForm::kKeyDoubled ? 1 : 0));
      }
    }
    return kKeyColumnWidth + added;
  }();
  return longest;
}

void RuleProbes::Make(std::string_view word, const RulesByLastCharacter& rules) {
  // Starting again from zero lets one object serve word after word.
  count_ = 0;
  ForEachRuleProbe(word, rules, [&](std::string_view text, KeyPart part, const AffixRule& rule) {
    // A text longer than a key can find no line.
    if (text.size() <= kKeyColumnWidth) probes_[count_++] = {text, part, &rule, WordList::Index::Hash(text)};
  });
}

std::optional<Decision> Decide(std::string_view word, std::uint64_t hash, TranslationDirection direction,
                               const WordList::Index& index) {
  if (!IsTranslating(direction) || word.size() > LongestMatchingWord()) return std::nullopt;
  if (const FormMap* forms = index.FormsOf(direction)) {
    const FormMap::Match* match = forms->Find(index.Store(), word, hash);
    // A miss in the map is final; the probes below are not tried.
    if (match == nullptr) return std::nullopt;
    return Decision{match->place, forms->RuleOf(*match)};
  }
  RuleProbes made;
  made.Make(word, RulesByLastCharacter::Of(direction));
  return DecideByProbes(word, hash, direction, index, made);
}

}  // namespace tolvaret::internal
